// An operation of the game runs whole: it makes its change of state, then
// plays its sounds and lets events run. Input that arrives while events run
// inside an operation is refused, so it can never act on a change half made.
#include "game/Game.h"

namespace mornelle {

Game::EventGate::Letting::Letting(EventGate& g) : gate(g)
{
    gate.game_.FlushSounds();
    ++gate.eventsRunning;
}

Game::EventGate::Letting::~Letting() { --gate.eventsRunning; }

void Game::EventGate::StartSound(const std::string& path) { outside_.StartSound(path); }

void Game::EventGate::ProcessPendingEvents()
{
    const Letting letting(*this);
    outside_.ProcessPendingEvents();
}

void Game::EventGate::WaitForEventsUntil(std::int64_t deadlineMs)
{
    const Letting letting(*this);
    outside_.WaitForEventsUntil(deadlineMs);
}

// A blocking pause runs no events, but what it holds on screen must follow
// the sounds queued before it.
void Game::EventGate::SleepMs(int ms)
{
    game_.FlushSounds();
    outside_.SleepMs(ms);
}

std::optional<std::string> Game::EventGate::AskText(const std::string& title, const std::string& prompt,
                                                    const std::string& defaultAnswer)
{
    const Letting letting(*this);
    return outside_.AskText(title, prompt, defaultAnswer);
}

bool Game::EventGate::AskYesNo(const std::string& title, const std::string& text)
{
    const Letting letting(*this);
    return outside_.AskYesNo(title, text);
}

void Game::EventGate::ShowMessage(const std::string& title, const std::string& text, MessageIcon icon)
{
    const Letting letting(*this);
    outside_.ShowMessage(title, text, icon);
}

Game::Operation::Operation(Game& game) : game_(game), refused_(game.Reentered())
{
    if (!refused_) ++game_.operations_;
}

Game::Operation::~Operation()
{
    if (refused_) return;
    if (game_.operations_ == 1) {
        game_.FlushSounds();
        game_.SayStoreTroubleDue();
    }
    if (--game_.operations_ == 0) game_.services.OperationFinished();
}

// Each sound is started, then the board is painted and the events already
// pending run, as a sound always did; a new sound cuts the one before.
void Game::FlushSounds()
{
    std::vector<std::string> sounds;
    sounds.swap(soundsQueued_);
    for (const std::string& path : sounds) {
        gate_.StartSound(path);
        gate_.ProcessPendingEvents();
    }
}

} // namespace mornelle
