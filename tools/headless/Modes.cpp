/*
 * Dispatches the headless tool's one-shot modes by their flag. Each mode reads its one argument,
 * writes its result to `out` or its complaint to `err`, and returns an exit status. An unknown
 * flag yields nullopt, so the caller can handle it another way.
 */
#include "headless/Modes.h"

#include "headless/ScoreTools.h"
#include "headless/StateJson.h"

#include "base/AtomicFile.h"
#include "settings/SettingsFile.h"

#include <charconv>
#include <sstream>
#include <system_error>

namespace mornelle::headless {

std::optional<int> RunMode(std::string_view mode, std::string_view argument, std::ostream& out, std::ostream& err)
{
    const std::string arg(argument);
    if (mode == "--print-scores") {
        std::ostringstream text;
        // The score text is buffered first, so it goes whole to `out` on success or to `err` on
        // any other status.
        const int status = PrintScoreFile(arg, text);
        (status == 0 ? out : err) << text.str();
        return status;
    }
    if (mode == "--encode-games") {
        std::uint64_t count = 0;
        const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), count);
        // from_chars on an unsigned value rejects a sign and any overflow past 64 bits, and the
        // end check rejects trailing text, so "12x" fails.
        if (arg.empty() || ec != std::errc{} || end != arg.data() + arg.size()) {
            err << "error: --encode-games: the count must be a whole number from 0 to 18446744073709551615, not \""
                << arg << "\"\n";
            return 2;
        }
        out << EncodeGamesPlayedText(count) << '\n';
        return 0;
    }
    if (mode == "--decode-games") {
        out << DecodeGamesPlayedText(arg) << '\n';
        return 0;
    }
    if (mode == "--print-settings") {
        const auto bytes = ReadFileStart(arg, SettingsFileLimit);
        if (!bytes) {
            err << "error: --print-settings: cannot read " << arg << '\n';
            return 1;
        }
        Settings settings;
        LoadSettingsFromText(SettingsTextFromBytes(*bytes), settings);
        out << SettingsJson(settings) << '\n';
        return 0;
    }
    return std::nullopt;
}

} // namespace mornelle::headless
