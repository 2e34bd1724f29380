// PicBarème: the scale of points, a panel inside the main window. The point
// values are fixed; the descriptions and titles are read from the chosen
// language each time the panel paints, so a language switch shows at once.
#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

class QPushButton;

namespace mornelle {

class Game;

class ScalePanelWidget : public QWidget {
    Q_OBJECT
public:
    // Hidden until opened.
    ScalePanelWidget(Game& game, const QString& programFolder, QWidget* parent = nullptr);

    // The panel's own part of opening it: placed at `topLeftPx` in its
    // parent, tiled, shown on top. Stopping the clock is the caller's.
    void open(QPoint topLeftPx);

    // One label as painted over the background.
    struct Label {
        QRect rect; // pixels inside the panel
        QString text;
        QFont font;
        QColor colour;
        int flags; // Qt::AlignmentFlag | Qt::TextFlag
    };
    // The labels in painting order, with the texts of the chosen language.
    std::vector<Label> labels() const;

    // What the panel's own bitmap holds: grey, or the tiles painted on it.
    const QPixmap& background() const { return bitmap(); }

    // Paints "aquarium.bmp" of the program's folder over the panel's bitmap
    // as overlapping tiles; without the file the bitmap stays as it is.
    void TilePanelBackground();

    // Draws the panel `scale` times its own size, as the board around it.
    void setScale(double scale);
    double scale() const { return scale_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static QSize OwnSize();
    QPixmap& bitmap() const;

    Game& game_;
    double scale_ = 1.0;
    QString picturePath_;
    mutable QPixmap background_;
    // The water picture itself, laid edge to edge when the panel is enlarged.
    QPixmap tile_;
    QPushButton* ok_ = nullptr;
};

} // namespace mornelle
