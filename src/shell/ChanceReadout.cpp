#include "shell/ChanceReadout.h"

#include "analysis/Chances.h"
#include "game/Game.h"

#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace mornelle {

bool ChanceReadout::Key::operator==(const Key& o) const
{
    return deal == o.deal && placed == o.placed && hand == o.hand && inStock == o.inStock && aces == o.aces &&
           rows == o.rows && direction == o.direction && sight.seenUnder == o.sight.seenUnder &&
           sight.acesLocated == o.sight.acesLocated && inGame == o.inGame;
}

ChanceReadout::ChanceReadout(QWidget* board) : QObject(board)
{
    label_ = new QLabel(board);
    label_->setObjectName(QStringLiteral("LbChances"));
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(12);
    font.setBold(true);
    label_->setFont(font);
    label_->setStyleSheet(QStringLiteral("color: rgb(255, 255, 0); background: transparent;"));
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->hide();
    // One estimate at a time: a newer position's request waits behind it.
    pool_.setMaxThreadCount(1);
}

ChanceReadout::~ChanceReadout() { pool_.waitForDone(); }

void ChanceReadout::waitForEstimates() { pool_.waitForDone(); }

void ChanceReadout::refresh(const Game& game, bool on, const QRect& under, const QString& format, double scale)
{
    format_ = format;
    // The read-outs' font, as large as the board is drawn.
    if (QFont font = label_->font(); font.pointSizeF() != 12 * scale) {
        font.setPointSizeF(12 * scale);
        label_->setFont(font);
    }
    const Board& b = game.board;
    if (!on || !b.GameInProgress || game.Dealing()) {
        asked_.reset();
        label_->hide();
        return;
    }
    // The clock's column is narrow: the text may use the width up to the
    // board's edge, and a second line when even that is too short.
    const QWidget* area = label_->parentWidget();
    label_->setGeometry(under.left(), under.top(), std::max(under.width(), area->width() - under.left()),
                        2 * under.height());
    const Key key{game.DealsStarted(), b.SlotPlaced, b.CurrentCard, b.InStock,       b.AcesTurned,
                  b.RowSuit,           b.direction,  game.sight,    b.GameInProgress};
    if (asked_ && *asked_ == key) return;
    asked_ = key;

    // A new position: whatever is shown belongs to the old one.
    const std::uint64_t position = ++position_;
    label_->hide();
    const Board board = b;
    const Sight sight = game.sight;
    pool_.start([this, position, board, sight] {
        const auto estimate = analysis::EstimateChances(board, sight, position);
        std::optional<double> chance;
        if (estimate) chance = estimate->chance;
        QMetaObject::invokeMethod(
            this, [this, position, chance] { arrived(position, chance); }, Qt::QueuedConnection);
    });
}

void ChanceReadout::arrived(std::uint64_t position, std::optional<double> chance)
{
    if (position != position_ || !asked_ || !chance) return;
    shown_ = position;
    label_->setText(format_.arg(static_cast<int>(std::lround(*chance * 100))));
    label_->show();
    label_->raise();
}

} // namespace mornelle
