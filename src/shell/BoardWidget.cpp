#include "shell/BoardWidget.h"

#include "game/Game.h"
#include "pictures/CardPictures.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace mornelle {

BoardWidget::BoardWidget(Game& game, const CardPictures& pictures, QWidget* parent)
    : QWidget(parent), game_(game), pictures_(pictures)
{
    setMouseTracking(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    layOut(LoadWidthTwips, LoadHeightTwips);
}

void BoardWidget::layOut(double w, double h)
{
    layout_ = LayOutBoard(w, h);
    update();
}

void BoardWidget::setBackgroundColour(std::int32_t setting)
{
    const Rgb c = RgbOfColorSetting(setting);
    background_ = QColor(c.red, c.green, c.blue);
    update();
}

QRect BoardWidget::twipRect(TwipPoint at, double w, double h) const { return {Px(at.left), Px(at.top), Px(w), Px(h)}; }

QRect BoardWidget::slotRect(SlotIndex s) const { return twipRect(layout_.T[s], CardWidthTwips, CardHeightTwips); }
QRect BoardWidget::stockRect(int k) const { return twipRect(layout_.T1[k], CardWidthTwips, CardHeightTwips); }
QRect BoardWidget::encoursRect() const { return twipRect(layout_.Encours, CardWidthTwips, CardHeightTwips); }
QRect BoardWidget::aceRect(int a) const { return twipRect(layout_.CarteAs[a], CardWidthTwips, CardHeightTwips); }
QRect BoardWidget::markerRect(int row) const
{
    return twipRect(layout_.Choix[row], MarkerWidthTwips, MarkerHeightTwips);
}
QRect BoardWidget::readoutRect(int which) const
{
    const TwipPoint at = which == 0 ? layout_.LbScore : which == 1 ? layout_.LbBonus : layout_.Label1;
    return twipRect(at, ReadoutWidthTwips, ReadoutHeightTwips);
}

// Within a row each slot lies above its left neighbour and a lower row lies
// above a higher one, so the topmost slot is the one with the highest index.
SlotIndex BoardWidget::slotAt(QPoint p) const
{
    for (SlotIndex s = SlotCount; s >= 1; --s)
        if (slotRect(s).contains(p)) return s;
    return 0;
}

int BoardWidget::stockAt(QPoint p) const
{
    for (int k = StockCount; k >= 1; --k)
        if (game_.board.InStock[k] && stockRect(k).contains(p)) return k;
    return 0;
}

bool BoardWidget::onOtherControl(QPoint p) const
{
    if (stockAt(p) || encoursRect().contains(p)) return true;
    for (int i = 1; i <= 4; ++i)
        if (aceRect(i).contains(p) || markerRect(i).contains(p)) return true;
    for (int i = 0; i < 3; ++i)
        if (readoutRect(i).contains(p)) return true;
    return false;
}

void BoardWidget::showBoard(const Board* board)
{
    shown_ = board;
    update();
}

void BoardWidget::paintEvent(QPaintEvent*)
{
    const Board& b = shown_ ? *shown_ : game_.board;
    QPainter p(this);
    p.fillRect(rect(), background_);

    auto draw = [&](const QRect& r, const Picture& pic) {
        const QPixmap& pm = pictures_.pixmapFor(pic);
        if (!pm.isNull()) p.drawPixmap(r.topLeft(), pm);
    };

    for (SlotIndex s = 1; s <= SlotCount; ++s) draw(slotRect(s), b.SlotShows[s]);
    for (int row = 1; row <= RowCount; ++row) {
        const QPixmap& sym = pictures_.suitSymbol(b.RowMarkerShows[row]);
        if (!sym.isNull()) p.drawPixmap(markerRect(row), sym);
    }
    for (int k = 1; k <= StockCount; ++k)
        if (b.InStock[k]) draw(stockRect(k), b.StockShows[k]);

    const QRect hand = encoursRect();
    draw(hand.adjusted(1, 1, 0, 0), b.EncoursShows);
    p.setPen(QPen(QColor(0, 0, 0), 1));
    p.drawRect(hand.adjusted(0, 0, -1, -1));

    for (int a = 1; a <= 4; ++a) draw(aceRect(a), b.AceShows[a]);

    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(255, 255, 0));
    const std::string* texts[3] = {&b.LbScore, &b.LbBonus, &b.Label1};
    for (int i = 0; i < 3; ++i)
        p.drawText(readoutRect(i), Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(*texts[i]));
}

void BoardWidget::finished()
{
    if (afterOperation_) afterOperation_();
    update();
}

// The panels lie above the board: a point under one of them is on no slot.
SlotIndex BoardWidget::targetAt(QPoint p) const { return childAt(p) ? 0 : slotAt(p); }

void BoardWidget::mousePressEvent(QMouseEvent* e)
{
    // The deal lets events run between its steps; the board waits for it.
    // During a drag the drag owns the mouse: other buttons do nothing.
    if (game_.Dealing() || dragging_) return;
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::RightButton) {
        if ((slotAt(p) || !onOtherControl(p)) && game_.CommandAllowed(Command::Undo)) {
            game_.UndoLastPlacement();
            finished();
        }
        return;
    }
    if (e->button() != Qt::LeftButton) return;
    if (encoursRect().contains(p) && game_.board.EncoursShows.kind != Picture::None) {
        dragging_ = true;
        dragSlot_ = 0;
        // The card follows the pointer as the pointer itself, so it stays
        // above everything the window shows, the panels included.
        const QPixmap& icon = pictures_.dragIcon();
        if (!icon.isNull()) setCursor(QCursor(icon, icon.width() / 2, icon.height() / 2));
        dragTo(p);
        return;
    }
    pressedStock_ = stockAt(p);
}

// The second press of a double click is not a click: a stock card is taken
// by a press and a release of its own. Elsewhere it counts as a press.
void BoardWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    pressedStock_ = 0;
    if (e->button() == Qt::LeftButton && stockAt(e->position().toPoint())) return;
    mousePressEvent(e);
}

void BoardWidget::dragTo(QPoint p)
{
    const SlotIndex under = targetAt(p);
    if (under != dragSlot_) {
        if (dragSlot_) game_.DragOverSlot(dragSlot_, DragState::Leave);
        dragSlot_ = under;
        if (under) game_.DragOverSlot(under, DragState::Enter);
    } else if (under) {
        game_.DragOverSlot(under, DragState::Over);
    }
    finished();
}

void BoardWidget::endDrag()
{
    dragging_ = false;
    dragSlot_ = 0;
    unsetCursor();
}

void BoardWidget::cancelDrag()
{
    pressedStock_ = 0;
    if (!dragging_) return;
    endDrag();
    update();
}

bool BoardWidget::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::WindowDeactivate:
    case QEvent::Hide: cancelDrag(); break;
    case QEvent::Leave:
        // A popup or another widget has taken the mouse from the drag.
        if (QApplication::activePopupWidget() || (QWidget::mouseGrabber() && QWidget::mouseGrabber() != this))
            cancelDrag();
        break;
    default: break;
    }
    return QWidget::event(e);
}

void BoardWidget::mouseMoveEvent(QMouseEvent* e)
{
    if (dragging_ && !game_.Dealing()) dragTo(e->position().toPoint());
}

void BoardWidget::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) return;
    // A drag or a stock press begun before a deal (F2 with the button held)
    // ends with it: the deal lets this release run in its middle.
    if (game_.Dealing()) {
        endDrag();
        pressedStock_ = 0;
        update();
        return;
    }
    const QPoint p = e->position().toPoint();
    if (dragging_) {
        endDrag();
        // A drop over a panel is a drop on nothing.
        if (const SlotIndex target = targetAt(p)) game_.DropOnSlot(target);
        finished();
        return;
    }
    const int k = pressedStock_;
    pressedStock_ = 0;
    if (k && stockAt(p) == k) {
        game_.TakeFromStock(k);
        finished();
    }
}

} // namespace mornelle
