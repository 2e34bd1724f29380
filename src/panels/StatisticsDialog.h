// The statistics window: above the figures, a chart of the last games and
// the share won over the last 10, the last 50 and all games; then the lines
// the game computes, with a button that sets them to zero after a
// confirmation. It works beside the board and follows the game: the window
// refreshes it whenever the state changes.
#pragma once

#include "scores/GameHistory.h"

#include <QDialog>
#include <cstdint>
#include <vector>

class QLabel;
class QPushButton;

namespace mornelle {

class Game;
class HistoryChart;

class StatisticsDialog : public QDialog {
    Q_OBJECT
public:
    StatisticsDialog(Game& game, QWidget* parent = nullptr);
    // Shows the statistics and captions as the game holds them now.
    void refresh();

    HistoryChart* chart() const { return chart_; }

signals:
    // A game of the chart to look at again: its deal and its record's text.
    void reviewAsked(std::uint32_t deal, const QString& record);

private:
    void refreshChart();
    void chartActivated(int index);

    Game& game_;
    HistoryChart* chart_ = nullptr;
    QLabel* chartCaption_ = nullptr;
    std::vector<QLabel*> shares_;   // the last 10, the last 50, all games
    std::vector<PlayedGame> shown_; // the games of the chart's bars
    std::vector<QLabel*> labels_, values_;
    QPushButton* reset_ = nullptr;
    QPushButton* close_ = nullptr;
};

} // namespace mornelle
