// Two commands that only change pictures: a glimpse of the Aces hidden on
// the board, and the whole deck laid out in order.
#include "game/Game.h"
#include "rules/Points.h"

#include <utility>
#include <vector>

namespace mornelle {

namespace {
constexpr int ShowAcesMs = 1500;
}

void Game::ShowAces()
{
    // Input during the wait is refused, a second Show aces with it: it would
    // save the Aces' faces as the slots' pictures and leave them uncovered.
    const Operation operation(*this);
    if (operation.Refused()) return;
    showingAces_ = true;
    ClearHint();
    // Only the first look in a deal tells the player anything new; a look
    // between games shows the last deal's Aces.
    if (board_.GameInProgress) board_.Apply({Action::ShowAces, 0});

    std::vector<std::pair<SlotIndex, CardId>> shown;
    for (SlotIndex s = 1; s <= SlotCount; ++s) {
        const CardId card = board_.DeckOrder[s];
        if (!IsAce(card)) continue;
        board_.TamponAs[static_cast<int>(SuitOf(card))] = board_.SlotShows[s];
        board_.SlotShows[s] = Picture::face(card);
        shown.emplace_back(s, card);
    }
    AddToScore(PointsShowAces);

    // The clock ticks and the window repaints during the wait; the player's
    // input is refused until the Aces are covered again.
    const std::int64_t deadline = services.MonotonicMs() + ShowAcesMs;
    while (services.MonotonicMs() < deadline) services.WaitForEventsUntil(deadline);

    for (const auto& [s, ace] : shown) board_.SlotShows[s] = board_.TamponAs[static_cast<int>(SuitOf(ace))];
    showingAces_ = false;
}

void Game::ShowSortedDeck()
{
    const Operation operation(*this);
    if (operation.Refused()) return;
    SlotIndex s = 1;
    for (CardId card = 1; card <= CardCount; ++card)
        if (!IsAce(card)) board_.SlotShows[s++] = Picture::face(card);

    // Hidden stock pictures stay hidden: only what they show changes.
    for (int k = 1; k <= StockCount; ++k) board_.StockShows[k] = Picture::face(AceOf(AllSuits[k - 1]));

    board_.PicScoreVisible = false;
}

} // namespace mornelle
