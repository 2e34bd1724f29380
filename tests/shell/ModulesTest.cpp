// The sound player and the printout are loaded from modules beside the
// program at their first use. A module that cannot be used leaves the game
// silent, or says that printing is not available; the real modules play and
// print.
#include "shell/Modules.h"
#include "shell/MainWindow.h"

#include "FakeServices.h"
#include "ModalDialogs.h"
#include "TestFolder.h"
#include "ToneWave.h"
#include "base/AtomicFile.h"
#include "game/Game.h"
#include "panels/PrintModule.h"
#include "sound/SoundOutput.h"

#include <QApplication>
#include <QAudioDevice>
#include <QDialog>
#include <QDir>
#include <QMediaDevices>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace mornelle::testing {
namespace {

namespace fs = std::filesystem;

QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

fs::path GameDir() { return fs::path(qEnvironmentVariable("MORNELLE_GAME_DIR").toStdString()); }

// What lies where a module is expected.
enum class Content { Missing, Text, Truncated, Pipe, Folder, OtherModule, Real };

struct ModuleCase {
    const char* name;
    Content content;
    long kept = 0; // of a module cut short, the bytes kept; below 0, counted from its end
};

const ModuleCase Unusable[] = {
    {"missing", Content::Missing},
    {"a text file", Content::Text},
    {"the module cut inside its header", Content::Truncated, 40},
    {"the module cut inside its code", Content::Truncated, 8192},
    {"the module less its last byte", Content::Truncated, -1},
    {"a pipe", Content::Pipe},
    {"a folder", Content::Folder},
    {"a library without the entry", Content::OtherModule},
};

// A folder holding `content` under the name of the module `file`; the other
// module of the game is the library without the entry.
fs::path ModuleFolder(const ModuleCase& c, const char* file, const char* other)
{
    const Content content = c.content;
    const fs::path folder = FreshTestFolder();
    const fs::path path = folder / file;
    switch (content) {
    case Content::Missing: break;
    case Content::Text:
        EXPECT_TRUE(WriteFileWhole(path, "\x7f"
                                         "ELF, but only words"));
        break;
    case Content::Truncated: {
        const auto whole = ReadFileWhole(GameDir() / file);
        EXPECT_TRUE(whole && whole->size() > 8192);
        const long kept = c.kept >= 0 ? c.kept : static_cast<long>(whole->size()) + c.kept;
        EXPECT_TRUE(WriteFileWhole(path, whole->substr(0, static_cast<std::size_t>(kept))));
        break;
    }
    case Content::Pipe: EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
    case Content::Folder: fs::create_directory(path); break;
    case Content::OtherModule: fs::copy_file(GameDir() / other, path); break;
    case Content::Real: fs::copy_file(GameDir() / file, path); break;
    }
    return folder;
}

fs::path SoundFolder(const ModuleCase& c) { return ModuleFolder(c, SoundModuleFile, PrintModuleFile); }
fs::path PrintFolder(const ModuleCase& c) { return ModuleFolder(c, PrintModuleFile, SoundModuleFile); }

// The sounds a player is tried with.
struct Sounds {
    fs::path folder = FreshTestFolder();
    fs::path good = folder / "good.wav";
    fs::path broken = folder / "broken.wav";
    fs::path large = folder / "large.wav";
    Sounds()
    {
        EXPECT_TRUE(WriteFileWhole(good, ToneWave(4410)));
        EXPECT_TRUE(WriteFileWhole(broken, "RIFF, but nothing of a sound"));
        EXPECT_TRUE(WriteFileWhole(large, std::string(WaveFileLimit + 1, '\0')));
    }
};

SoundOutput::Outcome Heard()
{
    return QMediaDevices::defaultAudioOutput().isNull() ? SoundOutput::Outcome::Silent : SoundOutput::Outcome::Playing;
}

// Whatever the module, nothing stops the game: no sound is heard, a file
// that cannot be played gives no beep (there is no player to give it), and
// a sound too large to be held is still refused, so the player is told.
TEST(Modules, AnUnusableAudioModuleLeavesTheGameSilent)
{
    const Sounds sounds;
    for (const ModuleCase& c : Unusable) {
        SCOPED_TRACE(c.name);
        const auto player = NewSoundPlayer(Q(SoundFolder(c)));
        ASSERT_TRUE(player);
        for (const fs::path& file : {sounds.good, sounds.broken}) {
            player->play(Q(file));
            EXPECT_EQ(player->lastOutcome(), SoundOutput::Outcome::Silent) << file;
        }
        EXPECT_EQ(player->preload({Q(sounds.good), Q(sounds.large)}), QStringList{Q(sounds.large)});
    }
}

// The real player beeps at a file it cannot play and plays a good one (or
// stays silent on a machine without audio output).
TEST(Modules, TheAudioModulePlays)
{
    const Sounds sounds;
    const auto player = NewSoundPlayer(Q(SoundFolder({"real", Content::Real})));
    player->play(Q(sounds.broken));
    EXPECT_EQ(player->lastOutcome(), SoundOutput::Outcome::Beeped);
    player->play(Q(sounds.good));
    EXPECT_EQ(player->lastOutcome(), Heard());
    EXPECT_EQ(player->preload({Q(sounds.good), Q(sounds.large)}), QStringList{Q(sounds.large)});
}

// A folder given relative to the current one is never looked in, even when
// it holds the real module: the module comes from the program's own folder.
TEST(Modules, ARelativeFolderIsNotLookedIn)
{
    const Sounds sounds;
    const fs::path folder = SoundFolder({"real", Content::Real});
    const fs::path before = fs::current_path();
    fs::current_path(folder.parent_path());
    const auto player = NewSoundPlayer(Q(folder.filename()));
    fs::current_path(before);
    player->play(Q(sounds.broken));
    EXPECT_EQ(player->lastOutcome(), SoundOutput::Outcome::Silent);

    QString error;
    EXPECT_EQ(LoadModuleEntry(QString::fromLatin1(SoundModuleFile), SoundModuleEntry, &error), nullptr);
    EXPECT_FALSE(error.isEmpty());
}

// Printing without a usable module says so, naming the file, and shows no
// print dialog.
TEST(Modules, AnUnusablePrintModuleSaysPrintingIsUnavailable)
{
    for (const ModuleCase& c : Unusable) {
        SCOPED_TRACE(c.name);
        FakeServices services;
        const fs::path data = FreshTestFolder();
        Game game(services, Folders{data, data});
        const fs::path folder = PrintFolder(c);
        int dialogs = 0;
        const auto answering = WhenModal([&dialogs](QWidget* w) {
            ++dialogs;
            if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();
        });
        PrintScoresFromModule(Q(folder), game, nullptr, Q(GameDir() / "Images" / "Logo.png"));
        EXPECT_EQ(dialogs, 0);
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].title, game.Text(TextId::Title));
        EXPECT_NE(services.messages[0].text.find((folder / PrintModuleFile).string()), std::string::npos)
            << services.messages[0].text;
        EXPECT_EQ(services.messages[0].text, QString::fromStdString(game.Text(TextId::PrintingUnavailable))
                                                 .arg(Q(folder / PrintModuleFile))
                                                 .toStdString());
        EXPECT_EQ(services.messages[0].icon, MessageIcon::Critical);
    }
}

// The window reaches the player through the module in the folder it is
// given, and plays the game's sounds through it.
TEST(Modules, TheWindowPlaysThroughTheModule)
{
    const Sounds sounds;
    const struct {
        const char* name;
        Content module;
        SoundOutput::Outcome broken;
    } cases[] = {
        {"the real module", Content::Real, SoundOutput::Outcome::Beeped},
        {"no module", Content::Missing, SoundOutput::Outcome::Silent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = FreshTestFolder();
        MainWindow window(Folders{GameDir(), data}, MainWindowOptions{0});
        window.setModuleFolder(Q(SoundFolder({c.name, c.module})));
        window.game().services.StartSound(sounds.broken.string());
        EXPECT_EQ(window.soundPlayer().lastOutcome(), c.broken);
        window.game().services.StartSound(sounds.good.string());
        EXPECT_EQ(window.soundPlayer().lastOutcome(),
                  c.module == Content::Real ? Heard() : SoundOutput::Outcome::Silent);
    }
}

} // namespace
} // namespace mornelle::testing
