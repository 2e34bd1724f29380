#include "ScoreTestSupport.h"

#include "scores/GamesPlayed.h"

#include <limits>

namespace mornelle::testing {
namespace {

constexpr std::uint64_t MaxCount = std::numeric_limits<std::uint64_t>::max();

TEST(GamesPlayedText, KnownCountsAndTheirTexts)
{
    const struct {
        std::uint64_t count;
        const char* text;
    } cases[] = {
        {0, "02"},          {1, "12"},          {2, "102"},          {3, "103"},    {10, "10102"},
        {13, "1113"},       {25, "1005"},       {99, "1209"},        {11, "10112"}, {7, "107"},
        {32767, "1643507"}, {32768, "1000008"}, {65535, "40441205"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeGamesPlayed(c.count), c.text) << c.count;
        EXPECT_EQ(DecodeGamesPlayed(c.text), c.count) << c.text;
    }
}

TEST(GamesPlayedText, EveryCountReadsBackExactly)
{
    for (std::uint64_t n = 0; n <= 70000; ++n) ASSERT_EQ(DecodeGamesPlayed(EncodeGamesPlayed(n)), n);
    // Counts whose base-2 digits run far past what a 16-bit or a double
    // conversion would keep.
    const std::uint64_t large[] = {1ull << 40, 1000000000000000000ull, 9007199254740993ull, MaxCount - 1, MaxCount};
    for (std::uint64_t n : large) EXPECT_EQ(DecodeGamesPlayed(EncodeGamesPlayed(n)), n) << n;
    EXPECT_EQ(EncodeGamesPlayed(1000000000000000000ull).size(), 61u); // 60 binary digits and the base
}

TEST(GamesPlayedText, StrangeTextsReadWithoutFailing)
{
    const struct {
        std::string text;
        std::uint64_t count;
    } cases[] = {
        {"", 0},
        {"2", 0},                               // no digits before the base
        {"x", 0},                               // a base that is no digit, nothing before it
        {"abc2", 0},                            // a beginning that is not a number
        {"00112", 3},                           // leading zeros dropped
        {" 112", 3},                            // leading blank skipped
        {"11x12", 3},                           // the number ends at the first other character
        {"912", 19},                            // digits are not checked against the base
        {"1230", 3},                            // base 0: only the rightmost digit counts (0^0 = 1)
        {"123x", 3},                            // a base that is no digit is 0 as well
        {std::string(40, '9') + "9", MaxCount}, // too large: held at the largest count
        {std::string(70, '1') + "2", MaxCount},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeGamesPlayed(c.text), c.count) << '"' << c.text << '"';
}

TEST_F(ScoreGameTest, CounterIsReadFromTheStoreAndShown)
{
    const struct {
        std::optional<std::string> stored;
        std::uint64_t count;
    } cases[] = {{std::nullopt, 0}, {"12", 1}, {"1209", 99}, {EncodeGamesPlayed(123456789), 123456789}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        services.store.erase("Windows");
        if (c.stored) services.store["Windows"] = *c.stored;
        game->ReadGamesPlayed();
        EXPECT_EQ(game->GamesPlayed(), c.count);
        EXPECT_EQ(game->scorePanel.LbNumber, std::to_string(c.count));
    }
}

TEST_F(ScoreGameTest, LargeCountSurvivesSaveAndRead)
{
    for (std::uint64_t n : {std::uint64_t{32768}, std::uint64_t{40000}, std::uint64_t{4000000000ull}}) {
        game->SetGamesPlayed(n);
        game->SaveGamesPlayed();
        game->SetGamesPlayed(0);
        game->ReadGamesPlayed();
        EXPECT_EQ(game->GamesPlayed(), n);
        EXPECT_EQ(game->scorePanel.LbNumber, std::to_string(n));
    }
}

TEST_F(ScoreGameTest, GameGivenUpStillCounts)
{
    StartUp();
    EXPECT_EQ(game->scorePanel.LbNumber, "0"); // never written
    game->NewGame();
    EXPECT_EQ(services.store["Windows"], "12");
    game->EndGameNow();
    EXPECT_EQ(game->GamesPlayed(), 1u);
    EXPECT_EQ(game->scorePanel.LbNumber, "1");
}

} // namespace
} // namespace mornelle::testing
