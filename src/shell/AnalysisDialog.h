// "Analyse de la donne": what the last deal allowed, every card known, beside
// what the player made of it. "Revoir" closes the window and asks for the
// best line to be played on the board.
#pragma once

#include "analysis/DealAnalysis.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace mornelle {

class Game;

class AnalysisDialog : public QDialog {
    Q_OBJECT
public:
    // The dialog's result when the player asks for the replay.
    static constexpr int ReplayAsked = 2;

    AnalysisDialog(const Game& game, const analysis::DealAnalysis& analysis, QWidget* parent = nullptr);

    QLabel* text() const { return text_; }
    QPushButton* replayButton() const { return replay_; }

private:
    QLabel* text_ = nullptr;
    QPushButton* replay_ = nullptr;
};

} // namespace mornelle
