// What the window asks of the sound player, without Qt Multimedia: the
// player itself (SoundPlayer) lives in a module of its own that the program
// loads at the first sound, so that the audio libraries cost nothing at
// start-up and nothing at all to a player who keeps the sounds off.
#pragma once

#include "sound/Wave.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace mornelle {

class SoundOutput {
public:
    // Waiting: the sound is being decoded and starts when it is ready.
    enum class Outcome { None, Playing, Beeped, Silent, Waiting };

    virtual ~SoundOutput() = default;

    // Decodes these files ahead so that they play from memory, and forgets
    // the sounds decoded for other files. Returns the files refused because
    // they are too large to be held (over WaveFileLimit).
    virtual QStringList preload(const QStringList& paths) = 0;
    // Starts the sound and returns at once; a new sound cuts off the old one.
    virtual void play(const QString& path) = 0;
    virtual void stop() = 0;
    // What the last play() did, for tests and diagnostics.
    virtual Outcome lastOutcome() const = 0;
};

// The module that holds the player, beside the program, and its entry: a
// function that makes a new player, which the caller owns.
inline constexpr char SoundModuleFile[] = "mornelle-audio.so";
inline constexpr char SoundModuleEntry[] = "MornelleNewSoundPlayer";
using SoundModuleFactory = SoundOutput* (*)();

inline bool SoundFileTooLarge(const QFileInfo& file) { return static_cast<quint64>(file.size()) > WaveFileLimit; }

// The files among `paths` too large to be held (over WaveFileLimit), which
// the player refuses; missing files are not among them.
QStringList SoundsTooLarge(const QStringList& paths);

} // namespace mornelle
