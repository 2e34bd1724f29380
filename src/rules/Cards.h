// Card and slot numbering shared by every rule of the game.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace mornelle {

// A card 1..52 in four blocks of 13 by suit; 0 stands for "no card".
using CardId = int;
// A board slot 1..48, four rows of twelve from the top.
using SlotIndex = int;

constexpr CardId NoCard = 0;
constexpr int CardCount = 52;
constexpr int SlotCount = 48;
constexpr int RowCount = 4;
constexpr int SlotsPerRow = 12;
constexpr int StockCount = 4;

enum class Suit : std::uint8_t { Coeur = 0, Pique = 1, Carreau = 2, Trefle = 3, Rien = 4 };
constexpr std::array<Suit, 4> AllSuits{Suit::Coeur, Suit::Pique, Suit::Carreau, Suit::Trefle};

// The tag the program writes for a suit ("RIEN" for a row without suit).
constexpr std::string_view SuitTag(Suit s)
{
    switch (s) {
    case Suit::Coeur: return "COEUR";
    case Suit::Pique: return "PIQUE";
    case Suit::Carreau: return "CARREAU";
    case Suit::Trefle: return "TREFLE";
    case Suit::Rien: break;
    }
    return "RIEN";
}

// Direction of the deal: one value for all four rows.
enum Direction : std::uint8_t { Undecided = 0, Ascending = 1, Descending = 2 };

constexpr bool IsCard(int card) { return card >= 1 && card <= CardCount; }
constexpr bool IsSlot(int slot) { return slot >= 1 && slot <= SlotCount; }

constexpr bool IsAce(CardId card) { return card == 13 || card == 26 || card == 39 || card == 52; }

// The suit whose block of 13 holds the card (Aces included).
constexpr Suit SuitOf(CardId card) { return IsCard(card) ? static_cast<Suit>((card - 1) / 13) : Suit::Rien; }

// First CardId of a suit's block, minus one.
constexpr int BaseOfSuit(Suit s) { return static_cast<int>(s) * 13; }

// Suit base of a non-Ace card: 0, 13, 26 or 39.
constexpr int SuitBase(CardId card) { return BaseOfSuit(SuitOf(card)); }

// Rank offset: 1..12 for Two..King, 13 for the Ace.
constexpr int RankOffset(CardId card) { return card - SuitBase(card); }

// The suit whose ordinary cards (Two..King) include this card; Rien for an Ace.
// Placement only ever deals with these ranges.
constexpr Suit PlacementSuit(CardId card) { return (IsCard(card) && !IsAce(card)) ? SuitOf(card) : Suit::Rien; }

constexpr int RowOf(SlotIndex s) { return (s - 1) / SlotsPerRow + 1; }
constexpr int RowOffset(int row) { return (row - 1) * SlotsPerRow; }
constexpr int PositionInRow(SlotIndex s) { return s - RowOffset(RowOf(s)); }

// The rank offset that a direction assigns to position p of a row.
constexpr int RankForPosition(Direction d, int position) { return d == Descending ? 13 - position : position; }

// The Ace of a suit: 13, 26, 39, 52.
constexpr CardId AceOf(Suit s) { return BaseOfSuit(s) + 13; }

} // namespace mornelle
