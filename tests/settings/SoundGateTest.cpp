// A game event sounds only when its own switch and the global switch are on;
// the preferences' play buttons obey the global switch alone.
#include "game/Game.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

using namespace mornelle;
using mornelle::testing::FakeServices;

TEST(SoundGates, EventSoundsOnlyWithBothSwitchesOn)
{
    struct Case {
        bool soundOn, mnSon, heard;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}};
    for (const auto& c : cases) {
        FakeServices services;
        Game game(services, Folders{"/g", "/g"});
        for (int n = 0; n < SoundEventCount; ++n) {
            game.EditSettings().SoundFile[n] = "/g/Sounds/" + std::to_string(n) + ".wav";
            game.EditSettings().SoundOn[n] = true;
        }
        game.EditSettings().SoundOn[SoundTurnAce] = c.soundOn;
        game.EditBoard().menus.MnSon = c.mnSon;

        game.PlaySoundEvent(SoundTurnAce);
        const auto expected = c.heard ? std::vector<std::string>{"/g/Sounds/6.wav"} : std::vector<std::string>{};
        EXPECT_EQ(services.sounds, expected) << "SoundOn " << c.soundOn << " MnSon " << c.mnSon;
        EXPECT_EQ(services.pendingEventRuns, c.heard ? 1 : 0) << "events run once after a sound is started";

        // Another event with its switch on sounds whenever MnSon is checked.
        services.sounds.clear();
        game.PlaySoundEvent(SoundClickRemainder);
        EXPECT_EQ(services.sounds.size(), c.mnSon ? 1u : 0u);
    }
}

TEST(SoundGates, PlayButtonsIgnoreTheEventSwitchButNotTheGlobalOne)
{
    FakeServices services;
    Game game(services, Folders{"/g", "/g"});
    game.EditSettings().SoundOn.fill(false);
    game.PlaySoundFile("/typed/path.wav");
    EXPECT_EQ(services.sounds, std::vector<std::string>{"/typed/path.wav"});

    game.EditBoard().menus.MnSon = false;
    game.PlaySoundFile("/typed/path.wav");
    EXPECT_EQ(services.sounds.size(), 1u);
}
