// "Chances : 23 %" under the clock: the chance of winning from the position
// on the board, computed on a worker thread so the window never waits for it.
// Each position the board reaches gets a number; an estimate is shown only
// if it was asked for the position still on the board, so an old estimate
// never stands beside a new position.
#pragma once

#include "game/Board.h"
#include "rules/Sight.h"

#include <QObject>
#include <QThreadPool>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>

class QLabel;
class QWidget;

namespace mornelle {

class Game;

class ChanceReadout : public QObject {
    Q_OBJECT
public:
    explicit ChanceReadout(QWidget* board);
    ~ChanceReadout() override;

    // Called after every action: asks for an estimate when the position has
    // changed (or the read-out was just switched on), shows `under` the
    // clock's rectangle. `format` is the text with %1 for the percentage.
    // The text never reaches below `bottom` (the set-aside Aces): short of
    // room for two lines it takes one, in a smaller font if need be.
    void refresh(const Game& game, bool on, const QRect& under, const QString& format, double scale = 1.0,
                 int bottom = std::numeric_limits<int>::max());

    QLabel* label() const { return label_; }
    // The number of the position on the board, and of the one last shown.
    std::uint64_t positionNumber() const { return position_; }
    std::uint64_t shownNumber() const { return shown_; }
    // Waits until the estimates asked for have arrived (tests).
    void waitForEstimates();
    // Where the estimates run, one at a time (a test may hold it up).
    QThreadPool& pool() { return pool_; }

private:
    // What an estimate depends on: changing any of it makes a new position.
    struct Key {
        std::uint64_t deal = 0;
        std::array<bool, SlotCount + 1> placed{};
        CardId hand = NoCard;
        std::array<bool, StockCount + 1> inStock{};
        std::uint8_t aces = 0;
        std::array<Suit, RowCount + 1> rows{};
        Direction direction = Undecided;
        Sight sight;
        bool inGame = false;
        bool operator==(const Key& other) const;
    };
    // An estimate from the worker, through the event queue: `known` false when
    // there is none.
    Q_INVOKABLE void arrived(quint64 position, bool known, double chance);
    // The read-out's font: the board's size, smaller when its one line is
    // too short for the text.
    void fitFont();

    QLabel* label_ = nullptr;
    QThreadPool pool_;
    std::optional<Key> asked_;
    std::uint64_t position_ = 0;
    std::uint64_t shown_ = 0;
    QString format_;
    double scale_ = 1.0;
    bool oneLine_ = false;
};

} // namespace mornelle
