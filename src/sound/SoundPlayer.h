// The one sound player of the game, on Qt Multimedia. The program reaches it
// through SoundOutput, from the audio module; tests link it directly. A
// sound starts at once and the call returns without waiting; a new sound
// cuts off the one still playing. A file that cannot be played gives the
// system's beep; with no audio output at all the game stays silent.
//
// The sounds go to one audio stream that stays open while sounds keep
// coming, fed by a thread of its own. The game thread may block (the deal
// sleeps 150 ms after each stock card) and sounds follow each other within
// a fifth of a second: a stream opened per sound lost most of them, and a
// stream fed from the game thread ran dry while it slept.
//
// A sound is read and brought to the stream's format once, and played from
// memory afterwards: reading and resampling a long file at each event would
// stall the game. The game's sounds are decoded ahead on a worker thread
// (preload); a file met for the first time is decoded at once only when it is
// small, otherwise on the worker, and starts when it is ready.
#pragma once

#include "sound/SoundOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QByteArray>
#include <QDateTime>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <map>
#include <memory>
#include <set>

namespace mornelle {

struct WaveSound;
class AudioThread;

// The stream's own format. Every sound is converted to it, so the stream
// never has to be reopened for a sound of another rate.
inline constexpr int OutputRate = 44100;
inline constexpr int OutputChannels = 2;
// Longer sounds are cut to this length (the size of the largest file played).
inline constexpr int MaxSoundSeconds = 180;
// A file no larger than this that has not been decoded ahead is decoded on
// the caller's thread, a matter of a millisecond or two; larger ones go to
// the worker.
inline constexpr qint64 DecodeAtOnceBytes = 256 * 1024;

// Interleaved native 16-bit samples at `rate` Hz with `channels` channels:
// mono goes to every channel, several channels to one are averaged from the
// first two (front left and right), missing channels are silent; other rates
// are resampled linearly. At most maxSeconds long.
QByteArray ConvertSound(const WaveSound& sound, int rate, int channels, int maxSeconds);

// The sound waiting to be played, handed from the game thread to the audio
// thread. A new sound replaces whatever of the old one has not been given
// to the output yet: that is how a new sound cuts the old one off.
class SoundFeed {
public:
    void replace(QByteArray pcm);
    void clear();
    // Fills `size` bytes: the next part of the sound, then silence once all
    // of it has been given. Returns how many bytes of sound were given.
    qsizetype fill(char* out, qsizetype size);
    bool pending() const;

private:
    mutable QMutex mutex_;
    QByteArray pcm_;
    qsizetype at_ = 0;
};

class SoundPlayer : public QObject, public SoundOutput {
    Q_OBJECT
public:
    explicit SoundPlayer(QObject* parent = nullptr);
    ~SoundPlayer() override;

    // Decodes these files on the worker so that they play from memory, and
    // forgets the sounds decoded for other files. Returns the files refused
    // because they are too large to be held (over WaveFileLimit); the caller
    // says so. Missing or damaged files are not refused here: playing them
    // gives the beep.
    QStringList preload(const QStringList& paths) override;
    void play(const QString& path) override;
    void stop() override;
    // True while the worker still decodes a sound.
    bool decoding() const { return !inFlight_.empty(); }

    // What the last play() did, for tests and diagnostics.
    Outcome lastOutcome() const override { return outcome_; }
    // True while part of the last sound still waits to go to the output.
    bool isPlaying() const { return feed_->pending(); }

private:
    // What a file held when it was decoded, and for which stream format.
    struct Key {
        QString path;
        qint64 size = 0;
        QDateTime modified;
        int rate = 0, channels = 0;
        bool operator<(const Key& o) const;
        bool operator==(const Key& o) const;
    };
    struct Decoded {
        Key key;
        bool playable = false;
        QByteArray pcm;
    };
    enum class FileState { Ok, NotAFile, TooLarge };

    FileState keyOf(const QString& path, const QAudioDevice& device, Key* key);
    void decodeLater(const Key& key);
    void decoded(Decoded sound);
    void playDecoded(const Decoded& sound, const QAudioDevice& device);
    void beep();
    bool startOutput(const QAudioDevice& device);
    void stopOutput();

    std::map<QString, Decoded> sounds_; // by path
    std::set<QString> preloaded_;
    std::set<Key> inFlight_;
    QString waiting_; // the sound to start once decoded
    QThreadPool worker_;
    std::shared_ptr<SoundFeed> feed_;
    std::unique_ptr<AudioThread> thread_;
    QAudioFormat format_;
    Outcome outcome_ = Outcome::None;
};

} // namespace mornelle
