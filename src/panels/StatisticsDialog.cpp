#include "panels/StatisticsDialog.h"

#include "game/Game.h"
#include "panels/DialogFit.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mornelle {

StatisticsDialog::StatisticsDialog(Game& game, QWidget* parent) : QDialog(parent), game_(game)
{
    setObjectName(QStringLiteral("Statistiques"));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    const auto lines = game_.StatisticsLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto* label = new QLabel(this);
        auto* value = new QLabel(this);
        value->setObjectName(QStringLiteral("LbStat%1").arg(static_cast<int>(lines[i].label)));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse); // the deal's number can be copied
        label->setBuddy(value);
        grid->addWidget(label, static_cast<int>(i), 0);
        grid->addWidget(value, static_cast<int>(i), 1);
        labels_.push_back(label);
        values_.push_back(value);
    }
    reset_ = new QPushButton(this);
    reset_->setObjectName(QStringLiteral("CmdReset"));
    reset_->setAutoDefault(false);
    close_ = new QPushButton(this);
    close_->setObjectName(QStringLiteral("CmdClose"));
    close_->setDefault(true);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(reset_, QDialogButtonBox::ResetRole);
    buttons->addButton(close_, QDialogButtonBox::RejectRole);
    connect(reset_, &QPushButton::clicked, this, [this] {
        game_.ResetStatistics();
        refresh();
    });
    connect(close_, &QPushButton::clicked, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    refresh();
}

void StatisticsDialog::refresh()
{
    const auto text = [this](TextId id) { return QString::fromStdString(game_.Text(id)); };
    setWindowTitle(text(TextId::StatisticsTitle) + QStringLiteral(" - ") + text(TextId::Title));
    // French sets a space before the colon; the other languages do not.
    const QString colon = game_.settings.LanguageBase == LanguageBases[0] ? QStringLiteral(" :") : QStringLiteral(":");
    const auto lines = game_.StatisticsLines();
    for (std::size_t i = 0; i < lines.size() && i < values_.size(); ++i) {
        labels_[i]->setText(text(lines[i].label) + colon);
        values_[i]->setText(QString::fromStdString(lines[i].value));
    }
    reset_->setText(text(TextId::StatsReset));
    close_->setText(text(TextId::Close));
    FitTitle(this);
}

} // namespace mornelle
