// The sound player: a file that cannot be played gives the beep, a good
// one plays (or stays silent when the machine has no audio output); a new
// sound takes the place of the rest of the old one, and every sound is
// brought to the output's one format.
#include "sound/SoundPlayer.h"
#include "base/AtomicFile.h"
#include "settings/Settings.h"
#include "sound/Wave.h"

#include "ToneWave.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using mornelle::SoundFeed;
using mornelle::SoundPlayer;
using mornelle::WaveSound;

namespace {

QByteArray Tone(std::uint32_t frames) { return QByteArray::fromStdString(mornelle::testing::ToneWave(frames)); }

QByteArray ShortTone() { return Tone(4410); }

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

} // namespace

TEST(SoundPlayer, FilesThatCannotBePlayedBeep)
{
    QTemporaryDir dir;
    SoundPlayer player;
    const QString cases[] = {
        dir.filePath("missing.wav"),
        WriteFile(dir, "text.wav", "this is no sound"),
        WriteFile(dir, "cut.wav", ShortTone().left(30)),
        dir.path(),                  // a folder
        QStringLiteral("/dev/zero"), // a device that never ends
    };
    for (const auto& path : cases) {
        player.play(path);
        EXPECT_EQ(player.lastOutcome(), SoundPlayer::Outcome::Beeped) << path.toStdString();
        EXPECT_FALSE(player.isPlaying());
    }
}

TEST(SoundPlayer, GoodFilePlaysOrStaysSilentWithoutOutput)
{
    QTemporaryDir dir;
    SoundPlayer player;
    const QString tone = WriteFile(dir, "tone.wav", ShortTone());
    player.play(tone);
    const auto expected =
        QMediaDevices::defaultAudioOutput().isNull() ? SoundPlayer::Outcome::Silent : SoundPlayer::Outcome::Playing;
    EXPECT_EQ(player.lastOutcome(), expected);

    // A new sound cuts off the one playing, even when it is a bad one.
    player.play(dir.filePath("missing.wav"));
    EXPECT_FALSE(player.isPlaying());
}

SoundPlayer::Outcome Heard()
{
    return QMediaDevices::defaultAudioOutput().isNull() ? SoundPlayer::Outcome::Silent : SoundPlayer::Outcome::Playing;
}

// A long sound met for the first time is decoded on the worker: the call
// returns at once and the sound starts when it is ready.
TEST(SoundPlayer, ALongSoundIsDecodedOffTheCallersThread)
{
    QTemporaryDir dir;
    SoundPlayer player;
    const QString longTone = WriteFile(dir, "long.wav", Tone(44100 * 20)); // 1.7 MB
    player.play(longTone);
    EXPECT_EQ(player.lastOutcome(), SoundPlayer::Outcome::Waiting);
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.lastOutcome() != SoundPlayer::Outcome::Waiting; }, 60000));
    EXPECT_EQ(player.lastOutcome(), Heard());

    // A newer sound asked for meanwhile wins: the long one never starts.
    const QString other = WriteFile(dir, "other.wav", Tone(44100 * 21));
    player.play(other);
    player.play(dir.filePath("missing.wav"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !player.decoding(); }, 60000));
    QCoreApplication::processEvents();
    EXPECT_EQ(player.lastOutcome(), SoundPlayer::Outcome::Beeped);
}

// The game's sounds are decoded ahead and then play from memory at once;
// a file changed since is decoded again.
TEST(SoundPlayer, PreloadedSoundsPlayFromMemoryUntilTheFileChanges)
{
    QTemporaryDir dir;
    SoundPlayer player;
    const QString longTone = WriteFile(dir, "long.wav", Tone(44100 * 20));
    const QString shortTone = WriteFile(dir, "short.wav", ShortTone());
    EXPECT_TRUE(player.preload({longTone, shortTone}).isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !player.decoding(); }, 60000));
    QCoreApplication::processEvents();
    player.play(longTone);
    EXPECT_EQ(player.lastOutcome(), Heard());

    WriteFile(dir, "short.wav", "now this is no sound");
    player.play(shortTone);
    EXPECT_EQ(player.lastOutcome(), SoundPlayer::Outcome::Beeped);
}

// A file too large to be held is refused, for the caller to say so, and
// gives the beep when played; missing and damaged files are not refused.
TEST(SoundPlayer, ASoundTooLargeIsRefused)
{
    QTemporaryDir dir;
    SoundPlayer player;
    const QString huge = dir.filePath("huge.wav");
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ShortTone());
        ASSERT_TRUE(f.resize(static_cast<qint64>(mornelle::WaveFileLimit) + 1));
    }
    const QString missing = dir.filePath("missing.wav");
    const QString text = WriteFile(dir, "text.wav", "no sound");
    EXPECT_EQ(player.preload({huge, missing, text}), QStringList{huge});
    player.play(huge);
    EXPECT_EQ(player.lastOutcome(), SoundPlayer::Outcome::Beeped);
}

// What the audio thread takes from the feed: the sound while it lasts, then
// silence, and a new sound in place of whatever the old one had left.
TEST(SoundFeed, NewSoundReplacesTheRestOfTheOldOneAndSilenceFollows)
{
    SoundFeed feed;
    char out[6];
    auto take = [&](qsizetype n) {
        std::fill(std::begin(out), std::end(out), '#');
        const qsizetype sound = feed.fill(out, n);
        return std::make_pair(sound, std::string(out, static_cast<std::size_t>(n)));
    };

    feed.replace("ABCDEF");
    EXPECT_EQ(take(4), std::make_pair(qsizetype{4}, std::string("ABCD")));
    feed.replace("xyz"); // "EF" is never heard
    EXPECT_TRUE(feed.pending());
    EXPECT_EQ(take(6), std::make_pair(qsizetype{3}, std::string("xyz\0\0\0", 6)));
    EXPECT_FALSE(feed.pending());
    EXPECT_EQ(take(2), std::make_pair(qsizetype{0}, std::string("\0\0", 2)));

    feed.replace("long sound");
    EXPECT_EQ(take(2).second, "lo");
    feed.clear(); // stop, or a file that cannot be played
    EXPECT_FALSE(feed.pending());
    EXPECT_EQ(take(3), std::make_pair(qsizetype{0}, std::string("\0\0\0", 3)));
}

// Every sound goes to one stream of a fixed format.
TEST(SoundPlayer, ConvertSoundMapsChannelsAndRates)
{
    struct Case {
        const char* what;
        WaveSound in;
        int rate;
        int channels;
        std::vector<std::int16_t> out;
    };
    const Case cases[] = {
        {"mono to both sides", {1, 44100, {100, -200}}, 44100, 2, {100, 100, -200, -200}},
        {"stereo unchanged", {2, 44100, {1, 2, 3, 4}}, 44100, 2, {1, 2, 3, 4}},
        {"stereo to mono", {2, 44100, {100, 300, -50, -150}}, 44100, 1, {200, -100}},
        {"front pair of 3 channels", {3, 44100, {1, 2, 3, 4, 5, 6}}, 44100, 2, {1, 2, 4, 5}},
        {"stereo to 3 channels", {2, 44100, {7, 8}}, 44100, 3, {7, 8, 0}},
        {"half rate doubled", {1, 22050, {0, 1000, -1000}}, 44100, 1, {0, 500, 1000, 0, -1000, -1000}},
        {"double rate halved", {1, 88200, {0, 100, 200, 300, 400}}, 44100, 1, {0, 200, 400}},
        {"extremes kept", {1, 22050, {32767, -32768}}, 44100, 1, {32767, 0, -32768, -32768}},
    };
    for (const auto& c : cases) {
        const QByteArray pcm = mornelle::ConvertSound(c.in, c.rate, c.channels, 10);
        std::vector<std::int16_t> got(static_cast<std::size_t>(pcm.size()) / 2);
        std::memcpy(got.data(), pcm.constData(), got.size() * 2);
        EXPECT_EQ(got, c.out) << c.what;
    }
}

TEST(SoundPlayer, ConvertSoundKeepsTheLengthUpToTheLimit)
{
    const WaveSound second48k{1, 48000, std::vector<std::int16_t>(48000, 5)};
    EXPECT_EQ(mornelle::ConvertSound(second48k, 44100, 2, 10).size(), 44100 * 2 * 2);
    // A file of the lowest rate at the size limit would grow to gigabytes.
    const WaveSound huge{1, 1000, std::vector<std::int16_t>(1000 * 200, 5)};
    EXPECT_EQ(mornelle::ConvertSound(huge, 44100, 2, 3).size(), 3 * 44100 * 2 * 2);
}

// The ten sounds the build makes: short, at a moderate level, starting and
// ending at rest so that they do not click.
TEST(SoundPlayer, DefaultSoundsAreShortSoftAndWhole)
{
    const char* gameDir = std::getenv("MORNELLE_GAME_DIR");
    ASSERT_NE(gameDir, nullptr);
    for (const auto& event : mornelle::SoundEvents) {
        const std::string path = gameDir + std::string(event.defaultFile);
        const auto bytes = mornelle::ReadFileWhole(path);
        ASSERT_TRUE(bytes) << path;
        const auto sound = mornelle::ParseWave(*bytes);
        ASSERT_TRUE(sound) << path;
        EXPECT_EQ(sound->sampleRate, 44100) << path;
        const double seconds = static_cast<double>(sound->samples.size()) / sound->channels / sound->sampleRate;
        EXPECT_GT(seconds, 0.01) << path;
        EXPECT_LE(seconds, 1.5) << path;
        int peak = 0;
        for (auto s : sound->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 32768 / 10) << path;
        EXPECT_LT(peak, 32768 * 7 / 10) << path;
        EXPECT_LT(std::abs(sound->samples.front()), 330) << path;
        EXPECT_LT(std::abs(sound->samples.back()), 330) << path;
    }
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
