#include "analysis/Position.h"

namespace mornelle::analysis {

Position StartOf(const Places& deck, const std::array<Suit, RowCount + 1>& rowSuits, Direction direction)
{
    Position p;
    for (int place = 1; place <= CardCount; ++place)
        p.DeckOrder[static_cast<std::size_t>(place)] = deck[static_cast<std::size_t>(place)];
    p.RowSuit = rowSuits;
    for (int row = 1; row <= RowCount; ++row) {
        const Suit s = rowSuits[static_cast<std::size_t>(row)];
        if (s != Suit::Rien) p.Taken(s) = true;
    }
    p.direction = direction;
    p.InStock = {false, true, true, true, true};
    return p;
}

} // namespace mornelle::analysis
