#include "scores/GamesPlayed.h"

#include <algorithm>
#include <limits>

namespace mornelle {

std::string EncodeGamesPlayed(std::uint64_t count)
{
    const std::uint64_t lastDigit = count % 10;
    const std::uint64_t base = lastDigit < 2 ? 2 : lastDigit;
    std::string digits;
    for (std::uint64_t n = count; n > 0; n /= base) digits += static_cast<char>('0' + n % base);
    std::reverse(digits.begin(), digits.end());
    if (digits.empty()) digits.push_back('0');
    digits.push_back(static_cast<char>('0' + base));
    return digits;
}

std::uint64_t DecodeGamesPlayed(std::string_view text)
{
    if (text.empty()) return 0;
    const char last = text.back();
    const std::uint64_t base = last >= '0' && last <= '9' ? static_cast<std::uint64_t>(last - '0') : 0;
    std::string_view digits = text.substr(0, text.size() - 1);
    // The number before the base: leading blanks skipped, then decimal
    // digits up to the first other character; anything else counts as 0.
    while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t')) digits.remove_prefix(1);
    const auto end = std::find_if(digits.begin(), digits.end(), [](char c) { return c < '0' || c > '9'; });
    digits = digits.substr(0, static_cast<std::size_t>(end - digits.begin()));
    while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);

    // Sum of digit x base^k, computed from the most significant digit.
    // With base 0 only the rightmost digit counts (0 to the power 0 is 1).
    if (base == 0) return digits.empty() ? 0 : static_cast<std::uint64_t>(digits.back() - '0');
    constexpr std::uint64_t Max = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t count = 0;
    for (char c : digits) {
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (count > (Max - digit) / base) return Max;
        count = count * base + digit;
    }
    return count;
}

} // namespace mornelle
