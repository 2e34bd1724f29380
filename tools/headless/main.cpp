// mornelle-headless: plays the game from commands on stdin, one per line,
// and answers each with the whole state as one line of JSON on stdout.
#include "Protocol.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

void PrintUsage(std::ostream& out)
{
    out << "usage: mornelle-headless [--folder DIR]\n"
           "  --folder DIR  the program's folder, where the scores are written\n"
           "                (default: a private temporary folder, removed at exit)\n"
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

} // namespace

int main(int argc, char** argv)
{
    std::filesystem::path folder;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--folder" && i + 1 < argc) {
            folder = argv[++i];
        } else if (arg == "--help") {
            PrintUsage(std::cout);
            return 0;
        } else {
            std::cerr << "mornelle-headless: unknown argument \"" << arg << "\"\n";
            PrintUsage(std::cerr);
            return 2;
        }
    }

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

    int status = 0;
    {
        mornelle::headless::Session session(mornelle::Folders{folder, folder});
        std::string line;
        while (std::getline(std::cin, line)) {
            const std::string state = mornelle::headless::RunLine(session, line, std::cerr);
            if (!state.empty()) std::cout << state << '\n' << std::flush;
        }
        if (!std::cout) status = 1;
    }

    if (temporary) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    return status;
}
