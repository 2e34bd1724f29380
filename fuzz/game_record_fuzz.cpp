// Any text as a stored game record must be read without a crash; what is
// read must be written back to the very same text, and playing it on a deal
// must stop cleanly at the first action the deal does not allow.
#include "rules/DealNumber.h"
#include "rules/GameRecord.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace mornelle;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto record = DecodeRecord(text);
    if (!record) return 0;
    if (EncodeRecord(*record) != text) __builtin_trap();
    static const auto deck = DealOfNumber(1);
    Play play = StartOfDeal(deck, record->fixedSuits);
    for (const Action& a : record->actions)
        if (!play.Replay(a)) break;
    return 0;
}
