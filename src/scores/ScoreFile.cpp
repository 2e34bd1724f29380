/*
 * Converts the score file's bytes to a ScoreTable and back. Each 30-byte record holds a 15-byte
 * name, a little-endian 16-bit points value at offset 15, a 5-byte time at offset 17 and a
 * little-endian double date at offset 22. Texts pass through a single-byte code page whose upper
 * half comes from one of two 128-entry tables chosen by HighHalfOf. Dates become "dd/mm/yyyy" text
 * when read and are parsed back when written. DecodeScoreFile and EncodeScoreFile repeat the same
 * offsets and widths, so a change to the layout must be made in both.
 */
#include "scores/ScoreFile.h"

#include "base/Utf8.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace mornelle {

namespace {

// Characters of bytes 0x80..0xFF; the bytes Windows leaves undefined keep
// their own number, as MultiByteToWideChar does.
using HighHalf = std::array<char32_t, 128>;

// The first 32 entries come from the list; every later entry i is the code point 0x80 + i, so byte
// 0xE9 reads as U+00E9.
constexpr HighHalf Windows1252High()
{
    constexpr std::array<char32_t, 32> controls{0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    HighHalf high{};
    for (std::size_t i = 0; i < high.size(); ++i) high[i] = i < controls.size() ? controls[i] : char32_t(0x80 + i);
    return high;
}

constexpr HighHalf Windows1250High{
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};

// Any page other than Windows1250 gets the Windows-1252 table, which is built once, at compile
// time.
const HighHalf& HighHalfOf(CodePage page)
{
    static constexpr HighHalf windows1252 = Windows1252High();
    return page == CodePage::Windows1250 ? Windows1250High : windows1252;
}

char32_t CharOfByte(unsigned char b, const HighHalf& high) { return b < 0x80 ? char32_t{b} : high[b - 0x80]; }

// Characters below 0x80 map to themselves; for the rest, the first matching table entry gives the
// byte, so the search costs up to 128 comparisons per character.
std::optional<unsigned char> ByteOfChar(char32_t c, const HighHalf& high)
{
    if (c < 0x80) return static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < high.size(); ++i)
        if (high[i] == c) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

// Only one- to three-byte forms are written, which covers every value in both tables; for example,
// U+00E9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Only the last two digits are kept: 2023 gives "23".
void TwoDigits(std::string& out, int n)
{
    out += static_cast<char>('0' + n / 10 % 10);
    out += static_cast<char>('0' + n % 10);
}

// A run of 1..max decimal digits as a number, or -1.
int DigitsValue(std::string_view s, std::size_t max)
{
    // At most four digits are read, so the value fits in an int.
    if (s.empty() || s.size() > max) return -1;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

// --- record fields ---
// A single-byte field of exactly `width` bytes.
std::string FitBytes(std::string_view bytes, std::size_t width)
{
    // Works in bytes, not characters, so callers convert the text to the single-byte page before
    // fitting it.
    std::string out(bytes.substr(0, width));
    out.resize(width, ' ');
    return out;
}

std::string TextField(std::string_view field, CodePage page)
{
    // The text ends at the first NUL; with no NUL the whole field is used, and a zero-filled field
    // gives an empty text.
    const auto end = field.find('\0');
    return SingleByteToUtf8(field.substr(0, end), page);
}

template <typename T>
T LittleEndian(std::string_view bytes)
{
    // Callers pass slices of exactly sizeof(T) bytes. Reversing the bytes on big-endian hosts
    // keeps the file little-endian on every host.
    std::array<unsigned char, sizeof(T)> raw{};
    std::memcpy(raw.data(), bytes.data(), sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(raw.begin(), raw.end());
    T value;
    std::memcpy(&value, raw.data(), sizeof(T));
    return value;
}

template <typename T>
void AppendLittleEndian(std::string& out, T value)
{
    std::array<char, sizeof(T)> raw{};
    std::memcpy(raw.data(), &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(raw.begin(), raw.end());
    out.append(raw.data(), raw.size());
}

} // namespace

std::string SingleByteToUtf8(std::string_view bytes, CodePage page)
{
    const HighHalf& high = HighHalfOf(page);
    std::string out;
    // Each byte yields at least one output byte, so the input size is a lower bound for the
    // output.
    out.reserve(bytes.size());
    for (char b : bytes) AppendUtf8(out, CharOfByte(static_cast<unsigned char>(b), high));
    return out;
}

std::string Utf8ToSingleByte(std::string_view text, CodePage page)
{
    const HighHalf& high = HighHalfOf(page);
    std::string out;
    while (!text.empty()) {
        const Utf8Char c = NextUtf8(text);
        const auto byte = c.code ? ByteOfChar(*c.code, high) : std::nullopt;
        out += byte ? static_cast<char>(*byte) : '?';
        text.remove_prefix(c.length);
    }
    return out;
}

CodePage CodePageOfLocale(std::string_view locale)
{
    // The language is the text before the first '_', '.' or '@': "pl_PL.UTF-8" gives "pl", and "C"
    // stays "C", which falls through to Windows-1252.
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    for (std::string_view central : {"pl", "cs", "sk", "hu", "hr", "sl", "ro"})
        if (language == central) return CodePage::Windows1250;
    return CodePage::Windows1252;
}

CodePage CodePageFromEnvironment()
{
    // The first variable that is set and non-empty decides, even when its language is not in the
    // list; empty values are skipped.
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return CodePageOfLocale(value);
    return CodePage::Windows1252;
}

std::string FitText(std::string_view text, std::size_t width)
{
    std::string out;
    std::size_t chars = 0;
    // The loop stops at `width` characters, so the padding count below cannot underflow.
    while (!text.empty() && chars < width) {
        const std::size_t len = NextUtf8(text).length;
        out.append(text.substr(0, len));
        text.remove_prefix(len);
        ++chars;
    }
    out.append(width - chars, ' ');
    return out;
}

std::string TrimTrailingSpaces(std::string_view text)
{
    // An empty or all-space text gives an empty string.
    const auto end = text.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1));
}

std::string FormatDate(const CalendarDate& date)
{
    std::string out;
    TwoDigits(out, date.day);
    out += '/';
    TwoDigits(out, date.month);
    out += '/';
    const std::string year = std::to_string(date.year);
    // Short years are padded to four digits: 999 gives "0999".
    out.append(year.size() < 4 ? 4 - year.size() : 0, '0');
    out += year;
    return out;
}

std::string DateTextOfOle(double stored)
{
    // Written as a range test so that NaN fails it too.
    if (!(stored > 0.0 && stored < LastOleDay + 1.0)) return std::string(NoDateText);
    // The fraction is dropped by flooring: 36000.75 becomes day 36000.
    return FormatDate(DateOfOleDay(static_cast<std::int64_t>(std::floor(stored))));
}

double OleDateOfText(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // Both slashes are required. The placeholder "   /   /   " trims to "/   /", whose empty day
    // field makes DigitsValue return -1.
    const auto slash1 = text.find('/');
    if (slash1 == std::string_view::npos) return 0.0;
    const auto slash2 = text.find('/', slash1 + 1);
    if (slash2 == std::string_view::npos) return 0.0;
    const int day = DigitsValue(text.substr(0, slash1), 2);
    const int month = DigitsValue(text.substr(slash1 + 1, slash2 - slash1 - 1), 2);
    const int year = DigitsValue(text.substr(slash2 + 1), 4);
    if (!IsRealDay(year, month, day)) return 0.0;
    const double ole = OleDateOf({year, month, day});
    // A date that maps to zero or less is stored as 0, which reads back as "-".
    return ole > 0.0 ? ole : 0.0;
}

ScoreTable DecodeScoreFile(std::string_view bytes, CodePage page)
{
    ScoreTable table;
    for (int n = 1; n <= ScoreRows; ++n) {
        // A record the file does not (fully) hold reads as zero bytes.
        std::string record(ScoreRecordBytes, '\0');
        // Record n starts at (n - 1) * 30; record 3 starts at byte 60.
        const std::size_t start = (static_cast<std::size_t>(n) - 1) * ScoreRecordBytes;
        if (start < bytes.size()) {
            const auto present = bytes.substr(start, ScoreRecordBytes);
            record.replace(0, present.size(), present);
        }
        const std::string_view r = record;
        // Rows are 1-based; element 0 is left untouched.
        ScoreEntry& e = table.rows[n];
        e.name = TextField(r.substr(0, NameChars), page);
        e.points = LittleEndian<std::int16_t>(r.substr(15, 2));
        e.time = TextField(r.substr(17, TimeChars), page);
        e.date = DateTextOfOle(LittleEndian<double>(r.substr(22, 8)));
    }
    return table;
}

std::string EncodeScoreFile(const ScoreTable& table, std::string_view oldBytes, CodePage page)
{
    std::string out;
    out.reserve(std::max(ScoreFileBytes, oldBytes.size()));
    for (int n = 1; n <= ScoreRows; ++n) {
        const ScoreEntry& e = table.rows[n];
        // Converted first, then fitted, so each field is exactly its width
        // in bytes whatever characters the text holds.
        out += FitBytes(Utf8ToSingleByte(e.name, page), NameChars);
        // Appended right after the 15-byte name, so the points land at offset 15, as
        // DecodeScoreFile expects.
        AppendLittleEndian<std::int16_t>(out, e.points);
        out += FitBytes(Utf8ToSingleByte(e.time, page), TimeChars);
        // A date text that cannot be parsed, including "-" and the placeholder, is written as 0.
        AppendLittleEndian<double>(out, OleDateOfText(e.date));
    }
    // The tail is kept only when the old file is longer than 450 bytes; a shorter old file adds
    // nothing.
    if (oldBytes.size() > ScoreFileBytes) out.append(oldBytes.substr(ScoreFileBytes));
    return out;
}

int SortScoreRows(ScoreTable& table, int tracked)
{
    // The strict comparison keeps rows with equal points in their order. A tracked value of 0
    // never equals any i, so it is returned unchanged.
    for (int pass = 0; pass < ScoreRows; ++pass) {
        for (int i = 1; i < ScoreRows; ++i) {
            if (table.rows[i].points < table.rows[i + 1].points) {
                std::swap(table.rows[i], table.rows[i + 1]);
                // Whichever of the two swapped rows is tracked moves to the other's place; for
                // example, tracked row 4 swapped with row 5 becomes 5.
                if (tracked == i) tracked = i + 1;
                else if (tracked == i + 1) tracked = i;
            }
        }
    }
    return tracked;
}

} // namespace mornelle
