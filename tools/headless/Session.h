// One player's session of the headless player: the services and the game
// they serve.
#pragma once

#include "headless/HeadlessServices.h"

#include "analysis/Chances.h"
#include "analysis/DealAnalysis.h"
#include "analysis/GameReview.h"
#include "game/Game.h"

#include <ostream>

namespace mornelle::headless {

// Building a session runs the core's part of the program's start-up in
// `folders`: the default settings file when there is none, the settings, the
// score panel, the scores, the games played and the row suits.
struct Session {
    explicit Session(Folders folders, PerUserStore store = {});

    HeadlessServices services;
    Game game;

    // The analysis of the deal `analysedDeal` (Game::DealsStarted), kept
    // until another deal is dealt.
    std::optional<analysis::DealAnalysis> analysis;
    std::uint64_t analysedDeal = 0;
    // The review of the game as its record stood (`reviewedDeal`, the
    // record's length), kept until the game goes on or another is dealt.
    std::optional<analysis::GameReview> review;
    std::uint64_t reviewedDeal = 0;
    std::size_t reviewedActions = 0;
    // The chance from the current position, until the next command.
    std::optional<analysis::ChanceEstimate> chances;
};

// The end of the input: the session closes as the window does, leaving a
// game in progress to the next session when the option is on; then reports
// as ReportMessages.
void EndSession(Session& session, std::ostream& err);

// Writes the messages and problems recorded so far to `err` and forgets them.
void ReportMessages(Session& session, std::ostream& err);

} // namespace mornelle::headless
