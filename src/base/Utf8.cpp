/*
 * Decodes one UTF-8 sequence at the start of a non-empty view. A bad lead byte, a truncated or
 * malformed sequence, an overlong form, a surrogate or a value past U+10FFFF gives no character
 * and length 1, so the caller skips one byte.
 */
#include "base/Utf8.h"

namespace mornelle {

Utf8Char NextUtf8(std::string_view s)
{
    const auto b0 = static_cast<unsigned char>(s[0]);
    if (b0 < 0x80) return {b0, 1};
    std::size_t len;
    char32_t c;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        c = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        c = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        c = b0 & 0x07;
        min = 0x10000;
    } else {
        return {std::nullopt, 1};
    }
    if (s.size() < len) return {std::nullopt, 1};
    for (std::size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) return {std::nullopt, 1};
        c = (c << 6) | (b & 0x3F);
    }
    // Worked: C0 80 decodes to 0, below min 0x80, and is rejected as overlong.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {std::nullopt, 1};
    return {c, len};
}

} // namespace mornelle
