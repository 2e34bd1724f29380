// Any text as the stored games-played value must decode without a crash,
// and any count must read back exactly after it is encoded.
#include "scores/GamesPlayed.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

using namespace mornelle;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::uint64_t decoded = DecodeGamesPlayed(text);
    if (DecodeGamesPlayed(EncodeGamesPlayed(decoded)) != decoded) __builtin_trap();

    if (size >= sizeof(std::uint64_t)) {
        std::uint64_t count;
        std::memcpy(&count, data, sizeof count);
        if (DecodeGamesPlayed(EncodeGamesPlayed(count)) != count) __builtin_trap();
    }
    return 0;
}
