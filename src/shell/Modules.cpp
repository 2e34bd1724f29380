#include "shell/Modules.h"

#include "game/Game.h"
#include "panels/PrintModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QtDebug>

#include <cstring>

#include <elf.h>
#include <link.h>

namespace mornelle {

namespace {

// Stands in for the player when the audio module cannot be used: the game
// goes on without sound, as with no audio output.
class SilentSound final : public SoundOutput {
public:
    QStringList preload(const QStringList& paths) override { return SoundsTooLarge(paths); }
    void play(const QString&) override { outcome_ = Outcome::Silent; }
    void stop() override {}
    Outcome lastOutcome() const override { return outcome_; }

private:
    Outcome outcome_ = Outcome::None;
};

// Kept as given: a relative folder must not be taken from the current one.
QString ModulePath(const QString& folder, const char* file) { return QDir(folder).filePath(QLatin1String(file)); }

// True when [offset, offset + length) lies within a file of `size` bytes.
bool Within(quint64 offset, quint64 length, quint64 size) { return offset <= size && length <= size - offset; }

// Why the file at `path` is not a whole shared library of this machine, or
// nothing. The loader maps the file's segments as they are said to be: a
// file cut short (a copy or a download that stopped) would be mapped beyond
// its end, and the first read there stops the program with a bus error.
QString NotAWholeLibrary(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return file.errorString();
    const quint64 size = static_cast<quint64>(file.size());
    ElfW(Ehdr) header;
    if (file.read(reinterpret_cast<char*>(&header), sizeof header) != sizeof header ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return QStringLiteral("not a library");
    const unsigned char ownClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
    const unsigned char ownData = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? ELFDATA2LSB : ELFDATA2MSB;
    if (header.e_ident[EI_CLASS] != ownClass || header.e_ident[EI_DATA] != ownData || header.e_type != ET_DYN ||
        header.e_phentsize != sizeof(ElfW(Phdr)))
        return QStringLiteral("not a library of this machine");
    const quint64 headers = quint64{header.e_phnum} * sizeof(ElfW(Phdr));
    if (!Within(header.e_phoff, headers, size) ||
        (header.e_shoff != 0 && !Within(header.e_shoff, quint64{header.e_shnum} * header.e_shentsize, size)))
        return QStringLiteral("the file is cut short");
    for (int i = 0; i < header.e_phnum; ++i) {
        ElfW(Phdr) segment;
        if (!file.seek(static_cast<qint64>(header.e_phoff + i * sizeof segment)) ||
            file.read(reinterpret_cast<char*>(&segment), sizeof segment) != sizeof segment)
            return QStringLiteral("the file cannot be read");
        if (!Within(segment.p_offset, segment.p_filesz, size)) return QStringLiteral("the file is cut short");
    }
    return {};
}

} // namespace

QString ProgramModuleFolder() { return QCoreApplication::applicationDirPath(); }

QFunctionPointer LoadModuleEntry(const QString& path, const char* symbol, QString* error)
{
    // A relative name would send the loader through the library search path.
    const QFileInfo file(path);
    if (!file.isAbsolute()) {
        *error = QStringLiteral("not an absolute path");
        return nullptr;
    }
    // Opening a pipe or a device would block the game for good.
    if (!file.isFile()) {
        *error = file.exists() ? QStringLiteral("not a regular file") : QStringLiteral("no such file");
        return nullptr;
    }
    if (const QString problem = NotAWholeLibrary(path); !problem.isEmpty()) {
        *error = problem;
        return nullptr;
    }
    QLibrary library(path);
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load()) {
        *error = library.errorString();
        return nullptr;
    }
    const QFunctionPointer entry = library.resolve(symbol);
    if (!entry) *error = QStringLiteral("no entry %1").arg(QLatin1String(symbol));
    return entry;
}

std::unique_ptr<SoundOutput> NewSoundPlayer(const QString& folder)
{
    const QString path = ModulePath(folder, SoundModuleFile);
    QString error;
    if (const auto make = reinterpret_cast<SoundModuleFactory>(LoadModuleEntry(path, SoundModuleEntry, &error)))
        if (SoundOutput* player = make()) return std::unique_ptr<SoundOutput>(player);
    qWarning().noquote() << "Mornelle: no sound," << path << "cannot be used:" << error;
    return std::make_unique<SilentSound>();
}

void PrintScoresFromModule(const QString& folder, Game& game, QWidget* parent, const QString& logoPath)
{
    const QString path = ModulePath(folder, PrintModuleFile);
    QString error;
    if (const auto print = reinterpret_cast<PrintModuleFunction>(LoadModuleEntry(path, PrintModuleEntry, &error))) {
        print(game, parent, logoPath);
        return;
    }
    qWarning().noquote() << "Mornelle: no printing," << path << "cannot be used:" << error;
    game.services.ShowMessage(game.Text(TextId::Title),
                              QString::fromStdString(game.Text(TextId::PrintingUnavailable))
                                  .arg(QDir::toNativeSeparators(path))
                                  .toStdString(),
                              MessageIcon::Critical);
}

} // namespace mornelle
