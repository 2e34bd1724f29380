// A fresh data folder per test, a Game living in it, and score records
// built byte by byte, independently of the program's own encoder.
#pragma once

#include "base/AtomicFile.h"
#include "game/Game.h"
#include "support/FakeServices.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

namespace mornelle::testing {

namespace fs = std::filesystem;

// Records questions as well, which the shared fake does not.
class ScoreServices : public FakeServices {
public:
    struct Question {
        std::string title, text;
    };
    std::vector<Question> questions;
    bool AskYesNo(const std::string& title, const std::string& text) override
    {
        questions.push_back({title, text});
        return FakeServices::AskYesNo(title, text);
    }
};

// Root ignores permission bits, so a read-only folder can be simulated only
// for an ordinary user.
inline bool PermissionsAreEnforced() { return ::geteuid() != 0; }

// One 30-byte record from raw fields: name and time as the bytes to store
// (padded with spaces), points, the date as the raw double.
inline std::string RawRecord(const std::string& name, std::int16_t points, const std::string& time, double date)
{
    std::string r = name.substr(0, 15);
    r.resize(15, ' ');
    const auto p = static_cast<std::uint16_t>(points);
    r += static_cast<char>(p & 0xFF);
    r += static_cast<char>(p >> 8);
    std::string t = time.substr(0, 5);
    t.resize(5, ' ');
    r += t;
    char d[8];
    std::memcpy(d, &date, 8); // the machines this runs on are little-endian
    r.append(d, 8);
    return r;
}

struct RawFields {
    std::string name; // bytes up to the first zero
    std::int16_t points;
    std::string time;
    double date;
};

inline RawFields ReadRecord(const std::string& file, int n)
{
    const std::string r = file.substr(static_cast<std::size_t>(n - 1) * 30, 30);
    RawFields f;
    f.name = r.substr(0, 15);
    f.points = static_cast<std::int16_t>(static_cast<unsigned char>(r[15]) | (static_cast<unsigned char>(r[16]) << 8));
    f.time = r.substr(17, 5);
    std::memcpy(&f.date, r.data() + 22, 8);
    return f;
}

inline void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const fs::path& path)
{
    auto bytes = ReadFileWhole(path);
    return bytes ? *bytes : std::string("<unreadable>");
}

// A game in its own folder, started as the program starts: the panel is
// cleared, the scores loaded, the counter read.
class ScoreGameTest : public ::testing::Test {
protected:
    fs::path dir = FreshTestFolder();
    ScoreServices services;
    std::unique_ptr<Game> game = std::make_unique<Game>(services, Folders{dir, dir});

    fs::path ScoresFile() const { return dir / "Scores.DAT"; }

    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    void EnableScoreSounds()
    {
        game->EditSettings().SoundOn[SoundOnScoreTable] = true;
        game->EditSettings().SoundFile[SoundOnScoreTable] = "on-table.wav";
        game->EditSettings().SoundOn[SoundNotOnScoreTable] = true;
        game->EditSettings().SoundFile[SoundNotOnScoreTable] = "not-on-table.wav";
    }

    void StartUp()
    {
        game->ClearScorePanel();
        game->LoadScores();
        game->ReadGamesPlayed();
    }

    // A file of 15 rows named "P01".."P15" with the given points.
    void WriteTable(const std::array<std::int16_t, 15>& points)
    {
        std::string bytes;
        for (int i = 0; i < 15; ++i) {
            const std::string name =
                std::string("P") + static_cast<char>('0' + (i + 1) / 10) + static_cast<char>('0' + (i + 1) % 10);
            bytes += RawRecord(name, points[static_cast<std::size_t>(i)], "01:00", 36224.0);
        }
        WriteBytes(ScoresFile(), bytes);
    }

    // Ends a game with this score, as a game given up.
    void EndWith(std::int16_t score, const std::string& clock = "02:03")
    {
        game->EditBoard().GameInProgress = true;
        game->EditBoard().Score = score;
        int minutes = 0, seconds = 0;
        std::sscanf(clock.c_str(), "%d:%d", &minutes, &seconds);
        game->EditBoard().ClockMinutes = static_cast<std::int16_t>(minutes);
        game->EditBoard().ClockSeconds = static_cast<std::int16_t>(seconds);
        game->EndGame();
    }
};

} // namespace mornelle::testing
