// The score printout lives in a module of its own beside the program
// (Qt Print Support is needed only when a player prints): its file and its
// entry, which runs the whole print command as PrintScores does.
#pragma once

class QString;
class QWidget;

namespace mornelle {

class Game;

inline constexpr char PrintModuleFile[] = "mornelle-print.so";
inline constexpr char PrintModuleEntry[] = "MornellePrintScores";
using PrintModuleFunction = void (*)(Game& game, QWidget* parent, const QString& logoPath);

} // namespace mornelle
