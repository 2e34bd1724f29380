#include "shell/BoardWidget.h"

#include "game/Game.h"
#include "pictures/CardPictures.h"
#include "shell/BoardAccessible.h"
#include "shell/BoardSpeech.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace mornelle {

namespace {
// Sizes closer together than this come from a drag of the window's edge.
constexpr qint64 StreamMs = 100;
// How long a size must stay before its pictures are made.
constexpr int SettleMs = 150;
} // namespace

BoardWidget::BoardWidget(Game& game, CardPictures& pictures, QWidget* parent)
    : QWidget(parent), game_(game), pictures_(pictures)
{
    setMouseTracking(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    settle_.setSingleShot(true);
    settle_.setInterval(SettleMs);
    connect(&settle_, &QTimer::timeout, this, [this] {
        pictureScale_ = layout_.Scale;
        update();
    });
    // The board takes the keys of keyboard play.
    setFocusPolicy(Qt::StrongFocus);
    InstallBoardAccessibility();
    layOut(LoadWidthTwips, LoadHeightTwips);
}

void BoardWidget::layOut(double w, double h, double scale)
{
    layout_ = LayOutBoard(w, h, scale);
    if (layout_.Scale != pictureScale_) {
        // One change of size (maximizing, restoring) is drawn exactly at
        // once; a stream of them is a drag of the window's edge. The sizes
        // a window takes before its first frame (placed, then maximized) are
        // no drag: that frame is drawn at the exact size, not once with
        // stand-ins and again when the size has stayed.
        const bool streaming = painted_ && lastRescale_.isValid() && lastRescale_.elapsed() < StreamMs;
        lastRescale_.start();
        if (pictureScale_ == 0 || !streaming || pictures_.hasDrawn(layout_.Scale, devicePixelRatioF())) {
            pictureScale_ = layout_.Scale;
            settle_.stop();
        } else {
            settle_.start();
        }
    }
    update();
}

void BoardWidget::setBackgroundColour(std::int32_t setting)
{
    const Rgb c = RgbOfColorSetting(setting);
    background_ = QColor(c.red, c.green, c.blue);
    update();
}

QRect BoardWidget::twipRect(TwipPoint at, double w, double h) const
{
    return {Px(at.left), Px(at.top), Px(w * layout_.Scale), Px(h * layout_.Scale)};
}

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
    if (which == 3) {
        // The deal's number goes one read-out step below the clock, on two
        // lines if the column is too narrow for one.
        TwipPoint at = layout_.Label1;
        at.top += layout_.Label1.top - layout_.LbBonus.top;
        return twipRect(at, CardWidthTwips, ReadoutHeightTwips * 2);
    }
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

void BoardWidget::setHintChances(const HintShown& hint, std::vector<std::pair<SlotIndex, int>> percents)
{
    for (const auto& [slot, percent] : hintChances_) update(slotRect(slot));
    chancesHint_ = hint;
    hintChances_ = std::move(percents);
    for (const auto& [slot, percent] : hintChances_) update(slotRect(slot));
}

const Board& BoardWidget::shownBoard() const { return replayBoard_ ? *replayBoard_ : game_.board; }

void BoardWidget::showBoard(const Board* board)
{
    replayBoard_ = board;
    update();
}

void BoardWidget::paintEvent(QPaintEvent* e)
{
    // The pictures are made for the size they are drawn at, on this screen;
    // during a drag of the window's edge, those of the last size stand in.
    painted_ = true;
    pictures_.setDrawScale(pictureScale_, devicePixelRatioF());
    // What a new size needs is made first, all at once.
    const Board& b = shownBoard();
    std::array<Picture, SlotCount + StockCount + 5> shown{};
    std::size_t count = 0;
    for (SlotIndex s = 1; s <= SlotCount; ++s) shown[count++] = b.SlotShows[s];
    for (int k = 1; k <= StockCount; ++k)
        if (b.InStock[k]) shown[count++] = b.StockShows[k];
    for (int a = 1; a <= 4; ++a) shown[count++] = b.AceShows[a];
    shown[count++] = b.EncoursShows;
    pictures_.prepare(std::span<const Picture>(shown.data(), count));

    // Stand-ins during a drag of the window's edge are drawn plainly: they
    // show only until the size stays. Each rectangle of the region is painted
    // under a clip of its own: the painter copies the pictures straight in
    // under a one-rectangle clip, where a clip of several sends every line
    // through its general path.
    QPainter p(this);
    const QRegion& dirty = e->region();
    if (dirty.rectCount() <= 1) {
        paintBoard(p, dirty.boundingRect());
        return;
    }
    for (const QRect& r : dirty) {
        p.setClipRect(r);
        paintBoard(p, r);
    }
}

void BoardWidget::paintBoard(QPainter& p, const QRect& dirty)
{
    const Board& b = shownBoard();
    p.fillRect(dirty, background_);
    const double stretch = this->stretch();
    // A repaint of a few controls draws only what lies in them.
    const auto put = [&](QPoint at, const QPixmap& pm) {
        if (pm.isNull() || !dirty.intersects(pictureArea(at, pm))) return;
        if (stretch == 1.0) p.drawPixmap(at, pm);
        else p.drawPixmap(QRectF(at, pm.deviceIndependentSize() * stretch), pm, QRectF(pm.rect()));
    };
    auto draw = [&](const QRect& r, const Picture& pic) { put(r.topLeft(), pictures_.pixmapFor(pic)); };

    for (SlotIndex s = 1; s <= SlotCount; ++s) draw(slotRect(s), b.SlotShows[s]);
    for (int row = 1; row <= RowCount; ++row) {
        put(markerRect(row).topLeft(), pictures_.suitSymbol(b.RowMarkerShows[row]));
    }
    for (int k = 1; k <= StockCount; ++k)
        if (b.InStock[k]) draw(stockRect(k), b.StockShows[k]);

    // The hand's frame is one pixel at the load size, and grows with the board.
    const QRect hand = encoursRect();
    const int edge = handEdge();
    draw(hand.adjusted(edge, edge, 0, 0), b.EncoursShows);
    if (dirty.intersects(hand)) {
        const QRegion frame = QRegion(hand).subtracted(QRegion(hand.adjusted(edge, edge, -edge, -edge)));
        for (const QRect& r : frame) p.fillRect(r, QColor(0, 0, 0));
    }

    for (int a = 1; a <= 4; ++a) draw(aceRect(a), b.AceShows[a]);

    if (dirty.intersects(readoutRect(0).united(readoutRect(3)))) {
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(12 * layout_.Scale);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(255, 255, 0));
        const std::string texts[3] = {b.LbScore(), b.LbBonus(), b.Label1()};
        for (int i = 0; i < 3; ++i)
            p.drawText(readoutRect(i), Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(texts[i]));

        // The deal's number, smaller than the read-outs of play: it is there
        // to be read out to a friend, not watched.
        font.setPointSizeF(9 * layout_.Scale);
        font.setBold(false);
        p.setFont(font);
        p.drawText(readoutRect(3), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   QString::fromStdString(dealReadout(b)));
    }

    // The hint: a bright frame round each slot that would take the card, or
    // round the stock card to take.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 255, 255), 3 * layout_.Scale));
    for (SlotIndex s : b.hint.slotList) p.drawRect(slotRect(s).adjusted(1, 1, -2, -2));
    if (b.hint.stock)
        if (const int k = nextStockCard()) p.drawRect(stockRect(k).adjusted(1, 1, -2, -2));

    // Where the hand card has a choice, the chance of winning after each.
    if (!hintChances_.empty() && b.hint == chancesHint_) {
        const double k = layout_.Scale;
        QFont small(QStringLiteral("Arial"));
        small.setPointSizeF(9 * k);
        small.setBold(true);
        p.setFont(small);
        for (const auto& [slot, percent] : hintChances_) {
            const QRect r = slotRect(slot);
            const QRectF label(r.left() + 6 * k, r.bottom() - 26 * k, r.width() - 12 * k, 18 * k);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 40, 60, 220));
            p.drawRoundedRect(label, 4 * k, 4 * k);
            p.setPen(QColor(0, 255, 255));
            p.drawText(label, Qt::AlignCenter, QStringLiteral("%1 %").arg(percent));
        }
        p.setBrush(Qt::NoBrush);
    }

    // The focus frame of keyboard play, in the read-outs' yellow: it must
    // stand out on the white edge of a card and beside the hint's frames.
    if (focusFrameShown()) {
        // On a slot the hint frames, the yellow frame goes inside the cyan
        // one: the player sees both where the focus is and that it is a
        // place the card would take.
        const double k = layout_.Scale;
        const bool hinted =
            std::find(b.hint.slotList.begin(), b.hint.slotList.end(), focusSlot_) != b.hint.slotList.end();
        const int inset = hinted ? static_cast<int>(std::ceil(1 + 3.5 * k)) + 1 : 2;
        p.setPen(QPen(QColor(255, 255, 0), 4 * k));
        p.drawRect(slotRect(focusSlot_).adjusted(inset, inset, -inset - 1, -inset - 1));
    }
}

bool BoardWidget::focusFrameShown() const { return keyboardPlay_ && hasFocus() && game_.board.GameInProgress; }

int BoardWidget::nextStockCard() const
{
    for (int k = StockCount; k >= 1; --k)
        if (game_.board.InStock[k]) return k;
    return 0;
}

void BoardWidget::moveFocus(SlotIndex to)
{
    focusSlot_ = to;
    keyboardPlay_ = true;
    update();
    NotifyBoardFocus(this, focusSlot_);
}

// Keyboard play does what the mouse does, through the same operations: T
// clicks the topmost stock card, the arrows carry the focus frame over the
// slots, Enter or Space drops the hand card on the framed slot. Every key of
// play shows the frame, so a key never acts on a slot the player cannot see.
void BoardWidget::keyPressEvent(QKeyEvent* e)
{
    if (game_.Dealing() || dragging_ || e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QWidget::keyPressEvent(e);
        return;
    }
    if (readScoreLine(e->key())) {
        e->accept();
        return;
    }
    const int row = RowOf(focusSlot_), position = PositionInRow(focusSlot_);
    // While the frame is hidden (the mouse was used), the first arrow only
    // shows it where it is: the next one moves from there.
    const auto arrow = [this](SlotIndex to) { moveFocus(keyboardPlay_ ? to : focusSlot_); };
    switch (e->key()) {
    // Left and right run through the slots in reading order, from the end
    // of a row to the start of the next and from the last slot to the first;
    // up and down keep the position and wrap from the bottom row to the top.
    case Qt::Key_Left: arrow(focusSlot_ == 1 ? SlotCount : focusSlot_ - 1); break;
    case Qt::Key_Right: arrow(focusSlot_ == SlotCount ? 1 : focusSlot_ + 1); break;
    case Qt::Key_Up: arrow(RowOffset(row == 1 ? RowCount : row - 1) + position); break;
    case Qt::Key_Down: arrow(RowOffset(row == RowCount ? 1 : row + 1) + position); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: {
        showFocusFrame();
        // With nothing in hand there is nothing to place: the key does nothing.
        const BoardGlance before = Glance(game_);
        game_.PlaceHandOnSlot(focusSlot_);
        finished();
        say(before, PlayAction::Place);
        break;
    }
    case Qt::Key_T: {
        showFocusFrame();
        const BoardGlance before = Glance(game_);
        if (const int k = nextStockCard()) game_.TakeFromStock(k);
        finished();
        say(before, PlayAction::Take);
        break;
    }
    // The read-out a sighted player glances at: score, bonus, clock, stock,
    // Aces set aside and the card in hand.
    case Qt::Key_S: SayOnBoard(this, SayReadout(game_)); break;
    default: QWidget::keyPressEvent(e); return;
    }
    e->accept();
}

// Between games the score table lies over the board, which shows no frame:
// the arrows then read the table to a screen reader, one line at a time,
// from the first line after each game.
bool BoardWidget::readScoreLine(int key)
{
    const Board& b = game_.board;
    if (b.GameInProgress || !b.PicScoreVisible) {
        scoreLine_ = -1;
        return false;
    }
    int step = 0;
    if (key == Qt::Key_Down || key == Qt::Key_Right) step = 1;
    else if (key == Qt::Key_Up || key == Qt::Key_Left) step = -1;
    else return false;
    scoreLine_ = scoreLine_ < 0 ? 0 : std::clamp(scoreLine_ + step, 0, ScoreRows - 1);
    SayOnBoard(this, SayScoreLine(game_, scoreLine_));
    return true;
}

void BoardWidget::say(const BoardGlance& before, PlayAction action)
{
    if (!before.inProgress) SayOnBoard(this, QString::fromStdString(game_.Text(TextId::SayNoGame)));
    else SayOnBoard(this, SayChange(game_, before, action));
}

void BoardWidget::showFocusFrame()
{
    keyboardPlay_ = true;
    update(focusFrameArea());
}

// The frame's pen is centred on a line just inside the slot: at a large scale
// it reaches past the slot's edge.
QRect BoardWidget::focusFrameArea() const
{
    const int reach = static_cast<int>(std::ceil(2 * layout_.Scale)) + 1;
    return slotRect(focusSlot_).adjusted(-reach, -reach, reach, reach);
}

// The focus shows only in the frame of keyboard play, and only during a
// game. QWidget's own handlers would repaint the whole board: the window
// taking the focus as it first shows drew it a second time, and sent it all
// to the X server again.
// A screen reader hears the framed slot (or the news of a menu's command)
// as the board takes the focus. Qt tells of the board itself after this
// event: the slot's news waits for it, so that it comes last, and Orca says
// the slot rather than the board.
void BoardWidget::focusInEvent(QFocusEvent*)
{
    focusChanged();
    QTimer::singleShot(0, this, [this] { NotifyBoardFocusBack(this, focusSlot_); });
}

void BoardWidget::focusOutEvent(QFocusEvent*)
{
    focusChanged();
    NotifyBoardFocusLost(this);
}

void BoardWidget::focusChanged()
{
    if (keyboardPlay_ && game_.board.GameInProgress) update(focusFrameArea());
}

void BoardWidget::finished()
{
    if (afterOperation_) afterOperation_();
    showChanges();
    NotifyBoardValues(this);
}

int BoardWidget::handEdge() const { return std::max(1, static_cast<int>(std::lround(layout_.Scale))); }

QRect BoardWidget::pictureArea(QPoint at, const QPixmap& pm) const
{
    return QRectF(at, pm.deviceIndependentSize() * stretch()).toAlignedRect();
}

QRect BoardWidget::pictureArea(const QRect& r, const Picture& picture) const
{
    const QPixmap& pm = pictures_.pixmapFor(picture);
    return pm.isNull() ? r : r.united(pictureArea(r.topLeft(), pm));
}

void BoardWidget::showChanges()
{
    const Board& b = shownBoard();
    const auto picture = [this](Picture& shown, const Picture& now, const QRect& r) {
        if (shown == now) return;
        update(pictureArea(r, shown).united(pictureArea(r, now)));
        shown = now;
    };
    for (SlotIndex s = 1; s <= SlotCount; ++s) picture(shown_.slot[s], b.SlotShows[s], slotRect(s));
    for (int k = 1; k <= StockCount; ++k)
        picture(shown_.stock[k], b.InStock[k] ? b.StockShows[k] : Picture::none(), stockRect(k));
    // The hand's frame never changes; its picture lies inside it.
    picture(shown_.hand, b.EncoursShows, encoursRect().adjusted(handEdge(), handEdge(), 0, 0));
    for (int a = 1; a <= 4; ++a) picture(shown_.aces[a], b.AceShows[a], aceRect(a));
    for (int row = 1; row <= RowCount; ++row) {
        if (shown_.markers[row] == b.RowMarkerShows[row]) continue;
        const QPoint at = markerRect(row).topLeft();
        for (const Suit suit : {shown_.markers[row], b.RowMarkerShows[row]}) {
            const QPixmap& pm = pictures_.suitSymbol(suit);
            update(pm.isNull() ? markerRect(row) : markerRect(row).united(pictureArea(at, pm)));
        }
        shown_.markers[row] = b.RowMarkerShows[row];
    }
    // The hint's frames lie over the slots and the stock they point at.
    if (!(shown_.hint == b.hint)) {
        for (const HintShown* hint : {static_cast<const HintShown*>(&shown_.hint), &b.hint}) {
            for (SlotIndex s : hint->slotList) update(pictureArea(slotRect(s), b.SlotShows[s]));
            if (hint->stock)
                for (int k = 1; k <= StockCount; ++k) update(stockRect(k));
        }
        shown_.hint = b.hint;
    }
    const std::string texts[4] = {b.LbScore(), b.LbBonus(), b.Label1(), dealReadout(b)};
    for (int i = 0; i < 4; ++i) {
        if (shown_.readouts[i] == texts[i]) continue;
        update(readoutRect(i)); // the text is clipped to it
        shown_.readouts[i] = texts[i];
    }
}

std::string BoardWidget::dealReadout(const Board& b) const
{
    return b.DealNumber == game_.board.DealNumber ? game_.DealReadout() : game_.DealReadout(b.DealNumber);
}

// The panels lie above the board: a point under one of them is on no slot.
SlotIndex BoardWidget::targetAt(QPoint p) const { return childAt(p) ? 0 : slotAt(p); }

void BoardWidget::mousePressEvent(QMouseEvent* e)
{
    // The deal lets events run between its steps; the board waits for it.
    // During a drag the drag owns the mouse: other buttons do nothing.
    if (game_.Dealing() || dragging_) return;
    const QPoint p = e->position().toPoint();
    // The mouse takes over: the focus frame hides until the next key of play.
    if (keyboardPlay_) {
        keyboardPlay_ = false;
        update(focusFrameArea());
    }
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
        // The pointer's hot spot is the icon's centre.
        const QPixmap& icon = pictures_.dragIcon();
        if (!icon.isNull()) setCursor(QCursor(icon));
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
