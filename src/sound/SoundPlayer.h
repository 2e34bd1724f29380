// The one sound player of the game. A sound starts at once and the call
// returns without waiting; a new sound cuts off the one still playing. A
// file that cannot be played gives the system's beep; with no audio output
// at all the game stays silent.
//
// The sounds go to one audio stream that stays open while sounds keep
// coming, fed by a thread of its own. The game thread may block (the deal
// sleeps 150 ms after each stock card) and sounds follow each other within
// a fifth of a second: a stream opened per sound lost most of them, and a
// stream fed from the game thread ran dry while it slept.
#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QString>

#include <memory>

namespace mornelle {

struct WaveSound;
class AudioThread;

// The stream's own format. Every sound is converted to it, so the stream
// never has to be reopened for a sound of another rate.
inline constexpr int OutputRate = 44100;
inline constexpr int OutputChannels = 2;
// Longer sounds are cut to this length (the size of the largest file played).
inline constexpr int MaxSoundSeconds = 180;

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

class SoundPlayer : public QObject {
    Q_OBJECT
public:
    enum class Outcome { None, Playing, Beeped, Silent };

    explicit SoundPlayer(QObject* parent = nullptr);
    ~SoundPlayer() override;

    void play(const QString& path);
    void stop();

    // What the last play() did, for tests and diagnostics.
    Outcome lastOutcome() const { return outcome_; }
    // True while part of the last sound still waits to go to the output.
    bool isPlaying() const { return feed_->pending(); }

private:
    void beep();
    bool startOutput(const QAudioDevice& device);
    void stopOutput();

    std::shared_ptr<SoundFeed> feed_;
    std::unique_ptr<AudioThread> thread_;
    QAudioFormat format_;
    Outcome outcome_ = Outcome::None;
};

} // namespace mornelle
