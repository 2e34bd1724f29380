#include "settings/SettingsFile.h"

#include "lang/StringTable.h"

namespace mornelle {

namespace {

constexpr std::string_view LineEnd = "\r\n";
// Positions in the text are held as signed 16-bit numbers by the reader.
constexpr std::size_t LastReachablePosition = 32767;

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The 1-based character position of the character starting at byte `index`
// (the text is UTF-8: continuation bytes do not start a character).
std::size_t CharacterPosition(std::string_view text, std::size_t index)
{
    if (index < LastReachablePosition) return index + 1; // never more characters than bytes
    std::size_t position = 1;
    for (std::size_t i = 0; i < index && i < text.size(); ++i)
        if (!IsContinuationByte(text[i])) ++position;
    return position;
}

// The byte index reached by moving `count` characters forward from `index`.
std::size_t SkipCharacters(std::string_view text, std::size_t index, std::size_t count)
{
    while (count > 0 && index < text.size()) {
        ++index;
        while (index < text.size() && IsContinuationByte(text[index])) ++index;
        --count;
    }
    return index;
}

std::string_view TrimBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A whole decimal number with an optional sign; values far outside the
// 32-bit range are refused early so the sum cannot overflow.
std::optional<std::int64_t> ParseWhole(std::string_view text)
{
    text = TrimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > 10'000'000'000LL) return std::nullopt;
    }
    return negative ? -value : value;
}

} // namespace

std::string FormatSettingsText(const Settings& settings)
{
    std::string text;
    auto line = [&text](std::string_view a, std::string_view b = {}) {
        text.append(a);
        text.append(b);
        text.append(LineEnd);
    };
    line("[SONORITE]");
    for (int n = 0; n < SoundEventCount; ++n)
        line("SON " + std::to_string(n) + "=" + settings.SoundFile[n] + ",", settings.SoundOn[n] ? "True" : "False");
    line("");
    line("[VISUEL]");
    line("COULEUR FOND=", std::to_string(settings.BackgroundColor));
    line("VERSO=", settings.BackPatternPath);
    line("CARTES=", settings.DeckPath);
    line("");
    line("[LANGUE]");
    line("LANGUAGE=", std::to_string(settings.LanguageBase));
    return text;
}

std::string SettingsTextFromBytes(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 16 + 2);
    std::size_t start = 0;
    while (start < bytes.size()) {
        const auto end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            text.append(bytes.substr(start));
            text.append(LineEnd);
            break;
        }
        text.append(bytes.substr(start, end - start));
        text.append(LineEnd);
        start = end + 1;
        if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
    }
    return text;
}

std::optional<std::string> LookupIn(std::string_view text, std::string_view section, std::string_view key)
{
    const std::string header = "[" + std::string(section) + "]";
    const std::size_t headerLength = header.size(); // section names are plain ASCII

    // The search for the key starts two characters after the header, past
    // its line end; without a header it starts that far from the beginning.
    std::size_t start = 0;
    std::size_t startPosition = 0;
    const auto headerAt = text.find(header);
    if (headerAt == std::string_view::npos) {
        startPosition = headerLength + 2;
        start = SkipCharacters(text, 0, headerLength + 1);
    } else {
        startPosition = CharacterPosition(text, headerAt) + headerLength + 2;
        start = SkipCharacters(text, headerAt, headerLength + 2);
    }
    if (startPosition > LastReachablePosition) return std::nullopt;

    const std::string pattern = std::string(key) + "=";
    const auto keyAt = text.find(pattern, start);
    if (keyAt == std::string_view::npos) return std::string();
    if (CharacterPosition(text, keyAt) > LastReachablePosition) return std::nullopt;

    const auto valueAt = keyAt + pattern.size();
    auto end = text.find('\r', valueAt);
    if (end == std::string_view::npos) end = text.size();
    else if (CharacterPosition(text, end) > LastReachablePosition) return std::nullopt;
    return std::string(text.substr(valueAt, end - valueAt));
}

std::optional<bool> ParseBoolean(std::string_view text)
{
    const auto word = TrimBlanks(text);
    if (EqualsIgnoringCase(word, "true")) return true;
    if (EqualsIgnoringCase(word, "false")) return false;
    // A number of any length: only its being zero matters.
    std::string_view digits = word;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    bool nonZero = false;
    for (char c : digits) {
        if (!IsDigit(c)) return std::nullopt;
        nonZero = nonZero || c != '0';
    }
    return nonZero;
}

std::optional<std::int32_t> ParseInt32(std::string_view text)
{
    const auto value = ParseWhole(text);
    if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

std::optional<std::int16_t> ParseInt16(std::string_view text)
{
    const auto value = ParseWhole(text);
    if (!value || *value < INT16_MIN || *value > INT16_MAX) return std::nullopt;
    return static_cast<std::int16_t>(*value);
}

void LoadSettingsFromText(std::string_view text, Settings& settings)
{
    // Each assignment stands alone: one that fails keeps the value held.
    for (int n = 0; n < SoundEventCount; ++n) {
        const auto value = LookupIn(text, "SONORITE", "SON " + std::to_string(n));
        if (!value) continue;
        // The switch is the text after the last comma, the path all before
        // it, so a path with a comma in it (a folder "Jeux, cartes") reads
        // back as written; without a comma there is no path, and the whole
        // value is read as the switch.
        const auto comma = value->rfind(',');
        if (comma != std::string::npos) settings.SoundFile[n] = value->substr(0, comma);
        const std::string_view flag =
            comma == std::string::npos ? std::string_view(*value) : std::string_view(*value).substr(comma + 1);
        if (const auto on = ParseBoolean(flag)) settings.SoundOn[n] = *on;
    }

    if (const auto value = LookupIn(text, "VISUEL", "COULEUR FOND"))
        if (const auto colour = ParseInt32(*value)) settings.BackgroundColor = *colour;
    // The two paths are taken as they are: a missing key empties them.
    if (auto value = LookupIn(text, "VISUEL", "VERSO")) settings.BackPatternPath = std::move(*value);
    if (auto value = LookupIn(text, "VISUEL", "CARTES")) settings.DeckPath = std::move(*value);
    if (const auto value = LookupIn(text, "LANGUE", "LANGUAGE"))
        if (const auto base = ParseInt16(*value)) settings.LanguageBase = *base;

    // Without a language of its own the game speaks the default language (French) rather than
    // showing empty captions.
    if (!IsLanguageBase(settings.LanguageBase)) settings.LanguageBase = static_cast<std::int16_t>(DefaultLanguage.base);
}

} // namespace mornelle
