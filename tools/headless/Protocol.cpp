/*
 * Implements the headless player: a line-based interpreter over a Game, its window-free Services,
 * the per-user store file and the JSON state line. RunLine splits a line, finds its handler in the
 * static command table and runs it against the Session. It then reports recorded messages and
 * problems to `err` and serialises the board, score panel, store and settings with StateJson.
 * HeadlessServices is shared with the handlers: commands preset the answers its boxes give and the
 * date it reports, and it records sounds, messages and the shown prompt. RunLine clears these
 * records before each command, so the state shows only that command's effects.
 */
#include "Protocol.h"

#include "Json.h"
#include "ScoreTools.h"

#include "settings/SettingsFile.h"
#include "base/AtomicFile.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <functional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace mornelle::headless {

// --- the store file -----------------------------------------------------

namespace {
// Byte limit passed to ReadFileWhole; a read it refuses makes OpenStoreFile fail with "cannot
// read".
constexpr std::size_t StoreFileLimit = 1024u * 1024u;
// Every formatted store starts with this line, which ParseStoreText skips as a '#' comment.
constexpr std::string_view StoreFileHeader =
    "# mornelle-headless per-user store: Name=\"value\", escapes \\\" \\\\ \\n \\r \\t \\xHH\n";

// Value of one hex digit in either case, or -1 so a malformed \x escape can be rejected.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The quoted value of a line, without its quotes; nullopt when it is not one.
std::optional<std::string> Unquote(std::string_view quoted)
{
    // Both quotes must be present and distinct, so a lone `"` of size 1 fails.
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return std::nullopt;
    const std::string_view inner = quoted.substr(1, quoted.size() - 2);
    std::string value;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        const char c = inner[i];
        // An unescaped quote inside the value makes the line invalid, so `"a"b"` is rejected
        // rather than cut at the second quote.
        if (c == '"') return std::nullopt;
        if (c != '\\') {
            value += c;
            continue;
        }
        // A backslash as the last inner character has nothing to escape, so it is rejected.
        if (++i == inner.size()) return std::nullopt;
        switch (inner[i]) {
        case '"': value += '"'; break;
        case '\\': value += '\\'; break;
        case 'n': value += '\n'; break;
        case 'r': value += '\r'; break;
        case 't': value += '\t'; break;
        // Exactly two hex digits follow \x, in either case. For `\x1F`, high is 1 and low is 15,
        // giving byte 31, and i then skips both digits.
        case 'x': {
            const int high = i + 1 < inner.size() ? HexDigit(inner[i + 1]) : -1;
            const int low = i + 2 < inner.size() ? HexDigit(inner[i + 2]) : -1;
            if (high < 0 || low < 0) return std::nullopt;
            value += static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        // Any escape other than the six handled ones is an error, so the reader accepts what
        // FormatStoreText writes plus uppercase hex.
        default: return std::nullopt;
        }
    }
    return value;
}
} // namespace

// The map's key order sorts the lines by name, so equal maps give equal text. Names are written as
// they are; only values are quoted and escaped.
std::string FormatStoreText(const std::map<std::string, std::string>& values)
{
    std::string text(StoreFileHeader);
    for (const auto& [name, value] : values) {
        text += name;
        text += "=\"";
        for (char c : value) {
            switch (c) {
            case '"': text += "\\\""; break;
            case '\\': text += "\\\\"; break;
            case '\n': text += "\\n"; break;
            case '\r': text += "\\r"; break;
            case '\t': text += "\\t"; break;
            default:
                // Other control bytes and DEL become two lowercase hex digits, so byte 0x01
                // becomes `\x01`. Bytes from 0x80 up are copied raw. The 8-byte buffer fits the
                // four characters plus the terminator.
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                    text += escaped;
                } else {
                    text += c;
                }
            }
        }
        text += "\"\n";
    }
    return text;
}

std::optional<std::map<std::string, std::string>> ParseStoreText(std::string_view text, std::string& error)
{
    std::map<std::string, std::string> values;
    // Every line is counted, blank and comment lines included, so the error names the line an
    // editor shows.
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line need not end in '\n'; npos empties the rest and ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        // A trailing CR is dropped, so a file with CRLF line ends parses the same.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const std::size_t equals = line.find('=');
        std::optional<std::string> value;
        // The name is everything before the first '=' and must not be empty. The value starts
        // right after it, so `Name = "x"` fails because ` "x"` does not start with a quote.
        if (equals != 0 && equals != std::string_view::npos) value = Unquote(line.substr(equals + 1));
        if (!value) {
            error = "line " + std::to_string(number) + " is not Name=\"value\"";
            return std::nullopt;
        }
        // A name given twice keeps its last value.
        values[std::string(line.substr(0, equals))] = std::move(*value);
    }
    return values;
}

std::optional<PerUserStore> OpenStoreFile(const std::filesystem::path& file, std::string& error)
{
    // The store keeps its path even when it starts empty, so later WriteStore calls create the
    // file.
    PerUserStore store{file, {}};
    std::error_code ec;
    // Only a file known not to exist gives an empty store. When exists() itself fails, the read
    // below is tried and its failure is reported.
    if (!std::filesystem::exists(file, ec) && !ec) return store;
    const auto bytes = ReadFileWhole(file, StoreFileLimit);
    if (!bytes) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    auto values = ParseStoreText(*bytes, error);
    if (!values) {
        error = file.string() + ": " + error;
        return std::nullopt;
    }
    store.values = std::move(*values);
    return store;
}

// --- services -----------------------------------------------------------

void HeadlessServices::StartSound(const std::string& path) { soundsStarted.push_back(path); }

// The fake clock only moves forward: a deadline already past leaves it unchanged, and nothing
// waits.
void HeadlessServices::WaitForEventsUntil(std::int64_t deadlineMs)
{
    if (deadlineMs > clockMs) clockMs = deadlineMs;
}

CalendarDate HeadlessServices::Today()
{
    // A date set by the `today` command wins over the system's local date.
    if (today) return *today;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets.
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::uint64_t HeadlessServices::RandomSeed()
{
    std::random_device device;
    // Two random_device draws are combined, the first shifted into the upper 32 bits.
    return (std::uint64_t{device()} << 32) | device();
}

std::optional<std::string> HeadlessServices::ReadStore(const std::string& name)
{
    // Read again: another player on the same store file may have changed it.
    std::string ignored;
    // With no file set, only memory is used. A file that cannot be read or parsed is ignored here,
    // and the values already in memory stay.
    if (auto now = store.file.empty() ? std::nullopt : OpenStoreFile(store.file, ignored)) store.values = now->values;
    const auto it = store.values.find(name);
    if (it == store.values.end()) return std::nullopt;
    return it->second;
}

void HeadlessServices::WriteStore(const std::string& name, const std::string& value)
{
    // The whole map is rewritten on each call, not just this name. A failed write becomes a
    // problem for the tool's report, not something the game sees.
    store.values[name] = value;
    if (store.file.empty()) return;
    std::string error;
    if (!WriteFileWhole(store.file, FormatStoreText(store.values), &error))
        problems.push_back("the store file was not written: " + error);
}

std::optional<std::string> HeadlessServices::AskText(const std::string& title, const std::string& text,
                                                     const std::string& defaultAnswer)
{
    // The box is recorded for the state line even when a preset answer replaces the user.
    prompt = NamePrompt{title, text, defaultAnswer};
    // With nothing preset, the default comes back as if accepted. A preset is used once and then
    // cleared, so the next box falls back to its default.
    if (!nextNameAnswer) return defaultAnswer;
    std::optional<std::string> answer = std::move(*nextNameAnswer);
    nextNameAnswer.reset();
    return answer;
}

bool HeadlessServices::AskYesNo(const std::string&, const std::string&)
{
    // The preset answer serves one question, then reverts to No.
    const bool answer = nextYesNoAnswer;
    nextYesNoAnswer = false;
    return answer;
}

void HeadlessServices::ShowMessage(const std::string& title, const std::string& text, MessageIcon)
{
    messages.push_back(title + ": " + text);
}

// --- session ------------------------------------------------------------

Session::Session(Folders folders, PerUserStore store) : game(services, std::move(folders))
{
    // `services` is declared before `game`, so it exists when game is built with it. The store is
    // moved in before StartProgram and Load, so any store read during start-up sees these values.
    services.store = std::move(store);
    // A failed settings write is only recorded as a problem; loading still goes on.
    if (!game.StartProgram())
        services.problems.push_back("the default settings could not be written to " + game.SettingsPath().string());
    game.Load();
}

void ReportMessages(Session& session, std::ostream& err)
{
    // Messages come before problems. Both lists are emptied, so the next report does not repeat
    // them.
    for (const std::string& message : session.services.messages) err << "message: " << message << '\n';
    for (const std::string& problem : session.services.problems) err << "warning: " << problem << '\n';
    session.services.messages.clear();
    session.services.problems.clear();
}

namespace {

// Thrown by handlers for bad input; RunLine catches only this type and prints it as "error: NAME:
// text".
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Args = std::vector<std::string_view>;

struct Command {
    std::string_view name;
    std::string_view arguments; // for the usage text
    std::function<void(Session&, const Args&)> run;
    // The handler gets the rest of the line as one argument, spaces and all.
    bool wholeRest = false;
};

// Splits on spaces, tabs and CRs and drops empty words, so "  drop\t3\r" gives "drop" and "3".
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

// Arity check that reports both counts, e.g. "expects 1 argument(s), got 0" for a bare `drop`.
void ExpectCount(const Args& args, std::size_t count)
{
    if (args.size() != count)
        throw CommandError("expects " + std::to_string(count) + " argument(s), got " + std::to_string(args.size()));
}

// Parses the whole word as a signed number within inclusive bounds. A leading '-' is read, '+' is
// not, and trailing text such as "3x" fails. "0" fails for a slot, whose low bound is 1.
std::int64_t ParseInt(std::string_view word, std::int64_t low, std::int64_t high, std::string_view what)
{
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc{} || end != word.data() + word.size() || value < low || value > high)
        throw CommandError(std::string(what) + " must be a whole number from " + std::to_string(low) + " to " +
                           std::to_string(high) + ", not \"" + std::string(word) + "\"");
    return value;
}

// Takes any 64-bit unsigned value; a sign, overflow or trailing text fails.
std::uint64_t ParseSeed(std::string_view word)
{
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc{} || end != word.data() + word.size())
        throw CommandError("the seed must be a whole number from 0 to 18446744073709551615, not \"" +
                           std::string(word) + "\"");
    return value;
}

// The menu name only labels the error; it matches the keys of the state's "menus" object.
void RequireAllowed(const Game& game, mornelle::Command command, std::string_view menu)
{
    if (!game.CommandAllowed(command)) throw CommandError(std::string(menu) + " is disabled");
}

// Caps one `ticks` line, so a single command cannot run the timer without bound.
constexpr std::int64_t MaxTicksPerLine = 1'000'000;

// "YYYY-MM-DD", a day that exists, in the years a score date can hold.
CalendarDate ParseDate(std::string_view word)
{
    const auto bad = [&] {
        return CommandError("the date must be a day written YYYY-MM-DD, from 1900-01-01 to 9999-12-31, not \"" +
                            std::string(word) + "\"");
    };
    // Length and dash positions are checked before any digit is read, so the lambda's indices stay
    // inside the word.
    if (word.size() != 10 || word[4] != '-' || word[7] != '-') throw bad();
    const auto number = [&](std::size_t at, std::size_t length) {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i) {
            if (word[i] < '0' || word[i] > '9') throw bad();
            value = value * 10 + (word[i] - '0');
        }
        return value;
    };
    const CalendarDate date{number(0, 4), number(5, 2), number(8, 2)};
    // Gregorian rule: 2000 and 2024 are leap years and 1900 is not, so "1900-02-29" is rejected
    // while "2000-02-29" is accepted.
    const bool leap = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Four digits already cap the year at 9999, so only the lower bound is checked. The month is
    // checked before it indexes `days`.
    if (date.year < 1900 || date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > days[date.month - 1] + (date.month == 2 && leap ? 1 : 0))
        throw bad();
    return date;
}

const std::vector<Command>& Commands()
{
    // Built once, on the first call. FindCommand and CommandSummary both walk this table in this
    // order.
    static const std::vector<Command> commands{
        {"new_game", "C1 ... C52", [](Session& s, const Args& a) {
             RequireAllowed(s.game, mornelle::Command::New, "MnNew");
             ExpectCount(a, CardCount);
             // These arrays are 1-based and index 0 is unused. Exactly CardCount values, each from
             // 1 to CardCount with no repeats, make the order a permutation of the deck.
             std::array<CardId, CardCount + 1> order{};
             std::array<bool, CardCount + 1> seen{};
             for (int i = 1; i <= CardCount; ++i) {
                 const auto card = static_cast<CardId>(ParseInt(a[i - 1], 1, CardCount, "a card"));
                 if (seen[card]) throw CommandError("card " + std::to_string(card) + " appears twice");
                 seen[card] = true;
                 order[i] = card;
             }
             // The given order is handed to the game before NewGame starts the game.
             s.game.UseDeckOnce(order);
             s.game.NewGame();
         }},
        {"new_game_seed", "N", [](Session& s, const Args& a) {
             RequireAllowed(s.game, mornelle::Command::New, "MnNew");
             ExpectCount(a, 1);
             // The seed is set before NewGame starts the game.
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
             // The drag state is accepted as 0, 1 or 2 and cast straight to DragState.
             s.game.DragOverSlot(slot, static_cast<DragState>(ParseInt(a[1], 0, 2, "the drag state")));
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
             // Calls TimerTick once per tick; a count of 0 does nothing.
             for (std::int64_t i = 0; i < n; ++i) s.game.TimerTick();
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
             RequireAllowed(s.game, mornelle::Command::ShowAces, "MnAs");
             s.game.ShowAces();
         }},
        {"show_sorted_deck", "", [](Session& s, const Args& a) {
             ExpectCount(a, 0);
             RequireAllowed(s.game, mornelle::Command::SortedDeck, "MnPulzze");
             s.game.ShowSortedDeck();
         }},
        {"end_game_now", "", [](Session& s, const Args& a) {
             ExpectCount(a, 0);
             RequireAllowed(s.game, mornelle::Command::Fin, "MnFin");
             s.game.EndGameNow();
         }},
        {"name_answer", "TEXT", [](Session& s, const Args& a) {
             // With wholeRest, `a` holds exactly one element: the raw rest of the line. It may be
             // empty, so a bare "name_answer" presets an empty name.
             s.services.nextNameAnswer = std::optional<std::string>(std::string(a.at(0)));
         }, true},
        {"name_cancel", "", [](Session& s, const Args& a) {
             ExpectCount(a, 0);
             // An engaged outer optional holding nullopt presets Cancel, which differs from having
             // no preset.
             s.services.nextNameAnswer = std::optional<std::string>();
         }},
        {"delete_scores", "yes|no", [](Session& s, const Args& a) {
             ExpectCount(a, 1);
             // The answer is checked before the menu, so a misspelt answer is reported even when
             // the entry is disabled.
             if (a[0] != "yes" && a[0] != "no")
                 throw CommandError("the answer must be yes or no, not \"" + std::string(a[0]) + "\"");
             RequireAllowed(s.game, mornelle::Command::DelScores, "MnDelScores");
             // Yes is preset only around DeleteScores and reset afterwards, so no later question
             // inherits it.
             s.services.nextYesNoAnswer = a[0] == "yes";
             s.game.DeleteScores();
             s.services.nextYesNoAnswer = false;
         }},
        {"today", "YYYY-MM-DD", [](Session& s, const Args& a) {
             ExpectCount(a, 1);
             s.services.today = ParseDate(a[0]);
         }},
        // The sound switch is a checked menu entry: it is never disabled.
        {"toggle_sound", "", [](Session& s, const Args& a) {
             ExpectCount(a, 0);
             s.game.ToggleSound();
         }},
        {"set_sound_on", "N 0|1", [](Session& s, const Args& a) {
             ExpectCount(a, 2);
             // The event index is 0-based, the same numbering as the state's "sounds" entries and
             // "sound_on" array.
             const auto n = ParseInt(a[0], 0, SoundEventCount - 1, "the sound event");
             s.game.SetSoundOn(static_cast<int>(n), ParseInt(a[1], 0, 1, "the switch") == 1);
         }},
        {"state", "", [](Session&, const Args& a) { ExpectCount(a, 0); }},
    };
    return commands;
}

// Linear search by exact name; an unknown word gives nullptr.
const Command* FindCommand(std::string_view name)
{
    for (const Command& c : Commands())
        if (c.name == name) return &c;
    return nullptr;
}

// The event whose file is `path`; -1 for a file that no event names.
int SoundEventOfPath(const Settings& settings, const std::string& path)
{
    // When two events share a file, the first one wins.
    for (int n = 0; n < SoundEventCount; ++n)
        if (settings.SoundFile[n] == path) return n;
    return -1;
}

// --- the state line -----------------------------------------------------

void WriteSettings(JsonWriter& json, const Settings& settings)
{
    // Shared by the state's "settings" field and SettingsJson, so both have one shape.
    json.BeginObject();
    json.Key("sound_files").BeginArray();
    for (const std::string& file : settings.SoundFile) json.String(file);
    json.EndArray();
    json.Key("sound_on").BeginArray();
    for (bool on : settings.SoundOn) json.Bool(on);
    json.EndArray();
    json.Key("background_color").Number(settings.BackgroundColor);
    json.Key("back_pattern_path").String(settings.BackPatternPath);
    json.Key("deck_path").String(settings.DeckPath);
    json.Key("language_base").Number(settings.LanguageBase);
    json.Key("pulzze_mode").Bool(settings.PulzzeMode);
    json.EndObject();
}

void WriteStoredText(JsonWriter& json, const PerUserStore& store, const std::string& name)
{
    const auto it = store.values.find(name);
    // A missing name is written as null, which keeps it apart from a stored empty string.
    if (it == store.values.end()) json.Null();
    else json.String(it->second);
}

std::string_view ColourName(RowColour colour)
{
    switch (colour) {
    case RowColour::Yellow: return "yellow";
    case RowColour::White: return "white";
    case RowColour::Cyan: return "cyan";
    }
    // Reached only for a value outside the three enumerators.
    return "white";
}

void WritePicture(JsonWriter& json, Picture picture)
{
    // A face is written as its card number, the other kinds as one-letter strings, and None as
    // null.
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
    // The board arrays are 1-based, so each loop runs from 1 to its count.
    const Board& b = session.game.board;
    JsonWriter json;
    json.BeginObject();

    json.Key("slot_shows").BeginArray();
    for (int s = 1; s <= SlotCount; ++s) WritePicture(json, b.SlotShows[s]);
    json.EndArray();
    json.Key("slot_marks").BeginArray();
    // Placed slots are marked "POSE", the others "".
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
    // An entry of -1 stands for a started file that no event names.
    for (int n : sounds) json.Number(n);
    json.EndArray();

    const Game& game = session.game;
    json.Key("games_played").Unsigned(game.GamesPlayed());
    json.Key("lb_number").String(game.scorePanel.LbNumber);
    json.Key("store_windows");
    WriteStoredText(json, session.services.store, "Windows");
    json.Key("store_last_name");
    WriteStoredText(json, session.services.store, "LastName");
    json.Key("score_table").BeginArray();
    for (const ScorePanelRow& row : game.scorePanel.rows) {
        json.BeginArray().String(row.name).String(row.points).String(row.time).String(row.date).EndArray();
    }
    json.EndArray();
    json.Key("new_entry_row").Number(game.NewEntryRow());
    json.Key("panel_colours").BeginArray();
    for (const ScorePanelRow& row : game.scorePanel.rows) json.String(ColourName(row.colour));
    json.EndArray();
    json.Key("prompt");
    // Null when this command showed no name box, since RunLine resets `prompt` before running it.
    if (const auto& prompt = session.services.prompt) {
        json.BeginObject();
        json.Key("title").String(prompt->title);
        json.Key("text").String(prompt->text);
        json.Key("default").String(prompt->defaultAnswer);
        json.EndObject();
    } else {
        json.Null();
    }
    json.Key("settings");
    WriteSettings(json, game.settings);

    json.EndObject();
    return json.Text();
}

std::string SettingsJson(const Settings& settings)
{
    JsonWriter json;
    WriteSettings(json, settings);
    return json.Text();
}

std::string RunLine(Session& session, std::string_view line, std::ostream& err)
{
    const std::vector<std::string_view> words = SplitWords(line);
    // A line whose first word begins with '#' is a comment: nothing runs and no state is returned.
    if (words.empty() || words[0].front() == '#') return {};

    // The previous command's records are cleared first, so the state line describes only this
    // command.
    session.services.soundsStarted.clear();
    session.services.messages.clear();
    session.services.problems.clear();
    session.services.prompt.reset();

    if (const Command* command = FindCommand(words[0])) {
        Args args(words.begin() + 1, words.end());
        if (command->wholeRest) {
            // The text starts after the one blank that follows the command
            // word; a line end's CR is not part of it.
            std::string_view rest = line.substr(static_cast<std::size_t>(words[0].data() - line.data()) + words[0].size());
            if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
            if (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
            args = {rest};
        }
        try {
            // Only CommandError is caught here; its message is printed under the command's name.
            command->run(session, args);
        } catch (const CommandError& e) {
            err << "error: " << words[0] << ": " << e.what() << '\n';
        }
    } else {
        err << "error: unknown command \"" << words[0] << "\"\n";
    }

    // Runs after errors too, so messages recorded by a partly run command are still reported.
    ReportMessages(session, err);

    std::vector<int> sounds;
    // Paths are mapped to events using the settings as they stand after the command.
    for (const std::string& path : session.services.soundsStarted)
        sounds.push_back(SoundEventOfPath(session.game.settings, path));
    // The state is returned on every path, errors and unknown commands included.
    return StateJson(session, sounds);
}

std::optional<int> RunMode(std::string_view mode, std::string_view argument, std::ostream& out, std::ostream& err)
{
    const std::string arg(argument);
    if (mode == "--print-scores") {
        std::ostringstream text;
        // The score text is buffered, so it goes whole to `out` on success or to `err` otherwise.
        const int status = PrintScoreFile(arg, text);
        (status == 0 ? out : err) << text.str();
        return status;
    }
    if (mode == "--encode-games") {
        std::uint64_t count = 0;
        const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), count);
        // A sign, overflow past 64 bits or trailing text fails, and so does an empty argument;
        // such input exits with status 2.
        if (arg.empty() || ec != std::errc{} || end != arg.data() + arg.size()) {
            err << "error: --encode-games: the count must be a whole number from 0 to 18446744073709551615, not \""
                << arg << "\"\n";
            return 2;
        }
        out << EncodeGamesPlayedText(count) << '\n';
        return 0;
    }
    if (mode == "--decode-games") {
        out << DecodeGamesPlayedText(arg) << '\n';
        return 0;
    }
    if (mode == "--print-settings") {
        // An unreadable file exits with status 1; anything read is parsed by the game's own
        // settings loader.
        const auto bytes = ReadFileStart(arg, SettingsFileLimit);
        if (!bytes) {
            err << "error: --print-settings: cannot read " << arg << '\n';
            return 1;
        }
        Settings settings;
        LoadSettingsFromText(SettingsTextFromBytes(*bytes), settings);
        out << SettingsJson(settings) << '\n';
        return 0;
    }
    return std::nullopt;
}

// Each command gets one line, indented two spaces, with its argument pattern after the name when
// it has one.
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
