// The one sound player of the game. A sound starts at once and the call
// returns without waiting; a new sound cuts off the one still playing. A
// file that cannot be played gives the system's beep; with no audio output
// at all the game stays silent.
#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

class QAudioSink;
class QBuffer;

namespace mornelle {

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
    bool isPlaying() const { return sink_ != nullptr; }

private:
    void release();
    void beep();

    QAudioSink* sink_ = nullptr;
    QBuffer* buffer_ = nullptr;
    QByteArray pcm_;
    QTimer finished_;
    Outcome outcome_ = Outcome::None;
};

} // namespace mornelle
