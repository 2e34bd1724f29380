#include "shell/ReviewDialog.h"

#include "game/DealReview.h"
#include "lang/Languages.h"
#include "rules/Points.h"
#include "shell/BoardWidget.h"
#include "shell/ReviewChart.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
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

namespace {

// A gap or an error in points of chance, one decimal, as the language writes it.
QString Points(const Game& game, double chance)
{
    const int option = LanguageOption(game.settings.LanguageBase);
    const QLocale locale(Q(std::string(Languages[static_cast<std::size_t>(std::max(option, 0))].qtCatalogue)));
    return locale.toString(chance * 100, 'f', 1);
}

} // namespace

QString ReviewSentence(const Game& game, const RulesState& before, const analysis::ReviewEntry& e)
{
    auto text = [&game](TextId id) { return Q(game.Text(id)); };
    if (e.action.kind == Action::Take)
        return text(TextId::ReviewTake)
            .arg(ShortCardName(game, before.DeckOrder[static_cast<std::size_t>(SlotCount + e.action.index)]),
                 Percent(e.chance));
    const QString card = ShortCardName(game, before.CurrentCard);
    const QString row = QString::number(RowOf(e.action.index));
    const QString error = Points(game, e.error);
    if (!e.marked) {
        if (!e.hadChoice) return text(TextId::ReviewPlaced).arg(card, row, Percent(e.chance));
        return text(TextId::ReviewPlacedBest).arg(card, row, Percent(e.chance), error);
    }
    const SlotIndex bestSlot = e.best.back().index;
    const QString bestRow = QString::number(RowOf(bestSlot));
    const QString best = Percent(e.bestChance), played = Percent(e.playedChance);
    const QString cost = QString::number(e.LookPoints());
    if (e.best.front().kind == Action::ShowAces)
        return text(TextId::ReviewBetterShowAces).arg(card, bestRow, best, played, cost, error);
    if (e.best.size() == 3) {
        const SlotIndex peeked = e.best.front().index;
        return text(TextId::ReviewBetterPeek)
            .arg(QString::number(RowOf(peeked)), QString::number(PositionInRow(peeked)), card, bestRow, best, played,
                 cost, error);
    }
    return text(TextId::ReviewBetterRow).arg(card, bestRow, best, played, error);
}

QString ReviewSummary(const Game& game, const analysis::GameReview& review)
{
    auto text = [&game](TextId id) { return Q(game.Text(id)); };
    QStringList said;
    if (review.Marks() == 0)
        said << text(review.over && !review.won ? TextId::ReviewLostByTheCards : TextId::ReviewNothingMarked);
    if (const auto& worth = review.showAcesAtStart) {
        const bool gain =
            worth->with - worth->without >= analysis::MarkThreshold && worth->with - worth->without > worth->error;
        said << text(gain ? TextId::ReviewShowAcesWorth : TextId::ReviewShowAcesNoWorth)
                    .arg(Percent(worth->without), Percent(worth->with), Points(game, worth->error),
                         QString::number(-PointsShowAces));
    }
    return said.join(QLatin1Char(' '));
}

ReviewDialog::ReviewDialog(const Game& game, const std::array<CardId, CardCount + 1>& deck, GameRecord record,
                           DealNumber deal, BoardWidget* board, QWidget* parent)
    : QDialog(parent), game_(game), board_(board), deck_(deck), record_(std::move(record)), deal_(deal)
{
    setObjectName(QStringLiteral("FrmRevue"));
    auto text = [&game](TextId id) { return Q(game.Text(id)); };
    setWindowTitle(text(TextId::ReviewGame));
    setSizeGripEnabled(true);

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ReviewProgress"));
    progress_->setFormat(text(TextId::ReviewWorking) + QStringLiteral(" %p %"));
    progress_->setRange(0, 0);
    move_ = new QLabel(this);
    move_->setObjectName(QStringLiteral("ReviewMove"));
    previousMark_ = new QPushButton(QStringLiteral("\u25c0 ") + text(TextId::ReviewPreviousMark), this);
    previousMark_->setObjectName(QStringLiteral("ReviewPreviousMark"));
    nextMark_ = new QPushButton(text(TextId::ReviewNextMark) + QStringLiteral(" \u25b6"), this);
    nextMark_->setObjectName(QStringLiteral("ReviewNextMark"));
    for (QPushButton* button : {previousMark_, nextMark_}) {
        button->setAutoDefault(false);
        button->setEnabled(false);
        button->setFocusPolicy(Qt::NoFocus); // the keys stay with the chart
    }
    previousMark_->setToolTip(QStringLiteral("Ctrl+\u2190"));
    nextMark_->setToolTip(QStringLiteral("Ctrl+\u2192"));
    chart_ = new ReviewChart(this);
    chart_->setLegend(text(TextId::ReviewPlayedLegend), text(TextId::ReviewBestLegend),
                      text(TextId::ReviewCostlyLegend), text(TextId::ReviewChanceAxis), text(TextId::ReviewActionAxis));
    chart_->setEnabled(false);
    connect(previousMark_, &QPushButton::clicked, chart_, [this] { chart_->selectMark(-1); });
    connect(nextMark_, &QPushButton::clicked, chart_, [this] { chart_->selectMark(1); });
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("ReviewBoard"));
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setMinimumSize(200, 148);
    // The picture follows the window; it never pushes the window's size.
    picture_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("ReviewSummary"));
    summary_->setWordWrap(true);
    summary_->hide();
    sentence_ = new QLabel(text(TextId::ReviewHelp), this);
    sentence_->setObjectName(QStringLiteral("ReviewSentence"));
    sentence_->setWordWrap(true);
    sentence_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    fitSentence();

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(text(TextId::Close), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("CmdFermer"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(previousMark_);
    bottom->addWidget(nextMark_);
    bottom->addStretch(1);
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(progress_);
    layout->addWidget(move_);
    layout->addWidget(chart_, 1);
    layout->addWidget(summary_);
    layout->addWidget(sentence_);
    layout->addWidget(picture_, 1);
    layout->addLayout(bottom);
    connect(chart_, &ReviewChart::selectedChanged, this, &ReviewDialog::showEntry);

    // Opens at a size the board can be read at, within the screen.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        const QSize least = minimumSizeHint();
        resize(std::max(least.width(), room.width() * 3 / 5), std::max(least.height(), room.height() * 17 / 20));
    }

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
    int first = -1;
    for (const analysis::ReviewEntry& e : review_->entries) {
        points.push_back({e.chance, e.marked ? e.chance + e.Cost() : e.chance, e.marked});
        if (e.marked && first < 0) first = static_cast<int>(points.size()) - 1;
    }
    const QString summary = ReviewSummary(game_, *review_);
    summary_->setText(summary);
    summary_->setVisible(!summary.isEmpty());
    chart_->setPoints(std::move(points));
    chart_->setEnabled(true);
    chart_->setFocus();
    // The first mark, or the first move when nothing was marked.
    chart_->select(std::max(first, 0));
}

void ReviewDialog::showEntry(int index)
{
    if (!review_ || index < 0 || index >= static_cast<int>(review_->entries.size())) return;
    const analysis::ReviewEntry& e = review_->entries[static_cast<std::size_t>(index)];
    const int count = static_cast<int>(review_->entries.size());
    move_->setText(Q(game_.Text(TextId::ReviewMoveOf)).arg(index + 1).arg(count) + QStringLiteral(" \u2014 ") +
                   Q(game_.Text(TextId::ReviewChanceAfter)).arg(Percent(e.chance)));
    const auto marked = [this](int from, int step) {
        for (int i = from + step; i >= 0 && i < static_cast<int>(review_->entries.size()); i += step)
            if (review_->entries[static_cast<std::size_t>(i)].marked) return true;
        return false;
    };
    previousMark_->setEnabled(marked(index, -1));
    nextMark_->setEnabled(marked(index, 1));
    const auto moment = analysis::MomentBefore(deck_, record_, e.recordIndex);
    if (!moment) return;
    sentence_->setText(ReviewSentence(game_, moment->state, e));
    shown_ = BoardShowing(game_.board, moment->state);
    shown_.DealNumber = deal_;
    if (!board_) return;

    std::vector<Frame> frames;
    const auto frameOf = [](const Action& a, const QColor& colour, bool dashed) {
        return Frame{a.kind == Action::Take, a.index, colour, dashed};
    };
    frames.push_back(frameOf(e.action, PlayedFrame, false));
    if (e.marked) {
        frames.push_back(frameOf(e.best.back(), BestFrame, false));
        // The peek's slot, dashed: looked under, then taken back.
        if (e.best.size() == 3) frames.push_back(frameOf(e.best.front(), BestFrame, true));
    }
    painting_ = true;
    const QPixmap picture = PaintBoard(*board_, shown_, frames);
    painting_ = false;
    QPixmap fitted =
        picture.scaled(picture_->size() * picture.devicePixelRatio(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    fitted.setDevicePixelRatio(picture.devicePixelRatio());
    picture_->setPixmap(fitted);
}

void ReviewDialog::fitSentence()
{
    // Larger and bold, from the window's font, which follows the board's
    // scale; room for three lines whatever the sentence, so the layout never
    // jumps from one move to the next.
    QFont bigger = font();
    bigger.setPointSizeF(bigger.pointSizeF() * 1.1);
    bigger.setBold(true);
    sentence_->setFont(bigger);
    sentence_->setFixedHeight(QFontMetrics(bigger).lineSpacing() * 3 + 4);
}

void ReviewDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::FontChange && sentence_) fitSentence();
}

void ReviewDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The board's picture is made at the size it is shown at. Painting it
    // delivers the window's own pending sizes: they do not paint it again.
    if (isVisible() && !painting_) showEntry(chart_->selected());
}

} // namespace mornelle
