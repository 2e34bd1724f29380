// The sound player: a file that cannot be played gives the beep, a good
// one plays (or stays silent when the machine has no audio output), and
// play() always returns at once.
#include "settings/Settings.h"
#include "settings/Wave.h"
#include "shell/AtomicFile.h"
#include "shell/SoundPlayer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

using mornelle::SoundPlayer;

namespace {

QByteArray ShortTone()
{
    std::string b = "RIFF";
    auto put = [&b](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const std::uint32_t frames = 4410;
    put(36 + frames * 2, 4);
    b += "WAVEfmt ";
    put(16, 4), put(1, 2), put(1, 2), put(44100, 4), put(88200, 4), put(2, 2), put(16, 2);
    b += "data";
    put(frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i) put(static_cast<std::uint16_t>((i % 100) * 100), 2);
    return QByteArray::fromStdString(b);
}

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
        dir.path(),               // a folder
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
    const auto expected = QMediaDevices::defaultAudioOutput().isNull() ? SoundPlayer::Outcome::Silent
                                                                      : SoundPlayer::Outcome::Playing;
    EXPECT_EQ(player.lastOutcome(), expected);

    // A new sound cuts off the one playing, even when it is a bad one.
    player.play(dir.filePath("missing.wav"));
    EXPECT_FALSE(player.isPlaying());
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
