// The board: paints every picture control of the main window from the
// game's state, in the window's drawing order, and turns mouse input into
// the game's operations (drag of the hand, stock clicks, right-button undo).
#pragma once

#include "game/Board.h"
#include "game/BoardLayout.h"
#include "game/Picture.h"

#include <QColor>
#include <QElapsedTimer>
#include <QPoint>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QPainter;

namespace mornelle {

class Game;
class CardPictures;
struct Board;
struct BoardGlance;
enum class PlayAction;

class BoardWidget : public QWidget {
    Q_OBJECT
public:
    BoardWidget(Game& game, CardPictures& pictures, QWidget* parent = nullptr);

    // Lays the controls out for the window's outer size, in twips, with
    // everything drawn `scale` times its load size.
    void layOut(double outerWidthTwips, double outerHeightTwips, double scale = 1.0);
    const BoardLayout& layout() const { return layout_; }

    // Where each control lies on the widget, in pixels.
    QRect slotRect(SlotIndex slot) const;
    QRect stockRect(int k) const;
    QRect encoursRect() const;
    QRect aceRect(int place) const;
    QRect markerRect(int row) const;
    QRect readoutRect(int which) const; // 0 score, 1 bonus, 2 clock, 3 the deal's number

    // The topmost visible slot or stock card under a point, 0 if none.
    SlotIndex slotAt(QPoint p) const;
    int stockAt(QPoint p) const;
    // Whether a point lies on a control that is not a slot (presses there do nothing).
    bool onOtherControl(QPoint p) const;

    // Asks for a repaint of the controls whose picture or text differs from
    // what they showed when this was last asked, and of nothing else: a move
    // of the dragged card repaints at most the slots whose highlight changes
    // (the card itself is the pointer). Runs after every change of the state.
    void showChanges();

    // The board's colour, as the settings gave it when they were last read:
    // a colour chosen in the preferences shows only once they are read again.
    void setBackgroundColour(std::int32_t colour);

    bool dragging() const { return dragging_; }
    // Ends a drag that the window can no longer see through (pause, the
    // window minimised or deactivated, the mouse taken away): the card
    // stays in the hand and nothing is judged.
    void cancelDrag();
    // Paints `board` instead of the game's own (a replay); nullptr gives the
    // game's board back.
    void showBoard(const Board* board);
    // The chance of winning, in per cent, beside each slot a hint shows,
    // for the hint it was estimated for (shown while that hint is).
    void setHintChances(const HintShown& hint, std::vector<std::pair<SlotIndex, int>> percents);
    const std::vector<std::pair<SlotIndex, int>>& hintChances() const { return hintChances_; }
    // The board painted: the replay's while one runs, the game's otherwise.
    const Board& shownBoard() const;
    // Runs after every operation this widget started, so the window shows its state.
    void setAfterOperation(std::function<void()> f) { afterOperation_ = std::move(f); }

    // Keyboard play: the slot the focus frame is on, and whether the frame
    // shows (during a game, from the first key of play until the mouse is
    // used again).
    SlotIndex focusSlot() const { return focusSlot_; }
    bool focusFrameShown() const;
    // The stock card the keyboard takes: the topmost one left, 0 if none.
    int nextStockCard() const;
    Game& game() const { return game_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;
    bool event(QEvent*) override;

private:
    // The deal's read-out for `b`: the game's own, or the number of the game
    // a picture of the review shows.
    std::string dealReadout(const Board& b) const;
    // A control of w x h twips at its load size, placed at `at`.
    QRect twipRect(TwipPoint at, double w, double h) const;
    // Paints the controls that lie in `dirty`, in the window's drawing order.
    void paintBoard(QPainter& p, const QRect& dirty);
    void dragTo(QPoint p);
    void endDrag();
    // The slot under a point, 0 where a panel lies over the board.
    SlotIndex targetAt(QPoint p) const;
    void finished();
    // Where a pixmap drawn at `at` lies, enlarged or reduced while the
    // pictures of the last size stand in for the new one.
    QRect pictureArea(QPoint at, const QPixmap& pm) const;
    // Where a picture drawn at the corner of `r` lies: the control's place,
    // or more when the picture is larger.
    QRect pictureArea(const QRect& r, const Picture& picture) const;
    // How much larger the board is drawn than its pictures were made.
    double stretch() const { return layout_.Scale / pictureScale_; }
    // The width of the hand's frame.
    int handEdge() const;

    // What the controls showed when their repaint was last asked for.
    struct Shown {
        std::array<Picture, SlotCount + 1> slot{};
        std::array<Picture, StockCount + 1> stock{};
        Picture hand;
        std::array<Picture, 5> aces{};
        std::array<Suit, RowCount + 1> markers{Suit::Rien, Suit::Rien, Suit::Rien, Suit::Rien, Suit::Rien};
        std::array<std::string, 4> readouts; // score, bonus, clock, the deal's number
        HintShown hint;
    };
    void moveFocus(SlotIndex to);
    // Reads the score table's next or previous line for an arrow key while
    // it shows between games; false when the key is not for it.
    bool readScoreLine(int key);
    // Has a screen reader say what a key of play changed since `before`.
    void say(const BoardGlance& before, PlayAction action);
    // Keyboard play has started: the frame shows on its slot.
    void showFocusFrame();
    void focusChanged();
    QRect focusFrameArea() const;

    Game& game_;
    CardPictures& pictures_;
    BoardLayout layout_;
    // The scale the pictures are made at. While the window's edge is being
    // dragged the board follows at once with the pictures of the last size,
    // enlarged or reduced, and they are made at the new size once it stays.
    double pictureScale_ = 0;
    QElapsedTimer lastRescale_;
    bool painted_ = false; // a frame has been drawn
    QTimer settle_;
    QColor background_{0, 128, 0};
    bool dragging_ = false;
    SlotIndex dragSlot_ = 0;
    int pressedStock_ = 0;
    SlotIndex focusSlot_ = 1;
    bool keyboardPlay_ = false;
    int scoreLine_ = -1; // the score table's line last read, -1 none yet
    std::function<void()> afterOperation_;
    Shown shown_;
    // A board shown instead of the game's own (a replay), or none.
    const Board* replayBoard_ = nullptr;
    HintShown chancesHint_;
    std::vector<std::pair<SlotIndex, int>> hintChances_;
};

} // namespace mornelle
