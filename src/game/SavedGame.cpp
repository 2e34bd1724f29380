#include "game/SavedGame.h"

#include "game/DealNumber.h"
#include "game/Points.h"
#include "game/Rules.h"
#include "scores/ScoreFile.h"

#include <algorithm>
#include <bitset>
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

namespace mornelle {

namespace {

constexpr std::string_view Header = "Mornelle saved game 1";

std::string Join(auto begin, auto end)
{
    std::string out;
    for (auto it = begin; it != end; ++it) {
        if (!out.empty()) out += ' ';
        out += std::to_string(static_cast<long long>(*it));
    }
    return out;
}

std::string Bits(const bool* first, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i) out += first[i] ? '1' : '0';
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

// The time bonus the clock gives after `elapsed` seconds.
int BonusAfter(int elapsed)
{
    int bonus = BonusStart;
    for (const BonusBracket& bracket : BonusBrackets) {
        bonus = bracket.bonus;
        if (elapsed <= bracket.upToSeconds) break;
    }
    return bonus;
}

// What the rules allow of a game in progress, and what the player may have
// seen of it.
bool Consistent(const SavedGame& g)
{
    const Board& b = g.board;
    // Every card once.
    std::bitset<CardCount + 1> dealt;
    for (int i = 1; i <= CardCount; ++i) {
        const CardId c = b.DeckOrder[static_cast<std::size_t>(i)];
        if (!IsCard(c) || dealt[static_cast<std::size_t>(c)]) return false;
        dealt.set(static_cast<std::size_t>(c));
    }
    if (b.DealNumber != NoDealNumber && b.DeckOrder != DealOfNumber(b.DealNumber)) return false;
    if (g.daily && b.DealNumber != DealNumberOfDay(g.day)) return false;

    // Each suit serves one row at most.
    std::array<bool, 4> taken{};
    for (int row = 1; row <= RowCount; ++row) {
        const Suit s = b.RowSuit[static_cast<std::size_t>(row)];
        if (s == Suit::Rien) continue;
        if (taken[static_cast<std::size_t>(s)]) return false;
        taken[static_cast<std::size_t>(s)] = true;
    }

    // The Aces set aside fill the places from the first one.
    for (int place = 1; place <= 4; ++place) {
        const CardId ace = b.AcePlace[static_cast<std::size_t>(place)];
        if ((place <= b.AcesTurned) != (ace != NoCard)) return false;
        if (ace != NoCard && !IsAce(ace)) return false;
    }

    // The cards turned up (under the placed slots, the stock cards taken)
    // are exactly the cards now in play: on the placed slots, in the hand,
    // on the ace places.
    std::bitset<CardCount + 1> turnedUp, inPlay;
    for (SlotIndex s = 1; s <= SlotCount; ++s) {
        if (!b.IsPlaced(s)) continue;
        const CardId shown = CardOnPlacedSlot(b, s);
        if (shown == NoCard) return false;
        turnedUp.set(static_cast<std::size_t>(b.DeckOrder[static_cast<std::size_t>(s)]));
        inPlay.set(static_cast<std::size_t>(shown));
    }
    for (int k = 1; k <= StockCount; ++k)
        if (!b.InStock[static_cast<std::size_t>(k)])
            turnedUp.set(static_cast<std::size_t>(b.DeckOrder[static_cast<std::size_t>(SlotCount + k)]));
    if (b.CurrentCard != NoCard) {
        if (!IsCard(b.CurrentCard) || IsAce(b.CurrentCard)) return false;
        inPlay.set(static_cast<std::size_t>(b.CurrentCard));
    }
    for (int place = 1; place <= b.AcesTurned; ++place) inPlay.set(static_cast<std::size_t>(b.AcePlace[place]));
    const auto placedCount = static_cast<std::size_t>(b.PlacedCount());
    const std::size_t inPlayCount = placedCount + (b.CurrentCard != NoCard) + b.AcesTurned;
    if (turnedUp != inPlay || inPlay.count() != inPlayCount) return false;
    // A game whose end condition holds has ended.
    if (EndConditionHolds(b)) return false;

    // The player has seen the card under every placed slot, and under a
    // free slot nothing or the card that lies there (an undo hides it again).
    for (SlotIndex s = 1; s <= SlotCount; ++s) {
        const CardId seen = g.sight.seenUnder[static_cast<std::size_t>(s)];
        const CardId under = b.DeckOrder[static_cast<std::size_t>(s)];
        if (b.IsPlaced(s) ? seen != under : (seen != NoCard && seen != under)) return false;
        // Show aces uncovered every Ace on the board.
        if (g.sight.acesLocated && IsAce(under) && seen != under) return false;
    }
    // The deal began with open rows, or with the fixed suits ascending; in
    // the fixed-suit mode the rows keep those suits.
    const bool fixed = g.sight.dealtRowSuits == FixedRowSuits && g.sight.dealtDirection == Ascending;
    const bool open = std::all_of(g.sight.dealtRowSuits.begin() + 1, g.sight.dealtRowSuits.end(),
                                  [](Suit s) { return s == Suit::Rien; }) &&
                      g.sight.dealtDirection == Undecided;
    if (!fixed && !open) return false;
    if (fixed && (b.RowSuit != FixedRowSuits || b.direction != Ascending)) return false;

    // The undo takes back a placement still on the board.
    if (b.UndoArmed && (b.LastPlacementSlot < 1 || !b.IsPlaced(b.LastPlacementSlot) ||
                        CardOnPlacedSlot(b, b.LastPlacementSlot) != b.LastPlacementCard))
        return false;

    // The bonus the clock gives.
    if (b.Bonus != BonusAfter(b.ElapsedSeconds)) return false;
    return true;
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
    line("placed", Bits(&b.SlotPlaced[1], SlotCount));
    std::array<int, RowCount> rows{};
    for (int r = 1; r <= RowCount; ++r) rows[static_cast<std::size_t>(r - 1)] = static_cast<int>(b.RowSuit[r]);
    line("rows", Join(rows.begin(), rows.end()));
    line("direction", std::to_string(static_cast<int>(b.direction)));
    line("hand", std::to_string(b.CurrentCard));
    line("stock", Bits(&b.InStock[1], StockCount));
    line("aces", Join(b.AcePlace.begin() + 1, b.AcePlace.end()));
    line("score", std::to_string(b.Score));
    line("clock", std::to_string(b.ClockMinutes) + " " + std::to_string(b.ClockSeconds));
    line("bonus", std::to_string(b.Bonus));
    line("undo", std::string(b.UndoArmed ? "1 " : "0 ") + (b.menus.MnUndo ? "1 " : "0 ") +
                     std::to_string(b.LastPlacementSlot) + " " + std::to_string(b.LastPlacementCard));
    line("timer", g.timerOn ? "1" : "0");
    line("hint", g.hintShown ? "1" : "0");
    line("seen", Join(g.sight.seenUnder.begin() + 1, g.sight.seenUnder.end()));
    line("aces_located", g.sight.acesLocated ? "1" : "0");
    std::array<int, RowCount + 1> dealt{};
    for (int r = 1; r <= RowCount; ++r)
        dealt[static_cast<std::size_t>(r - 1)] = static_cast<int>(g.sight.dealtRowSuits[r]);
    dealt[RowCount] = static_cast<int>(g.sight.dealtDirection);
    line("dealt", Join(dealt.begin(), dealt.end()));
    line("day", g.daily ? DayText(g.day) + (g.dayForTheRecord ? " 1" : " 0") : "- 0");
    line("tallies", std::to_string(g.placed) + " " + std::to_string(g.refused));
    line("record", EncodeRecord(g.record));
    out += "end\n";
    return out;
}

std::optional<SavedGame> DecodeSavedGame(std::string_view text)
{
    if (text.size() > SavedGameLimit || !text.starts_with(Header) || text.substr(Header.size(), 1) != "\n")
        return std::nullopt;
    Lines lines(text.substr(Header.size() + 1));
    SavedGame g;
    Board& b = g.board;

    const auto deal = lines.Next("deal", 1);
    if (!deal) return std::nullopt;
    const auto number = Number((*deal)[0], 0, LastDealNumber);
    if (!number) return std::nullopt;
    b.DealNumber = static_cast<DealNumber>(*number);

    const auto order = lines.Next("order", b.DealNumber != NoDealNumber ? 1 : CardCount);
    if (!order) return std::nullopt;
    if (b.DealNumber != NoDealNumber) {
        if ((*order)[0] != "-") return std::nullopt;
        b.DeckOrder = DealOfNumber(b.DealNumber);
    } else {
        for (int i = 1; i <= CardCount; ++i) {
            const auto card = Number((*order)[static_cast<std::size_t>(i - 1)], 1, CardCount);
            if (!card) return std::nullopt;
            b.DeckOrder[static_cast<std::size_t>(i)] = static_cast<CardId>(*card);
        }
    }

    const auto placed = lines.Next("placed", 1);
    const auto placedBits = placed ? BitWord((*placed)[0], SlotCount) : std::nullopt;
    if (!placedBits) return std::nullopt;
    for (int s = 1; s <= SlotCount; ++s) b.SlotPlaced[static_cast<std::size_t>(s)] = (*placedBits)[s - 1];

    const auto suitsOf = [](const std::vector<std::string_view>& words, std::array<Suit, RowCount + 1>& suits) {
        for (int r = 1; r <= RowCount; ++r) {
            const auto s = Number(words[static_cast<std::size_t>(r - 1)], 0, static_cast<int>(Suit::Rien));
            if (!s) return false;
            suits[static_cast<std::size_t>(r)] = static_cast<Suit>(*s);
        }
        return true;
    };
    const auto rows = lines.Next("rows", RowCount);
    if (!rows || !suitsOf(*rows, b.RowSuit)) return std::nullopt;
    for (int r = 1; r <= RowCount; ++r)
        if (b.RowSuit[r] != Suit::Rien) b.Taken(b.RowSuit[r]) = true;

    const auto direction = lines.Next("direction", 1);
    const auto d = direction ? Number((*direction)[0], Undecided, Descending) : std::nullopt;
    if (!d) return std::nullopt;
    b.direction = static_cast<Direction>(*d);

    const auto hand = lines.Next("hand", 1);
    const auto card = hand ? Number((*hand)[0], NoCard, CardCount) : std::nullopt;
    if (!card) return std::nullopt;
    b.CurrentCard = static_cast<CardId>(*card);

    const auto stock = lines.Next("stock", 1);
    const auto stockBits = stock ? BitWord((*stock)[0], StockCount) : std::nullopt;
    if (!stockBits) return std::nullopt;
    for (int k = 1; k <= StockCount; ++k) b.InStock[static_cast<std::size_t>(k)] = (*stockBits)[k - 1];

    const auto aces = lines.Next("aces", 4);
    if (!aces) return std::nullopt;
    for (int place = 1; place <= 4; ++place) {
        const auto ace = Number((*aces)[static_cast<std::size_t>(place - 1)], NoCard, CardCount);
        if (!ace) return std::nullopt;
        b.AcePlace[static_cast<std::size_t>(place)] = static_cast<CardId>(*ace);
        if (*ace != NoCard) b.AcesTurned = static_cast<std::uint8_t>(place);
    }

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

    const auto bonus = lines.Next("bonus", 1);
    const auto bonusValue = bonus ? Number((*bonus)[0], 0, BonusStart) : std::nullopt;
    if (!bonusValue) return std::nullopt;
    b.Bonus = static_cast<std::int16_t>(*bonusValue);

    const auto undo = lines.Next("undo", 4);
    if (!undo) return std::nullopt;
    const auto armed = Number((*undo)[0], 0, 1), menu = Number((*undo)[1], 0, 1);
    const auto slot = Number((*undo)[2], 0, SlotCount), last = Number((*undo)[3], NoCard, CardCount);
    if (!armed || !menu || !slot || !last) return std::nullopt;
    b.UndoArmed = *armed == 1;
    b.menus.MnUndo = *menu == 1;
    b.LastPlacementSlot = static_cast<SlotIndex>(*slot);
    b.LastPlacementCard = static_cast<CardId>(*last);

    const auto flag = [&lines](std::string_view key, bool& into) {
        const auto words = lines.Next(key, 1);
        const auto value = words ? Number((*words)[0], 0, 1) : std::nullopt;
        if (value) into = *value == 1;
        return value.has_value();
    };
    if (!flag("timer", g.timerOn) || !flag("hint", g.hintShown)) return std::nullopt;

    const auto seen = lines.Next("seen", SlotCount);
    if (!seen) return std::nullopt;
    for (int s = 1; s <= SlotCount; ++s) {
        const auto c = Number((*seen)[static_cast<std::size_t>(s - 1)], NoCard, CardCount);
        if (!c) return std::nullopt;
        g.sight.seenUnder[static_cast<std::size_t>(s)] = static_cast<CardId>(*c);
    }
    if (!flag("aces_located", g.sight.acesLocated)) return std::nullopt;

    const auto dealt = lines.Next("dealt", RowCount + 1);
    if (!dealt || !suitsOf(*dealt, g.sight.dealtRowSuits)) return std::nullopt;
    const auto dealtDirection = Number((*dealt)[RowCount], Undecided, Descending);
    if (!dealtDirection) return std::nullopt;
    g.sight.dealtDirection = static_cast<Direction>(*dealtDirection);

    const auto day = lines.Next("day", 2);
    if (!day) return std::nullopt;
    const auto record = Number((*day)[1], 0, 1);
    if (!record) return std::nullopt;
    if ((*day)[0] != "-") {
        const auto date = ParseDayText((*day)[0]);
        if (!date) return std::nullopt;
        g.daily = true;
        g.day = *date;
        g.dayForTheRecord = *record == 1;
    } else if (*record != 0) {
        return std::nullopt;
    }

    const auto tallies = lines.Next("tallies", 2);
    const auto placedTally = tallies ? Number((*tallies)[0], 0, INT32_MAX) : std::nullopt;
    const auto refusedTally = tallies ? Number((*tallies)[1], 0, INT32_MAX) : std::nullopt;
    if (!placedTally || !refusedTally) return std::nullopt;
    g.placed = static_cast<int>(*placedTally);
    g.refused = static_cast<int>(*refusedTally);

    // The record is for the review only; one that does not fit the deal is
    // not the game's.
    const auto recordLine = lines.Next("record", 1);
    const std::optional<GameRecord> actions = recordLine ? DecodeRecord((*recordLine)[0]) : std::nullopt;
    if (!actions || !RecordFits(b.DeckOrder, *actions)) return std::nullopt;
    g.record = *actions;

    if (!lines.Next("end", 0) || !lines.AtEnd()) return std::nullopt;
    b.GameInProgress = true;
    if (!Consistent(g)) return std::nullopt;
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
