// Where each picture lies on a deck sheet or a back-pattern sheet, in the
// sheet's own pixels: the one definition of the cells, for the painter that
// draws the standard sheets and for the loader that cuts any sheet. Plain C++,
// part of the core.
#pragma once

#include "rules/Cards.h"

namespace mornelle {

constexpr int CellWidth = 83;
constexpr int CellHeight = 123;
constexpr int CardSheetWidth = 14 * CellWidth;  // 1162
constexpr int CardSheetHeight = 4 * CellHeight; // 492
constexpr int BackSheetWidth = 2 * CellWidth;   // 166
constexpr int BackSheetHeight = CellHeight;     // 123

struct CellRect {
    int x = 0, y = 0, w = CellWidth, h = CellHeight;
    bool operator==(const CellRect&) const = default;
};

// The face of a card: column (n - 1) mod 13, row (n - 1) div 13.
CellRect FaceCell(CardId card);
// Column 13 of a deck sheet: the back on row 0, the highlight on row 1.
CellRect DeckBackCell();
CellRect DeckHighlightCell();
// A back-pattern sheet: cell 0 the back, cell 1 the highlight.
CellRect PatternBackCell();
CellRect PatternHighlightCell();

// Whether the rectangle lies wholly inside a picture of that size.
bool CellInside(const CellRect& cell, int width, int height);

} // namespace mornelle
