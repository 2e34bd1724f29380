#include "panels/ScorePanelWidget.h"

#include "game/Game.h"
#include "panels/TwipRect.h"
#include "pictures/PictureLoader.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QStringList>

namespace mornelle {

namespace {

// Sizes in points at 96 dots per inch, set in pixels so that the rows keep
// their places whatever the screen's resolution.
QFont PanelFont(const QStringList& families, double points)
{
    QFont font;
    font.setFamilies(families);
    font.setBold(true);
    font.setPixelSize(PixelsOfPoints(points));
    return font;
}

QFont TitleFont() { return PanelFont({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")}, 27.75); }
QFont RowFont(bool top)
{
    return PanelFont({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}, top ? 12.0 : 11.25);
}

QColor ColourOf(RowColour colour)
{
    switch (colour) {
    case RowColour::Yellow: return {255, 255, 0};
    case RowColour::Cyan: return {0, 255, 255};
    case RowColour::White: break;
    }
    return {255, 255, 255};
}

// The games-played line has no colour of its own; black would vanish on the
// dark background, so it takes the gold of the frame.
const QColor FooterColour(224, 188, 92);
const QColor Backdrop(16, 24, 48);

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Where the labels of panel row `row` (0..14) lie, in pixels.
struct RowPlaces {
    QRect number, name, points, time, date;
};

RowPlaces PlacesOf(int row)
{
    if (row == 0) {
        return {TwipRect(240, 1065, 135, 285), TwipRect(630, 1065, 1875, 285), TwipRect(2610, 1065, 900, 285),
                TwipRect(3870, 1065, 1080, 285), TwipRect(5220, 1080, 1095, 285)};
    }
    const int y = 1605 + 300 * (row - 1);
    const bool twoDigits = row >= 9;
    return {TwipRect(twoDigits ? 180 : 240, y, twoDigits ? 240 : 120, 270), TwipRect(660, y, 1875, 270),
            TwipRect(2640, y, 1005, 270), TwipRect(3900, y, 990, 270), TwipRect(5280, y, 945, 270)};
}

// The room of a name: up to the points column, less a small gap, so that a
// long name never runs into the points.
int NameWidth(const RowPlaces& at) { return at.points.left() - at.name.left() - 4; }

// A name too long for its room ends in an ellipsis; the padding spaces of
// the stored name are not part of it.
QString ShownName(const QFontMetrics& metrics, QString name, int width)
{
    while (name.endsWith(QLatin1Char(' '))) name.chop(1);
    return metrics.elidedText(name, Qt::ElideRight, width);
}

// Labels that size themselves to their text are never cut; the points label
// has a fixed size and cuts what does not fit.
constexpr int Grows = Qt::AlignTop | Qt::AlignLeft | Qt::TextDontClip | Qt::TextSingleLine;
constexpr int GrowsCentred = Qt::AlignTop | Qt::AlignHCenter | Qt::TextDontClip | Qt::TextSingleLine;
constexpr int Fixed = Qt::AlignTop | Qt::AlignLeft | Qt::TextSingleLine;

} // namespace

ScorePanelWidget::ScorePanelWidget(Game& game, const QString& programFolder, QWidget* parent)
    : QWidget(parent), game_(game)
{
    setFixedSize(Px(6720), Px(6520)); // 448 x 435
    // The panel lies above the board: a press on it never reaches what lies beneath.
    setAttribute(Qt::WA_NoMousePropagation);
    background_ = QPixmap::fromImage(LoadPictureFile(programFolder + QStringLiteral("/Images/Scores.bmp")));
}

namespace {
bool SameRows(const ScorePanel& a, const ScorePanel& b)
{
    if (a.LbNumber != b.LbNumber) return false;
    for (std::size_t i = 0; i < a.rows.size(); ++i) {
        const ScorePanelRow &x = a.rows[i], &y = b.rows[i];
        if (x.name != y.name || x.points != y.points || x.time != y.time || x.date != y.date || x.colour != y.colour)
            return false;
    }
    return true;
}
} // namespace

// The window shows its state again at every activation and resize: a panel
// repainted then would send its whole area to the X server for nothing.
void ScorePanelWidget::refresh()
{
    if (paintedLanguage_ == game_.settings.LanguageBase && SameRows(painted_, game_.scorePanel)) return;
    update();
}

void ScorePanelWidget::setScale(double scale)
{
    if (!(scale > 0) || scale == scale_) return;
    scale_ = scale;
    setFixedSize(ScaledPanelSize(Px(6720), Px(6520), scale));
    update();
}

void ScorePanelWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The panel is drawn at its own size, larger as a whole: texts are set
    // at the larger size, the picture is scaled smoothly.
    if (scale_ != 1.0) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.scale(scale_, scale_);
    }
    const int width = Px(6720), height = Px(6520);
    painted_ = game_.scorePanel;
    paintedLanguage_ = game_.settings.LanguageBase;

    // A one-pixel sunken edge around the 446 x 433 picture.
    p.fillRect(QRect(0, 0, width, height), Backdrop);
    p.setPen(QColor(128, 128, 128));
    p.drawLine(0, 0, width - 1, 0);
    p.drawLine(0, 0, 0, height - 1);
    p.setPen(QColor(255, 255, 255));
    p.drawLine(width - 1, 0, width - 1, height - 1);
    p.drawLine(0, height - 1, width - 1, height - 1);
    if (!background_.isNull()) p.drawPixmap(1, 1, background_);

    // Title: the grey copy 60 twips lower, under the red one.
    const QString title = Q(game_.Text(TextId::ScoreTable));
    p.setFont(TitleFont());
    p.setPen(QColor(128, 128, 128));
    p.drawText(TwipRect(0, 105, 6555, 630), GrowsCentred, title);
    p.setPen(QColor(255, 0, 0));
    p.drawText(TwipRect(0, 45, 6675, 630), GrowsCentred, title);

    for (int row = 0; row < ScoreRows; ++row) {
        const ScorePanelRow& shown = game_.scorePanel.rows[static_cast<std::size_t>(row)];
        const RowPlaces at = PlacesOf(row);
        p.setFont(RowFont(row == 0));
        p.setPen(ColourOf(shown.colour));
        p.drawText(at.number, Grows, QString::number(row + 1));
        p.drawText(at.name.left(), at.name.top(), NameWidth(at), at.name.height(), Fixed,
                   ShownName(p.fontMetrics(), Q(shown.name), NameWidth(at)));
        p.drawText(at.points, Fixed, Q(shown.points));
        p.drawText(at.time, Grows, Q(shown.time));
        p.drawText(at.date, GrowsCentred, Q(shown.date));
    }

    p.setFont(RowFont(true));
    p.setPen(FooterColour);
    p.drawText(TwipRect(1020, 5985, 3195, 315), Fixed, Q(game_.Text(TextId::GamesPlayed)));
    p.drawText(TwipRect(4320, 5985, 1215, 315), Qt::AlignTop | Qt::AlignRight | Qt::TextSingleLine,
               Q(game_.scorePanel.LbNumber));
}

} // namespace mornelle
