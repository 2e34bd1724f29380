// Printing the score table: the print dialog, then the page of
// ScorePrintout drawn on the chosen printer in centimetres.
#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace mornelle {

class Game;

// The whole print command: the print dialog (cancelling it prints nothing
// and says nothing), the page, and a message box when printing fails.
void PrintScores(Game& game, QWidget* parent, const QString& logoPath);
// The same on a printer set up beforehand, which the dialog starts from.
void PrintScores(Game& game, QWidget* parent, const QString& logoPath, QPrinter& printer);

// The page alone on a printer already set up (tests print to a PDF file).
// Returns false when the printer could not be started or failed; nothing is
// shown to the player here.
bool PaintScorePage(QPrinter& printer, Game& game, const QString& logoPath);

} // namespace mornelle
