// The printed score table: one portrait page described as a list of things
// to draw, in centimetres from the page's top-left corner, in the order they
// are printed. Deciding the page here, without a printer, lets every place,
// font and colour be checked; the printing code only draws the list.
#pragma once

#include "base/Services.h"
#include "scores/CodePage.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mornelle {

struct PrintColour {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const PrintColour&) const = default;
};

inline constexpr PrintColour PrintBlack{0, 0, 0};
inline constexpr PrintColour BestRowGreen{0, 120, 0};
inline constexpr PrintColour EmptyRowGrey{120, 120, 120};

inline constexpr std::string_view PrintFamily = "Times New Roman";

struct PrintItem {
    enum class Kind { Text, Rect, Line, Picture };
    Kind kind = Kind::Text;
    // Text: the top-left corner of the text. Rect, Line, Picture: from
    // (x, y) to (x2, y2).
    double x = 0, y = 0, x2 = 0, y2 = 0;
    std::string text; // UTF-8
    std::string family{PrintFamily};
    double sizePt = 12;
    bool bold = false;
    bool italic = false;
    PrintColour colour = PrintBlack;
};

// What the page shows besides the score file.
struct ScorePrintoutTexts {
    std::string title;      // text 0 of the chosen language
    std::string subtitle;   // text 38
    std::string gamesLabel; // text 44
    std::string gamesCount; // what the score panel's games-played label shows
    CalendarDate today;
    std::string version;                       // "1.1.30"
    CodePage codePage = CodePage::Windows1252; // of the names in the file
};

// The printed width in centimetres of a text in the page's family.
using TextWidthCm = std::function<double(const std::string& text, double sizePt, bool bold, bool italic)>;

// The logo's size on the About box, printed at 0.028 cm per pixel.
struct LogoPixels {
    int width = 181;
    int height = 144;
};

// The page for the bytes of "Scores.DAT" (a short or empty file gives empty
// rows). A row whose date is 0 prints no date at all.
std::vector<PrintItem> PlanScorePage(std::string_view scoreFileBytes, const ScorePrintoutTexts& texts,
                                     const TextWidthCm& widthCm, LogoPixels logo = {});

} // namespace mornelle
