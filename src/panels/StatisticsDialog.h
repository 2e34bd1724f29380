// The statistics window: the lines the game computes, with a button that
// sets them to zero after a confirmation. It works beside the board and
// follows the game: the window refreshes it whenever the state changes.
#pragma once

#include <QDialog>
#include <vector>

class QLabel;
class QPushButton;

namespace mornelle {

class Game;

class StatisticsDialog : public QDialog {
    Q_OBJECT
public:
    StatisticsDialog(Game& game, QWidget* parent = nullptr);
    // Shows the statistics and captions as the game holds them now.
    void refresh();

private:
    Game& game_;
    std::vector<QLabel*> labels_, values_;
    QPushButton* reset_ = nullptr;
    QPushButton* close_ = nullptr;
};

} // namespace mornelle
