/*
 * Turns the bytes of a RIFF WAVE file into interleaved 16-bit samples. ParseWave walks the chunks
 * and has ReadFormat check the fmt chunk, which must come before the data chunk. It then calls
 * Sample once per sample, and Sample converts each encoding to 16 bits.
 */
#include "sound/Wave.h"

#include <cmath>
#include <cstring>

namespace mornelle {

namespace {

// Reads a little-endian value; callers must make sure four bytes exist at `at`.
std::uint32_t U32(std::string_view b, std::size_t at)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t U16(std::string_view b, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
constexpr std::uint16_t FormatExtensible = 0xFFFE;

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bits = 0;
};

// Accepts only a chunk whose block size matches its sample width. For example, 2 channels of 24
// bits need blockAlign 6. Sample and ParseWave step through the data by bits/8 and rely on this.
std::optional<Format> ReadFormat(std::string_view chunk)
{
    if (chunk.size() < 16) return std::nullopt;
    Format f;
    f.tag = U16(chunk, 0);
    f.channels = U16(chunk, 2);
    const std::uint32_t rate = U32(chunk, 4);
    f.blockAlign = U16(chunk, 12);
    f.bits = U16(chunk, 14);
    if (f.tag == FormatExtensible) {
        // The real format is the first two bytes of the sub-format GUID.
        if (chunk.size() < 26) return std::nullopt;
        f.tag = U16(chunk, 24);
    }
    if (f.tag != FormatPcm && f.tag != FormatFloat) return std::nullopt;
    if (f.channels < 1 || f.channels > 8) return std::nullopt;
    // Rejecting rates outside this range keeps the later cast to int and the resampling within
    // sane bounds.
    if (rate < 1000 || rate > 384000) return std::nullopt;
    f.sampleRate = static_cast<int>(rate);
    const bool known =
        f.tag == FormatFloat ? f.bits == 32 : (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    if (!known || f.blockAlign != f.channels * f.bits / 8) return std::nullopt;
    return f;
}

// Wider integer samples keep only their top 16 bits: bytes 1-2 of a 24-bit sample, bytes 2-3 of a
// 32-bit one. An 8-bit 255 gives 127*256 = 32512 and an 8-bit 0 gives -32768.
std::int16_t Sample(std::string_view data, std::size_t at, const Format& f)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data.data() + at);
    switch (f.bits) {
    case 8: return static_cast<std::int16_t>((p[0] - 128) * 256); // unsigned, 128 is silence
    case 16: return static_cast<std::int16_t>(p[0] | p[1] << 8);
    case 24: return static_cast<std::int16_t>(p[1] | p[2] << 8);
    default:
        if (f.tag == FormatFloat) {
            float v;
            const std::uint32_t raw = U32(data, at);
            std::memcpy(&v, &raw, sizeof v);
            if (!(v == v)) v = 0.0f; // NaN
            // Clamping keeps out-of-range floats from overflowing int16 after scaling.
            v = v > 1.0f ? 1.0f : v < -1.0f ? -1.0f : v;
            return static_cast<std::int16_t>(std::lround(v * 32767.0f));
        }
        return static_cast<std::int16_t>(p[2] | p[3] << 8);
    }
}

} // namespace

std::optional<WaveSound> ParseWave(std::string_view bytes)
{
    if (bytes.size() < 12 || bytes.size() > WaveFileLimit) return std::nullopt;
    if (bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return std::nullopt;

    std::optional<Format> format;
    std::string_view data;
    bool haveData = false;
    std::size_t at = 12;
    // Walk the chunks; the RIFF size in the header is not trusted.
    while (at + 8 <= bytes.size() && !haveData) {
        const std::string_view id = bytes.substr(at, 4);
        // Reading the size is in bounds because the loop condition leaves at least eight bytes
        // from `at`.
        const std::size_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Cannot underflow, since body <= bytes.size() by the loop condition.
        const std::size_t present = bytes.size() - body;
        if (id == "fmt ") {
            // A truncated fmt chunk is refused, while a truncated data chunk is only cut to what
            // is present.
            if (size > present) return std::nullopt;
            format = ReadFormat(bytes.substr(body, size));
            if (!format) return std::nullopt;
        } else if (id == "data") {
            if (!format) return std::nullopt; // the format must come first
            data = bytes.substr(body, size < present ? size : present);
            haveData = true;
        }
        // Stopping here also keeps body + size from running past the buffer or wrapping around.
        if (size > present) break;
        at = body + size + (size & 1); // chunks are padded to even sizes
    }
    if (!format || !haveData) return std::nullopt;

    // A partial trailing frame is dropped: 7 data bytes with blockAlign 4 give 1 frame.
    const std::size_t frames = data.size() / static_cast<std::size_t>(format->blockAlign);
    if (frames == 0) return std::nullopt;
    WaveSound sound;
    sound.channels = format->channels;
    sound.sampleRate = format->sampleRate;
    const std::size_t count = frames * static_cast<std::size_t>(format->channels);
    sound.samples.resize(count);
    const std::size_t step = static_cast<std::size_t>(format->bits / 8);
    // The samples lie back to back, so sample i starts at i*step; this holds because blockAlign
    // equals channels*step.
    for (std::size_t i = 0; i < count; ++i) sound.samples[i] = Sample(data, i * step, *format);
    return sound;
}

} // namespace mornelle
