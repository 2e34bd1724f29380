// What a deal allowed, knowing every card.
//
// With every card known, the course of a deal is fixed by two kinds of
// choice: the direction, and the row each suit takes. A card whose suit has a
// row has one slot, and the card under it comes next; an Ace ends the chain
// and the next one starts from a stock card. So each stock card starts one
// chain that runs until it reaches an Ace, every chain is played whatever the
// order of the stock cards, and a card is placed exactly when some chain
// reaches it. The order of the stock cards therefore never changes how many
// cards are placed (a test checks this over every order), and the search
// tries every direction with every assignment of the suits to the rows (at
// most 2 x 24 plans; one in the fixed-suit mode), playing each through the
// placement rule.
#pragma once

#include "analysis/Playout.h"
#include "analysis/Position.h"

#include <string>
#include <vector>

namespace mornelle::analysis {

struct DealAnalysis {
    int bestPlaced = 0;
    bool winnable = false;
    int plansTried = 0;
    int plansWon = 0; // plans that place all 48 cards
    // One best line: the direction, the row (1..4) each suit took, in the
    // order Coeur, Pique, Carreau, Trefle (0 for a suit never placed), the
    // order in which the stock cards were taken, and every move in order.
    Direction direction = Undecided;
    std::array<int, 4> rowOfSuit{};
    std::vector<int> stockOrder;
    std::vector<Action> line;
};

// Searches every plan from `start`, a position before its first move (see
// StartOfDeal). Ties keep the first plan found: ascending before descending,
// suits on rows in the order of the permutations of 1..4.
DealAnalysis AnalyseDeal(const Position& start);

// Plays one plan from `start` and returns the end position; `line` (if
// given) receives the moves.
Position PlayPlan(const Position& start, Direction direction, const std::array<int, 4>& rowOfSuit,
                  std::vector<Action>* line = nullptr);

} // namespace mornelle::analysis
