#include "game/SavedGame.h"

#include "rules/DealNumber.h"
#include "rules/Points.h"
#include "rules/Rules.h"
#include "scores/ScoreFile.h"

#include <algorithm>
#include <bitset>
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

namespace mornelle {

namespace {

// The first version wrote the whole position beside the record; it is still
// read, and its position must be the one the record reaches.
constexpr std::string_view FirstHeader = "Mornelle saved game 1";
constexpr std::string_view Header = "Mornelle saved game 2";
static_assert(FirstHeader.size() == Header.size());

int PlacementsIn(const GameRecord& record)
{
    return static_cast<int>(std::count_if(record.actions.begin(), record.actions.end(),
                                          [](const Action& a) { return a.kind == Action::Place; }));
}

std::string Join(auto begin, auto end)
{
    std::string out;
    for (auto it = begin; it != end; ++it) {
        if (!out.empty()) out += ' ';
        out += std::to_string(static_cast<long long>(*it));
    }
    return out;
}

// The lines of a kept game, read in their fixed order: each starts with
// its key and holds exactly the number of words its field needs.
class Lines {
public:
    explicit Lines(std::string_view text) : text_(text) {}

    // The words after `key` on the next line; nullopt when the line is not
    // that key with `count` words.
    std::optional<std::vector<std::string_view>> Next(std::string_view key, std::size_t count)
    {
        const std::size_t end = text_.find('\n');
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view line = text_.substr(0, end);
        text_.remove_prefix(end + 1);
        std::vector<std::string_view> words;
        for (;;) {
            const std::size_t space = line.find(' ');
            words.push_back(line.substr(0, space));
            // Two blanks in a row, or one at either end, are not ours.
            if (words.back().empty()) return std::nullopt;
            if (space == std::string_view::npos) break;
            line.remove_prefix(space + 1);
        }
        if (words.empty() || words.front() != key || words.size() != count + 1) return std::nullopt;
        words.erase(words.begin());
        return words;
    }
    bool AtEnd() const { return text_.empty(); }

private:
    std::string_view text_;
};

std::optional<std::int64_t> Number(std::string_view word, std::int64_t low, std::int64_t high)
{
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc{} || end != word.data() + word.size() || value < low || value > high) return std::nullopt;
    // "+5", "05" and "-0" are numbers the writer never writes.
    if (std::to_string(value) != word) return std::nullopt;
    return value;
}

std::optional<std::array<bool, 64>> BitWord(std::string_view word, std::size_t count)
{
    if (word.size() != count) return std::nullopt;
    std::array<bool, 64> bits{};
    for (std::size_t i = 0; i < count; ++i) {
        if (word[i] != '0' && word[i] != '1') return std::nullopt;
        bits[i] = word[i] == '1';
    }
    return bits;
}

// A deal laid out by hand holds every card once.
bool WholeDeck(const std::array<CardId, CardCount + 1>& deck)
{
    std::bitset<CardCount + 1> dealt;
    for (int i = 1; i <= CardCount; ++i) {
        const CardId c = deck[static_cast<std::size_t>(i)];
        if (!IsCard(c) || dealt[static_cast<std::size_t>(c)]) return false;
        dealt.set(static_cast<std::size_t>(c));
    }
    return true;
}

std::optional<Suit> SuitWord(std::string_view word)
{
    const auto s = Number(word, 0, static_cast<int>(Suit::Rien));
    return s ? std::optional<Suit>(static_cast<Suit>(*s)) : std::nullopt;
}

// The position lines of the first version, which wrote the position beside
// the record: read into `stored`, to be held against the record's replay.
bool ReadPosition(Lines& lines, Play& stored)
{
    const auto placed = lines.Next("placed", 1);
    const auto placedBits = placed ? BitWord((*placed)[0], SlotCount) : std::nullopt;
    if (!placedBits) return false;
    for (int s = 1; s <= SlotCount; ++s) stored.SlotPlaced[static_cast<std::size_t>(s)] = (*placedBits)[s - 1];
    const auto rows = lines.Next("rows", RowCount);
    if (!rows) return false;
    for (int r = 1; r <= RowCount; ++r) {
        const auto suit = SuitWord((*rows)[static_cast<std::size_t>(r - 1)]);
        if (!suit) return false;
        stored.RowSuit[static_cast<std::size_t>(r)] = *suit;
        if (*suit != Suit::Rien) stored.Taken(*suit) = true;
    }
    const auto direction = lines.Next("direction", 1);
    const auto d = direction ? Number((*direction)[0], Undecided, Descending) : std::nullopt;
    const auto hand = lines.Next("hand", 1);
    const auto card = hand ? Number((*hand)[0], NoCard, CardCount) : std::nullopt;
    if (!d || !card) return false;
    stored.direction = static_cast<Direction>(*d);
    stored.CurrentCard = static_cast<CardId>(*card);
    const auto stock = lines.Next("stock", 1);
    const auto stockBits = stock ? BitWord((*stock)[0], StockCount) : std::nullopt;
    if (!stockBits) return false;
    for (int k = 1; k <= StockCount; ++k) stored.InStock[static_cast<std::size_t>(k)] = (*stockBits)[k - 1];
    const auto aces = lines.Next("aces", 4);
    if (!aces) return false;
    for (int place = 1; place <= 4; ++place) {
        const auto ace = Number((*aces)[static_cast<std::size_t>(place - 1)], NoCard, CardCount);
        if (!ace) return false;
        stored.AcePlace[static_cast<std::size_t>(place)] = static_cast<CardId>(*ace);
        if (*ace != NoCard) stored.AcesTurned = static_cast<std::uint8_t>(place);
    }
    return true;
}

// The undo and the sight lines of the first version, around the timer's.
bool ReadUndo(Lines& lines, Play& stored, bool& menuArmed)
{
    const auto undo = lines.Next("undo", 4);
    if (!undo) return false;
    const auto armed = Number((*undo)[0], 0, 1), menu = Number((*undo)[1], 0, 1);
    const auto slot = Number((*undo)[2], 0, SlotCount), last = Number((*undo)[3], NoCard, CardCount);
    if (!armed || !menu || !slot || !last) return false;
    stored.UndoArmed = *armed == 1;
    menuArmed = *menu == 1;
    stored.LastPlacementSlot = static_cast<SlotIndex>(*slot);
    stored.LastPlacementCard = static_cast<CardId>(*last);
    return true;
}

bool ReadSight(Lines& lines, Sight& sight)
{
    const auto seen = lines.Next("seen", SlotCount);
    if (!seen) return false;
    for (int s = 1; s <= SlotCount; ++s) {
        const auto c = Number((*seen)[static_cast<std::size_t>(s - 1)], NoCard, CardCount);
        if (!c) return false;
        sight.seenUnder[static_cast<std::size_t>(s)] = static_cast<CardId>(*c);
    }
    const auto located = lines.Next("aces_located", 1);
    const auto flag = located ? Number((*located)[0], 0, 1) : std::nullopt;
    const auto dealt = lines.Next("dealt", RowCount + 1);
    if (!flag || !dealt) return false;
    sight.acesLocated = *flag == 1;
    for (int r = 1; r <= RowCount; ++r) {
        const auto suit = SuitWord((*dealt)[static_cast<std::size_t>(r - 1)]);
        if (!suit) return false;
        sight.dealtRowSuits[static_cast<std::size_t>(r)] = *suit;
    }
    const auto dealtDirection = Number((*dealt)[RowCount], Undecided, Descending);
    if (!dealtDirection) return false;
    sight.dealtDirection = static_cast<Direction>(*dealtDirection);
    return true;
}

// What the replay decides of a position: the first version's stored
// position must be exactly the one its record reaches.
bool SamePosition(const Play& stored, bool menuArmed, const Play& replayed)
{
    return static_cast<const RulesState&>(stored) == static_cast<const RulesState&>(replayed) &&
           stored.sight == replayed.sight && stored.UndoArmed == replayed.UndoArmed && menuArmed == stored.UndoArmed &&
           (!stored.UndoArmed || (stored.LastPlacementSlot == replayed.LastPlacementSlot &&
                                  stored.LastPlacementCard == replayed.LastPlacementCard));
}

} // namespace

std::string EncodeSavedGame(const SavedGame& g)
{
    const Board& b = g.board;
    std::string out(Header);
    out += '\n';
    const auto line = [&out](std::string_view key, const std::string& value) {
        out += key;
        out += ' ';
        out += value;
        out += '\n';
    };
    line("deal", std::to_string(b.DealNumber));
    // A numbered deal is known by its number; only a deal laid out by hand
    // needs its cards written down.
    line("order", b.DealNumber != NoDealNumber ? "-" : Join(b.DeckOrder.begin() + 1, b.DeckOrder.end()));
    line("score", std::to_string(b.Score));
    line("clock", std::to_string(b.ClockMinutes) + " " + std::to_string(b.ClockSeconds));
    line("timer", g.timerOn ? "1" : "0");
    line("hint", g.hintShown ? "1" : "0");
    line("day", g.daily ? DayText(g.day) + (g.dayForTheRecord ? " 1" : " 0") : "- 0");
    line("tallies", std::to_string(g.placed) + " " + std::to_string(g.refused));
    line("record", EncodeRecord(b.record));
    out += "end\n";
    return out;
}

std::optional<SavedGame> DecodeSavedGame(std::string_view text)
{
    if (text.size() > SavedGameLimit) return std::nullopt;
    const bool firstVersion = text.starts_with(FirstHeader) && text.substr(FirstHeader.size(), 1) == "\n";
    if (!firstVersion && !(text.starts_with(Header) && text.substr(Header.size(), 1) == "\n")) return std::nullopt;
    Lines lines(text.substr(Header.size() + 1));
    SavedGame g;
    Board& b = g.board;
    Play stored;
    bool menuArmed = false;

    const auto deal = lines.Next("deal", 1);
    if (!deal) return std::nullopt;
    const auto number = Number((*deal)[0], 0, LastDealNumber);
    if (!number) return std::nullopt;
    b.DealNumber = static_cast<DealNumber>(*number);

    std::array<CardId, CardCount + 1> deck{};
    const auto order = lines.Next("order", b.DealNumber != NoDealNumber ? 1 : CardCount);
    if (!order) return std::nullopt;
    if (b.DealNumber != NoDealNumber) {
        if ((*order)[0] != "-") return std::nullopt;
        deck = DealOfNumber(b.DealNumber);
    } else {
        for (int i = 1; i <= CardCount; ++i) {
            const auto card = Number((*order)[static_cast<std::size_t>(i - 1)], 1, CardCount);
            if (!card) return std::nullopt;
            deck[static_cast<std::size_t>(i)] = static_cast<CardId>(*card);
        }
        if (!WholeDeck(deck)) return std::nullopt;
    }

    stored.DeckOrder = deck;
    if (firstVersion && !ReadPosition(lines, stored)) return std::nullopt;

    const auto score = lines.Next("score", 1);
    const auto points = score ? Number((*score)[0], INT16_MIN, INT16_MAX) : std::nullopt;
    if (!points) return std::nullopt;
    b.Score = static_cast<std::int16_t>(*points);

    const auto clock = lines.Next("clock", 2);
    const auto minutes = clock ? Number((*clock)[0], 0, INT16_MAX) : std::nullopt;
    const auto seconds = clock ? Number((*clock)[1], 0, 59) : std::nullopt;
    if (!minutes || !seconds) return std::nullopt;
    b.ClockMinutes = static_cast<std::int16_t>(*minutes);
    b.ClockSeconds = static_cast<std::int16_t>(*seconds);
    b.ElapsedSeconds = static_cast<std::int16_t>(std::min<std::int64_t>(*minutes * 60 + *seconds, INT16_MAX));
    b.Bonus = static_cast<std::int16_t>(BonusAfter(b.ElapsedSeconds));

    if (firstVersion) {
        const auto bonus = lines.Next("bonus", 1);
        if (!bonus || Number((*bonus)[0], 0, BonusStart) != b.Bonus) return std::nullopt;
        if (!ReadUndo(lines, stored, menuArmed)) return std::nullopt;
    }

    const auto flag = [&lines](std::string_view key, bool& into) {
        const auto words = lines.Next(key, 1);
        const auto value = words ? Number((*words)[0], 0, 1) : std::nullopt;
        if (value) into = *value == 1;
        return value.has_value();
    };
    if (!flag("timer", g.timerOn) || !flag("hint", g.hintShown)) return std::nullopt;
    if (firstVersion && !ReadSight(lines, stored.sight)) return std::nullopt;

    const auto day = lines.Next("day", 2);
    if (!day) return std::nullopt;
    const auto forTheRecord = Number((*day)[1], 0, 1);
    if (!forTheRecord) return std::nullopt;
    if ((*day)[0] != "-") {
        const auto date = ParseDayText((*day)[0]);
        if (!date || b.DealNumber != DealNumberOfDay(*date)) return std::nullopt;
        g.daily = true;
        g.day = *date;
        g.dayForTheRecord = *forTheRecord == 1;
    } else if (*forTheRecord != 0) {
        return std::nullopt;
    }

    const auto tallies = lines.Next("tallies", 2);
    const auto placedTally = tallies ? Number((*tallies)[0], 0, INT32_MAX) : std::nullopt;
    const auto refusedTally = tallies ? Number((*tallies)[1], 0, INT32_MAX) : std::nullopt;
    if (!placedTally || !refusedTally) return std::nullopt;
    g.placed = static_cast<int>(*placedTally);
    g.refused = static_cast<int>(*refusedTally);

    // The position is the record played on the deal: a record the rules
    // would not have let the player play is not the game's.
    const auto recordLine = lines.Next("record", 1);
    const std::optional<GameRecord> record = recordLine ? DecodeRecord((*recordLine)[0]) : std::nullopt;
    const std::optional<Play> replayed = record ? ReplayRecord(deck, *record) : std::nullopt;
    if (!replayed || !lines.Next("end", 0) || !lines.AtEnd()) return std::nullopt;
    // A game whose end condition holds has ended; every placement accepted
    // is in the record.
    if (replayed->Over() || g.placed != PlacementsIn(replayed->record)) return std::nullopt;
    if (firstVersion && !SamePosition(stored, menuArmed, *replayed)) return std::nullopt;
    static_cast<Play&>(b) = *replayed;
    b.GameInProgress = true;
    return g;
}

std::string SavedGameMark(std::string_view text)
{
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001B3ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

} // namespace mornelle
