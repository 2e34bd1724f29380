// Reading UTF-8 one character at a time, telling valid sequences from stray
// bytes (overlong forms, surrogates and cut sequences are not valid).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace mornelle {

// One character of UTF-8 at the front of `s`: its code point (nullopt for
// a byte that starts no valid sequence) and its length in bytes (at least 1).
struct Utf8Char {
    std::optional<char32_t> code;
    std::size_t length;
};

// `s` must not be empty.
Utf8Char NextUtf8(std::string_view s);

} // namespace mornelle
