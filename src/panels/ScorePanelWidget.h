// PicScore: the score table panel. It holds no state of its own: every
// paint reads the Game's scorePanel rows, their colours, the games-played
// label and the texts of the chosen language.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace mornelle {

class Game;

class ScorePanelWidget : public QWidget {
    Q_OBJECT
public:
    ScorePanelWidget(Game& game, const QString& programFolder, QWidget* parent = nullptr);

    // Shows what the Game holds now (after LoadScores, EndGame, a deletion
    // or a language switch).
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Game& game_;
    QPixmap background_;
};

} // namespace mornelle
