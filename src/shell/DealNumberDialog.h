// The box that asks for a deal's number. A number that cannot be dealt keeps
// the box open, with the reason under the field and the text selected so
// that the next keys replace it; an empty box is a cancel.
#pragma once

#include "rules/DealNumber.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;

namespace mornelle {

class Game;

class DealNumberDialog : public QDialog {
    Q_OBJECT
public:
    DealNumberDialog(const Game& game, QWidget* parent = nullptr);

    // The number typed, once the box was accepted.
    std::optional<DealNumber> number() const { return number_; }
    QLineEdit* field() const { return field_; }
    // Why the last number was not taken; hidden while there is none.
    QLabel* reason() const { return reason_; }

    void accept() override;

private:
    const Game& game_;
    QLineEdit* field_ = nullptr;
    QLabel* reason_ = nullptr;
    std::optional<DealNumber> number_;
};

} // namespace mornelle
