// What the game's dialogs share to stay readable beside the board: a font
// that grows with the board, and a width that shows the whole title.
#pragma once

class QWidget;

namespace mornelle {

// Room that a window manager's title bar takes beside the title: the
// window's icon and its buttons.
constexpr int TitleBarButtonsPx = 120;

// Gives `dialog` the application's font `scale` times larger (at least its
// own size), as the panels over the board draw themselves: at 4K a dialog of
// the ordinary size would be tiny beside the enlarged cards. Called again
// with another scale, it starts from the application's font, never from the
// size it set before.
void FollowBoardScale(QWidget* dialog, double scale);

// The width that shows the dialog's whole title in a title bar, which most
// desktops set in a bold face.
int WidthForTitle(const QWidget* dialog);

// Widens `dialog` to its title's width when it is narrower.
void FitTitle(QWidget* dialog);

} // namespace mornelle
