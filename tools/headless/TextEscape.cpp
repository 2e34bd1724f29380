#include "headless/TextEscape.h"

#include "base/Utf8.h"

#include <array>
#include <cstdio>
#include <utility>

namespace mornelle::headless {

namespace {
// The bytes written as a backslash and a letter, with that letter.
constexpr std::array<std::pair<char, char>, 5> ShortEscapes{
    {{'"', '"'}, {'\\', '\\'}, {'\n', 'n'}, {'\r', 'r'}, {'\t', 't'}}};

std::optional<char> ShortEscapeLetter(char byte)
{
    for (const auto& [escaped, letter] : ShortEscapes)
        if (escaped == byte) return letter;
    return std::nullopt;
}

bool NeedsEscape(unsigned char byte, EscapeStyle style)
{
    return byte < 0x20 || (byte == 0x7F && style == EscapeStyle::StoreFile);
}
} // namespace

std::string QuoteText(std::string_view text, EscapeStyle style)
{
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 && style == EscapeStyle::Json) {
            // A byte that is not valid UTF-8 (a name or path from a damaged
            // file) becomes U+FFFD, so strict parsers accept every line. The
            // store file keeps its bytes as they are, to give them back.
            const Utf8Char next = NextUtf8(text.substr(i));
            if (!next.code) {
                out += "\\ufffd";
                continue;
            }
            out.append(text.substr(i, next.length));
            i += next.length - 1;
        } else if (const auto letter = ShortEscapeLetter(c)) {
            out += '\\';
            out += *letter;
        } else if (NeedsEscape(byte, style)) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, style == EscapeStyle::Json ? "\\u%04x" : "\\x%02x",
                          static_cast<unsigned>(byte));
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

std::string EscapeControls(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (!NeedsEscape(byte, EscapeStyle::StoreFile)) {
            out += c;
        } else if (const auto letter = ShortEscapeLetter(c)) {
            out += '\\';
            out += *letter;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        }
    }
    return out;
}

std::optional<char> ShortEscapeByte(char letter)
{
    for (const auto& [escaped, shortLetter] : ShortEscapes)
        if (shortLetter == letter) return escaped;
    return std::nullopt;
}

} // namespace mornelle::headless
