// The chart of a game's review, drawn with QPainter: across, the actions in
// order; up, the chance after each action played (a line), the chance the
// best choice would have given where it was higher (a stem up to a ring),
// and a mark over the three actions that cost the most. A click or the arrow
// keys choose an action.
#pragma once

#include <QWidget>
#include <vector>

namespace mornelle {

class ReviewChart : public QWidget {
    Q_OBJECT
public:
    struct Point {
        double chance = 0;
        double best = 0;
        bool costly = false;
    };

    explicit ReviewChart(QWidget* parent = nullptr);

    void setPoints(std::vector<Point> points);
    void setLegend(const QString& played, const QString& best, const QString& costly, const QString& axisUp,
                   const QString& axisAcross);
    // The action chosen, -1 for none.
    int selected() const { return selected_; }
    void select(int index);
    // The action drawn nearest to `x` on the widget.
    int indexAt(int x) const;
    // Where the point of an action lies on the widget.
    QPointF pointAt(int index, double chance) const;

    QSize sizeHint() const override { return {640, 260}; }
    QSize minimumSizeHint() const override { return {320, 180}; }

signals:
    void selectedChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRectF plotArea() const;

    std::vector<Point> points_;
    int selected_ = -1;
    QString played_, best_, costly_, axisUp_, axisAcross_;
};

} // namespace mornelle
