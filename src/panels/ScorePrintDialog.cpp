#include "panels/ScorePrintDialog.h"

#include "Version.h"
#include "base/AtomicFile.h"
#include "game/Game.h"
#include "pictures/PictureLoader.h"
#include "scores/ScorePrintout.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPen>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace mornelle {

namespace {

// The page is drawn in tenths of a millimetre from the paper's corner.
constexpr double UnitsPerCm = 100.0;
constexpr double UnitsPerPoint = 254.0 / 72.0;

// Font sizes given in points are scaled by the window like everything else,
// so a size is asked for in the device's points that come out as the wanted
// height in tenths of a millimetre.
QFont PageFont(const QPrinter& printer, const std::string& family, double sizePt, bool bold, bool italic)
{
    QFont font;
    font.setFamilies({QString::fromStdString(family), QStringLiteral("Liberation Serif")});
    font.setBold(bold);
    font.setItalic(italic);
    font.setPointSizeF(sizePt * UnitsPerPoint * 72.0 / printer.logicalDpiY());
    return font;
}

QColor ColourOf(PrintColour c) { return {c.red, c.green, c.blue}; }

// The score file's bytes. A missing file is created empty, as opening it
// for reading records does, and prints as an empty table; a file that can
// be neither read nor created is an error.
std::optional<std::string> ScoreFileBytes(const Game& game)
{
    const std::filesystem::path path = game.ScoresPath();
    std::error_code error;
    if (!std::filesystem::exists(path, error) && !error) {
        if (!WriteFileWhole(path, "")) return std::nullopt;
        return std::string();
    }
    return ReadFileWhole(path);
}

ScorePrintoutTexts PageTexts(const Game& game)
{
    return {game.Text(TextId::Title), game.Text(TextId::ScoreTable), game.Text(TextId::GamesPlayed),
            game.scorePanel.LbNumber, game.services.Today(),         VersionText,
            game.ScoreCodePage()};
}

void Draw(QPainter& p, const QPrinter& printer, const PrintItem& item, const QImage& logo)
{
    const QPointF from(item.x * UnitsPerCm, item.y * UnitsPerCm);
    const QPointF to(item.x2 * UnitsPerCm, item.y2 * UnitsPerCm);
    switch (item.kind) {
    case PrintItem::Kind::Rect:
        p.setPen(QPen(ColourOf(item.colour), 0)); // the thinnest line the printer draws
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(from, to));
        break;
    case PrintItem::Kind::Line:
        p.setPen(QPen(ColourOf(item.colour), 0));
        p.drawLine(from, to);
        break;
    case PrintItem::Kind::Picture:
        if (!logo.isNull()) p.drawImage(QRectF(from, to), logo);
        break;
    case PrintItem::Kind::Text: {
        p.setFont(PageFont(printer, item.family, item.sizePt, item.bold, item.italic));
        p.setPen(ColourOf(item.colour));
        // (x, y) is the top of the text, as a printer's current position is.
        const QFontMetricsF metrics(p.font(), p.device());
        p.drawText(QPointF(from.x(), from.y() + metrics.ascent()), QString::fromStdString(item.text));
        break;
    }
    }
}

} // namespace

bool PaintScorePage(QPrinter& printer, Game& game, const QString& logoPath)
{
    try {
        const std::optional<std::string> bytes = ScoreFileBytes(game);
        if (!bytes) return false;

        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setFullPage(true);
        const QImage logo = LoadPictureFile(logoPath);

        const auto widthCm = [&printer](const std::string& text, double sizePt, bool bold, bool italic) {
            const QFontMetricsF metrics(PageFont(printer, std::string(PrintFamily), sizePt, bold, italic), &printer);
            return metrics.horizontalAdvance(QString::fromStdString(text)) / UnitsPerCm;
        };
        const LogoPixels logoSize = logo.isNull() ? LogoPixels{} : LogoPixels{logo.width(), logo.height()};
        const std::vector<PrintItem> page = PlanScorePage(*bytes, PageTexts(game), widthCm, logoSize);

        QPainter p;
        if (!p.begin(&printer)) return false;
        // Tenths of a millimetre over the whole sheet, whatever its size.
        const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
        const QSizeF paperMm = printer.paperRect(QPrinter::Millimeter).size();
        p.setViewport(0, 0, paper.width(), paper.height());
        p.setWindow(0, 0, qRound(paperMm.width() * 10), qRound(paperMm.height() * 10));
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);

        for (const PrintItem& item : page) Draw(p, printer, item, logo);

        const bool ended = p.end();
        return ended && printer.printerState() != QPrinter::Error;
    } catch (const std::exception&) {
        if (printer.printerState() == QPrinter::Active) printer.abort();
        return false;
    }
}

void PrintScores(Game& game, QWidget* parent, const QString& logoPath)
{
    QPrinter printer(QPrinter::HighResolution);
    PrintScores(game, parent, logoPath, printer);
}

void PrintScores(Game& game, QWidget* parent, const QString& logoPath, QPrinter& printer)
{
    // Printing to a PDF file is offered beside the printers: on a machine
    // without a printer it is the player's only way to keep the page.
    if (printer.docName().isEmpty()) printer.setDocName(QString::fromStdString(game.Text(TextId::Title)));
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted) return;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool printed = PaintScorePage(printer, game, logoPath);
    if (!printed && printer.printerState() == QPrinter::Active) printer.abort();
    QApplication::restoreOverrideCursor();

    if (!printed) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Erreur d'impression"),
                        QStringLiteral("Une erreur est survenue lors\nde l'impression.\nC'est con c'qui arrive"),
                        QMessageBox::Ok, parent);
        box.exec();
    }
}

} // namespace mornelle
