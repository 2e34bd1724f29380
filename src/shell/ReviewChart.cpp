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
const QColor MarkColour(210, 40, 30);

// A triangle pointing down at `tip`.
QPainterPath MarkAt(QPointF tip, double half)
{
    QPainterPath mark;
    mark.moveTo(tip + QPointF(-half, -half));
    mark.lineTo(tip + QPointF(half, -half));
    mark.lineTo(tip);
    mark.closeSubpath();
    return mark;
}

constexpr double Swatch = 20; // the swatch and its gap before a caption
constexpr double Gap = 18;    // between two captions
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

void ReviewChart::setLegend(const QString& played, const QString& best, const QString& marked, const QString& axisUp,
                            const QString& axisAcross)
{
    captions_[0] = played;
    captions_[1] = best;
    captions_[2] = marked;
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

bool ReviewChart::selectMark(int step)
{
    const int n = static_cast<int>(points_.size());
    for (int i = selected_ + step; i >= 0 && i < n; i += step) {
        if (points_[static_cast<std::size_t>(i)].marked) {
            select(i);
            return true;
        }
    }
    return false;
}

double ReviewChart::highest() const
{
    // The scale fits the game, not 0 to 100: a game mostly lies within a few
    // points, and its last point, certain, would flatten the rest. A point
    // above the top is drawn at the top, its value beside it.
    double high = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const bool certainEnd = i + 1 == points_.size() && points_[i].chance >= 1.0;
        if (!certainEnd) high = std::max({high, points_[i].chance, points_[i].best});
    }
    return high;
}

double ReviewChart::step() const
{
    const double high = highest();
    for (double s : {0.01, 0.02, 0.05, 0.1, 0.2, 0.25})
        if (std::ceil(high / s - 1e-9) <= 8) return s;
    return 0.25;
}

double ReviewChart::top() const
{
    const double high = highest();
    const double s = step();
    return std::min(1.0, std::max(0.05, s * std::ceil(high / s - 1e-9)));
}

double ReviewChart::legendWidth(int item) const
{
    const QFontMetricsF fm(font());
    return Swatch + fm.horizontalAdvance(captions_[item]) + Gap;
}

std::vector<std::vector<int>> ReviewChart::legendRows() const
{
    // The captions flow onto as many rows as the width needs, so none is cut
    // in a language with long ones.
    const QFontMetricsF fm(font());
    const double left = fm.horizontalAdvance(QStringLiteral("100 %")) + 12;
    const double room = std::max(1.0, width() - left - 8);
    std::vector<std::vector<int>> rows(1);
    double used = 0;
    for (int item = 0; item < 3; ++item) {
        const double w = legendWidth(item);
        if (!rows.back().empty() && used + w - Gap > room) {
            rows.emplace_back();
            used = 0;
        }
        rows.back().push_back(item);
        used += w;
    }
    return rows;
}

QRectF ReviewChart::plotArea() const
{
    const QFontMetricsF fm(font());
    const double left = fm.horizontalAdvance(QStringLiteral("100 %")) + 12;
    const double legend = fm.height() * static_cast<double>(legendRows().size()) + 6;
    const double top = legend + fm.height() * 1.5 + 6;
    const double bottom = fm.height() * 2.2 + 8;
    return QRectF(left, top, std::max(10.0, width() - left - 16), std::max(10.0, height() - top - bottom));
}

QPointF ReviewChart::pointAt(int index, double chance) const
{
    const QRectF area = plotArea();
    const int n = static_cast<int>(points_.size());
    const double x = n <= 1 ? area.center().x() : area.left() + area.width() * index / (n - 1);
    return {x, area.bottom() - area.height() * std::clamp(chance / top(), 0.0, 1.0)};
}

int ReviewChart::indexAt(int x) const
{
    const int n = static_cast<int>(points_.size());
    if (n <= 1) return n - 1;
    const QRectF area = plotArea();
    const double at = (x - area.left()) * (n - 1) / area.width();
    return std::clamp(static_cast<int>(std::lround(at)), 0, n - 1);
}

std::vector<int> ReviewChart::numberedMoves() const
{
    // Move numbers from 1, every so many that their labels never touch.
    const int n = static_cast<int>(points_.size());
    std::vector<int> moves;
    if (n == 0) return moves;
    const QFontMetricsF fm(font());
    const double label = fm.horizontalAdvance(QString::number(n)) * 2 + 6;
    const double room = plotArea().width();
    int every = 1;
    for (int s : {1, 2, 5, 10, 20, 50, 100}) {
        every = s;
        if (n <= 1 || room / (n - 1) * s >= label) break;
    }
    moves.push_back(0);
    for (int i = every - 1; i < n; i += every)
        if (i > 0) moves.push_back(i);
    return moves;
}

void ReviewChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = plotArea();
    const QFontMetricsF fm(font());
    const QColor text = palette().text().color();

    // The legend across the top, on as many rows as it needs.
    double y = 4;
    for (const std::vector<int>& row : legendRows()) {
        double x = area.left();
        const QPointF middle(0, y + fm.height() / 2);
        for (int item : row) {
            const QPointF at(x + 7, middle.y());
            if (item == 0) {
                p.setPen(QPen(PlayedColour, 2));
                p.drawLine(QPointF(x, at.y()), QPointF(x + 14, at.y()));
            } else if (item == 1) {
                p.setPen(QPen(BestColour, 2));
                p.drawEllipse(at, 4, 4);
            } else {
                p.fillPath(MarkAt(at + QPointF(0, 4), 5), MarkColour);
            }
            p.setPen(text);
            p.drawText(QPointF(x + Swatch, y + fm.ascent()), captions_[item]);
            x += legendWidth(item);
        }
        y += fm.height();
    }
    p.drawText(QRectF(4, y + 4, width() - 8, fm.height()), Qt::AlignLeft, axisUp_);

    // The scale: a line at each step, labelled.
    const double s = step(), high = top();
    for (int k = 0; k * s <= high + 1e-9; ++k) {
        const double chance = k * s;
        const double ly = pointAt(0, chance).y();
        p.setPen(QPen(palette().mid().color(), k == 0 ? 1.5 : 0.5));
        p.drawLine(QPointF(area.left(), ly), QPointF(area.right(), ly));
        p.setPen(text);
        p.drawText(QRectF(0, ly - fm.height() / 2, area.left() - 6, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("%1 %").arg(std::lround(chance * 100)));
    }
    // The move numbers under the axis, and its caption.
    for (int i : numberedMoves()) {
        const double x = pointAt(i, 0).x();
        p.setPen(QPen(palette().mid().color(), 1));
        p.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + 4));
        p.setPen(text);
        p.drawText(QRectF(x - 40, area.bottom() + 4, 80, fm.height()), Qt::AlignHCenter | Qt::AlignTop,
                   QString::number(i + 1));
    }
    p.drawText(QRectF(area.left(), area.bottom() + 4 + fm.height(), area.width(), fm.height() * 1.2),
               Qt::AlignHCenter | Qt::AlignTop, axisAcross_);
    if (points_.empty()) return;

    // The selected move: a line behind everything else.
    if (selected_ >= 0) {
        const double sx = pointAt(selected_, 0).x();
        p.setPen(QPen(palette().highlight().color(), 2, Qt::DashLine));
        p.drawLine(QPointF(sx, area.top()), QPointF(sx, area.bottom()));
    }
    // A mark: a stem up to a ring at the better line's chance.
    for (int i = 0; i < static_cast<int>(points_.size()); ++i) {
        const Point& pt = points_[static_cast<std::size_t>(i)];
        if (!pt.marked) continue;
        p.setPen(QPen(BestColour, 1.5));
        p.drawLine(pointAt(i, pt.chance), pointAt(i, pt.best));
        p.drawEllipse(pointAt(i, pt.best), 3.5, 3.5);
        p.fillPath(MarkAt(pointAt(i, pt.best) - QPointF(0, 7), 6), MarkColour);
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
        if (pt.chance > high + 1e-9) {
            // Above the scale: held at the top, its value written beside it.
            p.setPen(text);
            p.drawText(QRectF(at.x() - 60, at.y() - fm.height() - 4, 56, fm.height()), Qt::AlignRight | Qt::AlignBottom,
                       QStringLiteral("%1 %").arg(std::lround(pt.chance * 100)));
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
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    switch (event->key()) {
    case Qt::Key_Left:
        if (control) selectMark(-1);
        else select(selected_ < 0 ? 0 : selected_ - 1);
        break;
    case Qt::Key_Right:
        if (control) selectMark(1);
        else select(selected_ + 1);
        break;
    case Qt::Key_Home: select(0); break;
    case Qt::Key_End: select(last); break;
    case Qt::Key_PageUp: select(selected_ - 10); break;
    case Qt::Key_PageDown: select(selected_ + 10); break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

} // namespace mornelle
