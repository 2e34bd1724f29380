// Any bytes as "Scores.DAT": they must load, sort and save again without a
// crash, keep whatever lies beyond the 15th record, and settle after one
// save (loading and saving the saved file changes nothing). The same bytes
// also serve as a name and a date text typed into the table.
#include "scores/ScoreFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace mornelle;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    ScoreTable table = DecodeScoreFile(bytes);
    SortScoreRows(table);
    for (int i = 1; i < ScoreRows; ++i)
        if (table.rows[i].points < table.rows[i + 1].points) __builtin_trap();

    const std::string saved = EncodeScoreFile(table, bytes);
    if (saved.size() != std::max(ScoreFileBytes, size)) __builtin_trap();
    if (size > ScoreFileBytes && saved.compare(ScoreFileBytes, std::string::npos, bytes.substr(ScoreFileBytes)) != 0)
        __builtin_trap();

    ScoreTable again = DecodeScoreFile(saved);
    for (int n = 1; n <= ScoreRows; ++n)
        if (again.rows[n].points != table.rows[n].points) __builtin_trap();
    if (SortScoreRows(again, 1) != 1) __builtin_trap(); // already sorted: nothing moves
    if (EncodeScoreFile(again, saved) != saved) __builtin_trap();

    // The same bytes as a name typed by the player: fitted to 15 characters
    // it must fill exactly the 15 bytes of the name field, and a name read
    // back from the file must come out the same when written again.
    const std::string name = FitText(bytes, NameChars);
    const std::string nameBytes = Utf8ToCp1252(name);
    if (nameBytes.size() != NameChars) __builtin_trap();
    if (Utf8ToCp1252(Cp1252ToUtf8(nameBytes)) != nameBytes) __builtin_trap();
    again.rows[ScoreRows] = {name, 1, std::string(bytes.substr(0, 8)), std::string(bytes.substr(0, 12))};
    const int landed = SortScoreRows(again, ScoreRows);
    if (landed < 1 || landed > ScoreRows || again.rows[landed].name != name) __builtin_trap();
    const std::string withName = EncodeScoreFile(again, saved);
    if (withName.size() != saved.size()) __builtin_trap();
    if (withName.compare(static_cast<std::size_t>(landed - 1) * ScoreRecordBytes, NameChars, nameBytes) != 0)
        __builtin_trap();
    return 0;
}
