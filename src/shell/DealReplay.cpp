#include "shell/DealReplay.h"

#include "shell/BoardWidget.h"

namespace mornelle {

DealReplay::DealReplay(BoardWidget* board) : QObject(board), board_(board)
{
    timer_.setInterval(StepMs);
    connect(&timer_, &QTimer::timeout, this, &DealReplay::next);
}

void DealReplay::start(std::vector<Board> boards)
{
    if (boards.empty()) return;
    boards_ = std::move(boards);
    step_ = 0;
    board_->showBoard(&boards_.front());
    timer_.start();
}

void DealReplay::next()
{
    if (step_ + 1 >= boards_.size()) {
        // The last board stays up for one step; then the game's own returns.
        stop();
        return;
    }
    ++step_;
    board_->showBoard(&boards_[step_]);
}

void DealReplay::stop()
{
    if (!running()) return;
    timer_.stop();
    board_->showBoard(nullptr);
    boards_.clear();
    step_ = 0;
    emit stopped();
}

} // namespace mornelle
