// A Game on fake services, in a folder of its own, with decks built to order.
#pragma once

#include "game/Game.h"
#include "support/FakeServices.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace mornelle::testing {

using Deck = std::array<CardId, CardCount + 1>;

// Places 1..48 are the slots' hidden cards, 49..52 the stock. The cards not
// given fill the free places in CardId order, the ordinary cards first, so
// that unless a test puts them elsewhere the Aces end up in the stock.
inline Deck DeckWith(std::initializer_list<std::pair<int, CardId>> fixed)
{
    Deck deck{};
    std::array<bool, CardCount + 1> used{};
    for (auto [place, card] : fixed) {
        deck[place] = card;
        used[card] = true;
    }
    std::vector<CardId> rest;
    for (CardId c = 1; c <= CardCount; ++c)
        if (!used[c] && !IsAce(c)) rest.push_back(c);
    for (CardId c = 1; c <= CardCount; ++c)
        if (!used[c] && IsAce(c)) rest.push_back(c);
    auto next = rest.begin();
    for (int place = 1; place <= CardCount; ++place)
        if (deck[place] == NoCard) deck[place] = *next++;
    return deck;
}

// The ordinary cards in CardId order on the slots, the four Aces in the stock.
inline Deck SortedDeck() { return DeckWith({}); }

// The slot of an ordinary card when every row holds its own suit in CardId
// order, ascending: hearts row 1, spades row 2, diamonds row 3, clubs row 4.
constexpr SlotIndex SortedSlotOf(CardId card) { return card - (card - 1) / 13; }

// A deck won by placing every card where the sorted deck shows it: the stock's
// Two of hearts starts a chain through slots 1..48 in order, the last slot
// hides the Ace of hearts, and the three other Aces wait in the stock.
inline Deck WinningDeck()
{
    Deck deck{};
    int place = 1;
    for (CardId c = 2; c <= CardCount; ++c)
        if (!IsAce(c)) deck[place++] = c;
    deck[48] = 13;
    deck[49] = 1;
    deck[50] = 26;
    deck[51] = 39;
    deck[52] = 52;
    return deck;
}

class GameFixture : public ::testing::Test {
protected:
    // Every event sounds, through a file named after its number.
    GameFixture() : folder(FreshTestFolder()), game(services, Folders{folder, folder})
    {
        for (int n = 0; n < SoundEventCount; ++n) {
            game.EditSettings().SoundOn[n] = true;
            game.EditSettings().SoundFile[n] = "event" + std::to_string(n);
        }
    }
    ~GameFixture() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // A new deal as after the end of a game, which frees the rows and the undo.
    void Deal(const Deck& deck)
    {
        game.ResetRowSuits();
        board.UndoArmed = false;
        game.UseDeckOnce(deck);
        game.NewGame();
        Forget();
    }
    // Forgets the sounds and pauses so far.
    void Forget()
    {
        services.sounds.clear();
        services.sleeps.clear();
    }
    // The sound events played since the last Forget, in order.
    std::vector<int> Sounds() const
    {
        std::vector<int> events;
        for (const std::string& path : services.sounds) events.push_back(std::stoi(path.substr(5)));
        return events;
    }
    // Puts a card into the hand as the window would show it.
    void Hold(CardId card)
    {
        game.EditBoard().CurrentCard = card;
        game.EditBoard().EncoursShows = Picture::face(card);
    }

    FakeServices services;
    std::filesystem::path folder;
    Game game;
    Board& board = game.EditBoard();
};

} // namespace mornelle::testing
