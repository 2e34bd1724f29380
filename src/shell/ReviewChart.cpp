#include "shell/ReviewChart.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace mornelle {

namespace {
const QColor PlayedColour(30, 90, 200);
const QColor BestColour(20, 150, 60);
const QColor CostlyColour(210, 40, 30);
} // namespace

ReviewChart::ReviewChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ReviewChart"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ReviewChart::setPoints(std::vector<Point> points)
{
    points_ = std::move(points);
    selected_ = -1;
    update();
}

void ReviewChart::setLegend(const QString& played, const QString& best, const QString& costly, const QString& axisUp,
                            const QString& axisAcross)
{
    played_ = played;
    best_ = best;
    costly_ = costly;
    axisUp_ = axisUp;
    axisAcross_ = axisAcross;
    update();
}

void ReviewChart::select(int index)
{
    if (points_.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(points_.size()) - 1);
    if (index == selected_) return;
    selected_ = index;
    update();
    emit selectedChanged(index);
}

QRectF ReviewChart::plotArea() const
{
    const QFontMetricsF fm(font());
    const double left = fm.horizontalAdvance(QStringLiteral("100 %")) + 12;
    const double top = fm.height() * 3 + 8;
    const double bottom = fm.height() * 2 + 6;
    return QRectF(left, top, std::max(10.0, width() - left - 12), std::max(10.0, height() - top - bottom));
}

QPointF ReviewChart::pointAt(int index, double chance) const
{
    const QRectF area = plotArea();
    const int n = static_cast<int>(points_.size());
    const double x = n <= 1 ? area.center().x() : area.left() + area.width() * index / (n - 1);
    return {x, area.bottom() - area.height() * std::clamp(chance, 0.0, 1.0)};
}

int ReviewChart::indexAt(int x) const
{
    const int n = static_cast<int>(points_.size());
    if (n <= 1) return n - 1;
    const QRectF area = plotArea();
    const double at = (x - area.left()) * (n - 1) / area.width();
    return std::clamp(static_cast<int>(std::lround(at)), 0, n - 1);
}

void ReviewChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = plotArea();
    const QFontMetricsF fm(font());

    // The legend across the top: a swatch and a caption for each series.
    double x = area.left();
    const double legendY = fm.height() * 0.5 + 2;
    auto legend = [&](const QColor& colour, const QString& caption, bool ring) {
        p.setPen(QPen(colour, 2));
        if (ring) p.drawEllipse(QPointF(x + 6, legendY + fm.height() / 2), 4, 4);
        else p.drawLine(QPointF(x, legendY + fm.height() / 2), QPointF(x + 14, legendY + fm.height() / 2));
        p.setPen(palette().text().color());
        p.drawText(QPointF(x + 20, legendY + fm.ascent()), caption);
        x += 20 + fm.horizontalAdvance(caption) + 18;
    };
    legend(PlayedColour, played_, false);
    legend(BestColour, best_, true);
    {
        QPainterPath mark;
        const QPointF at(x + 6, legendY + fm.height() / 2);
        mark.moveTo(at + QPointF(-5, -4));
        mark.lineTo(at + QPointF(5, -4));
        mark.lineTo(at + QPointF(0, 4));
        mark.closeSubpath();
        p.fillPath(mark, CostlyColour);
        p.setPen(palette().text().color());
        p.drawText(QPointF(x + 20, legendY + fm.ascent()), costly_);
    }

    // The grid: 0, 25, 50, 75 and 100 %.
    for (int tenth = 0; tenth <= 4; ++tenth) {
        const double y = area.bottom() - area.height() * tenth / 4.0;
        p.setPen(QPen(palette().mid().color(), tenth == 0 ? 1.5 : 0.5));
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        p.setPen(palette().text().color());
        const QString label = QStringLiteral("%1 %").arg(tenth * 25);
        p.drawText(QRectF(0, y - fm.height() / 2, area.left() - 6, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                   label);
    }
    p.drawText(QRectF(area.left(), area.bottom() + 2, area.width(), fm.height() * 2),
               Qt::AlignHCenter | Qt::AlignBottom, axisAcross_);
    p.drawText(QRectF(4, fm.height() * 1.6 + 2, area.width(), fm.height()), Qt::AlignLeft, axisUp_);
    if (points_.empty()) return;

    // The selected action: a band behind everything else.
    if (selected_ >= 0) {
        const double sx = pointAt(selected_, 0).x();
        p.setPen(QPen(palette().highlight().color(), 2, Qt::DashLine));
        p.drawLine(QPointF(sx, area.top()), QPointF(sx, area.bottom()));
    }
    // The best choice where it beat the move played: a stem and a ring.
    for (int i = 0; i < static_cast<int>(points_.size()); ++i) {
        const Point& pt = points_[static_cast<std::size_t>(i)];
        if (pt.best <= pt.chance) continue;
        p.setPen(QPen(BestColour, 1.5));
        p.drawLine(pointAt(i, pt.chance), pointAt(i, pt.best));
        p.drawEllipse(pointAt(i, pt.best), 3.5, 3.5);
    }
    // The chance after each move played.
    QPainterPath line;
    for (int i = 0; i < static_cast<int>(points_.size()); ++i) {
        const QPointF at = pointAt(i, points_[static_cast<std::size_t>(i)].chance);
        if (i == 0) line.moveTo(at);
        else line.lineTo(at);
    }
    p.setPen(QPen(PlayedColour, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(line);
    for (int i = 0; i < static_cast<int>(points_.size()); ++i) {
        const Point& pt = points_[static_cast<std::size_t>(i)];
        const QPointF at = pointAt(i, pt.chance);
        p.setBrush(i == selected_ ? palette().highlight() : QBrush(PlayedColour));
        p.setPen(Qt::NoPen);
        p.drawEllipse(at, i == selected_ ? 5.0 : 2.5, i == selected_ ? 5.0 : 2.5);
        if (pt.costly) {
            // A triangle pointing down at the move, above the best ring.
            const QPointF top = pointAt(i, pt.best) - QPointF(0, 9);
            QPainterPath mark;
            mark.moveTo(top + QPointF(-6, -6));
            mark.lineTo(top + QPointF(6, -6));
            mark.lineTo(top);
            mark.closeSubpath();
            p.fillPath(mark, CostlyColour);
        }
    }
    p.setBrush(Qt::NoBrush);
    if (hasFocus()) {
        p.setPen(QPen(palette().highlight().color(), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

void ReviewChart::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || points_.empty()) return;
    setFocus(Qt::MouseFocusReason);
    select(indexAt(static_cast<int>(event->position().x())));
}

void ReviewChart::keyPressEvent(QKeyEvent* event)
{
    const int last = static_cast<int>(points_.size()) - 1;
    switch (event->key()) {
    case Qt::Key_Left: select(selected_ < 0 ? 0 : selected_ - 1); break;
    case Qt::Key_Right: select(selected_ + 1); break;
    case Qt::Key_Home: select(0); break;
    case Qt::Key_End: select(last); break;
    case Qt::Key_PageUp: select(selected_ - 10); break;
    case Qt::Key_PageDown: select(selected_ + 10); break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

} // namespace mornelle
