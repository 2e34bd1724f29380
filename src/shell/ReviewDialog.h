// "Revoir la partie": the last game looked at again, action by action. The
// review runs on a worker thread behind a progress bar, so the window never
// waits for it; closing the window stops it. Then a chart of the chances
// (ReviewChart), and for the action chosen on it the board as it stood just
// before, the action played and the best one framed, and a sentence.
#pragma once

#include "analysis/GameReview.h"
#include "game/Game.h"

#include <QDialog>
#include <QPointer>
#include <atomic>
#include <mutex>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QThread;

namespace mornelle {

class BoardWidget;
class ReviewChart;

// What the window says of one action, in the game's language. `before` is
// the rules' state just before it.
QString ReviewSentence(const Game& game, const RulesState& before, const analysis::ReviewEntry& entry);
// What the window says of the whole game: that no choice cost chance (and, for
// a game lost, that the cards lost it), and what showing the Aces at the start
// would have been worth. Empty when there is nothing to say of it.
QString ReviewSummary(const Game& game, const analysis::GameReview& review);
// A card as the sentences name it: "7♣", "V♥" (the letters of the language).
QString ShortCardName(const Game& game, CardId card);

class ReviewDialog : public QDialog {
    Q_OBJECT
public:
    // Reviews the game `record` played on `deck` (a stored game: the deck of
    // its deal's number); `board` paints the boards shown, and `game` gives
    // the language.
    // `deal` is the number its board shows.
    ReviewDialog(const Game& game, const std::array<CardId, CardCount + 1>& deck, GameRecord record, DealNumber deal,
                 BoardWidget* board, QWidget* parent = nullptr);
    // Reviews `game`'s current or last game.
    ReviewDialog(const Game& game, BoardWidget* board, QWidget* parent = nullptr)
        : ReviewDialog(game, game.board.DeckOrder, game.record, game.board.DealNumber, board, parent)
    {}
    ~ReviewDialog() override;

    void done(int result) override;

    QProgressBar* progress() const { return progress_; }
    ReviewChart* chart() const { return chart_; }
    QLabel* picture() const { return picture_; }
    QLabel* sentence() const { return sentence_; }
    QLabel* summary() const { return summary_; }
    QLabel* moveNumber() const { return move_; }
    QPushButton* previousMark() const { return previousMark_; }
    QPushButton* nextMark() const { return nextMark_; }
    // The board last painted for the move chosen.
    const Board& shownBoard() const { return shown_; }
    const std::optional<analysis::GameReview>& review() const { return review_; }
    // Whether the worker has finished (or was stopped).
    bool finished() const { return finished_; }
    // Waits for the worker (tests).
    void waitForReview();

private:
    // What the worker has to say: the entries done, and the review once over.
    struct News {
        int done = 0;
        int total = 0;
        bool over = false;
        std::optional<analysis::GameReview> review;
    };
    Q_INVOKABLE void takeNews();
    void arrived(std::optional<analysis::GameReview> review);
    void showEntry(int index);
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void fitSentence();

    const Game& game_;
    QPointer<BoardWidget> board_;
    std::array<CardId, CardCount + 1> deck_{};
    GameRecord record_;
    QProgressBar* progress_ = nullptr;
    ReviewChart* chart_ = nullptr;
    QLabel* picture_ = nullptr;
    QLabel* sentence_ = nullptr;
    QLabel* summary_ = nullptr;
    QLabel* move_ = nullptr;
    QPushButton* previousMark_ = nullptr;
    QPushButton* nextMark_ = nullptr;
    DealNumber deal_ = NoDealNumber;
    Board shown_;
    bool painting_ = false;
    QThread* worker_ = nullptr;
    std::atomic<bool> cancelled_{false};
    std::mutex mutex_;
    News news_; // under mutex_
    bool finished_ = false;
    std::optional<analysis::GameReview> review_;
};

} // namespace mornelle
