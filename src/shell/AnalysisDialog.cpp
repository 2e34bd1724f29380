/*
 * Builds the deal-analysis window from a DealAnalysis and the game. The text is one label of lines
 * joined by newlines: whether the deal could be won, the best count placed beside the player's
 * count for the last deal, then the direction and each suit's row when a direction was found, and
 * last the stock order. Replay ends the dialog with ReplayAsked, and Close rejects it.
 */
#include "shell/AnalysisDialog.h"

#include "game/DealReview.h"
#include "game/Game.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mornelle {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
} // namespace

AnalysisDialog::AnalysisDialog(const Game& game, const analysis::DealAnalysis& a, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAnalyse"));
    auto text = [&game](TextId id) { return Q(game.Text(id)); };
    setWindowTitle(text(TextId::DealAnalysis));

    // A suit never placed on the line has no row: a dash.
    auto row = [&a](Suit suit) {
        const int r = a.rowOfSuit[static_cast<std::size_t>(suit)];
        return r == 0 ? QStringLiteral("-") : QString::number(r);
    };
    QStringList stock;
    for (int k : a.stockOrder) stock << QString::number(k);

    QStringList lines;
    lines << text(a.winnable ? TextId::DealWinnable : TextId::DealNotWinnable);
    lines << text(TextId::BestPlaced).arg(a.bestPlaced);
    lines << text(TextId::PlayerPlaced).arg(PlacedInLastDeal(game));
    // An Undecided direction leaves out both the direction line and the rows line.
    if (a.direction != Undecided) {
        lines << text(a.direction == Ascending ? TextId::DirectionAscending : TextId::DirectionDescending);
        lines
            << text(TextId::RowsOfSuits).arg(row(Suit::Coeur), row(Suit::Pique), row(Suit::Carreau), row(Suit::Trefle));
    }
    lines << text(TextId::StockOrder).arg(stock.join(QStringLiteral(", ")));

    text_ = new QLabel(lines.join(QLatin1Char('\n')), this);
    text_->setObjectName(QStringLiteral("LbAnalyse"));

    auto* buttons = new QDialogButtonBox(this);
    replay_ = buttons->addButton(text(TextId::Replay), QDialogButtonBox::ActionRole);
    replay_->setObjectName(QStringLiteral("CmdRevoir"));
    QPushButton* close = buttons->addButton(text(TextId::Close), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("CmdFermer"));
    // Close is the default button, so Enter closes the window rather than asking for the replay.
    close->setDefault(true);
    // done(ReplayAsked) makes exec() return 2, which differs from QDialog's Rejected (0) and
    // Accepted (1), so the caller can tell a replay request from a close.
    connect(replay_, &QPushButton::clicked, this, [this] { done(ReplayAsked); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);
}

} // namespace mornelle
