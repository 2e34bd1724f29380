// mornelle-headless: plays the game from commands on stdin, one per line,
// and answers each with the whole state as one line of JSON on stdout.
// A few one-shot modes look at the game's files instead.
#include "base/AtomicFile.h"
#include "headless/Commands.h"
#include "headless/Modes.h"
#include "headless/Session.h"
#include "pictures/PictureRules.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

namespace {

void PrintUsage(std::ostream& out)
{
    out << "usage: mornelle-headless [--folder DIR] [--store FILE]\n"
           "       mornelle-headless --print-scores FILE | --print-settings FILE\n"
           "       mornelle-headless --encode-games N | --decode-games TEXT\n"
           "       mornelle-headless --check-picture FILE deck|pattern\n"
           "  --folder DIR           the program's folder: Mornelle.ini and Scores.DAT are\n"
           "                         read and written there (default: a private temporary\n"
           "                         folder, removed at exit)\n"
           "  --store FILE           the per-user store (games played, last name,\n"
           "                         statistics), read at start when present and\n"
           "                         rewritten at every change\n"
           "                         (default: kept in memory only)\n"
           "  --print-scores FILE    a score file as the score table shows it\n"
           "  --print-settings FILE  the settings a settings file gives, as JSON\n"
           "  --encode-games N       the stored text of N games played\n"
           "  --decode-games TEXT    the games played that a stored text gives\n"
           "  --check-picture FILE deck|pattern  \"accepted\" (exit 0) or the preferences'\n"
           "                         refusal (exit 1) for a deck sheet or a back pattern\n"
           "commands, one per line on stdin:\n"
        << mornelle::headless::CommandSummary();
}

// A fresh folder of our own, so a session never writes beside the caller.
std::filesystem::path MakeTemporaryFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "mornelle-headless-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

bool IsMode(std::string_view arg)
{
    return arg == "--print-scores" || arg == "--print-settings" || arg == "--encode-games" || arg == "--decode-games";
}

} // namespace

int main(int argc, char** argv)
{
    mornelle::IgnoreFileSizeSignal(); // a file-size limit fails a write instead of killing the player
    if (argc >= 2 && std::string_view(argv[1]) == "--check-picture") {
        const std::string_view kind = argc == 4 ? argv[3] : "";
        if (kind != "deck" && kind != "pattern") {
            PrintUsage(std::cerr);
            return 2;
        }
        using mornelle::PictureKind;
        const auto verdict =
            mornelle::CheckBitmapFile(argv[2], kind == "deck" ? PictureKind::DeckSheet : PictureKind::BackPattern);
        if (verdict == mornelle::PictureVerdict::Usable) {
            std::cout << "accepted\n";
            return 0;
        }
        std::cout << mornelle::PictureFormatText << "\n";
        return 1;
    }
    if (argc >= 2 && IsMode(argv[1])) {
        if (argc != 3) {
            std::cerr << "mornelle-headless: " << argv[1] << " takes exactly one argument\n";
            PrintUsage(std::cerr);
            return 2;
        }
        return *mornelle::headless::RunMode(argv[1], argv[2], std::cout, std::cerr);
    }

    std::filesystem::path folder;
    std::filesystem::path storeFile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--folder" && i + 1 < argc) {
            folder = argv[++i];
        } else if (arg == "--store" && i + 1 < argc) {
            storeFile = argv[++i];
        } else if (arg == "--help") {
            PrintUsage(std::cout);
            return 0;
        } else {
            std::cerr << "mornelle-headless: unknown argument \"" << arg << "\"\n";
            PrintUsage(std::cerr);
            return 2;
        }
    }

    // A store that cannot be used is said by the game's start, which then
    // plays on with the values in memory and never writes over the file.
    mornelle::headless::PerUserStore store{storeFile, {}};

    const bool temporary = folder.empty();
    if (temporary) {
        folder = MakeTemporaryFolder();
        if (folder.empty()) {
            std::cerr << "mornelle-headless: cannot make a temporary folder\n";
            return 1;
        }
    } else if (!std::filesystem::is_directory(folder)) {
        std::cerr << "mornelle-headless: \"" << folder.string() << "\" is not a folder\n";
        return 2;
    }
    // The program's folder is a full path, as the default file names built
    // from it are.
    std::error_code ec;
    if (auto full = std::filesystem::absolute(folder, ec); !ec) folder = full.lexically_normal();
    if (!folder.has_filename() && folder.has_relative_path()) folder = folder.parent_path();

    int status = 0;
    {
        mornelle::headless::Session session(mornelle::Folders{folder, folder}, std::move(store));
        mornelle::headless::ReportMessages(session, std::cerr);
        std::string line;
        while (std::getline(std::cin, line)) {
            const std::string state = mornelle::headless::RunLine(session, line, std::cerr);
            if (!state.empty()) std::cout << state << '\n' << std::flush;
        }
        mornelle::headless::EndSession(session, std::cerr);
        if (!std::cout) status = 1;
    }

    if (temporary) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    return status;
}
