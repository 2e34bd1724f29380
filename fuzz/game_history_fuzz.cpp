// Any values under the history's keys must be read without a crash: what is
// read reads the same once written again, and a game added after them is the
// newest the history then holds.
#include "scores/GameHistory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace mornelle;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Line n is the value of the key n % 100, as an edited store could hold it.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    StoreValues values;
    for (std::size_t line = 0; !text.empty(); ++line) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::size_t slot = line % HistorySize;
        values[std::string("StatsHistory_") + static_cast<char>('0' + slot / 10) + static_cast<char>('0' + slot % 10)] =
            std::string(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    const std::vector<PlayedGame> history = ReadHistory(values);
    if (history.size() > HistorySize) __builtin_trap();
    for (std::size_t i = 0; i < history.size(); ++i) {
        const auto again = ParsePlayedGame(FormatPlayedGame(static_cast<std::int64_t>(i), history[i]));
        if (!again || !(again->game == history[i])) __builtin_trap();
    }
    const PlayedGame added{{2026, 12, 14}, 42, -15, 61, false, "1o:t1p5"};
    AddToHistory(values, added);
    const std::vector<PlayedGame> after = ReadHistory(values);
    if (after.empty() || !(after.back() == added)) __builtin_trap();
    return 0;
}
