#include "headless/Commands.h"

#include "headless/StateJson.h"
#include "headless/TextEscape.h"

#include "analysis/GameReview.h"
#include "game/DealReview.h"

#include <charconv>
#include <functional>
#include <stdexcept>
#include <system_error>

namespace mornelle::headless {

namespace {

// A command's error; its text may hold any byte the player typed (what()
// would stop at a NUL), and is written with every control byte escaped.
struct CommandError {
    std::string message;
};

using Args = std::vector<std::string_view>;

struct Command {
    std::string_view name;
    std::string_view arguments; // for the usage text
    std::function<void(Session&, const Args&)> run;
    // The handler gets the rest of the line as one argument, spaces and all.
    bool wholeRest = false;
};

std::vector<std::string_view> SplitWords(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

void ExpectCount(const Args& args, std::size_t count)
{
    if (args.size() != count)
        throw CommandError("expects " + std::to_string(count) + " argument(s), got " + std::to_string(args.size()));
}

std::int64_t ParseInt(std::string_view word, std::int64_t low, std::int64_t high, std::string_view what)
{
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc{} || end != word.data() + word.size() || value < low || value > high)
        throw CommandError(std::string(what) + " must be a whole number from " + std::to_string(low) + " to " +
                           std::to_string(high) + ", not \"" + std::string(word) + "\"");
    return value;
}

std::uint64_t ParseSeed(std::string_view word)
{
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc{} || end != word.data() + word.size())
        throw CommandError("the seed must be a whole number from 0 to "
                           "18446744073709551615, not \"" +
                           std::string(word) + "\"");
    return value;
}

// Refused as the window's menu entry is, named by the entry's object name.
void RequireAllowed(const Game& game, mornelle::Command command)
{
    if (!game.CommandAllowed(command)) throw CommandError(std::string(CommandOf(command).objectName) + " is disabled");
}

constexpr std::int64_t MaxTicksPerLine = 1'000'000;

// "YYYY-MM-DD", a day that exists, in the years a score date can hold.
CalendarDate ParseDate(std::string_view word)
{
    if (const auto day = ParseDayText(word)) return *day;
    throw CommandError("the date must be a day written YYYY-MM-DD, from "
                       "1900-01-01 to 9999-12-31, not \"" +
                       std::string(word) + "\"");
}

const std::vector<Command>& Commands()
{
    static const std::vector<Command> commands{
        {"new_game", "C1 ... C52",
         [](Session& s, const Args& a) {
             RequireAllowed(s.game, mornelle::Command::New);
             ExpectCount(a, CardCount);
             std::array<CardId, CardCount + 1> order{};
             std::array<bool, CardCount + 1> seen{};
             for (int i = 1; i <= CardCount; ++i) {
                 const auto card = static_cast<CardId>(ParseInt(a[i - 1], 1, CardCount, "a card"));
                 if (seen[card]) throw CommandError("card " + std::to_string(card) + " appears twice");
                 seen[card] = true;
                 order[i] = card;
             }
             s.game.UseDeckOnce(order);
             s.game.NewGame();
         }},
        {"new_game_seed", "N",
         [](Session& s, const Args& a) {
             RequireAllowed(s.game, mornelle::Command::New);
             ExpectCount(a, 1);
             s.game.SeedShuffle(ParseSeed(a[0]));
             s.game.NewGame();
         }},
        {"new_game_number", "N",
         [](Session& s, const Args& a) {
             RequireAllowed(s.game, mornelle::Command::New);
             ExpectCount(a, 1);
             s.game.NewDeal(
                 static_cast<DealNumber>(ParseInt(a[0], FirstDealNumber, LastDealNumber, "the deal number")));
         }},
        {"replay_deal", "",
         [](Session& s, const Args& a) {
             ExpectCount(a, 0);
             RequireAllowed(s.game, mornelle::Command::ReplayDeal);
             s.game.ReplayDeal();
         }},
        {"daily_deal", "YYYY-MM-DD",
         [](Session& s, const Args& a) {
             ExpectCount(a, 1);
             const CalendarDate day = ParseDate(a[0]);
             RequireAllowed(s.game, mornelle::Command::DealOfTheDay);
             s.game.NewDealOfTheDay(day);
         }},
        {ActionWord(Action::Take), "K",
         [](Session& s, const Args& a) {
             ExpectCount(a, 1);
             s.game.TakeFromStock(static_cast<int>(ParseInt(a[0], 1, StockCount, "the stock card")));
         }},
        {"drag_over", "S STATE",
         [](Session& s, const Args& a) {
             ExpectCount(a, 2);
             const auto slot = static_cast<SlotIndex>(ParseInt(a[0], 1, SlotCount, "the slot"));
             s.game.DragOverSlot(slot, static_cast<DragState>(ParseInt(a[1], 0, 2, "the drag state")));
         }},
        {ActionWord(Action::Place), "S",
         [](Session& s, const Args& a) {
             ExpectCount(a, 1);
             s.game.DropOnSlot(static_cast<SlotIndex>(ParseInt(a[0], 1, SlotCount, "the slot")));
         }},
        // The right mouse button undoes whether or not the menu entry is enabled.
        {ActionWord(Action::Undo), "",
         [](Session& s, const Args& a) {
             ExpectCount(a, 0);
             s.game.UndoLastPlacement();
         }},
        {"ticks", "N",
         [](Session& s, const Args& a) {
             ExpectCount(a, 1);
             const std::int64_t n = ParseInt(a[0], 0, MaxTicksPerLine, "the tick count");
             for (std::int64_t i = 0; i < n; ++i) s.game.TimerTick();
         }},
        // The P and Pause keys pause whether or not the menu entry is enabled.
        {"pause", "",
         [](Session& s, const Args& a) {
             ExpectCount(a, 0);
             s.game.PauseGame();
         }},
        {"window_minimized", "",
         [](Session& s, const Args& a) {
             ExpectCount(a, 0);
             s.game.WindowResized(true);
         }},
        {"window_restored", "",
         [](Session& s, const Args& a) {
             ExpectCount(a, 0);
             s.game.WindowResized(false);
         }},
        {"window_activated", "",
         [](Session& s, const Args& a) {
             ExpectCount(a, 0);
             s.game.WindowActivated();
         }},
        {ActionWord(Action::ShowAces), "",
         [](Session& s, const Args& a) {
             ExpectCount(a, 0);
             RequireAllowed(s.game, mornelle::Command::ShowAces);
             s.game.ShowAces();
         }},
        {"show_sorted_deck", "",
         [](Session& s, const Args& a) {
             ExpectCount(a, 0);
             RequireAllowed(s.game, mornelle::Command::SortedDeck);
             s.game.ShowSortedDeck();
         }},
        {"end_game_now", "",
         [](Session& s, const Args& a) {
             ExpectCount(a, 0);
             RequireAllowed(s.game, mornelle::Command::Fin);
             s.game.EndGameNow();
         }},
        {"hint", "",
         [](Session& s, const Args& a) {
             ExpectCount(a, 0);
             RequireAllowed(s.game, mornelle::Command::Hint);
             s.game.ShowHint();
         }},
        {"name_answer", "TEXT",
         [](Session& s, const Args& a) {
             s.services.nextNameAnswer = std::optional<std::string>(std::string(a.at(0)));
         },
         true},
        {"name_cancel", "",
         [](Session& s, const Args& a) {
             ExpectCount(a, 0);
             s.services.nextNameAnswer = std::optional<std::string>();
         }},
        {"delete_scores", "yes|no",
         [](Session& s, const Args& a) {
             ExpectCount(a, 1);
             if (a[0] != "yes" && a[0] != "no")
                 throw CommandError("the answer must be yes or no, not \"" + std::string(a[0]) + "\"");
             RequireAllowed(s.game, mornelle::Command::DelScores);
             s.services.nextYesNoAnswer = a[0] == "yes";
             s.game.DeleteScores();
             s.services.nextYesNoAnswer = false;
         }},
        {"reset_statistics", "yes|no",
         [](Session& s, const Args& a) {
             ExpectCount(a, 1);
             if (a[0] != "yes" && a[0] != "no")
                 throw CommandError("the answer must be yes or no, not \"" + std::string(a[0]) + "\"");
             s.services.nextYesNoAnswer = a[0] == "yes";
             s.game.ResetStatistics();
             s.services.nextYesNoAnswer = false;
         }},
        {"today", "YYYY-MM-DD",
         [](Session& s, const Args& a) {
             ExpectCount(a, 1);
             s.services.today = ParseDate(a[0]);
         }},
        // The sound switch is a checked menu entry: it is never disabled.
        {"toggle_sound", "",
         [](Session& s, const Args& a) {
             ExpectCount(a, 0);
             s.game.ToggleSound();
         }},
        {"set_sound_on", "N 0|1",
         [](Session& s, const Args& a) {
             ExpectCount(a, 2);
             const auto n = ParseInt(a[0], 0, SoundEventCount - 1, "the sound event");
             s.game.SetSoundOn(static_cast<int>(n), ParseInt(a[1], 0, 1, "the switch") == 1);
         }},
        // What the last or current deal allowed, every card known.
        {"analyse", "",
         [](Session& s, const Args& a) {
             ExpectCount(a, 0);
             RequireAllowed(s.game, mornelle::Command::AnalyseDeal);
             s.analysis = AnalyseDealOf(s.game);
             s.analysedDeal = s.game.DealsStarted();
         }},
        // The current or last game, action by action.
        {"review", "",
         [](Session& s, const Args& a) {
             ExpectCount(a, 0);
             if (s.game.DealsStarted() == 0) throw CommandError("no game has been dealt");
             s.review = ReviewGameOf(s.game);
             if (!s.review) throw CommandError("this game's record does not fit its deal (a board set up by hand?)");
             s.reviewedDeal = s.game.DealsStarted();
             s.reviewedActions = s.game.record.actions.size();
         }},
        // The chance from here, whatever the preference says.
        {"chances", "SEED",
         [](Session& s, const Args& a) {
             ExpectCount(a, 1);
             s.chances =
                 analysis::EstimateChances(s.game.board, s.game.sight, s.game.board.GameInProgress, ParseSeed(a[0]));
             if (!s.chances) throw CommandError("this position cannot be reached by a deal");
         }},
    };
    // The options' switches, as the table names them, then the state.
    static const std::vector<Command> withOptions = [] {
        std::vector<Command> list = commands;
        for (const UserOptionRow& row : UserOptionTable) {
            if (row.headlessCommand.empty()) continue;
            list.push_back({row.headlessCommand, "0|1", [option = row.option](Session& s, const Args& a) {
                                ExpectCount(a, 1);
                                s.game.SetOption(option, ParseInt(a[0], 0, 1, "the switch") == 1);
                            }});
        }
        list.push_back({"state", "", [](Session&, const Args& a) { ExpectCount(a, 0); }});
        return list;
    }();
    return withOptions;
}

const Command* FindCommand(std::string_view name)
{
    for (const Command& c : Commands())
        if (c.name == name) return &c;
    return nullptr;
}

// The event whose file is `path`; -1 for a file that no event names.
int SoundEventOfPath(const Settings& settings, const std::string& path)
{
    for (int n = 0; n < SoundEventCount; ++n)
        if (settings.SoundFile[n] == path) return n;
    return -1;
}

} // namespace

std::string RunLine(Session& session, std::string_view line, std::ostream& err)
{
    const std::vector<std::string_view> words = SplitWords(line);
    if (words.empty() || words[0].front() == '#') return {};

    session.services.soundsStarted.clear();
    session.services.messages.clear();
    session.services.problems.clear();
    session.services.prompt.reset();

    if (const Command* command = FindCommand(words[0])) {
        Args args(words.begin() + 1, words.end());
        if (command->wholeRest) {
            // The text starts after the one blank that follows the command
            // word; a line end's CR is not part of it.
            std::string_view rest =
                line.substr(static_cast<std::size_t>(words[0].data() - line.data()) + words[0].size());
            if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
            if (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
            args = {rest};
        }
        // A chance belongs to the position it was computed for.
        const bool keepsChances = words[0] == "chances" || words[0] == "state" || words[0] == "analyse";
        if (!keepsChances) session.chances.reset();
        try {
            command->run(session, args);
        } catch (const CommandError& e) {
            err << "error: " << EscapeControls(words[0]) << ": " << EscapeControls(e.message) << '\n';
        }
        // A position no command has estimated yet (a game resumed at the
        // start) gets its read-out too.
        if ((!keepsChances || !session.chances) && session.game.Option(UserOption::ShowChances))
            session.chances = ChancesShown(session.game.board);
    } else {
        err << "error: unknown command \"" << EscapeControls(words[0]) << "\"\n";
    }

    ReportMessages(session, err);
    if (session.analysis && session.analysedDeal != session.game.DealsStarted()) session.analysis.reset();
    if (session.review && (session.reviewedDeal != session.game.DealsStarted() ||
                           session.reviewedActions != session.game.record.actions.size()))
        session.review.reset();

    std::vector<int> sounds;
    for (const std::string& path : session.services.soundsStarted)
        sounds.push_back(SoundEventOfPath(session.game.settings, path));
    return StateJson(session, sounds);
}

std::string CommandSummary()
{
    std::string text;
    for (const Command& c : Commands()) {
        text += "  ";
        text += c.name;
        if (!c.arguments.empty()) {
            text += ' ';
            text += c.arguments;
        }
        text += '\n';
    }
    return text;
}

} // namespace mornelle::headless
