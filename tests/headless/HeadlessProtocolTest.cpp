/*
 * Drives the headless program through its text commands and checks the JSON state line each
 * command returns, along with the error stream, the score, settings and per-user store files, and
 * the one-shot tool modes. ProtocolTest gives every test a fresh folder and a Session on it. Run
 * feeds one line through RunLine, refusals collect in err, and Restart rebuilds the session on the
 * same folder to stand for a second start. Member, Elements and ValueEnd cut raw JSON text out of
 * a state line without parsing it, so expectations compare exact text with quotes included. Tests
 * read files back with OpenStoreFile or ReadFileWhole to see what a session wrote.
 */
#include "game/GameFixture.h"
#include "headless/Commands.h"
#include "headless/Json.h"
#include "headless/Modes.h"
#include "headless/Session.h"
#include "headless/StoreFile.h"

#include "base/AtomicFile.h"
#include "scores/ScoreFile.h"
#include "settings/SettingsFile.h"
#include "support/LocaleEnvironment.h"

#include <memory>
#include <sstream>

namespace mornelle::testing {
namespace {

using headless::RunLine;
using headless::Session;

// Where the JSON value that starts at `start` ends.
std::size_t ValueEnd(const std::string& text, std::size_t start)
{
    // Scans forward from start, tracking whether it is inside a string and how deep in brackets.
    // It stops at a comma at depth zero, or at a closing bracket that belongs to the enclosing
    // container, and returns that index, or text.size() if neither comes. Example: in
    // {"a":[1,2],"b":3} from index 5, the '[' raises depth to 1, the inner comma is passed, ']'
    // brings depth back to 0, and the comma at index 10 ends the value.
    std::size_t i = start;
    int depth = 0;
    bool inString = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Inside a string a backslash skips the next character, so an escaped quote does not
            // end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            // A closer met at depth zero ends the container holding the value, not the value
            // itself; Elements relies on this to find the end of an array's last element.
            if (depth == 0) break;
            --depth;
        } else if (c == ',' && depth == 0) {
            break;
        }
    }
    return i;
}

// The raw JSON text of the first member named `key` in `line`.
std::string Member(const std::string& line, const std::string& key)
{
    // The match includes the opening quote and the colon, so a key that is only the tail of a
    // longer name is not taken. The first occurrence in text order wins, whether at the top level
    // or nested.
    const std::string name = "\"" + key + "\":";
    const std::size_t at = line.find(name);
    // A missing key returns a marker instead of throwing, so the EXPECT_EQ that uses it fails with
    // the key named in its message.
    if (at == std::string::npos) return "<missing " + key + ">";
    const std::size_t start = at + name.size();
    // The value comes back as raw JSON text: strings keep their quotes and escapes, which is why
    // expectations use Quoted or write \" around the text.
    return line.substr(start, ValueEnd(line, start) - start);
}

// The raw JSON texts of the elements of an array.
std::vector<std::string> Elements(const std::string& array)
{
    // Starts after the opening '[' and takes one element per ValueEnd call; each element ends at a
    // top-level comma or at the closing ']', and the loop stops once the character just passed is
    // that ']'. Example: "[3,10]" gives "3" (ending at the comma), then "10" (ending at ']'), and
    // i moves past the ']'.
    std::vector<std::string> elements;
    for (std::size_t i = 1; i < array.size() && array[i - 1] != ']';) {
        const std::size_t end = ValueEnd(array, i);
        // An empty span is skipped, so "[]" yields no elements rather than one empty string.
        if (end > i) elements.push_back(array.substr(i, end - i));
        i = end + 1;
    }
    return elements;
}

// Expected strings go through the same quoting routine as the state line, so accented letters and
// control bytes compare equal to what the session writes.
std::string Quoted(const std::string& text) { return headless::QuoteJson(text); }

// Builds a compact JSON array of n copies of item, matching the state line's form:
// Repeated("true", 2) gives [true,true], and n of 0 gives [].
std::string Repeated(const std::string& item, int n)
{
    std::string text = "[";
    for (int i = 0; i < n; ++i) text += (i > 0 ? "," : "") + item;
    return text + "]";
}

// Sends deck[1] through deck[CardCount], so the deck is indexed from 1 and deck[0] is never sent;
// the command takes 52 arguments, as ADealMustBeAPermutation shows.
std::string NewGameLine(const Deck& deck)
{
    std::string line = "new_game";
    for (int i = 1; i <= CardCount; ++i) line += " " + std::to_string(deck[i]);
    return line;
}

class ProtocolTest : public ::testing::Test {
protected:
    // Must stay declared before session: members are initialised in declaration order, and the
    // session is built on this folder.
    std::filesystem::path folder = FreshTestFolder();
    std::unique_ptr<Session> session = std::make_unique<Session>(Folders{folder, folder});
    // Stands for standard error. RunLine writes refusals and messages here, and tests clear it
    // with err.str("") before a step whose complaints they check.
    std::ostringstream err;

    // Returns the state line that RunLine gives back for the line; a line that is empty or only a
    // comment gives an empty string.
    std::string Run(const std::string& line) { return RunLine(*session, line, err); }
    // The program started again in the same folder.
    void Restart(headless::PerUserStore store = {})
    {
        // The old session is destroyed before the new one is built, so the two never exist
        // together on the folder, as with a real second start.
        session.reset();
        session = std::make_unique<Session>(Folders{folder, folder}, std::move(store));
        // The new session's startup messages go to err, where a test can check that none were
        // given.
        headless::ReportMessages(*session, err);
    }
    // The program started again on the store file "store.txt" of the folder,
    // as it stands now.
    void RestartOnStoreFile()
    {
        std::string why;
        auto store = headless::OpenStoreFile(folder / "store.txt", why);
        // A fatal assertion here returns only from this helper; the calling test carries on unless
        // it checks for the failure itself.
        ASSERT_TRUE(store) << why;
        Restart(std::move(*store));
    }
    // A game with one placement (20 points), `ticks` seconds, then given up.
    std::string ScoreAGame(int ticks)
    {
        // Twenty points for the placement and one point less per second: ticks of 3 gives the 17
        // seen in the score table, and 0 gives 20.
        Run(NewGameLine(WinningDeck()));
        Run("take_from_stock 1");
        Run("drop 1");
        Run("ticks " + std::to_string(ticks));
        return Run("end_game_now");
    }
    // The score file the session keeps in the folder. Tests write it before a restart to seed the
    // table, and read it back to check what was saved.
    std::filesystem::path ScoresFile() const { return folder / "Scores.DAT"; }
    ~ProtocolTest() override
    {
        // The error-code overload of remove_all reports failure without throwing, which a
        // destructor needs.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

TEST_F(ProtocolTest, AWholeGameWonOnAConstructedDeck)
{
    // The sounds member lists, in order, the event numbers a command raised; the deal alone raises
    // eight.
    std::string state = Run(NewGameLine(WinningDeck()));
    EXPECT_EQ(Member(state, "sounds"), "[0,0,0,0,1,1,1,1]");
    EXPECT_EQ(Member(state, "game_in_progress"), "true");
    EXPECT_EQ(Member(state, "hand"), "\"P\"");

    state = Run("take_from_stock 1");
    EXPECT_EQ(Member(state, "hand"), "1");
    EXPECT_EQ(Member(state, "sounds"), "[2]");
    // The clock starts with the first card taken from the stock, not with the deal.
    EXPECT_EQ(Member(state, "timer_on"), "true");

    for (int slot = 1; slot <= SlotCount; ++slot) {
        state = Run("drop " + std::to_string(slot));
        ASSERT_EQ(Member(state, "sounds"), slot < SlotCount ? "[3]" : "[3,6]") << slot;
    }
    EXPECT_EQ(Member(state, "hand"), "\"P\"");
    EXPECT_EQ(Member(state, "direction"), "1");
    EXPECT_EQ(Member(state, "row_markers"), "[\"COEUR\",\"PIQUE\",\"CARREAU\",\"TREFLE\"]");
    EXPECT_EQ(Member(state, "score"), "910"); // 47 x 20 - 30

    // Sixty-five seconds pass before the last three stock cards are taken; label1 later shows them
    // as 01:05.
    Run("ticks 65");
    Run("take_from_stock 2");
    Run("take_from_stock 3");
    state = Run("take_from_stock 4");

    // Taking the fourth stock card ends the game: every slot carries the POSE mark and the four
    // Aces show.
    EXPECT_EQ(Member(state, "game_in_progress"), "false");
    EXPECT_EQ(Member(state, "slot_marks"), Repeated("\"POSE\"", SlotCount));
    EXPECT_EQ(Member(state, "ace_shows"), "[13,26,39,52]");
    EXPECT_EQ(Member(state, "ace_marks"), Repeated("\"AS\"", 4));
    EXPECT_EQ(Member(state, "stock_visible"), Repeated("false", 4));
    // 910 - 65 seconds - 3 Aces from the stock, then the bonus of 61..70 s.
    EXPECT_EQ(Member(state, "score"), "1255");
    EXPECT_EQ(Member(state, "lb_bonus"), "\"0\"");
    EXPECT_EQ(Member(state, "label1"), "\"01:05\"");
    EXPECT_EQ(Member(state, "timer_on"), "false");
    EXPECT_EQ(Member(state, "sounds"), "[2,6,7]"); // the score enters the table
    EXPECT_EQ(Member(state, "pic_score_visible"), "true");
    EXPECT_EQ(Member(state, "row_markers"), Repeated("\"RIEN\"", 4));
    // Between games only New, Pulzze and score deletion stay enabled; these menu names are the
    // ones the refusal messages use.
    EXPECT_EQ(Member(state, "menus"),
              "{\"MnNew\":true,\"MnFin\":false,\"MnUndo\":false,\"MnPause\":false,\"MnAs\":false,"
              "\"MnPulzze\":true,\"MnDelScores\":true}");
    // No command in the whole game was refused.
    EXPECT_EQ(err.str(), "");
}

// The analysis names a line of commands; played in a fresh session on the
// same deal, it places what the analysis said. As in the window, it is told
// only once a deal is over: during a game it would show the hidden cards.
TEST_F(ProtocolTest, TheAnalysedLineReplaysAsCommands)
{
    // Before any deal the analysis is refused and the state line carries null for it; err is
    // cleared so the next check sees only new complaints.
    std::string state = Run("analyse");
    EXPECT_EQ(err.str(), "error: analyse: MnAnalyse is disabled\n");
    EXPECT_EQ(Member(state, "analysis"), "null");
    err.str("");

    Run(NewGameLine(WinningDeck()));
    state = Run("analyse");
    EXPECT_EQ(err.str(), "error: analyse: MnAnalyse is disabled\n");
    EXPECT_EQ(Member(state, "analysis"), "null");
    err.str("");
    Run("take_from_stock 1");
    Run("drop 1");
    // Giving the game up after one placement ends it; the analysis is then allowed, and its
    // best_placed of 48 is for the deal, not for the one card placed.
    Run("end_game_now");
    state = Run("analyse");
    EXPECT_EQ(Member(Member(state, "analysis"), "best_placed"), "48");
    EXPECT_EQ(Member(Member(state, "analysis"), "winnable"), "true");
    EXPECT_EQ(Member(Member(state, "analysis"), "rows"), "{\"COEUR\":1,\"PIQUE\":2,\"CARREAU\":3,\"TREFLE\":4}");
    EXPECT_EQ(Member(Member(state, "analysis"), "stock_order"), "[1,2,3,4]");
    // line is a JSON array of command strings whose elements keep their quotes; it opens with the
    // first stock card and a drop into slot 1.
    const std::vector<std::string> line = Elements(Member(Member(state, "analysis"), "line"));
    ASSERT_EQ(line.size(), 52U); // four stock cards and 48 drops
    EXPECT_EQ(line.front(), "\"take_from_stock 1\"");
    EXPECT_EQ(line[1], "\"drop 1\"");

    // The analysis stays with its deal and goes with the next one.
    state = Run(NewGameLine(WinningDeck()));
    EXPECT_EQ(Member(state, "analysis"), "null");
    // substr(1, size - 2) strips the surrounding quotes; the commands hold no escapes, so the
    // inner text is the command as typed.
    for (const std::string& command : line) state = Run(command.substr(1, command.size() - 2));
    // Replayed on the same deck in a new game, the line places every slot and ends the game with
    // no refusal.
    EXPECT_EQ(Member(state, "slot_marks"), Repeated("\"POSE\"", SlotCount));
    EXPECT_EQ(Member(state, "game_in_progress"), "false");
    EXPECT_EQ(err.str(), "");
}

TEST_F(ProtocolTest, ChancesFollowTheSeedAndThePosition)
{
    Run(NewGameLine(WinningDeck()));
    // The argument 7 seeds the estimate. Running it twice on the same position must give the same
    // text, a value strictly between 0 and 1.
    std::string state = Run("chances 7");
    const std::string first = Member(state, "chances");
    EXPECT_EQ(Member(Run("chances 7"), "chances"), first);
    EXPECT_GT(std::stod(first), 0.0);
    EXPECT_LT(std::stod(first), 1.0);
    // The estimate stays on the state line until a command changes the position.
    EXPECT_EQ(Member(Run("state"), "chances"), first);

    // The first card may go to eight slots, all alike to a player who has
    // seen nothing: eight equal chances.
    state = Run("take_from_stock 1");
    // Taking a card changes the position, so the earlier estimate is dropped.
    EXPECT_EQ(Member(state, "chances"), "null");
    state = Run("chances 7");
    // Each element of chance_slots is itself an array whose second item is that slot's chance;
    // at(1) throws, failing the test, if an element has fewer than two items.
    const std::vector<std::string> slots = Elements(Member(state, "chance_slots"));
    ASSERT_EQ(slots.size(), 8U);
    for (const std::string& slot : slots) EXPECT_EQ(Elements(slot).at(1), Member(state, "chances"));

    // With the preference on, every command brings its own estimate.
    Run("show_chances 1");
    state = Run("drop 1");
    EXPECT_NE(Member(state, "chances"), "null");
    // The preference is written to the session's store under ShowChances as "1".
    EXPECT_EQ(session->services.store.values["ShowChances"], "1");
    Run("show_chances 0");
    EXPECT_EQ(Member(Run("drop 2"), "chances"), "null");
    EXPECT_EQ(err.str(), "");
}

// The review gives, for each stock card taken and each placement, the chance
// the read-out showed after it, and the best choice, never below it.
TEST_F(ProtocolTest, TheReviewRepeatsTheReadOutAndEndsOnTheOutcome)
{
    // Before any game the review is refused and null.
    EXPECT_EQ(Member(Run("review"), "review"), "null");
    EXPECT_NE(err.str().find("error: review: no game has been dealt"), std::string::npos);
    err.str("");

    struct Case {
        std::string deal;
        bool showAces; // once, after the first placement
        double last;
    };
    // The first case wins, so its last chance is 1; deals 5 and 6 end lost, so theirs is 0.
    const std::vector<Case> cases = {
        {NewGameLine(WinningDeck()), false, 1.0},
        {"new_game_number 5", true, 0.0},
        {"new_game_number 6", false, 0.0},
    };
    // Chances are switched on once, before all three deals, so every command's state line carries
    // an estimate to compare with the review.
    Run("show_chances 1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deal);
        Run(c.deal);
        // A reference into the session: it follows the board as commands change it, and stays
        // valid because the session is not replaced in this loop.
        const Board& board = session->game.board;
        std::vector<std::string> actions, shown;
        // Plays to the end by a fixed rule: take the first stock card whenever the hand is empty,
        // otherwise drop into the first slot ChoicesForHand lists.
        while (board.GameInProgress) {
            std::string command;
            if (board.CurrentCard == NoCard) {
                command = "take_from_stock " + std::to_string(FirstStockCard(board));
            } else {
                const SlotChoices choices = ChoicesForHand(board);
                // A hand with no slot would leave the loop without a move, so the test stops here
                // instead.
                ASSERT_GT(choices.count, 0);
                command = "drop " + std::to_string(choices.slot[0]);
            }
            const std::string state = Run(command);
            actions.push_back(command);
            shown.push_back(Member(state, "chances"));
            // Fires after the stock card and the first drop. show_aces is not recorded in actions,
            // and the size check below shows that it adds no review entry.
            if (c.showAces && actions.size() == 2) Run("show_aces");
        }
        const std::vector<std::string> review = Elements(Member(Run("review"), "review"));
        ASSERT_EQ(review.size(), actions.size());
        for (std::size_t i = 0; i < review.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Member(review[i], "action"), Quoted(actions[i]));
            EXPECT_EQ(Member(review[i], "chance"), shown[i]);
            const double played = std::stod(Member(review[i], "played_chance"));
            const double best = std::stod(Member(review[i], "best_chance"));
            const double error = std::stod(Member(review[i], "error"));
            EXPECT_GE(best, played);
            // A step is marked only when the loss is at least 0.01 and larger than the estimate's
            // error: best 0.50 and played 0.48 is marked with error 0.01, but not with error 0.03.
            EXPECT_EQ(Member(review[i], "marked"), best - played >= 0.01 && best - played > error ? "true" : "false");
        }
        // The last entry gives the outcome: 1 for the won deal, 0 for the two lost ones.
        EXPECT_EQ(std::stod(Member(review.back(), "chance")), c.last);
        // The review stays for `state` and goes with the next deal.
        EXPECT_NE(Member(Run("state"), "review"), "null");
    }
    // A new deal clears the review kept from the previous one.
    EXPECT_EQ(Member(Run("new_game_number 5"), "review"), "null");
    EXPECT_EQ(err.str(), "");
}

TEST_F(ProtocolTest, TheClockRunsOnlyWhileItsTimerIsOn)
{
    struct Step {
        const char* line;
        const char* label;
        const char* timer;
    };
    // The steps run in order on one game, so each clock value builds on the ones before: 5 and
    // then 1 counted second give 00:06, and the 3 ticks during the pause are lost.
    Run("new_game_seed 7");
    const Step steps[] = {
        {"ticks 5", "\"00:00\"", "false"}, // not started before the first stock click
        {"take_from_stock 1", "\"00:00\"", "true"},
        {"ticks 5", "\"00:05\"", "true"},
        {"pause", "\"00:05\"", "false"},
        {"ticks 3", "\"00:05\"", "false"},
        {"window_restored", "\"00:05\"", "true"},
        {"ticks 1", "\"00:06\"", "true"},
        {"window_minimized", "\"00:06\"", "false"},
    };
    for (const Step& step : steps) {
        const std::string state = Run(step.line);
        EXPECT_EQ(Member(state, "label1"), step.label) << step.line;
        EXPECT_EQ(Member(state, "timer_on"), step.timer) << step.line;
    }
}

TEST_F(ProtocolTest, ABadLineIsReportedAndChangesNothing)
{
    Run("new_game_seed 3");
    // The state line before the bad lines; each refused line must return it unchanged, text for
    // text.
    const std::string before = Run("state");
    struct Case {
        const char* line;
        const char* complaint;
    };
    // Each case gives a line and part of its complaint. The lines cover unknown names, wrong
    // argument counts, out-of-range or malformed values, and commands whose menu entry is off
    // while a game is in progress. They also cover dates that are not real days, such as 29
    // February 2023, and 1899-12-31.
    const Case cases[] = {
        {"fly_away", "unknown command \"fly_away\""},
        {"drop", "drop: expects 1 argument(s), got 0"},
        {"drop 49", "drop: the slot must be a whole number from 1 to 48"},
        {"drop 4x", "not \"4x\""},
        {"drag_over 3 7", "the drag state must be"},
        {"take_from_stock 0", "the stock card must be"},
        {"ticks -1", "the tick count must be"},
        {"new_game_seed 5", "new_game_seed: MnNew is disabled"},
        {"undo now", "undo: expects 0 argument(s), got 1"},
        {"name_cancel now", "name_cancel: expects 0 argument(s), got 1"},
        {"delete_scores yes", "delete_scores: MnDelScores is disabled"},
        {"delete_scores maybe", "the answer must be yes or no"},
        {"set_sound_on 10 1", "the sound event must be a whole number from 0 to 9"},
        {"set_sound_on 3 2", "the switch must be a whole number from 0 to 1"},
        {"toggle_sound 1", "toggle_sound: expects 0 argument(s), got 1"},
        {"today 2023-02-29", "the date must be a day written YYYY-MM-DD"},
        {"today 2024-13-01", "not \"2024-13-01\""},
        {"today 1899-12-31", "not \"1899-12-31\""},
        {"today 24-1-1", "not \"24-1-1\""},
        {"today 2024-o1-01", "not \"2024-o1-01\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Cleared for each case, so the complaint searched for is this line's own.
        err.str("");
        const std::string state = Run(c.line);
        EXPECT_NE(err.str().find(c.complaint), std::string::npos) << err.str();
        // The state line still comes, with nothing played.
        EXPECT_EQ(state, before);
    }

    err.str("");
    // Empty and comment lines give no state line and no complaint.
    EXPECT_EQ(Run(""), "");
    EXPECT_EQ(Run("   # a comment"), "");
    EXPECT_EQ(err.str(), "");
}

TEST_F(ProtocolTest, ADealMustBeAPermutation)
{
    Deck deck = SortedDeck();
    // Copying card 51 over card 52 puts one card in twice and leaves another out.
    deck[52] = deck[51];
    std::string state = Run(NewGameLine(deck));
    EXPECT_NE(err.str().find("appears twice"), std::string::npos) << err.str();
    EXPECT_EQ(Member(state, "game_in_progress"), "false");

    err.str("");
    // Too few cards are refused on the count alone, and no game starts.
    state = Run("new_game 1 2 3");
    EXPECT_NE(err.str().find("expects 52 argument(s), got 3"), std::string::npos) << err.str();
    EXPECT_EQ(Member(state, "game_in_progress"), "false");
}

TEST_F(ProtocolTest, MenuCommandsFollowTheirMenuAndTheMouseCommandsDoNot)
{
    // Between games: no Show aces, no End game; the sorted deck is there.
    Run("show_aces");
    // Both refusals go to err; each is searched for by its text, so their order does not matter.
    Run("end_game_now");
    EXPECT_NE(err.str().find("show_aces: MnAs is disabled"), std::string::npos);
    EXPECT_NE(err.str().find("end_game_now: MnFin is disabled"), std::string::npos);
    std::string state = Run("show_sorted_deck");
    EXPECT_EQ(Member(state, "stock_shows"), "[13,26,39,52]");

    err.str("");
    Run(NewGameLine(DeckWith({{49, 1}})));
    // During a game the sorted deck is refused.
    state = Run("show_sorted_deck");
    EXPECT_NE(err.str().find("MnPulzze is disabled"), std::string::npos);
    // Showing the aces costs 30 points at once, taking the score from 0 to -30.
    state = Run("show_aces");
    EXPECT_EQ(Member(state, "score"), "-30");

    // Undo needs no enabled menu entry: the right button works anyway.
    Run("take_from_stock 1");
    Run("drop 1");
    // The card placed in slot 1 comes back to the hand and event 5 sounds.
    state = Run("undo");
    EXPECT_EQ(Member(state, "sounds"), "[5]");
    EXPECT_EQ(Member(state, "hand"), "1");

    state = Run("end_game_now");
    EXPECT_EQ(Member(state, "game_in_progress"), "false");
}

// --- scores ---------------------------------------------------------------

TEST_F(ProtocolTest, AnEntryBelowTheBestIsNamedHighlightedAndWritten)
{
    // ScoreTable rows are numbered from 1 here, while the state line's score_table array counts
    // from 0: table row 1 appears as rows[0] below.
    ScoreTable table;
    table.rows[1] = {FitText("Max", NameChars), 2000, "10:00", "01/01/2020"};
    // One record: the rows after it were never written.
    ASSERT_TRUE(WriteFileWhole(ScoresFile(), EncodeScoreFile(table, "").substr(0, ScoreRecordBytes)));
    // Restarted so the session reads the one-record file at start.
    Restart();

    // The date and the name answer are set before the game, so the name box that follows takes
    // them; the name is longer than the field.
    Run("today 2024-02-29");
    Run("name_answer Zoé de la Tour du Pin");
    const std::string state = ScoreAGame(3);

    const std::string name = "Zoé de la Tour "; // cut at 15 characters
    EXPECT_EQ(Member(state, "sounds"), "[7]");
    const auto rows = Elements(Member(state, "score_table"));
    // The state line always shows 15 rows, though the file held one record; the rows after the
    // written one read as empty placeholders.
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[0], "[" + Quoted(FitText("Max", NameChars)) + ",\"2000\",\"10:00\",\"01/01/2020\"]");
    EXPECT_EQ(rows[1], "[" + Quoted(name) + ",\"17\",\"00:03\",\"29/02/2024\"]");
    EXPECT_EQ(rows[2], "[\"-------------- \",\"0\",\"00:00\",\"-\"]");
    // The new entry lands at row 1, below the 2000 points, and that row is the cyan one; the best
    // row stays yellow and the rest are white.
    EXPECT_EQ(Member(state, "new_entry_row"), "1");
    const auto colours = Elements(Member(state, "panel_colours"));
    ASSERT_EQ(colours.size(), 15u);
    EXPECT_EQ(colours[0], "\"yellow\"");
    EXPECT_EQ(colours[1], "\"cyan\"");
    EXPECT_EQ(colours[2], "\"white\"");
    EXPECT_EQ(Member(state, "store_last_name"), Quoted(name));
    EXPECT_EQ(Member(state, "prompt"), "{\"title\":\"Table des scores...\",\"text\":" +
                                           Quoted("Bravo ! Votre Score est de 17\n\ninscrivez votre prénom :") +
                                           ",\"default\":\"\"}");
    // The prompt appears only on the state line of the command that opened it.
    EXPECT_EQ(Member(Run("state"), "prompt"), "null");

    // Saving writes the whole table, so the file grows from one record to ScoreFileBytes, with the
    // new entry in table row 2 and the old record kept in row 1.
    const auto bytes = ReadFileWhole(ScoresFile());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), ScoreFileBytes);
    const ScoreTable saved = DecodeScoreFile(*bytes);
    EXPECT_EQ(saved.rows[2], (ScoreEntry{name, 17, "00:03", "29/02/2024"}));
    EXPECT_EQ(saved.rows[1].points, 2000);
    EXPECT_EQ(err.str(), "");
}

TEST_F(ProtocolTest, TheNextNameBoxGetsTheAnswerSetForItOnly)
{
    struct Round {
        const char* answer; // nullptr: the box keeps its default
        const char* offered;
        const char* entered;
    };
    // Each round sets an answer or not, scores a game, and checks what the box offered and what
    // was entered. Traced: the first box offers nothing and takes the answer; the second, with
    // none set, offers and keeps it; the third takes the spaced answer padded to 15. After
    // name_cancel the entry is blank, and the box offers the last name with its trailing spaces
    // dropped. A bare name_answer then enters a blank name.
    const Round rounds[] = {
        {"name_answer Bob", "", "Bob            "},
        {nullptr, "Bob", "Bob            "},
        {"name_answer   two  spaces ", "Bob", "  two  spaces  "},
        {"name_cancel", "  two  spaces", "               "},
        {"name_answer", "", "               "},
    };
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.answer ? round.answer : "(no answer)");
        if (round.answer) Run(round.answer);
        // The row is read from new_entry_row rather than assumed, since each round adds one more
        // 20-point entry.
        const std::string state = ScoreAGame(0);
        EXPECT_EQ(Member(Member(state, "prompt"), "default"), Quoted(round.offered));
        const auto rows = Elements(Member(state, "score_table"));
        const int row = std::stoi(Member(state, "new_entry_row"));
        // Checked before indexing rows, which holds 15 entries.
        ASSERT_TRUE(row >= 0 && row < 15);
        EXPECT_EQ(Elements(rows[static_cast<std::size_t>(row)])[0], Quoted(round.entered));
        EXPECT_EQ(Member(state, "store_last_name"), Quoted(round.entered));
    }
}

TEST_F(ProtocolTest, DeletingTheScoresAsksFirst)
{
    // Two equal games of 20 points; the second is placed below the first.
    ScoreAGame(0);
    const std::string played = ScoreAGame(0); // lands below the first: cyan row 1
    ASSERT_EQ(Member(played, "new_entry_row"), "1");
    const auto fileBefore = ReadFileWhole(ScoresFile());

    std::string state = Run("delete_scores no");
    // A "no" must leave everything before the sounds member exactly as it was after the second
    // game; only the text from "sounds" on may differ.
    EXPECT_EQ(state, played.substr(0, played.find("\"sounds\"")) + state.substr(state.find("\"sounds\"")));
    EXPECT_EQ(ReadFileWhole(ScoresFile()), fileBefore);

    state = Run("delete_scores yes");
    EXPECT_EQ(Member(state, "score_table"), Repeated("[\"\",\"0\",\"\",\"-\"]", 15));
    // A "yes" empties the table and truncates the file to zero bytes; the file still exists, since
    // the optional holds an empty string.
    EXPECT_EQ(ReadFileWhole(ScoresFile()), std::optional<std::string>(""));
    // Neither the highlight nor the count of games changes.
    EXPECT_EQ(Member(state, "panel_colours"), Member(played, "panel_colours"));
    EXPECT_EQ(Member(state, "new_entry_row"), "1");
    // lb_number still reads 2: deleting the scores does not touch the count of games.
    EXPECT_EQ(Member(state, "lb_number"), "\"2\"");
    EXPECT_EQ(err.str(), "");
}

// --- sound ----------------------------------------------------------------

TEST_F(ProtocolTest, EachEventHasItsSwitchAndTheMenuSilencesAll)
{
    // A placement raises event 3 and a refusal event 4, unless that event's switch or the sound
    // menu silences it.
    Run(NewGameLine(WinningDeck()));
    Run("take_from_stock 1");
    struct Step {
        const char* line;
        const char* sounds;
    };
    // The menu toggle silences every event. A switch set while silenced takes effect once the menu
    // is toggled back.
    const Step steps[] = {
        {"set_sound_on 3 0", "[]"}, {"drop 1", "[]"}, // accepted: its event is off
        {"drop 5", "[4]"},                            // refused: its event still sounds
        {"toggle_sound", "[]"},     {"drop 5", "[]"},  {"set_sound_on 3 1", "[]"}, {"drop 2", "[]"},
        {"toggle_sound", "[]"},     {"drop 5", "[4]"}, {"drop 3", "[3]"},
    };
    for (const Step& step : steps) {
        const std::string state = Run(step.line);
        EXPECT_EQ(Member(state, "sounds"), step.sounds) << step.line;
    }
    // Switching event 9 off leaves the other nine on, and the sound menu is on again after its two
    // toggles.
    const std::string state = Run("set_sound_on 9 0");
    EXPECT_EQ(Member(state, "sound_on"), "[true,true,true,true,true,true,true,true,true,false]");
    EXPECT_EQ(Member(state, "mn_son"), "true");
    // Placements in slots 1, 2 and 3 bring 3 × 20 = 60; the three refusals of slot 5 take off the
    // other 15, 5 each.
    EXPECT_EQ(Member(state, "score"), "45"); // three placements, three refusals
    EXPECT_EQ(err.str(), "");
}

// --- settings -------------------------------------------------------------

TEST_F(ProtocolTest, TheFirstStartWritesTheDefaultSettings)
{
    // The settings file exists as soon as the fixture has built the session, before any command.
    ASSERT_TRUE(std::filesystem::exists(folder / "Mornelle.ini"));
    const std::string settings = Member(Run("state"), "settings");
    const auto files = Elements(Member(settings, "sound_files"));
    // Ten sound files, one per event numbered 0 to 9, with paths under the folder's Sounds
    // directory.
    ASSERT_EQ(files.size(), 10u);
    EXPECT_EQ(files[0], Quoted(folder.string() + "/Sounds/Shuffle1.wav"));
    EXPECT_EQ(files[4], Quoted(folder.string() + "/Sounds/inp.wav"));
    EXPECT_EQ(Member(settings, "sound_on"), Repeated("true", 10));
    EXPECT_EQ(Member(settings, "background_color"), "32768");
    EXPECT_EQ(Member(settings, "back_pattern_path"), "\"\"");
    EXPECT_EQ(Member(settings, "deck_path"), Quoted(folder.string() + "/Standards.bmp"));
    EXPECT_EQ(Member(settings, "language_base"), "100");
    EXPECT_EQ(Member(settings, "pulzze_mode"), "false");
}

TEST_F(ProtocolTest, AnExistingSettingsFileIsReadAndKept)
{
    // No colour line: the colour keeps its start value. Two events share a
    // file: a played path names the first of them.
    const std::string text = "[SONORITE]\r\nSON 3=/snd/move.wav,True\r\nSON 4=/snd/move.wav,True\r\n"
                             "SON 2=/snd/pop.wav,False\r\n[LANGUE]\r\nLANGUAGE=200\r\n";
    // The file uses CRLF line ends, has no colour line, and names files for events 2, 3 and 4
    // only.
    ASSERT_TRUE(WriteFileWhole(folder / "Mornelle.ini", text));
    Restart();

    std::string state = Run(NewGameLine(WinningDeck()));
    EXPECT_EQ(Member(state, "sounds"), "[]"); // the deal's events have no file and are off
    state = Run("take_from_stock 1");
    // Event 2 has a file but is switched off, so the first stock card is silent.
    EXPECT_EQ(Member(state, "sounds"), "[]");
    state = Run("drop 1");
    EXPECT_EQ(Member(state, "sounds"), "[3]");
    state = Run("drop 5");
    // The refused drop raises event 4, but 4 shares its file with 3, so the played path is
    // reported as event 3.
    EXPECT_EQ(Member(state, "sounds"), "[3]");
    // With no colour line the colour reads as 0, not as the 32768 a first start writes.
    EXPECT_EQ(Member(state, "background_color"), "0");
    EXPECT_EQ(Member(state, "language_base"), "200");
    // Reading the file leaves it byte for byte as written, CRLF included.
    EXPECT_EQ(ReadFileWhole(folder / "Mornelle.ini"), std::optional<std::string>(text));
}

// --- the per-user store file ---------------------------------------------

TEST_F(ProtocolTest, TheStoreFileIsReadAtStartAndRewrittenAtEveryChange)
{
    const auto file = folder / "store.txt";
    // The store text has a comment line, mixed LF and CRLF line ends and a padded LastName; all
    // are accepted.
    ASSERT_TRUE(WriteFileWhole(file, "# kept by hand\nWindows=\"1113\"\r\nLastName=\"Zoé            \"\n"));
    std::string why;
    auto store = headless::OpenStoreFile(file, why);
    ASSERT_TRUE(store) << why;
    Restart(std::move(*store));

    std::string state = Run("state");
    // Windows="1113" reads as 13 games played, the same pairing the --encode-games cases give.
    EXPECT_EQ(Member(state, "games_played"), "13");
    EXPECT_EQ(Member(state, "lb_number"), "\"13\"");
    EXPECT_EQ(Member(state, "store_windows"), "\"1113\"");

    state = ScoreAGame(0);
    EXPECT_EQ(Member(state, "games_played"), "14");
    // The name box offers the stored name with its trailing spaces removed.
    EXPECT_EQ(Member(Member(state, "prompt"), "default"), "\"Zoé\"");

    // Reopened after the game to see what the session rewrote: the games count is stored in its
    // new form, and LastName keeps its padding.
    auto reread = headless::OpenStoreFile(file, why);
    ASSERT_TRUE(reread) << why;
    EXPECT_EQ(reread->values["Windows"], "324"); // 14 in base 4
    EXPECT_EQ(reread->values["LastName"], "Zoé            ");
    EXPECT_EQ(err.str(), "");
}

TEST(StoreText, ValuesSurviveAndDamageIsRefused)
{
    // Round trip: values with trailing spaces, quotes, backslashes, line breaks, control bytes and
    // an empty string must come back equal after formatting and parsing.
    const std::map<std::string, std::string> values{{"LastName", "ends in spaces   "},
                                                    {"Quote", "a \"b\" \\c"},
                                                    {"Lines", "one\ntwo\r\tthree"},
                                                    {"Control", std::string("\x01\x7f", 2)},
                                                    {"Empty", ""}};
    std::string why;
    EXPECT_EQ(headless::ParseStoreText(headless::FormatStoreText(values), why), values) << why;

    struct Case {
        const char* text;
        const char* complaint;
    };
    const Case cases[] = {
        {"Windows=12\n", "line 1"},       {"# note\n\nWindows=\"12\"\n=\"x\"\n", "line 4"},
        {"Windows=\"a\\q\"\n", "line 1"}, {"Windows=\"a\"b\"\n", "line 1"},
        {"Windows=\"ab\\\"\n", "line 1"}, {"Windows=\"\\x4\"\n", "line 1"},
        {"Windows\n", "line 1"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the complaint found is this parse's own.
        why.clear();
        EXPECT_FALSE(headless::ParseStoreText(c.text, why)) << c.text;
        EXPECT_NE(why.find(c.complaint), std::string::npos) << c.text << ": " << why;
    }
}

// --- the one-shot modes -----------------------------------------------------

TEST(ToolModes, GamesPlayedTexts)
{
    struct Case {
        const char* mode;
        const char* argument;
        int status;
        const char* out;
    };
    // Status 0 prints the converted number; status 2 refuses a malformed or negative argument and
    // prints nothing. Decoding an empty text gives 0, while encoding one is refused.
    const Case cases[] = {
        {"--encode-games", "0", 0, "02\n"},    {"--encode-games", "13", 0, "1113\n"},
        {"--encode-games", "99", 0, "1209\n"}, {"--encode-games", "10", 0, "10102\n"},
        {"--decode-games", "1113", 0, "13\n"}, {"--decode-games", "1209", 0, "99\n"},
        {"--decode-games", "1005", 0, "25\n"}, {"--decode-games", "", 0, "0\n"},
        {"--encode-games", "12x", 2, ""},      {"--encode-games", "-1", 2, ""},
        {"--encode-games", "", 2, ""},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(headless::RunMode(c.mode, c.argument, out, err), c.status) << c.mode << ' ' << c.argument;
        EXPECT_EQ(out.str(), c.out) << c.mode << ' ' << c.argument;
        // Error text appears exactly when the status is not 0.
        EXPECT_EQ(err.str().empty(), c.status == 0) << err.str();
    }
    std::ostringstream out, err;
    // An unknown mode gives nullopt rather than a status.
    EXPECT_EQ(headless::RunMode("--fly", "x", out, err), std::nullopt);
}

// A fresh folder for each test of the file-reading modes; out and err capture the mode's two
// streams.
class ToolFiles : public ::testing::Test {
protected:
    std::filesystem::path folder = FreshTestFolder();
    std::ostringstream out, err;
    ~ToolFiles() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

TEST_F(ToolFiles, AScoreFileIsPrintedBestFirst)
{
    ScoreTable table;
    table.rows[1] = {"Ann", 100, "01:00", "05/03/1999"};
    table.rows[2] = {"Bob", 300, "02:00", "-"};
    const auto file = folder / "Scores.DAT";
    // Two records only: the rest of a short file reads as empty rows.
    ASSERT_TRUE(WriteFileWhole(file, EncodeScoreFile(table, "").substr(0, 2 * ScoreRecordBytes)));

    // The printout is split into lines: 15 rows ranked by points, so the 300-point row from table
    // row 2 prints first.
    EXPECT_EQ(headless::RunMode("--print-scores", file.string(), out, err), 0);
    std::istringstream lines(out.str());
    std::vector<std::string> printed;
    for (std::string line; std::getline(lines, line);) printed.push_back(line);
    ASSERT_EQ(printed.size(), 15u) << out.str();
    EXPECT_EQ(printed[0].rfind(" 1  Bob", 0), 0u) << printed[0];
    EXPECT_NE(printed[0].find("300"), std::string::npos);
    EXPECT_EQ(printed[1].rfind(" 2  Ann", 0), 0u) << printed[1];
    EXPECT_NE(printed[1].find("05/03/1999"), std::string::npos);
    EXPECT_EQ(printed[2].rfind(" 3  ", 0), 0u) << printed[2];
    // Printing only reads: the file keeps its two records.
    EXPECT_EQ(ReadFileWhole(file)->size(), 2 * ScoreRecordBytes); // never written

    out.str("");
    // A missing file gives status 1, nothing on out and a message on err.
    EXPECT_EQ(headless::RunMode("--print-scores", (folder / "none.DAT").string(), out, err), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str(), "");
}

TEST_F(ToolFiles, ASettingsFileIsReadFromTheStartValues)
{
    const auto file = folder / "Mornelle.ini";
    ASSERT_TRUE(WriteFileWhole(file, "[SONORITE]\r\nSON 2=/a/b.wav,False\r\nSON 7=/a/c.wav,True\r\n"
                                     "[VISUEL]\r\nCARTES=/d/Deck.bmp\r\n[LANGUE]\r\nLANGUAGE=300\r\n"));
    EXPECT_EQ(headless::RunMode("--print-settings", file.string(), out, err), 0) << err.str();
    // Each SON n line fills index n of the ten-slot arrays, here 2 and 7; events with no line stay
    // empty and off, and the colour stays 0.
    EXPECT_EQ(out.str(), "{\"sound_files\":[\"\",\"\",\"/a/b.wav\",\"\",\"\",\"\",\"\",\"/a/c.wav\",\"\",\"\"],"
                         "\"sound_on\":[false,false,false,false,false,false,false,true,false,false],"
                         "\"background_color\":0,\"back_pattern_path\":\"\",\"deck_path\":\"/d/Deck.bmp\","
                         "\"language_base\":300,\"pulzze_mode\":false}\n");

    out.str("");
    EXPECT_EQ(headless::RunMode("--print-settings", (folder / "none.ini").string(), out, err), 1);
    EXPECT_EQ(out.str(), "");
    // A missing settings file gives status 1 and a cannot-read message.
    EXPECT_NE(err.str().find("cannot read"), std::string::npos);
}

// The state line and the store file quote through one routine; they part
// only on the bytes with no short escape, and a store file keeps the form
// that files written before can still be read in.
TEST(TextEscape, EachFormatKeepsItsOwnControlEscape)
{
    struct Case {
        std::string text, json, store;
    };
    const Case cases[] = {
        {"a\"b\\c", "\"a\\\"b\\\\c\"", "\"a\\\"b\\\\c\""},
        {"\n\r\t", "\"\\n\\r\\t\"", "\"\\n\\r\\t\""},
        {std::string("\x01", 1), "\"\\u0001\"", "\"\\x01\""},
        {"\x7f", "\"\x7f\"", "\"\\x7f\""},
        {"Zoé ", "\"Zoé \"", "\"Zoé \""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(headless::QuoteText(c.text, headless::EscapeStyle::Json), c.json) << c.text;
        EXPECT_EQ(headless::QuoteText(c.text, headless::EscapeStyle::StoreFile), c.store) << c.text;
    }

    // The store text starts with a comment line naming its format, then one Name="value" line per
    // key in the map's order, LastName before Windows.
    const std::string file = "# mornelle-headless per-user store: Name=\"value\", escapes \\\" \\\\ \\n \\r \\t \\xHH\n"
                             "LastName=\"a\\x01b\\x7fc \\\"q\\\" \\\\ \\t\"\n"
                             "Windows=\"102\"\n";
    // The literal is split after \x01 and \x7f because a \x escape takes every hex digit that
    // follows it; written as one literal, \x01b would read as a single byte.
    const std::map<std::string, std::string> values{{"LastName", "a\x01"
                                                                 "b\x7f"
                                                                 "c \"q\" \\ \t"},
                                                    {"Windows", "102"}};
    // Formatting must give exactly this text, and parsing it must give the values back.
    EXPECT_EQ(headless::FormatStoreText(values), file);
    std::string why;
    EXPECT_EQ(headless::ParseStoreText(file, why), values) << why;
}

TEST(JsonText, StringsAreEscaped)
{
    struct Case {
        std::string text, json;
    };
    // Valid UTF-8 passes unescaped. The Windows-1252 case is split after \xE9 because the e that
    // follows is a hex digit and would join the escape.
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"a\"b", "\"a\\\"b\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"two\nlines", "\"two\\nlines\""},
        {std::string("\x01", 1), "\"\\u0001\""},
        {"Préférences", "\"Préférences\""},
        // Bytes that are not UTF-8 (a Windows-1252 name, a cut or overlong
        // sequence, a surrogate) each become U+FFFD; valid letters stay.
        {"Ren\xE9"
         "e",
         "\"Ren\\ufffde\""},
        {"\xC3", "\"\\ufffd\""},
        {"\xC0\xAF", "\"\\ufffd\\ufffd\""},
        {"\xED\xA0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
        {"Łukasz \xFF Żółć", "\"Łukasz \\ufffd Żółć\""},
    };
    for (const Case& c : cases) EXPECT_EQ(headless::QuoteJson(c.text), c.json) << c.text;

    headless::JsonWriter json;
    // Each writer call returns the writer, so calls chain; the writer places the commas and colons
    // itself, and the text has no spaces.
    json.BeginObject().Key("a").BeginArray().Number(1).Null().Bool(false).EndArray();
    json.Key("b").BeginObject().Key("c").String("d").EndObject().EndObject();
    EXPECT_EQ(json.Text(), R"({"a":[1,null,false],"b":{"c":"d"}})");
}

// Two players on one folder and one store file: both games are counted and
// both entries kept.
TEST_F(ProtocolTest, TwoPlayersOnOneFolderLoseNothing)
{
    const auto file = folder / "store.txt";
    std::string why;
    auto store = headless::OpenStoreFile(file, why);
    ASSERT_TRUE(store) << why;
    // Restart takes its store by value, so passing *store gives the first session a copy while the
    // second gets the original moved in; both start from the same store file.
    Restart(*store);
    auto other = std::make_unique<Session>(Folders{folder, folder}, std::move(*store));
    // Feeds lines to the second session, which shares err with the first.
    const auto runOther = [&](const std::string& line) { return RunLine(*other, line, err); };

    // The two sessions interleave their commands: each sets a name, deals and ends a game, the
    // second after one extra second.
    Run("name_answer Anna");
    Run(NewGameLine(WinningDeck()));
    runOther("name_answer Bruno");
    runOther(NewGameLine(WinningDeck()));
    Run("take_from_stock 1");
    Run("drop 1");
    Run("end_game_now");
    runOther("take_from_stock 1");
    runOther("drop 1");
    runOther("ticks 1");
    const std::string state = runOther("end_game_now");

    // The second session's count includes the first session's game, and its table holds both
    // entries, the 20-point game ahead of the 19-point one.
    EXPECT_EQ(Member(state, "games_played"), "2");
    const auto rows = Elements(Member(state, "score_table"));
    EXPECT_EQ(Elements(rows[0])[0], Quoted("Anna           "));
    EXPECT_EQ(Elements(rows[1])[0], Quoted("Bruno          "));
}

// The score file takes names in the code page of the player's locale, as
// the game does, and the score printout reads them back with it.
TEST_F(ProtocolTest, APolishLocaleStoresNamesInWindows1250)
{
    // The locale is set for this scope, and Restart makes the session start under it.
    LocaleEnvironment polish("pl_PL.UTF-8", nullptr, nullptr);
    Restart();
    Run("name_answer Łukasz Żółć");
    ScoreAGame(0);
    // The first 15 bytes of the file are the padded name in the locale's single-byte code page,
    // not in UTF-8.
    EXPECT_EQ(ReadFileWhole(ScoresFile())->substr(0, 15), "\xA3ukasz \xAF\xF3\xB3\xE6    ");

    std::ostringstream out;
    EXPECT_EQ(headless::RunMode("--print-scores", ScoresFile().string(), out, err), 0);
    // The printout, read under the same locale, turns those bytes back into the UTF-8 name.
    EXPECT_EQ(out.str().rfind(" 1  Łukasz Żółć", 0), 0u) << out.str();
}

} // namespace
} // namespace mornelle::testing

namespace mornelle::testing {
namespace {

// --- numbered deals, the hint and the statistics ---------------------------

TEST_F(ProtocolTest, NumberedDealsHintsAndStatisticsThroughTheCommands)
{
    // A store file is opened so the test can later read back what the session stored; the date set
    // next fixes the day written in the history.
    const auto file = folder / "store.txt";
    std::string why;
    auto store = headless::OpenStoreFile(file, why);
    ASSERT_TRUE(store) << why;
    Restart(std::move(*store));
    Run("today 2026-12-14");

    // Before any numbered deal there is nothing to replay, the history is empty and every
    // statistic is zero.
    std::string state = Run("replay_deal");
    EXPECT_NE(err.str().find("replay_deal: MnReplay is disabled"), std::string::npos);
    EXPECT_EQ(Member(state, "history"),
              "{\"count\":0,\"won_percent_last_10\":null,\"won_percent_last_50\":null,\"last\":[]}");
    EXPECT_EQ(Member(state, "deal_number"), "0");
    EXPECT_EQ(Member(state, "statistics"), "{\"played\":0,\"won\":0,\"won_percent\":0,\"best_score\":0,"
                                           "\"best_time_seconds\":0,\"average_score\":0,\"streak\":0,"
                                           "\"longest_streak\":0,\"placed\":0,\"refused\":0}");

    // Deal 42: the Jack of hearts on top of the stock, the Six of hearts under slot 10.
    state = Run("new_game_number 42");
    // A numbered deal counts as played as soon as it is dealt.
    EXPECT_EQ(Member(state, "deal_number"), "42");
    EXPECT_EQ(Member(state, "games_played"), "1");
    EXPECT_EQ(Member(state, "hint_slots"), "[]");
    state = Run("hint");
    EXPECT_EQ(Member(state, "hint_stock"), "true");
    // Asking for a hint costs 5 points, taking the score from 0 to -5.
    EXPECT_EQ(Member(state, "score"), "-5");
    Run("take_from_stock 4");
    state = Run("hint");
    EXPECT_EQ(Member(state, "hint_slots"), "[3,10,15,22,27,34,39,46]"); // a Jack: positions 10 and 3
    EXPECT_EQ(Member(state, "hint_stock"), "false");
    state = Run("drop 10");
    EXPECT_EQ(Member(state, "hint_slots"), "[]");
    EXPECT_EQ(Member(state, "hand"), "5");
    // The refusal is counted in the statistics, while the history record leaves it out.
    Run("drop 11"); // refused
    state = Run("end_game_now");
    EXPECT_EQ(Member(state, "statistics"), "{\"played\":1,\"won\":0,\"won_percent\":0,\"best_score\":5,"
                                           "\"best_time_seconds\":0,\"average_score\":5,\"streak\":0,"
                                           "\"longest_streak\":0,\"placed\":1,\"refused\":1}");
    // Kept in the history with its actions (the refused drop is none).
    EXPECT_EQ(Member(state, "history"),
              "{\"count\":1,\"won_percent_last_10\":0,\"won_percent_last_50\":0,\"last\":[{\"date\":"
              "\"2026-12-14\",\"deal_number\":42,\"score\":5,\"seconds\":0,\"won\":false,\"record\":\"1o:t4p10\"}]}");

    // The same deal again: a new game on the same cards.
    state = Run("replay_deal");
    // Replaying deals the same number again and counts one more game.
    EXPECT_EQ(Member(state, "deal_number"), "42");
    EXPECT_EQ(Member(state, "games_played"), "2");
    EXPECT_EQ(Elements(Member(state, "stock_visible")).size(), 4u);
    Run("take_from_stock 4");
    EXPECT_EQ(Member(Run("state"), "hand"), "10");

    // Left open: the next start records it as given up.
    auto reread = headless::OpenStoreFile(file, why);
    ASSERT_TRUE(reread) << why;
    // Only the ended game is in StatsPlayed; the open game is kept as a note under a key that
    // OpenGameId recognises.
    EXPECT_EQ(reread->values["StatsPlayed"], "1");
    std::vector<std::string> notes;
    for (const auto& [name, value] : reread->values)
        if (OpenGameId(name)) notes.push_back(value);
    EXPECT_EQ(notes, std::vector<std::string>{"0 0 0"});
    // On restart the note becomes a given-up game: played goes to 2, and the history gains an
    // entry with deal 0 and no record.
    Restart(std::move(*reread));
    state = Run("state");
    EXPECT_EQ(Member(Member(state, "statistics"), "played"), "2");
    // Kept with what its note holds: no deal, no actions.
    const auto kept = Elements(Member(Member(state, "history"), "last"));
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(Member(kept[1], "deal_number"), "0");
    EXPECT_EQ(Member(kept[1], "record"), "null");

    // A "no" keeps the statistics; a "yes" clears them and the history and rewrites the store,
    // leaving Windows as it was.
    Run("reset_statistics no");
    EXPECT_EQ(Member(Member(Run("state"), "statistics"), "played"), "2");
    state = Run("reset_statistics yes");
    EXPECT_EQ(Member(Member(state, "statistics"), "played"), "0");
    EXPECT_EQ(Member(Member(state, "history"), "count"), "0");
    reread = headless::OpenStoreFile(file, why);
    ASSERT_TRUE(reread) << why;
    EXPECT_EQ(reread->values["StatsPlayed"], "0");
    EXPECT_EQ(reread->values["Windows"], "102"); // the games played are not statistics
}

TEST_F(ProtocolTest, TheNewCommandsRefuseWhatIsNotTheirs)
{
    Run("new_game_seed 3");
    struct Case {
        const char* line;
        const char* complaint;
    };
    // With a game in progress the dealing commands are refused for their menus, and the hint and
    // reset commands for their arguments.
    const Case cases[] = {
        {"new_game_number 5", "new_game_number: MnNew is disabled"},
        {"replay_deal", "replay_deal: MnReplay is disabled"},
        {"hint now", "hint: expects 0 argument(s), got 1"},
        {"reset_statistics maybe", "the answer must be yes or no"},
    };
    for (const Case& c : cases) {
        err.str("");
        Run(c.line);
        EXPECT_NE(err.str().find(c.complaint), std::string::npos) << c.line << ": " << err.str();
    }
    Run("end_game_now");
    // Between games, 0 is below the range, 4294967296 is one past its top of 4294967295, and x is
    // no number; each is refused and no game starts.
    for (const char* bad : {"new_game_number 0", "new_game_number 4294967296", "new_game_number x"}) {
        err.str("");
        const std::string state = Run(bad);
        EXPECT_NE(err.str().find("the deal number must be a whole number from 1 to 4294967295"), std::string::npos)
            << bad;
        EXPECT_EQ(Member(state, "game_in_progress"), "false") << bad;
    }
    err.str("");
    // With no game in progress the hint is refused.
    Run("hint");
    EXPECT_NE(err.str().find("hint: MnHint is disabled"), std::string::npos);
}

// --- the deal of the day and the game left to the next session -------------

TEST_F(ProtocolTest, TheDealOfADateIsMarkedAsTheDaysPlayOrAReplay)
{
    // A date gives a fixed deal number, marked as the day's play the first time.
    std::string state = Run("daily_deal 2026-12-14");
    EXPECT_EQ(Member(state, "deal_number"), "993376415");
    EXPECT_EQ(Member(state, "daily_date"), "\"2026-12-14\"");
    EXPECT_EQ(Member(state, "daily_replay"), "false");
    EXPECT_EQ(Member(state, "game_in_progress"), "true");
    err.str("");
    // A second daily deal is refused while a game is in progress.
    Run("daily_deal 2026-12-15");
    EXPECT_NE(err.str().find("daily_deal: MnDaily is disabled"), std::string::npos) << err.str();
    Run("end_game_now");
    // Dealing the same date again is marked as a replay.
    state = Run("daily_deal 2026-12-14");
    EXPECT_EQ(Member(state, "deal_number"), "993376415");
    EXPECT_EQ(Member(state, "daily_replay"), "true");
    Run("end_game_now");
    state = Run("new_game_number 993376415"); // the same cards, but no deal of the day
    EXPECT_EQ(Member(state, "daily_date"), "null");
    EXPECT_EQ(Member(state, "daily_replay"), "false");
    Run("end_game_now");
    // An impossible day, 1899-12-31, a word and a missing date are each refused, and no game
    // starts.
    for (const char* bad : {"daily_deal 2026-02-30", "daily_deal 1899-12-31", "daily_deal today", "daily_deal"}) {
        err.str("");
        state = Run(bad);
        EXPECT_NE(err.str().find("error: daily_deal"), std::string::npos) << bad;
        EXPECT_EQ(Member(state, "game_in_progress"), "false") << bad;
    }
}

TEST_F(ProtocolTest, AGameInProgressWaitsForTheNextSessionOnTheSameStore)
{
    // The kept games' files, "SavedGame-<id>.txt", one per closing session.
    const auto keptFiles = [&] {
        // Counts the folder entries whose names start with SavedGame-; rfind from position 0 tests
        // only the start, and the bool adds as 0 or 1.
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            files += entry.path().filename().string().rfind("SavedGame-", 0) == 0;
        return files;
    };
    // The session opens the store file before anything has been written to it, and resuming a left
    // game is on by default.
    RestartOnStoreFile();
    EXPECT_EQ(Member(Run("state"), "resume_game"), "true");
    Run("show_chances 1");

    Run("new_game_number 42");
    Run("take_from_stock 4");
    Run("drop 10");
    Run("drop 11"); // refused
    Run("ticks 5");
    // The state line after the last command is the picture the next session must restore.
    const std::string left = Run("hint");
    // Ending the session with a game open writes one kept-game file.
    headless::EndSession(*session, err);
    EXPECT_EQ(keptFiles(), 1);

    RestartOnStoreFile();
    std::string state = Run("state");
    // Each listed field must match the state left behind, chances included, since the preference
    // was on.
    for (const char* field : {"slot_shows", "slot_marks", "hand", "stock_visible", "ace_shows", "row_markers",
                              "direction", "deal_number", "hint_slots", "hint_stock", "score", "bonus", "label1",
                              "undo_armed", "game_in_progress", "timer_on", "menus", "statistics", "chances"})
        EXPECT_EQ(Member(state, field), Member(left, field)) << field;
    EXPECT_EQ(Member(Member(state, "statistics"), "played"), "0"); // not given up
    EXPECT_EQ(err.str().find("message:"), std::string::npos) << err.str();
    // The clock goes on from where it stopped.
    EXPECT_EQ(Member(Run("ticks 1"), "label1"), "\"00:06\"");

    // Switched off, the game left open counts as given up at the next start.
    Run("resume_game 0");
    // With resuming switched off, ending the session leaves no kept-game file, and the next start
    // counts the game as given up.
    headless::EndSession(*session, err);
    EXPECT_EQ(keptFiles(), 0);
    RestartOnStoreFile();
    state = Run("state");
    EXPECT_EQ(Member(state, "game_in_progress"), "false");
    EXPECT_EQ(Member(state, "resume_game"), "false");
    EXPECT_EQ(Member(Member(state, "statistics"), "played"), "1");
}

} // namespace
} // namespace mornelle::testing

namespace mornelle::testing {
namespace {

// A line's bytes reach stderr escaped: a NUL no longer cuts the error line
// short and an escape sequence cannot act on the terminal.
TEST_F(ProtocolTest, ErrorLinesEscapeEveryControlByte)
{
    using namespace std::string_literals;
    // The s suffix makes std::string literals, so each NUL byte is kept instead of ending the
    // string at the first \0.
    Run("fo\0o\x1b[31m"s);
    Run("drop 4\0x"s);
    const std::string text = err.str();
    EXPECT_NE(text.find("error: unknown command \"fo\\x00o\\x1b[31m\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("not \"4\\x00x\"\n"), std::string::npos) << text;
    // Every byte written to err is a newline or at least 0x20, so no raw control byte gets
    // through.
    for (const char c : text) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << int(c);
}

} // namespace
} // namespace mornelle::testing
