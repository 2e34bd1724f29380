// "Scores.DAT": 15 records of 30 bytes, nothing else. Pure functions from
// bytes to the table and back, so the file format can be checked (and
// fuzzed) without a Game, a window or a disk.
#pragma once

#include "base/CalendarDate.h"
#include "base/Services.h"
#include "scores/CodePage.h"
#include "scores/ScoreTable.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace mornelle {

constexpr std::size_t ScoreRecordBytes = 30;
constexpr std::size_t ScoreFileBytes = ScoreRows * ScoreRecordBytes; // 450
constexpr std::size_t NameChars = 15;
constexpr std::size_t TimeChars = 5;

// The texts a row gets when it was never filled, once a game has been saved.
inline constexpr std::string_view PlaceholderName = "--------------"; // 14 hyphens
inline constexpr std::string_view PlaceholderTime = "00:00";
inline constexpr std::string_view PlaceholderDate = "   /   /   ";
inline constexpr std::string_view NoDateText = "-";

// --- Single-byte code pages ----------------------------------------------
// Names and times are stored one byte per character, in the code page that
// the system of a player of that language uses: Windows-1250 for Central
// European languages, Windows-1252 otherwise. Every byte has a character
// (the bytes Windows leaves undefined read as the control characters of the
// same number, as Windows itself does), so bytes read from the file are
// written back unchanged.

std::string SingleByteToUtf8(std::string_view bytes, CodePage page);
// One byte per character; a character with no byte in the code page, or a
// byte that is not valid UTF-8, becomes '?'.
std::string Utf8ToSingleByte(std::string_view text, CodePage page);
inline std::string Cp1252ToUtf8(std::string_view bytes) { return SingleByteToUtf8(bytes, CodePage::Windows1252); }
inline std::string Utf8ToCp1252(std::string_view text) { return Utf8ToSingleByte(text, CodePage::Windows1252); }

// The code page of a locale name such as "pl_PL.UTF-8": Windows-1250 for
// Polish, Czech, Slovak, Hungarian, Croatian, Slovenian and Romanian,
// Windows-1252 for every other language and for "C".
CodePage CodePageOfLocale(std::string_view locale);
// The code page of the player's locale, from the environment in the order
// the C library reads it: LC_ALL, then LC_CTYPE, then LANG.
CodePage CodePageFromEnvironment();

// The text left-aligned in exactly `width` characters: cut, or padded with
// spaces. Characters are counted as UTF-8 sequences (a stray byte counts as
// one), so accented names are cut where the player sees them cut.
std::string FitText(std::string_view text, std::size_t width);
std::string TrimTrailingSpaces(std::string_view text);

// --- OLE Automation dates (whole days since 30 December 1899) -------------
// "dd/mm/yyyy".
std::string FormatDate(const CalendarDate& date);
// The stored value as shown: "dd/mm/yyyy", or "-" for 0 and for anything
// that is not a day between 30/12/1899 and 31/12/9999 (NaN, infinite,
// negative, too large). A fraction of a day is dropped.
std::string DateTextOfOle(double stored);
// The value stored for a date text read day first ("05/03/1999" is the
// 5th of March); 0 for "-", the placeholder and anything else.
double OleDateOfText(std::string_view text);

// --- Records -------------------------------------------------------------
// Rows 1..15 from the file's bytes. A short file gives empty rows for the
// records it lacks; bytes beyond the 15th record are ignored. Never fails.
ScoreTable DecodeScoreFile(std::string_view bytes, CodePage page = CodePage::Windows1252);
// The bytes to write for the table: 15 records, followed by whatever the
// old file held beyond its 15th record.
std::string EncodeScoreFile(const ScoreTable& table, std::string_view oldBytes, CodePage page = CodePage::Windows1252);

// Bubble sort by points, highest first: 15 passes, each comparing rows i
// and i + 1 for i = 1..14 and swapping only when row i has fewer points, so
// rows with equal points keep their order. Returns the row where the row
// `tracked` (1..15) ended up, or 0 when nothing is tracked.
int SortScoreRows(ScoreTable& table, int tracked = 0);

} // namespace mornelle
