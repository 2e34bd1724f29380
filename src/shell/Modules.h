// The parts of the program that live in modules beside it and are loaded
// at their first use: the sound player (Qt Multimedia and the audio
// libraries under it) and the score printout (Qt Print Support). Neither
// is needed for the first frame, and together they would more than double
// the libraries loaded at start-up.
//
// A module is opened only by its absolute path in the program's own folder,
// never through a search path or the current folder, and only when it is a
// regular file. A module that is missing or cannot be used leaves the game
// silent, or says that printing is not available; it never stops the game.
#pragma once

#include "sound/SoundOutput.h"

#include <QFunctionPointer>
#include <QString>

#include <memory>

class QWidget;

namespace mornelle {

class Game;

// The program's own folder, where its modules lie.
QString ProgramModuleFolder();

// The entry `symbol` of the module at `path`, loaded if it is not yet; null
// when the file is missing, is not a regular file, cannot be loaded, or has
// no such entry, with the reason in `error`. A module once loaded stays.
QFunctionPointer LoadModuleEntry(const QString& path, const char* symbol, QString* error);

// A new sound player from the audio module in `folder`; when the module
// cannot be used, a player that stays silent (as the real one does without
// an audio output) but still refuses sounds too large to be held.
std::unique_ptr<SoundOutput> NewSoundPlayer(const QString& folder);

// The print command through the print module in `folder`; when the module
// cannot be used, a message box says that printing is not available.
void PrintScoresFromModule(const QString& folder, Game& game, QWidget* parent, const QString& logoPath);

} // namespace mornelle
