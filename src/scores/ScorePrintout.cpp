#include "scores/ScorePrintout.h"

#include "scores/ScoreFile.h"
#include "scores/ScoreTable.h"

namespace mornelle {

namespace {

constexpr double LogoCmPerPixel = 0.028;
constexpr double TitleCentreCm = 9.5;
constexpr double PointsRightEdgeCm = 11;

// Every text goes through here, as each one is printed at its own place with
// its own style and size.
PrintItem TextAt(double x, double y, std::string text, bool bold, double sizePt, PrintColour colour,
                 bool italic = false)
{
    PrintItem item;
    item.kind = PrintItem::Kind::Text;
    item.x = x;
    item.y = y;
    item.text = std::move(text);
    item.bold = bold;
    item.italic = italic;
    item.sizePt = sizePt;
    item.colour = colour;
    return item;
}

PrintItem Shape(PrintItem::Kind kind, double x, double y, double x2, double y2)
{
    PrintItem item;
    item.kind = kind;
    item.x = x;
    item.y = y;
    item.x2 = x2;
    item.y2 = y2;
    return item;
}

PrintColour RowColourOf(int n, std::int16_t points)
{
    if (points == 0) return EmptyRowGrey;
    return n == 1 ? BestRowGreen : PrintBlack;
}

} // namespace

std::vector<PrintItem> PlanScorePage(std::string_view scoreFileBytes, const ScorePrintoutTexts& texts,
                                     const TextWidthCm& widthCm, LogoPixels logo)
{
    std::vector<PrintItem> page;

    // The frame, and the rule under the title.
    page.push_back(Shape(PrintItem::Kind::Rect, 0.5, 0.5, 20, 27));
    page.push_back(Shape(PrintItem::Kind::Line, 0.5, 1.5, 20, 1.5));

    // The title is centred by its width in the italic font before bold is
    // turned on, so the bold title sits slightly right of the centre.
    const double titleWidth = widthCm(texts.title, 20, false, true);
    page.push_back(TextAt(TitleCentreCm - titleWidth / 2, 0.6, texts.title, true, 20, PrintBlack, true));

    page.push_back(
        Shape(PrintItem::Kind::Picture, 2, 2, 2 + LogoCmPerPixel * logo.width, 2 + LogoCmPerPixel * logo.height));

    page.push_back(TextAt(9, 3.5, texts.subtitle, true, 24, PrintBlack));

    // The rows come from the file itself, in the file's order.
    const ScoreTable table = DecodeScoreFile(scoreFileBytes, texts.codePage);
    double y = 8;
    for (int n = 1; n <= ScoreRows; ++n) {
        const ScoreEntry& row = table.rows[static_cast<std::size_t>(n)];
        const PrintColour colour = RowColourOf(n, row.points);
        const std::string points = std::to_string(row.points);
        page.push_back(TextAt(3, y, std::to_string(n), true, 12, colour));
        page.push_back(TextAt(3.5, y, "-", false, 12, colour));
        page.push_back(TextAt(4, y, row.name, true, 12, colour));
        page.push_back(TextAt(PointsRightEdgeCm - widthCm(points, 12, true, false), y, points, true, 12, colour));
        page.push_back(TextAt(13, y, row.time, false, 12, colour));
        page.push_back(TextAt(15, y, row.date == NoDateText ? std::string() : row.date, false, 12, colour));
        y += n == 1 ? 1.5 : 0.7;
    }

    page.push_back(TextAt(3, 22, texts.gamesLabel + "  " + texts.gamesCount + ".", false, 12, PrintBlack));
    page.push_back(TextAt(0.5, 27.1, FormatDate(texts.today) + " - " + texts.version, false, 6, PrintBlack));
    return page;
}

} // namespace mornelle
