// The bytes of a small valid wave file for the sound tests: a mono 44.1 kHz
// 16-bit tone of `frames` frames.
#pragma once

#include <cstdint>
#include <string>

namespace mornelle::testing {

inline std::string ToneWave(std::uint32_t frames)
{
    std::string b = "RIFF";
    auto put = [&b](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    put(36 + frames * 2, 4);
    b += "WAVEfmt ";
    put(16, 4), put(1, 2), put(1, 2), put(44100, 4), put(88200, 4), put(2, 2), put(16, 2);
    b += "data";
    put(frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i) put(static_cast<std::uint16_t>((i % 100) * 100), 2);
    return b;
}

} // namespace mornelle::testing
