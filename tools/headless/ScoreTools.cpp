#include "headless/ScoreTools.h"

#include "base/AtomicFile.h"
#include "scores/GamesPlayed.h"
#include "scores/ScoreFile.h"

#include <iomanip>

namespace mornelle::headless {

namespace {
// A damaged file may hold control characters; they would upset the
// terminal, so they are shown as '?'.
std::string Printable(std::string text)
{
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) c = '?';
    }
    return text;
}
} // namespace

int PrintScoreFile(const std::filesystem::path& path, std::ostream& out)
{
    const auto bytes = ReadFileWhole(path);
    if (!bytes) {
        out << "cannot read " << path.string() << '\n';
        return 1;
    }
    ScoreTable table = DecodeScoreFile(*bytes, CodePageFromEnvironment());
    SortScoreRows(table);
    for (int n = 1; n <= ScoreRows; ++n) {
        const ScoreEntry& e = table.rows[n];
        out << std::setw(2) << n << "  " << FitText(Printable(e.name), NameChars) << "  " << std::setw(6) << e.points
            << "  " << FitText(Printable(e.time), TimeChars) << "  " << e.date << '\n';
    }
    return 0;
}

std::string EncodeGamesPlayedText(std::uint64_t count) { return EncodeGamesPlayed(count); }

std::uint64_t DecodeGamesPlayedText(std::string_view text) { return DecodeGamesPlayed(text); }

} // namespace mornelle::headless
