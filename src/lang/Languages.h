// The seven interface languages and everything the program knows of each, in
// one table: the string table's block, the option's caption, Qt's catalogue,
// the help file and the flag. Every other list of languages reads this one.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace mornelle {

// The flag beside a language's option; src/art draws it.
enum class Flag { France, UnitedKingdom, Germany, Italy, Portugal, Spain, Poland };

struct Language {
    // The first id of the language's block in the string table, kept in the
    // settings file as "LANGUAGE=".
    int base;
    // The option's caption, the same in every language: the original captions,
    // spelling included.
    std::string_view name;
    // Qt's own texts (its dialogs' buttons), "qtbase_<code>.qm" in Qt's
    // translations folder.
    std::string_view qtCatalogue;
    // The help, "Aides/Mornelle.<code>.html", and its pages' `lang`; the first
    // language's help is the game's original "Aides/Mornelle.html".
    std::string_view helpCode;
    Flag flag;
};

constexpr int LanguageCount = 7;

// In the order of the preferences' options; the first is the default, and
// what an unknown base reads as.
inline constexpr std::array<Language, LanguageCount> Languages{{
    {100, "Français", "fr", "fr", Flag::France},
    {200, "English", "en", "en", Flag::UnitedKingdom},
    {300, "German", "de", "de", Flag::Germany},
    {400, "Italiano", "it", "it", Flag::Italy},
    {500, "Portugês", "pt_BR", "pt", Flag::Portugal},
    {600, "Español", "es", "es", Flag::Spain},
    {700, "Polonais", "pl", "pl", Flag::Poland},
}};

inline constexpr const Language& DefaultLanguage = Languages.front();

inline constexpr std::array<int, LanguageCount> LanguageBases = [] {
    std::array<int, LanguageCount> bases{};
    for (std::size_t i = 0; i < Languages.size(); ++i) bases[i] = Languages[i].base;
    return bases;
}();

// The option (index in `Languages`) of the language whose block starts at
// `base`; -1 for any other number.
constexpr int LanguageOption(int base)
{
    for (std::size_t i = 0; i < Languages.size(); ++i)
        if (Languages[i].base == base) return static_cast<int>(i);
    return -1;
}

constexpr bool IsLanguageBase(int base) { return LanguageOption(base) >= 0; }

// The name of the language's help file in the "Aides" folder.
inline std::string HelpFileName(const Language& language)
{
    if (language.base == DefaultLanguage.base) return "Mornelle.html";
    return "Mornelle." + std::string(language.helpCode) + ".html";
}

} // namespace mornelle
