// Two commands that only change pictures: a glimpse of the Aces hidden on
// the board, and the whole deck laid out in order.
#include "game/Game.h"
#include "game/Points.h"

#include <utility>
#include <vector>

namespace mornelle {

namespace {
constexpr int ShowAcesMs = 1500;
}

void Game::ShowAces()
{
    // A second Show aces during the wait would save the Aces' faces as the
    // slots' pictures and leave them uncovered for good.
    if (showingAces_) return;
    showingAces_ = true;
    ClearHint();
    const std::uint64_t deal = deals_;

    std::vector<std::pair<SlotIndex, CardId>> shown;
    for (SlotIndex s = 1; s <= SlotCount; ++s) {
        const CardId card = board_.DeckOrder[s];
        if (!IsAce(card)) continue;
        board_.TamponAs[static_cast<int>(SuitOf(card))] = board_.SlotShows[s];
        board_.SlotShows[s] = Picture::face(card);
        sight_.seenUnder[s] = card;
        shown.emplace_back(s, card);
    }
    sight_.acesLocated = true;

    // Events run during the wait: the clock ticks, the player may drag,
    // draw or undo.
    const std::int64_t deadline = services.MonotonicMs() + ShowAcesMs;
    while (services.MonotonicMs() < deadline) services.WaitForEventsUntil(deadline);

    // A slot that something repainted during the wait (a drag, a placement,
    // an undo, a new deal) keeps its new picture.
    for (const auto& [s, ace] : shown) {
        if (board_.SlotShows[s] == Picture::face(ace))
            board_.SlotShows[s] = board_.TamponAs[static_cast<int>(SuitOf(ace))];
    }

    // The game may have been given up and a new one dealt during the wait:
    // the glimpse is charged to its own deal, never to the next one.
    if (deals_ == deal) AddToScore(PointsShowAces);
    showingAces_ = false;
}

void Game::ShowSortedDeck()
{
    SlotIndex s = 1;
    for (CardId card = 1; card <= CardCount; ++card)
        if (!IsAce(card)) board_.SlotShows[s++] = Picture::face(card);

    // Hidden stock pictures stay hidden: only what they show changes.
    for (int k = 1; k <= StockCount; ++k) board_.StockShows[k] = Picture::face(AceOf(AllSuits[k - 1]));

    board_.PicScoreVisible = false;
}

} // namespace mornelle
