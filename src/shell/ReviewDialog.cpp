#include "shell/ReviewDialog.h"

#include "analysis/DealReview.h"
#include "shell/BoardWidget.h"
#include "shell/ReviewChart.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <cmath>

namespace mornelle {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString Percent(double chance) { return QString::number(std::lround(chance * 100)); }

const QColor PlayedFrame(230, 120, 0);
const QColor BestFrame(40, 200, 70);

struct Frame {
    bool stock = false;
    int index = 0;
    QColor colour;
    bool dashed = false;
};

// The board widget paints `board` into a picture, without the panels and
// read-outs that lie over it, with frames around controls; the widget shows
// the game's own board again at once.
QPixmap PaintBoard(BoardWidget& widget, const Board& board, const std::vector<Frame>& frames)
{
    const qreal ratio = widget.devicePixelRatioF();
    QPixmap picture(widget.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    widget.showBoard(&board);
    widget.render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    widget.showBoard(nullptr);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    for (const Frame& f : frames) {
        // The action played is framed outside the best one, so both show
        // when they fall on the same place.
        const int out = f.colour == PlayedFrame ? 6 : 1;
        const QRect r = (f.stock ? widget.stockRect(f.index) : widget.slotRect(f.index)).adjusted(-out, -out, out, out);
        p.setPen(QPen(f.colour, 4, f.dashed ? Qt::DashLine : Qt::SolidLine));
        p.drawRoundedRect(r, 4, 4);
    }
    return picture;
}

} // namespace

QString ShortCardName(const Game& game, CardId card)
{
    static const char16_t* const suits[] = {u"\u2665", u"\u2660", u"\u2666", u"\u2663"};
    if (!IsCard(card)) return {};
    const int rank = RankOffset(card); // 1..12 Two..King, 13 the Ace
    QString name;
    if (rank <= 9) {
        name = QString::number(rank + 1);
    } else {
        const QStringList letters = Q(game.Text(TextId::ReviewFaceLetters)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const auto at = static_cast<qsizetype>(rank - 10);
        name = at < letters.size() ? letters[at] : QStringLiteral("?");
    }
    return name + QString::fromUtf16(suits[static_cast<int>(SuitOf(card))]);
}

QString ReviewSentence(const Game& game, const RulesState& before, const analysis::ReviewEntry& e)
{
    auto text = [&game](TextId id) { return Q(game.Text(id)); };
    if (e.action.kind == Action::Take)
        return text(TextId::ReviewTake)
            .arg(ShortCardName(game, before.DeckOrder[static_cast<std::size_t>(SlotCount + e.action.index)]),
                 Percent(e.chance));
    const QString card = ShortCardName(game, before.CurrentCard);
    const QString row = QString::number(RowOf(e.action.index));
    if (e.bestChance <= e.chance)
        return text(e.hadChoice ? TextId::ReviewPlacedBest : TextId::ReviewPlaced).arg(card, row, Percent(e.chance));
    const SlotIndex bestSlot = e.best.back().index;
    const QString bestRow = QString::number(RowOf(bestSlot));
    if (e.best.front().kind == Action::ShowAces)
        return text(TextId::ReviewBetterShowAces).arg(card, bestRow, Percent(e.bestChance), Percent(e.chance));
    if (e.best.size() == 3) {
        const SlotIndex peeked = e.best.front().index;
        return text(TextId::ReviewBetterPeek)
            .arg(QString::number(RowOf(peeked)), QString::number(PositionInRow(peeked)), card, bestRow,
                 Percent(e.bestChance), Percent(e.chance));
    }
    return text(TextId::ReviewBetterRow).arg(card, bestRow, Percent(e.bestChance), Percent(e.chance));
}

ReviewDialog::ReviewDialog(const Game& game, const std::array<CardId, CardCount + 1>& deck, GameRecord record,
                           BoardWidget* board, QWidget* parent)
    : QDialog(parent), game_(game), board_(board), deck_(deck), record_(std::move(record))
{
    setObjectName(QStringLiteral("FrmRevue"));
    auto text = [&game](TextId id) { return Q(game.Text(id)); };
    setWindowTitle(text(TextId::ReviewGame));

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ReviewProgress"));
    progress_->setFormat(text(TextId::ReviewWorking) + QStringLiteral(" %p %"));
    progress_->setRange(0, 0);
    chart_ = new ReviewChart(this);
    chart_->setLegend(text(TextId::ReviewPlayedLegend), text(TextId::ReviewBestLegend),
                      text(TextId::ReviewCostlyLegend), text(TextId::ReviewChanceAxis), text(TextId::ReviewActionAxis));
    chart_->setEnabled(false);
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("ReviewBoard"));
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setMinimumSize(560, 414);
    sentence_ = new QLabel(text(TextId::ReviewHelp), this);
    sentence_->setObjectName(QStringLiteral("ReviewSentence"));
    sentence_->setWordWrap(true);
    QFont bigger = sentence_->font();
    bigger.setPointSizeF(bigger.pointSizeF() * 1.15);
    bigger.setBold(true);
    sentence_->setFont(bigger);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(text(TextId::Close), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("CmdFermer"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(progress_);
    layout->addWidget(chart_, 1);
    layout->addWidget(sentence_);
    layout->addWidget(picture_, 2);
    layout->addWidget(buttons);
    connect(chart_, &ReviewChart::selectedChanged, this, &ReviewDialog::showEntry);

    // The worker reviews copies made before it starts. What it reports lies
    // under a lock of its own, and the window only hears through the event
    // queue that there is news: nothing else passes between the threads.
    worker_ = QThread::create([this, dealt = deck_, played = record_] {
        std::optional<analysis::GameReview> review =
            analysis::ReviewGame(dealt, played, analysis::DefaultSamples, [this](int done, int total) {
                {
                    const std::lock_guard lock(mutex_);
                    news_.done = done;
                    news_.total = total;
                }
                QMetaObject::invokeMethod(this, "takeNews", Qt::QueuedConnection);
                return !cancelled_.load();
            });
        {
            const std::lock_guard lock(mutex_);
            news_.review = std::move(review);
            news_.over = true;
        }
        QMetaObject::invokeMethod(this, "takeNews", Qt::QueuedConnection);
    });
    worker_->start();
}

ReviewDialog::~ReviewDialog()
{
    cancelled_ = true;
    worker_->wait();
    delete worker_;
}

void ReviewDialog::done(int result)
{
    // Closing stops the review: it would only be thrown away.
    cancelled_ = true;
    QDialog::done(result);
}

void ReviewDialog::waitForReview()
{
    worker_->wait();
    takeNews();
}

void ReviewDialog::takeNews()
{
    if (finished_) return;
    News news;
    {
        const std::lock_guard lock(mutex_);
        news = std::move(news_);
        news_.review.reset();
    }
    if (news.total > 0) {
        progress_->setRange(0, news.total);
        progress_->setValue(news.done);
    }
    if (news.over) arrived(std::move(news.review));
}

void ReviewDialog::arrived(std::optional<analysis::GameReview> review)
{
    finished_ = true;
    progress_->hide();
    review_ = std::move(review);
    if (!review_ || review_->entries.empty()) {
        if (!cancelled_) sentence_->setText(Q(game_.Text(TextId::ReviewUnavailable)));
        return;
    }
    std::vector<ReviewChart::Point> points;
    int first = 0;
    int costliest = -1;
    for (const analysis::ReviewEntry& e : review_->entries) {
        points.push_back({e.chance, e.bestChance, e.costly});
        if (e.costly && (costliest < 0 || e.Cost() > review_->entries[static_cast<std::size_t>(costliest)].Cost()))
            costliest = static_cast<int>(points.size()) - 1;
    }
    if (costliest >= 0) first = costliest;
    chart_->setPoints(std::move(points));
    chart_->setEnabled(true);
    chart_->setFocus();
    chart_->select(first);
}

void ReviewDialog::showEntry(int index)
{
    if (!review_ || index < 0 || index >= static_cast<int>(review_->entries.size())) return;
    const analysis::ReviewEntry& e = review_->entries[static_cast<std::size_t>(index)];
    const auto moment = analysis::MomentBefore(deck_, record_, e.recordIndex);
    if (!moment) return;
    sentence_->setText(ReviewSentence(game_, moment->state, e));
    if (!board_) return;

    std::vector<Frame> frames;
    const auto frameOf = [](const Action& a, const QColor& colour, bool dashed) {
        return Frame{a.kind == Action::Take, a.index, colour, dashed};
    };
    frames.push_back(frameOf(e.action, PlayedFrame, false));
    if (e.bestChance > e.chance) {
        frames.push_back(frameOf(e.best.back(), BestFrame, false));
        // The peek's slot, dashed: looked under, then taken back.
        if (e.best.size() == 3) frames.push_back(frameOf(e.best.front(), BestFrame, true));
    }
    const Board shown = analysis::BoardShowing(game_.board, moment->state);
    const QPixmap picture = PaintBoard(*board_, shown, frames);
    QPixmap fitted =
        picture.scaled(picture_->size() * picture.devicePixelRatio(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    fitted.setDevicePixelRatio(picture.devicePixelRatio());
    picture_->setPixmap(fitted);
}

} // namespace mornelle
