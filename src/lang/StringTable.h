// The texts of the seven interface languages, by numeric id.
#pragma once

#include <array>
#include <string_view>

namespace mornelle {

constexpr int LanguageCount = 7;
constexpr int StringOffsets = 83; // offsets 0..82 in each language block
constexpr std::array<int, LanguageCount> LanguageBases{100, 200, 300, 400, 500, 600, 700};

bool IsLanguageBase(int base);

// The text of `offset` in the language whose first id is `languageBase`
// (UTF-8). A base that is not one of the seven reads as French; an offset
// that no language uses gives an empty text.
std::string_view LookUpText(int languageBase, int offset);

// The text in capitals, accented letters included (the scale panel titles).
std::string ToCapitals(std::string_view text);

} // namespace mornelle
