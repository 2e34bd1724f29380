#include "shell/DealNumberDialog.h"

#include "game/Game.h"
#include "panels/DialogFit.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace mornelle {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
// A long paste is cut so that the reason stays readable.
constexpr qsizetype ShownChars = 40;
} // namespace

DealNumberDialog::DealNumberDialog(const Game& game, QWidget* parent) : QDialog(parent), game_(game)
{
    setObjectName(QStringLiteral("FrmDeal"));
    setWindowTitle(Q(game_.Text(TextId::ChooseDealTitle)));
    auto* prompt = new QLabel(Q(game_.Text(TextId::DealNumberPrompt)), this);
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("TxtDeal"));
    prompt->setBuddy(field_);
    reason_ = new QLabel(this);
    reason_->setObjectName(QStringLiteral("LbWhy"));
    reason_->setWordWrap(true);
    reason_->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(Q(game_.Text(TextId::Cancel)));
    connect(buttons, &QDialogButtonBox::accepted, this, &DealNumberDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DealNumberDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(field_);
    layout->addWidget(reason_);
    layout->addWidget(buttons);
    FitTitle(this);
}

void DealNumberDialog::accept()
{
    const QString typed = field_->text().trimmed();
    if (typed.isEmpty()) {
        reject();
        return;
    }
    if (const auto number = ParseDealNumber(typed.toStdString())) {
        number_ = number;
        QDialog::accept();
        return;
    }
    const QString shown = typed.size() > ShownChars ? typed.left(ShownChars) + QStringLiteral("...") : typed;
    reason_->setText(Q(game_.Text(TextId::NotADealNumber)).arg(shown));
    reason_->show();
    // The box grows to the reason's lines; a layout does not do it alone
    // for a wrapped label that appears in a box already shown.
    layout()->activate();
    resize(width(), std::max(height(), heightForWidth(width())));
    field_->selectAll();
    field_->setFocus();
}

} // namespace mornelle
