/*
 * Chooses the program folder and the data folder: the data folder is beside the executable when
 * that folder can be written, and otherwise the per-user application data location.
 */
#include "shell/AppFolders.h"

#include "base/AtomicFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace mornelle {

Folders FindFolders()
{
    Folders f;
    f.program = QCoreApplication::applicationDirPath().toStdString();
    f.data = f.program;
    if (!FolderIsWritable(f.data)) {
        const QString own = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        // When that location is empty or cannot be created, the data folder stays the program
        // folder.
        if (!own.isEmpty() && QDir().mkpath(own)) f.data = own.toStdString();
    }
    return f;
}

} // namespace mornelle
