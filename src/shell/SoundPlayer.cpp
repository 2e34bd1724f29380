#include "shell/SoundPlayer.h"

#include "settings/Wave.h"
#include "shell/AtomicFile.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>

#include <algorithm>
#include <filesystem>

namespace mornelle {

namespace {
// The audio server drops the last tenth of a second or so of a stream when
// it is stopped at the end of its data; this much silence after the sound
// means only silence is lost and every sound is heard whole.
constexpr int TrailingSilenceMs = 300;
// Sounds up to this size are handed over in one piece (about 10 s of CD sound).
constexpr qsizetype MaxWholeBufferBytes = 2 * 1024 * 1024;
} // namespace

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent)
{
    finished_.setSingleShot(true);
    connect(&finished_, &QTimer::timeout, this, &SoundPlayer::release);
}

SoundPlayer::~SoundPlayer() { release(); }

void SoundPlayer::release()
{
    finished_.stop();
    if (sink_) {
        sink_->disconnect(this);
        sink_->stop();
        sink_->deleteLater();
        sink_ = nullptr;
    }
    if (buffer_) {
        buffer_->deleteLater();
        buffer_ = nullptr;
    }
}

void SoundPlayer::stop() { release(); }

void SoundPlayer::beep()
{
    outcome_ = Outcome::Beeped;
    QApplication::beep();
}

void SoundPlayer::play(const QString& path)
{
    release(); // a new sound cuts off the old one

    // Only regular files: a pipe or a device could block the game forever.
    if (!QFileInfo(path).isFile()) {
        beep();
        return;
    }
    const auto bytes = ReadFileWhole(std::filesystem::path(QFile::encodeName(path).toStdString()), WaveFileLimit);
    const auto sound = bytes ? ParseWave(*bytes) : std::nullopt;
    if (!sound) {
        beep();
        return;
    }

    // No audio server or no output: nothing can be heard, and nothing may
    // wait for a device that is not there.
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        outcome_ = Outcome::Silent;
        return;
    }

    QAudioFormat format;
    format.setSampleRate(sound->sampleRate);
    format.setChannelCount(sound->channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        beep();
        return;
    }

    const qsizetype soundBytes = static_cast<qsizetype>(sound->samples.size() * sizeof(std::int16_t));
    const qsizetype silenceBytes =
        static_cast<qsizetype>(sound->sampleRate) * sound->channels * 2 * TrailingSilenceMs / 1000;
    pcm_ = QByteArray(reinterpret_cast<const char*>(sound->samples.data()), soundBytes);
    pcm_.append(silenceBytes, '\0');

    buffer_ = new QBuffer(&pcm_, this);
    buffer_->open(QIODevice::ReadOnly);
    sink_ = new QAudioSink(device, format, this);
    QAudioSink* sink = sink_;
    const int bufferedMs = static_cast<int>(format.durationForBytes(static_cast<qint32>(
                                                std::min<qsizetype>(pcm_.size(), MaxWholeBufferBytes))) / 1000);
    connect(sink_, &QAudioSink::stateChanged, this, [this, sink, bufferedMs](QAudio::State state) {
        if (sink != sink_) return;
        // Idle: everything has been handed to the audio server, which may
        // still hold up to a whole buffer of it; stopping now would cut that
        // off, so the sink is let go only once it has surely been heard.
        if (state == QAudio::IdleState)
            finished_.start(bufferedMs + 200);
        else if (state == QAudio::StoppedState && sink->error() != QAudio::NoError)
            release();
    });
    // The whole sound goes to the audio server in one piece: streamed in
    // small parts, a busy moment of the game could let the server run dry
    // and skip the part written late, the start of the sound.
    if (pcm_.size() <= MaxWholeBufferBytes) sink_->setBufferSize(pcm_.size());
    sink_->start(buffer_);
    if (sink_->error() != QAudio::NoError) {
        release();
        beep();
        return;
    }
    outcome_ = Outcome::Playing;
}

} // namespace mornelle
