// The board: paints every picture control of the main window from the
// game's state, in the window's drawing order, and turns mouse input into
// the game's operations (drag of the hand, stock clicks, right-button undo).
#pragma once

#include "game/BoardLayout.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <functional>

namespace mornelle {

class Game;
class CardPictures;
struct Board;

class BoardWidget : public QWidget {
    Q_OBJECT
public:
    BoardWidget(Game& game, const CardPictures& pictures, QWidget* parent = nullptr);

    // Lays the controls out for the window's outer size, in twips.
    void layOut(double outerWidthTwips, double outerHeightTwips);
    const BoardLayout& layout() const { return layout_; }

    // Where each control lies on the widget, in pixels.
    QRect slotRect(SlotIndex slot) const;
    QRect stockRect(int k) const;
    QRect encoursRect() const;
    QRect aceRect(int place) const;
    QRect markerRect(int row) const;
    QRect readoutRect(int which) const; // 0 score, 1 bonus, 2 clock

    // The topmost visible slot or stock card under a point, 0 if none.
    SlotIndex slotAt(QPoint p) const;
    int stockAt(QPoint p) const;
    // Whether a point lies on a control that is not a slot (presses there do nothing).
    bool onOtherControl(QPoint p) const;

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
    // Runs after every operation this widget started, so the window shows its state.
    void setAfterOperation(std::function<void()> f) { afterOperation_ = std::move(f); }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    bool event(QEvent*) override;

private:
    QRect twipRect(TwipPoint at, double w, double h) const;
    void dragTo(QPoint p);
    void endDrag();
    // The slot under a point, 0 where a panel lies over the board.
    SlotIndex targetAt(QPoint p) const;
    void finished();

    Game& game_;
    const CardPictures& pictures_;
    BoardLayout layout_;
    QColor background_{0, 128, 0};
    bool dragging_ = false;
    SlotIndex dragSlot_ = 0;
    int pressedStock_ = 0;
    std::function<void()> afterOperation_;
    const Board* shown_ = nullptr;
};

} // namespace mornelle
