// The chart of the last games in the statistics window, drawn with QPainter:
// one bar per game, oldest on the left, its height the game's score from a
// zero line (scores can fall below it), won games in a colour of their own.
// A click or the arrow keys choose a game; a click on a game or Enter on the
// one chosen asks for it to be looked at again.
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

namespace mornelle {

class HistoryChart : public QWidget {
    Q_OBJECT
public:
    struct Bar {
        int score = 0;
        bool won = false;
        QString text; // what the tooltip and a screen reader say of the game
        bool operator==(const Bar&) const = default;
    };
    // The bars the chart has room for: every game the history keeps.
    static constexpr int Slots = 100;

    explicit HistoryChart(QWidget* parent = nullptr);

    // Oldest first; the last `Slots` are shown. The game chosen stays chosen
    // while the bars are the same.
    void setBars(std::vector<Bar> bars);
    void setCaptions(const QString& won, const QString& lost, const QString& empty, const QString& help);
    const std::vector<Bar>& bars() const { return bars_; }

    // The bar chosen, -1 for none.
    int selected() const { return selected_; }
    void select(int index);
    // The bar under `at`, -1 for none.
    int barAt(QPointF at) const;
    // Where a bar is drawn, from the zero line to its score.
    QRectF barRect(int index) const;

    QSize sizeHint() const override { return {520, 220}; }
    QSize minimumSizeHint() const override { return {300, 140}; }

signals:
    void selectedChanged(int index);
    // A click on a bar, or Enter or Space on the bar chosen.
    void activated(int index);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRectF plotArea() const;
    // The scores at the top and the bottom of the plot: 0 is always inside.
    std::pair<int, int> range() const;
    double yOf(int score) const;
    void describe();

    std::vector<Bar> bars_;
    int selected_ = -1;
    QString won_, lost_, empty_, help_;
};

} // namespace mornelle
