// The chart of a game's review, drawn with QPainter: across, the moves in
// order, numbered; up, the chance after each move played (a line), on a scale
// fitted to the game's own range, and at each marked choice a stem up to a
// ring at what the better line would have given, under a mark. A click or the
// arrow keys choose a move; Ctrl with an arrow goes to the previous or next
// mark.
#pragma once

#include <QWidget>
#include <vector>

namespace mornelle {

class ReviewChart : public QWidget {
    Q_OBJECT
public:
    struct Point {
        double chance = 0;
        double best = 0; // above `chance` only at a mark
        bool marked = false;
    };

    explicit ReviewChart(QWidget* parent = nullptr);

    void setPoints(std::vector<Point> points);
    void setLegend(const QString& played, const QString& best, const QString& marked, const QString& axisUp,
                   const QString& axisAcross);
    // The move chosen, -1 for none.
    int selected() const { return selected_; }
    void select(int index);
    // Chooses the next mark after the move chosen (`step` 1) or the one before
    // it (-1); false when there is none that way.
    bool selectMark(int step);
    // The move drawn nearest to `x` on the widget.
    int indexAt(int x) const;
    // Where the point of a move lies on the widget.
    QPointF pointAt(int index, double chance) const;
    // The chance at the top of the scale, and its step between lines.
    double top() const;
    double step() const;
    // The rows of the legend at the widget's width: each the captions on it.
    std::vector<std::vector<int>> legendRows() const;
    // The moves whose numbers are written under the axis.
    std::vector<int> numberedMoves() const;

    QSize sizeHint() const override { return {640, 300}; }
    QSize minimumSizeHint() const override { return {320, 200}; }

signals:
    void selectedChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRectF plotArea() const;
    double highest() const;
    double legendWidth(int item) const;

    std::vector<Point> points_;
    int selected_ = -1;
    QString captions_[3];
    QString axisUp_, axisAcross_;
};

} // namespace mornelle
