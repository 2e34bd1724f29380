/*
 * Picks out the given paths that are regular files too large to hold; missing paths and other
 * entries are skipped.
 */
#include "sound/SoundOutput.h"

namespace mornelle {

QStringList SoundsTooLarge(const QStringList& paths)
{
    QStringList large;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.isFile() && SoundFileTooLarge(info)) large << path;
    }
    return large;
}

} // namespace mornelle
