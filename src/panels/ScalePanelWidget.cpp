#include "panels/ScalePanelWidget.h"

#include "game/Game.h"
#include "lang/StringTable.h"
#include "panels/TwipRect.h"
#include "pictures/PictureLoader.h"
#include "rules/Points.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStringList>

#include <cmath>

namespace mornelle {

namespace {

constexpr int PanelWidthTwips = 7035;
constexpr int PanelHeightTwips = 6315;

const QColor PanelGrey(192, 192, 192);
const QColor White(255, 255, 255);
const QColor Red(255, 0, 0);
const QColor DefaultText(0, 0, 0);

// Point sizes at 96 dots per inch, set in pixels so the labels keep their
// places whatever the screen's resolution.
QFont LabelFont(const QStringList& families, double points, bool italic = false)
{
    QFont font;
    font.setFamilies(families);
    font.setBold(true);
    font.setItalic(italic);
    font.setPixelSize(PixelsOfPoints(points));
    return font;
}
QFont SansFont() { return LabelFont({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")}, 9.75); }
QFont SerifFont(double points, bool italic = false)
{
    return LabelFont({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")}, points, italic);
}

// A point value, and the text that describes it. The panel's bonus lines are
// its own: it lists six brackets where the rules count five.
struct ScaleRow {
    int valueX, valueWidth;
    int points;
    int y;
    TextId text;
};
constexpr ScaleRow Rows[] = {
    {330, 495, PointsCardPlaced, 855, TextId::CardPlaced},
    {390, 495, PointsAceTurned, 1155, TextId::AceTurned},
    {510, 495, PointsEachSecond, 1635, TextId::EachSecond},
    {510, 495, PointsPlacementError, 1935, TextId::PlacementError},
    {390, 495, PointsUndo, 2235, TextId::Undo},
    {390, 495, PointsShowAces, 2535, TextId::ShowAces},
    {90, 735, BonusStart, 3630, TextId::BonusUnderOneMinute},
    {210, 735, 500, 3930, TextId::BonusTo110},
    {210, 735, 400, 4230, TextId::BonusTo120},
    {210, 735, 300, 4530, TextId::BonusTo130},
    {210, 735, 200, 4830, TextId::BonusTo140},
    {210, 735, 100, 5130, TextId::BonusTo150},
};

// "+20 :", "-5 :"
QString PointsText(int points)
{
    return (points > 0 ? QStringLiteral("+") : QString()) + QString::number(points) + QStringLiteral(" :");
}
constexpr int RowHeight = 255;
constexpr int TextX = 990;
constexpr int TextWidth = 4995;

// One-line labels: substituted fonts are a little wider than the originals,
// so nothing is cut.
constexpr int OneLine = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;

// Half of a HIMETRIC size taken as twips, halves to the even number.
int HalfRoundedEven(long long himetric)
{
    const long long half = himetric / 2;
    if (himetric % 2 == 0 || half % 2 == 0) return static_cast<int>(half);
    return static_cast<int>(half + 1);
}

// A bitmap's size in hundredths of a millimetre at the screen's 96 dots per
// inch, as a whole number.
long long Himetric(int pixels) { return std::llround(pixels * 2540.0 / 96.0); }

} // namespace

ScalePanelWidget::ScalePanelWidget(Game& game, const QString& programFolder, QWidget* parent)
    : QWidget(parent), game_(game), picturePath_(programFolder + QStringLiteral("/aquarium.bmp"))
{
    setFixedSize(OwnSize());
    // The panel lies above the board: a press on it never reaches what lies beneath.
    setAttribute(Qt::WA_NoMousePropagation);

    ok_ = new QPushButton(QStringLiteral("Ok"), this);
    ok_->setObjectName(QStringLiteral("Command1"));
    ok_->setGeometry(TwipRect(2385, 5625, 2175, 375));
    connect(ok_, &QPushButton::clicked, this, &QWidget::hide);

    hide();
}

QSize ScalePanelWidget::OwnSize() { return {Px(PanelWidthTwips), Px(PanelHeightTwips)}; } // 469 x 421

// The panel's bitmap is made grey when the panel is first shown or asked for,
// not with the window: most games never open the scale.
QPixmap& ScalePanelWidget::bitmap() const
{
    if (background_.isNull()) {
        background_ = QPixmap(OwnSize());
        background_.fill(PanelGrey);
    }
    return background_;
}

void ScalePanelWidget::open(QPoint topLeftPx)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    move(topLeftPx);
    TilePanelBackground();
    show();
    raise();
    update();
    QApplication::restoreOverrideCursor();
}

void ScalePanelWidget::TilePanelBackground()
{
    const QImage picture = LoadPictureFile(picturePath_);
    // A damaged picture paints nothing rather than a black tile.
    if (picture.isNull()) return;

    const int stepX = HalfRoundedEven(Himetric(picture.width()));
    const int stepY = HalfRoundedEven(Himetric(picture.height()));
    if (stepX <= 0 || stepY <= 0) return;
    tile_ = QPixmap::fromImage(picture);

    QPainter p(&bitmap());
    for (int y = 0; y < PanelHeightTwips; y += stepY)
        for (int x = 0; x < PanelWidthTwips; x += stepX) p.drawImage(QPoint(Px(x), Px(y)), picture);
}

std::vector<ScalePanelWidget::Label> ScalePanelWidget::labels() const
{
    const auto text = [this](TextId id) { return QString::fromStdString(game_.Text(id)); };
    const QString title = QString::fromStdString(ToCapitals(game_.Text(TextId::ScoringScale)));
    constexpr int Centred = Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;

    // The black title lies under the red one, a little up and to the right.
    std::vector<Label> labels{
        {TwipRect(45, 90, 6900, 675), title, SerifFont(24), DefaultText, Centred},
        {TwipRect(90, 135, 6675, 675), title, SerifFont(24), Red, Centred},
    };
    for (const ScaleRow& row : Rows) {
        labels.push_back({TwipRect(row.valueX, row.y, row.valueWidth, RowHeight), PointsText(row.points), SansFont(),
                          White, OneLine});
        labels.push_back({TwipRect(TextX, row.y, TextWidth, RowHeight), text(row.text), SansFont(), White, OneLine});
    }
    labels.push_back({TwipRect(180, 3015, 6690, 600), text(TextId::BonusIntro), SerifFont(12, true), White,
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap});
    return labels;
}

void ScalePanelWidget::setScale(double scale)
{
    if (!(scale > 0) || scale == scale_) return;
    scale_ = scale;
    setFixedSize(ScaledPanelSize(OwnSize().width(), OwnSize().height(), scale));
    const QRect button = TwipRect(2385, 5625, 2175, 375);
    ok_->setGeometry(QRect(QPoint(static_cast<int>(std::lround(button.left() * scale)),
                                  static_cast<int>(std::lround(button.top() * scale))),
                           ScaledPanelSize(button.width(), button.height(), scale)));
    QFont font = QApplication::font(ok_);
    if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * scale);
    ok_->setFont(font);
    update();
}

void ScalePanelWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Drawn at its own size, larger as a whole, as the score panel.
    if (scale_ != 1.0) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.scale(scale_, scale_);
    }
    // At its own size the tiles overlap as the panel always laid them; an
    // overlap cuts the water's pattern, which enlarged shows as seams, so an
    // enlarged panel lays the picture edge to edge at its own period.
    if (scale_ != 1.0 && !tile_.isNull()) p.fillRect(QRect(QPoint(0, 0), OwnSize()), QBrush(tile_));
    else p.drawPixmap(0, 0, bitmap());
    for (const Label& label : labels()) {
        p.setFont(label.font);
        p.setPen(label.colour);
        p.drawText(label.rect, label.flags, label.text);
    }
}

} // namespace mornelle
