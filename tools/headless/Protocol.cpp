#include "Protocol.h"

#include "Json.h"

#include <charconv>
#include <ctime>
#include <functional>
#include <random>
#include <stdexcept>

namespace mornelle::headless {

// --- services -----------------------------------------------------------

void HeadlessServices::StartSound(const std::string& path) { soundsStarted.push_back(path); }

void HeadlessServices::WaitForEventsUntil(std::int64_t deadlineMs)
{
    if (deadlineMs > clockMs) clockMs = deadlineMs;
}

CalendarDate HeadlessServices::Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::uint64_t HeadlessServices::RandomSeed()
{
    std::random_device device;
    return (std::uint64_t{device()} << 32) | device();
}

std::optional<std::string> HeadlessServices::ReadStore(const std::string& name)
{
    const auto it = store.find(name);
    if (it == store.end()) return std::nullopt;
    return it->second;
}

void HeadlessServices::WriteStore(const std::string& name, const std::string& value) { store[name] = value; }

std::optional<std::string> HeadlessServices::AskText(const std::string&, const std::string&,
                                                     const std::string& defaultAnswer)
{
    return defaultAnswer;
}

bool HeadlessServices::AskYesNo(const std::string&, const std::string&) { return false; }

void HeadlessServices::ShowMessage(const std::string& title, const std::string& text, MessageIcon)
{
    messages.push_back(title + ": " + text);
}

// --- session ------------------------------------------------------------

// Every event sounds, each with its own default file, so that a played path
// names its event.
Session::Session(Folders folders) : game(services, std::move(folders))
{
    for (int n = 0; n < SoundEventCount; ++n) {
        game.settings.SoundOn[n] = true;
        game.settings.SoundFile[n] = game.folders.program.string() + std::string(SoundEvents[n].defaultFile);
    }
}

namespace {

struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Args = std::vector<std::string_view>;

struct Command {
    std::string_view name;
    std::string_view arguments; // for the usage text
    std::function<void(Session&, const Args&)> run;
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
        throw CommandError("the seed must be a whole number from 0 to 18446744073709551615, not \"" +
                           std::string(word) + "\"");
    return value;
}

void RequireEnabled(bool enabled, std::string_view menu)
{
    if (!enabled) throw CommandError(std::string(menu) + " is disabled");
}

constexpr std::int64_t MaxTicksPerLine = 1'000'000;

const std::vector<Command>& Commands()
{
    static const std::vector<Command> commands{
        {"new_game", "C1 ... C52", [](Session& s, const Args& a) {
             RequireEnabled(s.game.board.menus.MnNew, "MnNew");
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
        {"new_game_seed", "N", [](Session& s, const Args& a) {
             RequireEnabled(s.game.board.menus.MnNew, "MnNew");
             ExpectCount(a, 1);
             s.game.SeedShuffle(ParseSeed(a[0]));
             s.game.NewGame();
         }},
        {"take_from_stock", "K", [](Session& s, const Args& a) {
             ExpectCount(a, 1);
             s.game.TakeFromStock(static_cast<int>(ParseInt(a[0], 1, StockCount, "the stock card")));
         }},
        {"drag_over", "S STATE", [](Session& s, const Args& a) {
             ExpectCount(a, 2);
             const auto slot = static_cast<SlotIndex>(ParseInt(a[0], 1, SlotCount, "the slot"));
             s.game.DragOverSlot(slot, static_cast<int>(ParseInt(a[1], 0, 2, "the drag state")));
         }},
        {"drop", "S", [](Session& s, const Args& a) {
             ExpectCount(a, 1);
             s.game.DropOnSlot(static_cast<SlotIndex>(ParseInt(a[0], 1, SlotCount, "the slot")));
         }},
        // The right mouse button undoes whether or not the menu entry is enabled.
        {"undo", "", [](Session& s, const Args& a) {
             ExpectCount(a, 0);
             s.game.UndoLastPlacement();
         }},
        {"ticks", "N", [](Session& s, const Args& a) {
             ExpectCount(a, 1);
             const std::int64_t n = ParseInt(a[0], 0, MaxTicksPerLine, "the tick count");
             for (std::int64_t i = 0; i < n; ++i)
                 if (s.game.board.TimerOn) s.game.ClockTick();
         }},
        // The P and Pause keys pause whether or not the menu entry is enabled.
        {"pause", "", [](Session& s, const Args& a) {
             ExpectCount(a, 0);
             s.game.PauseGame();
         }},
        {"window_minimized", "", [](Session& s, const Args& a) {
             ExpectCount(a, 0);
             s.game.WindowResized(true);
         }},
        {"window_restored", "", [](Session& s, const Args& a) {
             ExpectCount(a, 0);
             s.game.WindowResized(false);
         }},
        {"window_activated", "", [](Session& s, const Args& a) {
             ExpectCount(a, 0);
             s.game.WindowActivated();
         }},
        {"show_aces", "", [](Session& s, const Args& a) {
             ExpectCount(a, 0);
             RequireEnabled(s.game.board.menus.MnAs, "MnAs");
             s.game.ShowAces();
         }},
        {"show_sorted_deck", "", [](Session& s, const Args& a) {
             ExpectCount(a, 0);
             RequireEnabled(s.game.board.menus.MnPulzze, "MnPulzze");
             s.game.ShowSortedDeck();
         }},
        {"end_game_now", "", [](Session& s, const Args& a) {
             ExpectCount(a, 0);
             RequireEnabled(s.game.board.menus.MnFin, "MnFin");
             s.game.EndGameNow();
         }},
        {"state", "", [](Session&, const Args& a) { ExpectCount(a, 0); }},
    };
    return commands;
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

// --- the state line -----------------------------------------------------

void WritePicture(JsonWriter& json, Picture picture)
{
    switch (picture.kind) {
    case Picture::Back: json.String("B"); break;
    case Picture::Highlight: json.String("H"); break;
    case Picture::Placeholder: json.String("P"); break;
    case Picture::Face: json.Number(picture.card); break;
    case Picture::None: json.Null(); break;
    }
}

} // namespace

std::string StateJson(const Session& session, const std::vector<int>& sounds)
{
    const Board& b = session.game.board;
    JsonWriter json;
    json.BeginObject();

    json.Key("slot_shows").BeginArray();
    for (int s = 1; s <= SlotCount; ++s) WritePicture(json, b.SlotShows[s]);
    json.EndArray();
    json.Key("slot_marks").BeginArray();
    for (int s = 1; s <= SlotCount; ++s) json.String(b.SlotPlaced[s] ? "POSE" : "");
    json.EndArray();
    json.Key("hand");
    WritePicture(json, b.EncoursShows);

    json.Key("stock_visible").BeginArray();
    for (int k = 1; k <= StockCount; ++k) json.Bool(b.InStock[k]);
    json.EndArray();
    json.Key("stock_shows").BeginArray();
    for (int k = 1; k <= StockCount; ++k) WritePicture(json, b.StockShows[k]);
    json.EndArray();

    json.Key("ace_shows").BeginArray();
    for (int a = 1; a <= 4; ++a) WritePicture(json, b.AceShows[a]);
    json.EndArray();
    json.Key("ace_marks").BeginArray();
    for (int a = 1; a <= 4; ++a) json.String(b.AceMarked[a] ? "AS" : "");
    json.EndArray();

    json.Key("row_markers").BeginArray();
    for (int row = 1; row <= RowCount; ++row) json.String(SuitTag(b.RowMarkerShows[row]));
    json.EndArray();
    json.Key("suit_taken").BeginObject();
    for (Suit suit : AllSuits) json.Key(SuitTag(suit)).Bool(b.Taken(suit));
    json.EndObject();
    json.Key("direction").Number(b.direction);

    json.Key("score").Number(b.Score);
    json.Key("bonus").Number(b.Bonus);
    json.Key("lb_score").String(b.LbScore);
    json.Key("lb_bonus").String(b.LbBonus);
    json.Key("label1").String(b.Label1);

    json.Key("undo_armed").Bool(b.UndoArmed);
    json.Key("last_placement_slot").Number(b.LastPlacementSlot);
    json.Key("last_placement_card").Number(b.LastPlacementCard);
    json.Key("aces_turned").Number(b.AcesTurned);
    json.Key("game_in_progress").Bool(b.GameInProgress);
    json.Key("timer_on").Bool(b.TimerOn);

    const MenuStates& m = b.menus;
    json.Key("menus").BeginObject();
    json.Key("MnNew").Bool(m.MnNew);
    json.Key("MnFin").Bool(m.MnFin);
    json.Key("MnUndo").Bool(m.MnUndo);
    json.Key("MnPause").Bool(m.MnPause);
    json.Key("MnAs").Bool(m.MnAs);
    json.Key("MnPulzze").Bool(m.MnPulzze);
    json.Key("MnDelScores").Bool(m.MnDelScores);
    json.EndObject();
    json.Key("mn_son").Bool(m.MnSon);
    json.Key("pic_score_visible").Bool(b.PicScoreVisible);
    json.Key("window_minimized").Bool(b.WindowMinimized);

    json.Key("sounds").BeginArray();
    for (int n : sounds) json.Number(n);
    json.EndArray();

    json.EndObject();
    return json.Text();
}

std::string RunLine(Session& session, std::string_view line, std::ostream& err)
{
    const std::vector<std::string_view> words = SplitWords(line);
    if (words.empty() || words[0].front() == '#') return {};

    session.services.soundsStarted.clear();
    session.services.messages.clear();

    if (const Command* command = FindCommand(words[0])) {
        try {
            command->run(session, Args(words.begin() + 1, words.end()));
        } catch (const CommandError& e) {
            err << "error: " << words[0] << ": " << e.what() << '\n';
        }
    } else {
        err << "error: unknown command \"" << words[0] << "\"\n";
    }

    for (const std::string& message : session.services.messages) err << "message: " << message << '\n';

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
