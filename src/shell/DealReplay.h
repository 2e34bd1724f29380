// Plays a list of boards on the board widget, one step at a time from a
// timer, slowly enough to follow. Stopping (any key or click, or the end of
// the list) gives the board back to the game's own state.
#pragma once

#include "game/Board.h"

#include <QObject>
#include <QTimer>
#include <vector>

namespace mornelle {

class BoardWidget;

class DealReplay : public QObject {
    Q_OBJECT
public:
    static constexpr int StepMs = 450;

    explicit DealReplay(BoardWidget* board);

    void start(std::vector<Board> boards);
    void stop();
    bool running() const { return timer_.isActive() || !boards_.empty(); }
    // The step on the board, 0 for the deal before its first move.
    std::size_t step() const { return step_; }

signals:
    void stopped();

private:
    void next();

    BoardWidget* board_;
    QTimer timer_;
    std::vector<Board> boards_;
    std::size_t step_ = 0;
};

} // namespace mornelle
