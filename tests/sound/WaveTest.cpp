// The wave reader accepts the common PCM layouts and refuses damaged or
// hostile headers without reading past the bytes it was given.
#include "sound/Wave.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace mornelle;

namespace {

// Appends the value's low `bytes` bytes in little-endian order, as the RIFF format stores them;
// Put(s, 44100, 4) appends 0x44, 0xAC, 0x00, 0x00.
void Put(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The defaults build a valid 16-bit mono PCM file at 44100 Hz, and each case changes one field to
// make a single damaged or unusual layout.
struct WaveBuilder {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 44100;
    std::uint16_t bits = 16;
    std::int32_t blockAlign = -1; // -1: the right one
    std::int64_t fmtSize = 16;    // the size written in the header
    std::string data;
    std::int64_t dataSize = -1; // -1: the real size
    std::string before;         // chunks between "fmt " and "data"
    bool dataFirst = false;

    std::string fmtChunk() const
    {
        std::string c = "fmt ";
        Put(c, static_cast<std::uint32_t>(fmtSize), 4);
        Put(c, tag, 2);
        Put(c, channels, 2);
        Put(c, rate, 4);
        // A negative blockAlign means the true frame size, channels * bits / 8. For example, 2
        // channels at 16 bits give 4, so the byte rate written next is 22050 * 4 = 88200.
        const std::uint32_t align = blockAlign >= 0 ? static_cast<std::uint32_t>(blockAlign) : channels * bits / 8u;
        Put(c, rate * align, 4);
        Put(c, align, 2);
        Put(c, bits, 2);
        return c;
    }
    std::string dataChunk() const
    {
        std::string c = "data";
        // The declared size can differ from the bytes appended after it, which lets a test claim
        // more data than the file holds.
        Put(c, dataSize >= 0 ? static_cast<std::uint32_t>(dataSize) : static_cast<std::uint32_t>(data.size()), 4);
        return c + data;
    }
    std::string bytes() const
    {
        // With dataFirst the data chunk comes before fmt, and `before` is dropped.
        const std::string body = dataFirst ? dataChunk() + fmtChunk() : fmtChunk() + before + dataChunk();
        std::string out = "RIFF";
        // The RIFF size counts the "WAVE" tag plus the chunks, but not the eight bytes of "RIFF"
        // and the size itself.
        Put(out, static_cast<std::uint32_t>(4 + body.size()), 4);
        return out + "WAVE" + body;
    }
};

std::string Int16Data(std::initializer_list<int> samples)
{
    std::string d;
    // Passing through uint16 keeps the two's-complement bits, so -32768 is written as 0x00, 0x80.
    for (int s : samples) Put(d, static_cast<std::uint32_t>(static_cast<std::uint16_t>(s)), 2);
    return d;
}

} // namespace

TEST(Wave, ReadsSixteenAndEightBitSamples)
{
    WaveBuilder stereo;
    stereo.channels = 2;
    stereo.rate = 22050;
    stereo.data = Int16Data({0, -32768, 32767, 1000});
    const auto a = ParseWave(stereo.bytes());
    ASSERT_TRUE(a);
    EXPECT_EQ(a->channels, 2);
    EXPECT_EQ(a->sampleRate, 22050);
    EXPECT_EQ(a->samples, (std::vector<std::int16_t>{0, -32768, 32767, 1000}));

    WaveBuilder eight;
    eight.bits = 8;
    // Eight-bit samples are unsigned. The expected values are (byte - 128) * 256, so 0xFF gives
    // 127 * 256 = 32512.
    eight.data = std::string("\x80\x00\xff", 3); // silence, lowest, highest
    const auto b = ParseWave(eight.bytes());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->samples, (std::vector<std::int16_t>{0, -32768, 32512}));
}

TEST(Wave, SkipsOtherChunksWithTheirPaddingAndCutsShortData)
{
    WaveBuilder w;
    // The chunk declares 3 bytes and adds one pad byte to reach an even length, so 8 + 3 + 1 = 12
    // bytes in all.
    w.before = std::string("LIST\x03\x00\x00\x00"
                           "abc"
                           "\x00",
                           12); // odd size, one pad byte
    w.data = Int16Data({5, 6, 7});
    ASSERT_TRUE(ParseWave(w.bytes()));
    EXPECT_EQ(ParseWave(w.bytes())->samples, (std::vector<std::int16_t>{5, 6, 7}));

    // A data size larger than the file (a copy cut short): what is there
    // plays, in whole frames only.
    WaveBuilder cut;
    cut.channels = 2;
    cut.data = Int16Data({1, 2, 3});
    // With 2 channels, three samples make one and a half frames, so only the whole frame {1, 2} is
    // kept.
    cut.dataSize = 0xFFFFFFFF;
    const auto c = ParseWave(cut.bytes());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->samples, (std::vector<std::int16_t>{1, 2}));
}

TEST(Wave, RefusesDamagedHeaders)
{
    auto with = [](auto change) {
        WaveBuilder w;
        w.data = Int16Data({1, 2, 3, 4});
        change(w);
        return w.bytes();
    };
    // The good file is 44 bytes: 12 for RIFF/WAVE, 24 for fmt, and 8 of data header plus 8 of
    // samples. Cutting at 30 lands inside fmt, and cutting at 36 leaves no data chunk.
    const std::string good = with([](WaveBuilder&) {});
    ASSERT_TRUE(ParseWave(good));
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not RIFF", "RIFX" + good.substr(4)},
        {"not WAVE", good.substr(0, 8) + "AVI " + good.substr(12)},
        {"header only", good.substr(0, 12)},
        {"cut inside fmt", good.substr(0, 30)},
        {"fmt larger than the file", with([](WaveBuilder& w) { w.fmtSize = 0x7FFFFFFF; })},
        {"fmt too short", with([](WaveBuilder& w) { w.fmtSize = 8; })},
        {"compressed", with([](WaveBuilder& w) { w.tag = 2; })},
        {"no channels", with([](WaveBuilder& w) { w.channels = 0; })},
        {"too many channels", with([](WaveBuilder& w) { w.channels = 200; })},
        {"no rate", with([](WaveBuilder& w) { w.rate = 0; })},
        {"absurd rate", with([](WaveBuilder& w) { w.rate = 0xFFFFFFFF; })},
        {"12-bit", with([](WaveBuilder& w) { w.bits = 12; })},
        {"block size lies", with([](WaveBuilder& w) { w.blockAlign = 64; })},
        {"data before fmt", with([](WaveBuilder& w) { w.dataFirst = true; })},
        {"no data", good.substr(0, 36)},
        {"empty data", with([](WaveBuilder& w) { w.data.clear(); })},
        {"less than one frame", with([](WaveBuilder& w) { w.channels = 2, w.data = Int16Data({1}); })},
        {"hostile chunk size", with([](WaveBuilder& w) { w.before = std::string("junk\xff\xff\xff\xff", 8); })},
    };
    // Every case must yield no sound, and none of them may read past the given bytes.
    for (const auto& c : cases) EXPECT_FALSE(ParseWave(c.bytes)) << c.name;
}
