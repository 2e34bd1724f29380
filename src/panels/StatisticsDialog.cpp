/*
 * Builds the statistics window from the Game: a chart of the latest games with a row of won
 * shares, then a grid of label and value pairs from StatisticsLines, then reset and close buttons.
 * The constructor creates the widgets once, and refresh rewrites every text in the current
 * language and then calls refreshChart. refreshChart copies the tail of the history into shown_,
 * so an index from the chart maps straight back to a game. chartActivated turns that index into a
 * reviewAsked signal when the game can be reviewed.
 */
#include "panels/StatisticsDialog.h"

#include "game/Game.h"
#include "panels/DialogFit.h"
#include "panels/HistoryChart.h"
#include "scores/ScoreFile.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mornelle {

StatisticsDialog::StatisticsDialog(Game& game, QWidget* parent) : QDialog(parent), game_(game)
{
    setObjectName(QStringLiteral("Statistiques"));
    chartCaption_ = new QLabel(this);
    QFont bold = chartCaption_->font();
    bold.setBold(true);
    chartCaption_->setFont(bold);
    chart_ = new HistoryChart(this);
    chartCaption_->setBuddy(chart_);
    connect(chart_, &HistoryChart::activated, this, &StatisticsDialog::chartActivated);
    auto* shareRow = new QHBoxLayout;
    shareRow->setSpacing(24);
    // The three labels are stored in this order, and refreshChart reaches them as shares_[0], [1]
    // and [2].
    for (const char* name : {"LbShare10", "LbShare50", "LbShareAll"}) {
        auto* share = new QLabel(this);
        share->setObjectName(QString::fromLatin1(name));
        shareRow->addWidget(share);
        shares_.push_back(share);
    }
    shareRow->addStretch(1);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    // The number of grid rows is fixed here from the lines the game gives now; refresh never adds
    // rows.
    const auto lines = game_.StatisticsLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto* label = new QLabel(this);
        auto* value = new QLabel(this);
        value->setObjectName(QStringLiteral("LbStat%1").arg(static_cast<int>(lines[i].label)));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse); // the deal's number can be copied
        // Tab reaches each figure, and a screen reader says it after its
        // label (its buddy), as it does a field's.
        value->setFocusPolicy(Qt::TabFocus);
        label->setBuddy(value);
        grid->addWidget(label, static_cast<int>(i), 0);
        grid->addWidget(value, static_cast<int>(i), 1);
        labels_.push_back(label);
        values_.push_back(value);
    }
    reset_ = new QPushButton(this);
    reset_->setObjectName(QStringLiteral("CmdReset"));
    // With autoDefault off, focusing Reset does not make it the default button, so Enter goes to
    // Close and does not zero the statistics.
    reset_->setAutoDefault(false);
    close_ = new QPushButton(this);
    close_->setObjectName(QStringLiteral("CmdClose"));
    close_->setDefault(true);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(reset_, QDialogButtonBox::ResetRole);
    buttons->addButton(close_, QDialogButtonBox::RejectRole);
    connect(reset_, &QPushButton::clicked, this, [this] {
        game_.ResetStatistics();
        // Refreshing right away shows the zeroed figures and the new chart.
        refresh();
    });
    connect(close_, &QPushButton::clicked, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chartCaption_);
    layout->addWidget(chart_, 1);
    layout->addLayout(shareRow);
    layout->addSpacing(8);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    // Every caption and figure is set only in refresh, so the constructor ends by calling it.
    refresh();
}

void StatisticsDialog::refresh()
{
    const auto text = [this](TextId id) { return QString::fromStdString(game_.Text(id)); };
    setWindowTitle(text(TextId::StatisticsTitle) + QStringLiteral(" - ") + text(TextId::Title));
    // French sets a space before the colon; the other languages do not.
    const QString colon = game_.settings.LanguageBase == LanguageBases[0] ? QStringLiteral(" :") : QStringLiteral(":");
    const auto lines = game_.StatisticsLines();
    // The loop is bounded by both sizes because the game may give more or fewer lines than there
    // were rows when the dialog was built.
    for (std::size_t i = 0; i < lines.size() && i < values_.size(); ++i) {
        labels_[i]->setText(text(lines[i].label) + colon);
        values_[i]->setText(QString::fromStdString(lines[i].value));
    }
    reset_->setText(text(TextId::StatsReset));
    close_->setText(text(TextId::Close));
    refreshChart();
    FitTitle(this);
}

void StatisticsDialog::refreshChart()
{
    const auto text = [this](TextId id) { return QString::fromStdString(game_.Text(id)); };
    const std::vector<PlayedGame>& history = game_.history;
    // The loop keeps at most the last Slots games. The min stops the subtraction from wrapping
    // when fewer games are stored, and in that case first is 0 and every game is shown.
    const std::size_t first = history.size() - std::min<std::size_t>(history.size(), HistoryChart::Slots);
    shown_.assign(history.begin() + static_cast<std::ptrdiff_t>(first), history.end());

    // Whether review is allowed now picks the tooltip wording: review now, or review later.
    const bool reviewNow = game_.MenuEnabled(Command::ReviewStoredGame);
    std::vector<HistoryChart::Bar> bars;
    for (const PlayedGame& g : shown_) {
        QString line = text(TextId::StatsGameLine)
                           .arg(QString::fromStdString(FormatDate(g.date)), QString::number(g.score),
                                QString::fromStdString(ClockText(g.seconds / 60, g.seconds % 60)),
                                text(g.won ? TextId::StatsChartWon : TextId::StatsChartLost));
        // A deal line is added only when the game recorded a deal number.
        if (g.deal != NoDealNumber) line += QLatin1Char('\n') + text(TextId::DealReadout).arg(g.deal);
        line += QLatin1Char('\n');
        line += text(!Reviewable(g) ? TextId::StatsGameNotKept
                     : reviewNow    ? TextId::StatsGameReview
                                    : TextId::StatsGameReviewLater);
        bars.push_back({g.score, g.won, line});
    }
    chart_->setBars(std::move(bars));
    chart_->setCaptions(text(TextId::StatsChartWon), text(TextId::StatsChartLost), text(TextId::StatsChartEmpty),
                        text(TextId::StatsChartHelp));
    chartCaption_->setText(text(TextId::StatsChartName));
    chart_->setAccessibleName(text(TextId::StatsChartName));

    // The last 10 and 50 from the history; all games from the statistics,
    // which count every game, those before the history began included.
    // With 10 games kept or fewer, the two shares would be the same one.
    for (std::size_t i = 0; i < 2; ++i) {
        const std::size_t count = i == 0 ? 10 : 50;
        const std::optional<int> percent = WonPercentOfLast(history, count);
        shares_[i]->setVisible(percent.has_value() && (i == 0 || history.size() > 10));
        if (percent)
            shares_[i]->setText(text(TextId::StatsShareLast)
                                    .arg(QString::number(std::min(count, history.size())), QString::number(*percent)));
    }
    // The all-games share comes from the running statistics, not from the history.
    shares_[2]->setText(text(TextId::StatsShareAll).arg(WonPercent(game_.statistics)));
}

void StatisticsDialog::chartActivated(int index)
{
    // An index from the chart outside the bars just copied into shown_ is ignored.
    if (index < 0 || index >= static_cast<int>(shown_.size())) return;
    const PlayedGame& g = shown_[static_cast<std::size_t>(index)];
    // If the game kept no record to review, or the command is not allowed now, activating its bar
    // does nothing.
    if (!Reviewable(g) || !game_.CommandAllowed(Command::ReviewStoredGame)) return;
    emit reviewAsked(g.deal, QString::fromStdString(g.record));
}

} // namespace mornelle
