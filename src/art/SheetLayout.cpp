#include "art/SheetLayout.h"

namespace mornelle {

CellRect FaceCell(CardId card) { return {((card - 1) % 13) * CellWidth, ((card - 1) / 13) * CellHeight}; }
CellRect DeckBackCell() { return {13 * CellWidth, 0}; }
CellRect DeckHighlightCell() { return {13 * CellWidth, CellHeight}; }
CellRect PatternBackCell() { return {0, 0}; }
CellRect PatternHighlightCell() { return {CellWidth, 0}; }

bool CellInside(const CellRect& cell, int width, int height)
{
    return cell.x >= 0 && cell.y >= 0 && cell.w > 0 && cell.h > 0 && cell.x + cell.w <= width &&
           cell.y + cell.h <= height;
}

} // namespace mornelle
