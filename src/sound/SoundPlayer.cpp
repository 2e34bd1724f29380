#include "sound/SoundPlayer.h"

#include "base/AtomicFile.h"
#include "sound/Wave.h"

#include <QApplication>
#include <QAudioSink>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <tuple>
#include <vector>

namespace mornelle {

namespace {
// The stream holds this much ahead of what is heard. It is also how late a
// new sound may start, since what is already in the stream plays first.
constexpr int StreamBufferMs = 80;
// The audio thread tops the stream up this often, silence when no sound is
// waiting, so the stream never runs dry: a stream that runs dry waits to
// fill up again before it plays, and a short sound alone never fills it.
constexpr int FeedIntervalMs = 10;
// After this long without a sound the stream is paused, so the machine's
// audio can go to sleep; the next sound wakes it.
constexpr int QuietBeforePauseMs = 2500;
// Silence written first when the stream starts or wakes up, so that the
// moment the audio server needs to take it in costs silence, not sound.
constexpr int LeadInMs = 40;
// How long the player waits at exit for the audio thread to close the stream.
constexpr int ShutdownWaitMs = 3000;
} // namespace

QByteArray ConvertSound(const WaveSound& sound, int rate, int channels, int maxSeconds)
{
    if (sound.channels < 1 || sound.sampleRate < 1 || rate < 1 || channels < 1 || maxSeconds < 0) return {};
    const std::size_t inChannels = static_cast<std::size_t>(sound.channels);
    const std::uint64_t inFrames = sound.samples.size() / inChannels;
    const std::uint64_t inRate = static_cast<std::uint64_t>(sound.sampleRate);
    const std::uint64_t outRate = static_cast<std::uint64_t>(rate);
    const std::uint64_t outFrames = std::min<std::uint64_t>((inFrames * outRate + inRate - 1) / inRate,
                                                            outRate * static_cast<std::uint64_t>(maxSeconds));

    // One input sample of out channel c, mapped from the input's channels.
    auto in = [&](std::uint64_t frame, int c) -> int {
        const std::int16_t* f = sound.samples.data() + frame * inChannels;
        if (inChannels == 1) return f[0];
        if (channels == 1) return (f[0] + f[1]) / 2;
        return static_cast<std::size_t>(c) < inChannels ? f[c] : 0;
    };

    const std::size_t outChannels = static_cast<std::size_t>(channels);
    std::vector<std::int16_t> out(static_cast<std::size_t>(outFrames) * outChannels);
    for (std::uint64_t i = 0; i < outFrames; ++i) {
        // Position in the input as a whole frame plus a fraction of outRate.
        const std::uint64_t position = i * inRate;
        const std::uint64_t frame = position / outRate;
        const std::int64_t fraction = static_cast<std::int64_t>(position % outRate);
        const std::uint64_t next = frame + 1 < inFrames ? frame + 1 : frame;
        for (std::size_t c = 0; c < outChannels; ++c) {
            const std::int64_t a = in(frame, static_cast<int>(c));
            const std::int64_t b = in(next, static_cast<int>(c));
            out[i * outChannels + c] =
                static_cast<std::int16_t>(a + (b - a) * fraction / static_cast<std::int64_t>(outRate));
        }
    }
    return QByteArray(reinterpret_cast<const char*>(out.data()),
                      static_cast<qsizetype>(out.size() * sizeof(std::int16_t)));
}

void SoundFeed::replace(QByteArray pcm)
{
    QMutexLocker lock(&mutex_);
    pcm_ = std::move(pcm);
    at_ = 0;
}

void SoundFeed::clear() { replace({}); }

qsizetype SoundFeed::fill(char* out, qsizetype size)
{
    QMutexLocker lock(&mutex_);
    const qsizetype sound = std::min(size, pcm_.size() - at_);
    std::memcpy(out, pcm_.constData() + at_, static_cast<std::size_t>(sound));
    std::memset(out + sound, 0, static_cast<std::size_t>(size - sound));
    at_ += sound;
    if (at_ == pcm_.size()) {
        pcm_ = QByteArray();
        at_ = 0;
    }
    return sound;
}

bool SoundFeed::pending() const
{
    QMutexLocker lock(&mutex_);
    return at_ < pcm_.size();
}

// Owns the stream; lives and works in the audio thread only.
class StreamFeeder : public QObject {
public:
    StreamFeeder(SoundFeed& feed, const QAudioDevice& device, const QAudioFormat& format)
        : feed_(feed), device_(device), format_(format)
    {
        tick_.setTimerType(Qt::PreciseTimer);
        tick_.setInterval(FeedIntervalMs);
        connect(&tick_, &QTimer::timeout, this, &StreamFeeder::feed);
    }
    ~StreamFeeder() override { close(); }

    // A sound has been queued.
    void wake()
    {
        if (!tick_.isActive()) tick_.start();
        feed();
    }

private:
    bool open()
    {
        sink_ = std::make_unique<QAudioSink>(device_, format_);
        sink_->setBufferSize(format_.bytesForDuration(StreamBufferMs * 1000));
        io_ = sink_->start();
        if (!io_ || sink_->error() != QAudio::NoError) {
            close();
            return false;
        }
        paused_ = false;
        leadIn_ = format_.bytesForDuration(LeadInMs * 1000);
        quiet_.start();
        return true;
    }

    void close()
    {
        if (sink_) sink_->stop();
        sink_.reset();
        io_ = nullptr;
    }

    void feed()
    {
        // The stream dies with the audio server; the next sound opens a new one.
        if (sink_ && sink_->state() == QAudio::StoppedState) close();
        if (!sink_) {
            if (!feed_.pending()) {
                tick_.stop();
                return;
            }
            if (!open()) {
                // The output refuses the stream: the sound cannot be played.
                feed_.clear();
                tick_.stop();
                QMetaObject::invokeMethod(qApp, &QApplication::beep, Qt::QueuedConnection);
                return;
            }
        }
        if (paused_) {
            if (!feed_.pending()) {
                tick_.stop();
                return;
            }
            sink_->resume();
            paused_ = false;
            leadIn_ = format_.bytesForDuration(LeadInMs * 1000);
        }

        const qsizetype frame = format_.bytesPerFrame();
        qsizetype room = sink_->bytesFree();
        room -= room % frame;
        if (room > 0) {
            buffer_.resize(room);
            const qsizetype silence = std::min(leadIn_, room);
            std::memset(buffer_.data(), 0, static_cast<std::size_t>(silence));
            leadIn_ -= silence;
            if (feed_.fill(buffer_.data() + silence, room - silence) > 0) quiet_.restart();
            io_->write(buffer_.constData(), room);
        }

        if (!feed_.pending() && quiet_.elapsed() > QuietBeforePauseMs) {
            sink_->suspend();
            paused_ = true;
            tick_.stop();
        }
    }

    SoundFeed& feed_;
    const QAudioDevice device_;
    const QAudioFormat format_;
    std::unique_ptr<QAudioSink> sink_;
    QIODevice* io_ = nullptr;
    QTimer tick_;
    QElapsedTimer quiet_;
    QByteArray buffer_;
    qsizetype leadIn_ = 0;
    bool paused_ = false;
};

class AudioThread : public QThread {
    Q_OBJECT
public:
    AudioThread(std::shared_ptr<SoundFeed> feed, const QAudioDevice& device, const QAudioFormat& format)
        : feed_(std::move(feed)), device_(device), format_(format)
    {
        setObjectName(QStringLiteral("sound"));
    }
    ~AudioThread() override = default;

    const QAudioDevice& device() const { return device_; }

signals:
    void soundQueued();

protected:
    void run() override
    {
        StreamFeeder feeder(*feed_, device_, format_);
        connect(this, &AudioThread::soundQueued, &feeder, &StreamFeeder::wake);
        // A sound queued before the connection was made is picked up here.
        if (feed_->pending()) feeder.wake();
        exec();
    }

private:
    const std::shared_ptr<SoundFeed> feed_;
    const QAudioDevice device_;
    const QAudioFormat format_;
};

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent), feed_(std::make_shared<SoundFeed>())
{
    // One file at a time, so that a preload never takes both cores.
    worker_.setMaxThreadCount(1);
}

SoundPlayer::~SoundPlayer()
{
    // A decode still running reports to this object: let it end first.
    worker_.clear();
    worker_.waitForDone();
    stopOutput();
}

bool SoundPlayer::Key::operator<(const Key& o) const
{
    return std::tie(path, size, modified, rate, channels) < std::tie(o.path, o.size, o.modified, o.rate, o.channels);
}
bool SoundPlayer::Key::operator==(const Key& o) const
{
    return std::tie(path, size, modified, rate, channels) == std::tie(o.path, o.size, o.modified, o.rate, o.channels);
}

// Only regular files: a pipe or a device could block the game forever. The
// size and time tell a file changed since it was decoded; the stream's
// format is that of the output, or the usual one when there is none.
SoundPlayer::FileState SoundPlayer::keyOf(const QString& path, const QAudioDevice& device, Key* key)
{
    const QFileInfo info(path);
    if (!info.isFile()) return FileState::NotAFile;
    if (SoundFileTooLarge(info)) return FileState::TooLarge;
    const bool open = thread_ && !device.isNull() && thread_->device() == device;
    *key = {path, info.size(), info.lastModified(), open ? format_.sampleRate() : OutputRate,
            open ? format_.channelCount() : OutputChannels};
    return FileState::Ok;
}

namespace {
// Runs on the worker, or on the caller's thread for a small file.
QByteArray DecodeFile(const QString& path, int rate, int channels, bool* playable)
{
    const auto bytes = ReadFileWhole(std::filesystem::path(QFile::encodeName(path).toStdString()), WaveFileLimit);
    const auto sound = bytes ? ParseWave(*bytes) : std::nullopt;
    *playable = sound.has_value();
    return sound ? ConvertSound(*sound, rate, channels, MaxSoundSeconds) : QByteArray();
}
} // namespace

void SoundPlayer::decodeLater(const Key& key)
{
    if (!inFlight_.insert(key).second) return;
    worker_.start([this, key] {
        Decoded sound{key, false, {}};
        sound.pcm = DecodeFile(key.path, key.rate, key.channels, &sound.playable);
        QMetaObject::invokeMethod(
            this, [this, sound = std::move(sound)]() mutable { decoded(std::move(sound)); }, Qt::QueuedConnection);
    });
}

void SoundPlayer::decoded(Decoded sound)
{
    inFlight_.erase(sound.key);
    const QString path = sound.key.path;
    // A sound decoded for a file that is no longer wanted is dropped.
    if (preloaded_.count(path) || waiting_ == path) sounds_[path] = std::move(sound);
    if (waiting_ == path) {
        waiting_.clear();
        play(path);
    }
}

QStringList SoundPlayer::preload(const QStringList& paths)
{
    preloaded_ = std::set<QString>(paths.begin(), paths.end());
    for (auto it = sounds_.begin(); it != sounds_.end();)
        it = preloaded_.count(it->first) ? std::next(it) : sounds_.erase(it);

    QStringList refused;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (!device.isNull()) startOutput(device);
    for (const QString& path : preloaded_) {
        Key key;
        const FileState state = keyOf(path, device, &key);
        if (state == FileState::TooLarge) refused << path;
        if (state != FileState::Ok) continue;
        const auto known = sounds_.find(path);
        if (known == sounds_.end() || !(known->second.key == key)) decodeLater(key);
    }
    return refused;
}

void SoundPlayer::playDecoded(const Decoded& sound, const QAudioDevice& device)
{
    if (!sound.playable) {
        beep();
        return;
    }
    // No audio server or no output: nothing can be heard, and nothing may
    // wait for a device that is not there.
    if (device.isNull()) {
        feed_->clear();
        outcome_ = Outcome::Silent;
        return;
    }
    // The old sound goes on until the new one takes its place here: cut
    // earlier, it would leave a gap of silence while the new one is decoded.
    feed_->replace(sound.pcm);
    emit thread_->soundQueued();
    outcome_ = Outcome::Playing;
}

void SoundPlayer::stopOutput()
{
    if (!thread_) return;
    thread_->quit();
    if (!thread_->wait(QDeadlineTimer(ShutdownWaitMs))) {
        // The audio server does not answer: leave the thread to the end of
        // the process rather than hang the game on it.
        (void)thread_.release();
        return;
    }
    thread_.reset();
}

bool SoundPlayer::startOutput(const QAudioDevice& device)
{
    if (thread_ && thread_->device() == device) return true;
    stopOutput();

    QAudioFormat format;
    format.setSampleRate(OutputRate);
    format.setChannelCount(OutputChannels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        format = device.preferredFormat();
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format)) return false;
    }
    format_ = format;
    thread_ = std::make_unique<AudioThread>(feed_, device, format);
    thread_->start();
    return true;
}

void SoundPlayer::stop() { feed_->clear(); }

// A file that cannot be played still cuts off the sound playing.
void SoundPlayer::beep()
{
    feed_->clear();
    outcome_ = Outcome::Beeped;
    QApplication::beep();
}

void SoundPlayer::play(const QString& path)
{
    waiting_.clear();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (!device.isNull() && !startOutput(device)) {
        beep();
        return;
    }
    Key key;
    if (keyOf(path, device, &key) != FileState::Ok) {
        beep();
        return;
    }
    const auto known = sounds_.find(path);
    if (known != sounds_.end() && known->second.key == key) {
        playDecoded(known->second, device);
        return;
    }
    if (key.size <= DecodeAtOnceBytes) {
        Decoded sound{key, false, {}};
        sound.pcm = DecodeFile(path, key.rate, key.channels, &sound.playable);
        // Kept for the next time only when it is one of the game's sounds,
        // or in place of the last other sound played.
        if (!preloaded_.count(path))
            for (auto it = sounds_.begin(); it != sounds_.end();)
                it = preloaded_.count(it->first) ? std::next(it) : sounds_.erase(it);
        const Decoded& kept = sounds_[path] = std::move(sound);
        playDecoded(kept, device);
        return;
    }
    // Too long to decode here: the worker does it and the sound starts then,
    // unless another sound is asked for meanwhile.
    waiting_ = path;
    outcome_ = Outcome::Waiting;
    decodeLater(key);
}

} // namespace mornelle

#include "SoundPlayer.moc"
