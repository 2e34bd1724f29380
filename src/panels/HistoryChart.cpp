#include "panels/HistoryChart.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

namespace mornelle {

namespace {
const QColor WonColour(40, 160, 70);
const QColor LostColour(80, 110, 170);
} // namespace

HistoryChart::HistoryChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HistoryChart"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void HistoryChart::setBars(std::vector<Bar> bars)
{
    if (bars.size() > static_cast<std::size_t>(Slots))
        bars.erase(bars.begin(), bars.end() - static_cast<std::ptrdiff_t>(Slots));
    if (bars == bars_) return;
    // Another game (or another language) makes the bars new: the choice no
    // longer names the game it named.
    const bool sameGames = bars.size() == bars_.size();
    bars_ = std::move(bars);
    if (!sameGames && selected_ >= 0) {
        selected_ = -1;
        emit selectedChanged(-1);
    }
    describe();
    update();
}

void HistoryChart::setCaptions(const QString& won, const QString& lost, const QString& empty, const QString& help)
{
    won_ = won;
    lost_ = lost;
    empty_ = empty;
    help_ = help;
    describe();
    update();
}

void HistoryChart::select(int index)
{
    if (bars_.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(bars_.size()) - 1);
    if (index == selected_) return;
    selected_ = index;
    describe();
    update();
    emit selectedChanged(index);
}

// What a screen reader says of the chart: the game chosen, or how to move.
void HistoryChart::describe()
{
    if (selected_ >= 0 && selected_ < static_cast<int>(bars_.size()))
        setAccessibleDescription(bars_[static_cast<std::size_t>(selected_)].text);
    else setAccessibleDescription(bars_.empty() ? empty_ : help_);
}

QRectF HistoryChart::plotArea() const
{
    const QFontMetricsF fm(font());
    const auto [low, high] = range();
    const double labels =
        std::max(fm.horizontalAdvance(QString::number(low)), fm.horizontalAdvance(QString::number(high)));
    const double left = labels + 12;
    const double top = fm.height() * 1.8 + 4;
    const double bottom = fm.height() * 0.5 + 4;
    return QRectF(left, top, std::max(10.0, width() - left - 8), std::max(10.0, height() - top - bottom));
}

std::pair<int, int> HistoryChart::range() const
{
    int low = 0, high = 0;
    for (const Bar& b : bars_) {
        low = std::min(low, b.score);
        high = std::max(high, b.score);
    }
    if (low == high) high = low + 1;
    return {low, high};
}

double HistoryChart::yOf(int score) const
{
    const QRectF area = plotArea();
    const auto [low, high] = range();
    return area.bottom() - area.height() * (static_cast<double>(score) - low) / (static_cast<double>(high) - low);
}

QRectF HistoryChart::barRect(int index) const
{
    const QRectF area = plotArea();
    const double slot = area.width() / Slots;
    const double x = area.left() + slot * index + slot * 0.15;
    const int score = bars_[static_cast<std::size_t>(index)].score;
    const double zero = yOf(0), top = yOf(score);
    // A game that ended on 0 still shows, as a sliver on the zero line.
    if (std::abs(zero - top) < 2) return QRectF(x, zero - 1, slot * 0.7, 2);
    return QRectF(QPointF(x, std::min(zero, top)), QPointF(x + slot * 0.7, std::max(zero, top)));
}

int HistoryChart::barAt(QPointF at) const
{
    const QRectF area = plotArea();
    if (!area.contains(at)) return -1;
    const int index = static_cast<int>((at.x() - area.left()) / (area.width() / Slots));
    return index >= 0 && index < static_cast<int>(bars_.size()) ? index : -1;
}

void HistoryChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    const QRectF area = plotArea();
    const QFontMetricsF fm(font());
    const QColor text = palette().text().color();

    // The legend across the top: a swatch and a caption for each colour.
    double x = area.left();
    const double legendY = 4;
    for (const auto& [colour, caption] : {std::pair{WonColour, won_}, std::pair{LostColour, lost_}}) {
        p.fillRect(QRectF(x, legendY + fm.height() * 0.2, 12, fm.height() * 0.6), colour);
        p.setPen(text);
        p.drawText(QPointF(x + 18, legendY + fm.ascent()), caption);
        x += 18 + fm.horizontalAdvance(caption) + 18;
    }

    // The scale: the zero line, and the highest and lowest scores, each
    // labelled unless its label would lie over the zero's.
    const auto [low, high] = range();
    for (int score : {high, 0, low}) {
        const double y = yOf(score);
        p.setPen(QPen(palette().mid().color(), score == 0 ? 1.5 : 0.5));
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        if (score != 0 && std::abs(y - yOf(0)) < fm.height()) continue;
        p.setPen(text);
        p.drawText(QRectF(0, y - fm.height() / 2, area.left() - 6, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(score));
    }
    if (bars_.empty()) {
        p.setPen(text);
        p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, empty_);
    }
    for (int i = 0; i < static_cast<int>(bars_.size()); ++i) {
        const Bar& b = bars_[static_cast<std::size_t>(i)];
        const QRectF r = barRect(i);
        if (i == selected_) {
            // The game chosen: a band behind its bar, and the bar framed.
            const double slot = area.width() / Slots;
            QColor band = palette().highlight().color();
            band.setAlpha(60);
            p.fillRect(QRectF(area.left() + slot * i, area.top(), slot, area.height()), band);
        }
        p.fillRect(r, b.won ? WonColour : LostColour);
        if (i == selected_) {
            p.setPen(QPen(palette().highlight().color(), 2));
            p.drawRect(r.adjusted(-1, -1, 1, 1));
        }
    }
    if (hasFocus()) {
        p.setPen(QPen(palette().highlight().color(), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

bool HistoryChart::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int index = barAt(help->pos());
        if (index >= 0) QToolTip::showText(help->globalPos(), bars_[static_cast<std::size_t>(index)].text, this);
        else QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void HistoryChart::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    const int index = barAt(event->position());
    if (index < 0) return;
    select(index);
    emit activated(index);
}

void HistoryChart::keyPressEvent(QKeyEvent* event)
{
    const int last = static_cast<int>(bars_.size()) - 1;
    switch (event->key()) {
    // The first key chooses the newest game, the one the player remembers.
    case Qt::Key_Left: select(selected_ < 0 ? last : selected_ - 1); break;
    case Qt::Key_Right: select(selected_ < 0 ? last : selected_ + 1); break;
    case Qt::Key_Home: select(0); break;
    case Qt::Key_End: select(last); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // With no game chosen, Enter is the dialog's default button's.
        if (selected_ < 0) {
            QWidget::keyPressEvent(event);
            return;
        }
        emit activated(selected_);
        break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

} // namespace mornelle
