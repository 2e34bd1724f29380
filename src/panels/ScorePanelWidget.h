// PicScore: the score table panel. It holds no state of its own: every
// paint reads the Game's scorePanel rows, their colours, the games-played
// label and the texts of the chosen language. It keeps only a copy of what
// it last painted, so that showing the same again costs nothing.
#pragma once

#include "game/Game.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace mornelle {

class ScorePanelWidget : public QWidget {
    Q_OBJECT
public:
    ScorePanelWidget(Game& game, const QString& programFolder, QWidget* parent = nullptr);

    // Shows what the Game holds now (after LoadScores, EndGame, a deletion
    // or a language switch); a panel that shows it already is left alone.
    void refresh();

    // Draws the panel `scale` times its own size, as the board around it.
    void setScale(double scale);
    double scale() const { return scale_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Game& game_;
    double scale_ = 1.0;
    QPixmap background_;
    // What the last paint showed: the rows, and the language of the texts.
    ScorePanel painted_;
    int paintedLanguage_ = -1;
};

} // namespace mornelle
