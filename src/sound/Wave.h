// Reading a wave file that the player chose: RIFF WAVE with integer PCM of
// 8, 16, 24 or 32 bits or 32-bit float, any rate and up to 8 channels. The
// samples come out as 16-bit integers. Damaged or hostile headers are
// refused, never trusted: every size is checked against the bytes present.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace mornelle {

struct WaveSound {
    int channels = 0;
    int sampleRate = 0;
    std::vector<std::int16_t> samples; // interleaved, whole frames only
};

// Files longer than this are not played (about 3 minutes of CD sound).
inline constexpr std::size_t WaveFileLimit = 32u * 1024u * 1024u;

// nullopt when the bytes are not a playable wave file. A data chunk that
// claims more bytes than the file holds is cut to what is there.
std::optional<WaveSound> ParseWave(std::string_view bytes);

} // namespace mornelle
