/*
 * Turns a deal number into a card order, draws deal numbers from a random stream, and reads a
 * typed deal number. DealOfNumber shuffles the sorted deck with a stream seeded by the number, so
 * the same number always gives the same deal.
 */
#include "game/DealNumber.h"

namespace mornelle {

std::array<CardId, CardCount + 1> DealOfNumber(DealNumber number)
{
    std::array<CardId, CardCount + 1> order{};
    for (int i = 1; i <= CardCount; ++i) order[static_cast<std::size_t>(i)] = i;
    if (number == NoDealNumber) return order;
    SplitMix64 stream(number);
    // Working from the top down, each position swaps with position 1 + Below(i), a Fisher–Yates
    // pass over the 1-based positions; element 0 is never touched.
    for (int i = CardCount; i >= 2; --i) {
        const auto j = static_cast<std::size_t>(1 + stream.Below(static_cast<std::uint64_t>(i)));
        std::swap(order[static_cast<std::size_t>(i)], order[j]);
    }
    return order;
}

DealNumber DrawDealNumber(SplitMix64& stream)
{
    for (;;) {
        const std::uint64_t x = stream.Next();
        // Zero is never returned: the high half is tried first, then the low half, and a draw with
        // both halves zero is skipped.
        if (const auto high = static_cast<DealNumber>(x >> 32)) return high;
        if (const auto low = static_cast<DealNumber>(x)) return low;
    }
}

std::optional<DealNumber> ParseDealNumber(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // Refusing more than ten digits keeps the 64-bit value from overflowing.
    if (text.empty() || text.size() > 10) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value < FirstDealNumber || value > LastDealNumber) return std::nullopt;
    return static_cast<DealNumber>(value);
}

} // namespace mornelle
