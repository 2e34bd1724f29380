#include "shell/ChanceReadout.h"

#include "game/DealReview.h"
#include "game/Game.h"

#include <QFontMetrics>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <functional>

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#endif

namespace mornelle {

namespace {
// Qt's thread pool hands a task to its thread under Qt's own lock. Qt is not
// built with ThreadSanitizer, which cannot see that lock: these two calls
// tell it of the hand-over (and of nothing else), so that it still checks
// every other access of the task and of the window. They do nothing in any
// other build.
[[maybe_unused]] char toWorker;
void HandOver()
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(&toWorker);
#endif
}
void TakeOver()
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(&toWorker);
#endif
}
} // namespace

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

void ChanceReadout::refresh(const Game& game, bool on, const QRect& under, const QString& format, double scale,
                            int bottom)
{
    format_ = format;
    scale_ = scale;
    const Board& b = game.board;
    if (!on || !b.GameInProgress || game.Dealing()) {
        asked_.reset();
        label_->hide();
        return;
    }
    // The clock's column is narrow: the text may use the width up to the
    // board's edge, and a second line when even that is too short.
    const QWidget* area = label_->parentWidget();
    const int height = std::min(2 * under.height(), std::max(under.height(), bottom - under.top()));
    label_->setGeometry(under.left(), under.top(), std::max(under.width(), area->width() - under.left()), height);
    oneLine_ = height < 2 * under.height();
    fitFont();
    const Key key{game.DealsStarted(), b.SlotPlaced, b.CurrentCard, b.InStock,       b.AcesTurned,
                  b.RowSuit,           b.direction,  game.sight,    b.GameInProgress};
    if (asked_ && *asked_ == key) return;
    asked_ = key;

    // A new position: whatever is shown belongs to the old one.
    const std::uint64_t position = ++position_;
    label_->hide();
    const Board board = b;
    std::function<void()> task = [this, position, board] {
        TakeOver();
        const auto estimate = ChancesShown(board);
        // Back on the window's thread through Qt's event queue, which copies
        // the arguments.
        QMetaObject::invokeMethod(this, "arrived", Qt::QueuedConnection, Q_ARG(quint64, position),
                                  Q_ARG(bool, estimate.has_value()), Q_ARG(double, estimate ? estimate->chance : 0.0));
    };
    HandOver(); // the task is made: all it reads is written
    pool_.start(std::move(task));
}

void ChanceReadout::arrived(quint64 position, bool known, double chance)
{
    if (position != position_ || !asked_ || !known) return;
    shown_ = position;
    label_->setText(format_.arg(static_cast<int>(std::lround(chance * 100))));
    fitFont();
    label_->show();
    label_->raise();
}

void ChanceReadout::fitFont()
{
    // The read-outs' font, as large as the board is drawn.
    QFont font = label_->font();
    font.setPointSizeF(12 * scale_);
    label_->setWordWrap(!oneLine_);
    if (oneLine_)
        while (font.pointSizeF() > 6 && QFontMetrics(font).horizontalAdvance(label_->text()) > label_->width())
            font.setPointSizeF(font.pointSizeF() * 0.9);
    if (font != label_->font()) label_->setFont(font);
}

} // namespace mornelle
