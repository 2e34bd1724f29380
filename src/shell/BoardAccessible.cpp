#include "shell/BoardAccessible.h"

#include "game/Game.h"
#include "panels/HistoryChart.h"
#include "shell/BoardWidget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace mornelle {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QString Text(const Game& game, TextId id) { return Q(game.Text(id)); }
QString Text(const Game& game, TextId first, int index) { return Q(game.Text(first + index)); }

// The index of the board's child that has the accessible focus, -1 when the
// board has not the keyboard's.
int AccessibleFocusIndex(BoardWidget* board);

// A child with no children of its own, drawn by the widget `Owner` that is
// its parent.
template <class Owner>
class LeafAccessible : public QAccessibleInterface {
public:
    explicit LeafAccessible(Owner* owner) : owner_(owner) {}
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return owner_ ? owner_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(owner_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    QPointer<Owner> owner_;
};

// One child of the board: a slot, the stock, the hand, the Aces or a read-out.
// What it shows (a card, "face cachée", a count, a number) is its value, and
// it is given three ways, for Qt's AT-SPI bridge passes on no plain value
// text: as the description, as its read-only text, and, where it is a
// number, as a numeric value.
class BoardItemAccessible final : public LeafAccessible<BoardWidget>,
                                  public QAccessibleTextInterface,
                                  public QAccessibleValueInterface {
public:
    BoardItemAccessible(BoardWidget* board, int index)
        : LeafAccessible(board), board_(owner_), index_(index), announced_(value())
    {}

    bool isValid() const override { return !board_.isNull(); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::ValueInterface && number()) return static_cast<QAccessibleValueInterface*>(this);
        return nullptr;
    }

    // The value as last announced, so that only a change is announced.
    bool valueChangedSinceAnnounced()
    {
        const QString now = value();
        if (now == announced_) return false;
        announced_ = now;
        return true;
    }
    bool hasNumber() const { return number().has_value(); }
    bool isSpeech() const { return item() == BoardItem::Speech; }
    void setSaid(const QString& text) { said_ = text; }

    // --- the read-only text: the value ---
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override
    {
        const QString v = value();
        start = std::clamp(start, 0, static_cast<int>(v.size()));
        end = end < 0 ? static_cast<int>(v.size()) : std::clamp(end, start, static_cast<int>(v.size()));
        return v.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(value().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

    // --- the numeric value: the score, the bonus, the cards left in the stock ---
    QVariant currentValue() const override
    {
        const auto n = number();
        return n ? QVariant(*n) : QVariant();
    }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return currentValue(); }
    QVariant minimumValue() const override { return currentValue(); }
    QVariant minimumStepSize() const override { return 1; }

    // A slot and a speech item are "fillers" to AT-SPI, whose role a screen
    // reader does not say: a slot is its name, then what lies there, once
    // (as a table cell it was said by its text alone, then again by its
    // description).
    QAccessible::Role role() const override
    {
        if (index_ < SlotCount || item() == BoardItem::Speech) return QAccessible::Client;
        switch (item()) {
        case BoardItem::Stock: return QAccessible::Button;
        case BoardItem::Hand:
        case BoardItem::Aces: return QAccessible::Graphic;
        // Not labels: Orca says a panel's labels with the panel, and would
        // say "Donne en cours" with no number each time the board takes the
        // focus. The read-out key says them all.
        default: return QAccessible::Client;
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State st;
        if (!board_) {
            st.invalid = true;
            return st;
        }
        const int focused = AccessibleFocusIndex(board_);
        if (index_ < SlotCount) {
            st.focusable = true;
            st.focused = focused == index_;
            st.selectable = true;
            st.selected = board_->focusSlot() == index_ + 1;
        }
        if (item() == BoardItem::Speech) {
            st.focusable = true;
            st.focused = focused == index_;
        }
        if (item() == BoardItem::Stock) st.disabled = !board_->game().board.GameInProgress;
        return st;
    }

    QRect rect() const override
    {
        if (!board_) return {};
        QRect r;
        if (index_ < SlotCount) r = board_->slotRect(index_ + 1);
        else {
            switch (item()) {
            case BoardItem::Stock: {
                const int k = board_->nextStockCard();
                r = k ? board_->stockRect(k) : board_->stockRect(StockCount);
                break;
            }
            case BoardItem::Hand: r = board_->encoursRect(); break;
            // Over the hand; the second a pixel smaller, since Orca takes two
            // objects of the same role, name and place for one and would not
            // say the same text twice running (the read-out asked twice).
            case BoardItem::Speech:
                r = board_->encoursRect();
                if (index_ > BoardChildIndex(BoardItem::Speech)) r.adjust(0, 0, -1, -1);
                break;
            case BoardItem::Aces: r = board_->aceRect(1).united(board_->aceRect(4)); break;
            case BoardItem::Score: r = board_->readoutRect(0); break;
            case BoardItem::Bonus: r = board_->readoutRect(1); break;
            case BoardItem::Clock: r = board_->readoutRect(2); break;
            case BoardItem::Deal: r = board_->readoutRect(3); break;
            case BoardItem::Slot: break;
            }
        }
        return QRect(board_->mapToGlobal(r.topLeft()), r.size());
    }

    QString text(QAccessible::Text t) const override
    {
        if (!board_) return {};
        if (t == QAccessible::Name) return name();
        if (t == QAccessible::Value || t == QAccessible::Description) return value();
        return {};
    }

private:
    BoardItem item() const
    {
        if (index_ < SlotCount) return BoardItem::Slot;
        return static_cast<BoardItem>(std::min(index_ - SlotCount + 1, static_cast<int>(BoardItem::Speech)));
    }

    QString name() const
    {
        const Game& g = board_->game();
        if (index_ < SlotCount) {
            const SlotIndex s = index_ + 1;
            return Text(g, TextId::AccSlot).arg(RowOf(s)).arg(PositionInRow(s));
        }
        switch (item()) {
        case BoardItem::Stock: return Text(g, TextId::AccStock);
        case BoardItem::Hand: return Text(g, TextId::AccHand);
        case BoardItem::Aces: return Text(g, TextId::AccAces);
        case BoardItem::Score: return Text(g, TextId::AccScore);
        case BoardItem::Bonus: return Text(g, TextId::AccBonus);
        case BoardItem::Clock: return Text(g, TextId::AccClock);
        case BoardItem::Deal: return Text(g, TextId::StatsDeal);
        case BoardItem::Speech: return said_;
        case BoardItem::Slot: break;
        }
        return {};
    }

    QString value() const
    {
        const Game& g = board_->game();
        const Board& b = g.board;
        if (index_ < SlotCount) {
            const SlotIndex s = index_ + 1;
            const Picture shows = b.SlotShows[s];
            QString v = shows.kind == Picture::Face ? CardName(g, shows.card) : Text(g, TextId::AccFaceDown);
            const auto& hinted = b.hint.slotList;
            if (std::find(hinted.begin(), hinted.end(), s) != hinted.end())
                v += QStringLiteral(", ") + Text(g, TextId::AccHinted);
            return v;
        }
        switch (item()) {
        case BoardItem::Stock: {
            QString v = Text(g, TextId::AccCardsLeft).arg(StockLeft(b));
            if (b.hint.stock) v += QStringLiteral(", ") + Text(g, TextId::AccHinted);
            return v;
        }
        case BoardItem::Hand:
            return b.EncoursShows.kind == Picture::Face ? CardName(g, b.EncoursShows.card) : Text(g, TextId::AccEmpty);
        case BoardItem::Aces: {
            QStringList aces;
            for (int a = 1; a <= 4; ++a)
                if (b.AceShows[a].kind == Picture::Face) aces << CardName(g, b.AceShows[a].card);
            return aces.isEmpty() ? Text(g, TextId::AccEmpty) : aces.join(QStringLiteral(", "));
        }
        case BoardItem::Score: return Q(b.LbScore());
        case BoardItem::Bonus: return Q(b.LbBonus());
        case BoardItem::Clock: return Q(b.Label1());
        case BoardItem::Deal: return b.DealNumber ? QString::number(b.DealNumber) : QString();
        case BoardItem::Speech:
        case BoardItem::Slot: break;
        }
        return {};
    }

    std::optional<int> number() const
    {
        if (!board_) return std::nullopt;
        const Board& b = board_->game().board;
        switch (item()) {
        case BoardItem::Stock: return StockLeft(b);
        case BoardItem::Score: return b.Score;
        case BoardItem::Bonus: return b.BonusShown();
        default: return std::nullopt;
        }
    }

    const QPointer<BoardWidget>& board_;
    int index_;
    QString announced_;
    QString said_;
};

// The board: its children are made once and handed to Qt's cache, which
// deletes them when this interface removes them.
class BoardWidgetAccessible final : public QAccessibleWidget {
public:
    // The items are made with the board's interface, each noting the value
    // it shows then: an item made only when a change is to be announced
    // would take the new value for the old one and say nothing.
    explicit BoardWidgetAccessible(BoardWidget* board) : QAccessibleWidget(board, QAccessible::Pane)
    {
        for (int i = 0; i < BoardItemCount; ++i) child(i);
    }
    ~BoardWidgetAccessible() override
    {
        for (QAccessible::Id id : ids_)
            if (id) QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) return Text(board()->game(), TextId::AccBoard);
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return BoardItemCount + QAccessibleWidget::childCount(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0) return nullptr;
        if (index >= BoardItemCount) return QAccessibleWidget::child(index - BoardItemCount); // the panels
        QAccessible::Id& id = ids_[static_cast<std::size_t>(index)];
        if (!id) id = QAccessible::registerAccessibleInterface(new BoardItemAccessible(board(), index));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int i = 0; i < BoardItemCount; ++i)
            if (ids_[static_cast<std::size_t>(i)] &&
                QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(i)]) == child)
                return i;
        const int own = QAccessibleWidget::indexOfChild(child);
        return own < 0 ? -1 : own + BoardItemCount;
    }
    QAccessibleInterface* focusChild() const override
    {
        if (!board()->hasFocus()) return QAccessibleWidget::focusChild();
        return child(focused());
    }
    // The child with the accessible focus while the board has the keyboard's:
    // the framed slot, or the speech item that spoke last since.
    int focused() const { return speaking_ >= 0 ? speaking_ : BoardChildIndex(BoardItem::Slot, board()->focusSlot()); }
    void focusSlot() { speaking_ = -1; }
    // A text to say once the board has the focus again: said while a dialog
    // or a menu had it, it would take the focus from them.
    QString pending;
    // The last text said, and whether it was said since the board last had
    // the focus: a menu's command is said as the menu closes, and the
    // board's own news of the focus coming back would come after it and
    // cut it off, so it is said again then.
    QString lastSaid;
    bool fresh = false;
    // The speech item that takes the focus next: the one that did not speak
    // last, even when a slot had the focus since. A window minimised and
    // restored moves no focus in the screen reader, which then still holds
    // the last speech item, and a new name on the object it holds is no news.
    int takeSpeechItem()
    {
        const int first = BoardChildIndex(BoardItem::Speech);
        lastSpeech_ = lastSpeech_ == first ? first + 1 : first;
        speaking_ = lastSpeech_;
        return speaking_;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint p = board()->mapFromGlobal(QPoint(x, y));
        if (const SlotIndex s = board()->slotAt(p)) return child(BoardChildIndex(BoardItem::Slot, s));
        return QAccessibleWidget::childAt(x, y);
    }

private:
    BoardWidget* board() const { return static_cast<BoardWidget*>(widget()); }
    mutable std::array<QAccessible::Id, BoardItemCount> ids_{};
    int speaking_ = -1;
    int lastSpeech_ = -1;
};

BoardWidgetAccessible* BoardInterface(BoardWidget* board)
{
    return board ? dynamic_cast<BoardWidgetAccessible*>(QAccessible::queryAccessibleInterface(board)) : nullptr;
}

int AccessibleFocusIndex(BoardWidget* board)
{
    if (!board->hasFocus()) return -1;
    const BoardWidgetAccessible* iface = BoardInterface(board);
    return iface ? iface->focused() : BoardChildIndex(BoardItem::Slot, board->focusSlot());
}

// One game of the statistics' chart: its line ("14/12/2026 — 120 points en
// 02:10 — Gagnée") is its name, so that it is said when it takes the focus.
class ChartBarAccessible final : public LeafAccessible<HistoryChart> {
public:
    ChartBarAccessible(HistoryChart* chart, int index) : LeafAccessible(chart), chart_(owner_), index_(index) {}
    bool isValid() const override { return !chart_.isNull() && index_ < static_cast<int>(chart_->bars().size()); }
    QAccessible::Role role() const override { return QAccessible::Client; }
    QAccessible::State state() const override
    {
        QAccessible::State st;
        st.focusable = st.selectable = true;
        st.selected = chart_ && chart_->selected() == index_;
        st.focused = st.selected && chart_->hasFocus();
        return st;
    }
    QRect rect() const override
    {
        if (!isValid()) return {};
        const QRect r = chart_->barRect(index_).toAlignedRect();
        return QRect(chart_->mapToGlobal(r.topLeft()), r.size());
    }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid()) return {};
        return chart_->bars()[static_cast<std::size_t>(index_)].text;
    }

private:
    const QPointer<HistoryChart>& chart_;
    int index_;
};

// The chart: its games are its children, and the one chosen takes the
// accessible focus as the arrows move, so that a screen reader says each.
class HistoryChartAccessible final : public QAccessibleWidget {
public:
    explicit HistoryChartAccessible(HistoryChart* chart) : QAccessibleWidget(chart, QAccessible::Chart)
    {
        QObject::connect(chart, &HistoryChart::selectedChanged, chart, [chart](int index) {
            if (!QAccessible::isActive() || !chart->hasFocus()) return;
            if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(chart))
                if (QAccessibleInterface* bar = iface->child(index)) {
                    QAccessibleEvent event(bar, QAccessible::Focus);
                    QAccessible::updateAccessibility(&event);
                }
        });
    }
    ~HistoryChartAccessible() override
    {
        for (QAccessible::Id id : ids_)
            if (id) QAccessible::deleteAccessibleInterface(id);
    }
    int childCount() const override { return static_cast<int>(chart()->bars().size()); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount()) return nullptr;
        if (static_cast<std::size_t>(index) >= ids_.size()) ids_.resize(static_cast<std::size_t>(index) + 1, 0);
        QAccessible::Id& id = ids_[static_cast<std::size_t>(index)];
        if (!id) id = QAccessible::registerAccessibleInterface(new ChartBarAccessible(chart(), index));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* c) const override
    {
        for (std::size_t i = 0; i < ids_.size(); ++i)
            if (ids_[i] && QAccessible::accessibleInterface(ids_[i]) == c) return static_cast<int>(i);
        return -1;
    }
    QAccessibleInterface* focusChild() const override
    {
        return chart()->hasFocus() && chart()->selected() >= 0 ? child(chart()->selected()) : nullptr;
    }

private:
    HistoryChart* chart() const { return static_cast<HistoryChart*>(widget()); }
    mutable std::vector<QAccessible::Id> ids_;
};

QAccessibleInterface* BoardFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType()) return nullptr;
    if (className == QLatin1String("mornelle::BoardWidget"))
        if (auto* board = qobject_cast<BoardWidget*>(object)) return new BoardWidgetAccessible(board);
    if (className == QLatin1String("mornelle::HistoryChart"))
        if (auto* chart = qobject_cast<HistoryChart*>(object)) return new HistoryChartAccessible(chart);
    return nullptr;
}

} // namespace

void InstallBoardAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(BoardFactory);
        return true;
    }();
    (void)installed;
}

void NotifyBoardFocus(BoardWidget* board, SlotIndex slot)
{
    if (!QAccessible::isActive()) return;
    BoardWidgetAccessible* iface = BoardInterface(board);
    if (!iface) return;
    iface->fresh = false;
    iface->focusSlot();
    if (QAccessibleInterface* item = iface->child(BoardChildIndex(BoardItem::Slot, slot))) {
        QAccessibleEvent event(item, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void NotifyBoardFocusBack(BoardWidget* board, SlotIndex slot)
{
    if (!QAccessible::isActive() || !board->hasFocus()) return;
    BoardWidgetAccessible* iface = BoardInterface(board);
    if (!iface) return;
    // The kept text is taken out before it is said: SayOnBoard clears what
    // is kept, and a reference to it would be said empty.
    if (!iface->pending.isEmpty()) SayOnBoard(board, std::exchange(iface->pending, QString()));
    else if (iface->fresh) SayOnBoard(board, iface->lastSaid);
    else NotifyBoardFocus(board, slot);
}

void SayOnBoardFocused(BoardWidget* board, const QString& text)
{
    if (!QAccessible::isActive() || text.isEmpty()) return;
    BoardWidgetAccessible* iface = BoardInterface(board);
    if (!iface) return;
    iface->pending = text;
}

void NotifyBoardFocusLost(BoardWidget* board)
{
    // The speech item's news is over: the framed slot has the focus again
    // when the board has.
    if (BoardWidgetAccessible* iface = QAccessible::isActive() ? BoardInterface(board) : nullptr) {
        iface->fresh = false;
        iface->focusSlot();
    }
}

void SayOnBoard(BoardWidget* board, const QString& text)
{
    if (!QAccessible::isActive() || text.isEmpty()) return;
    BoardWidgetAccessible* iface = BoardInterface(board);
    if (!iface) return;
    if (!board->hasFocus()) {
        iface->pending = text;
        return;
    }
    iface->pending.clear();
    iface->lastSaid = text;
    iface->fresh = true;
    auto* item = dynamic_cast<BoardItemAccessible*>(iface->child(iface->takeSpeechItem()));
    if (!item) return;
    item->setSaid(text);
    QAccessibleEvent event(item, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

// Every item whose value changed since it was last announced: the hand, the
// stock, the read-outs, a slot that took a card, the Aces set aside, for
// clients that follow them (the clock, which changes every second, is left
// to be read). The item with the focus is left out: Qt 6.4's bridge sends
// the object itself as a description's new text, which Orca tries to speak
// for the focused object and fails on; SayOnBoard says what changed.
void NotifyBoardValues(BoardWidget* board)
{
    if (!QAccessible::isActive()) return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(board);
    if (!iface) return;
    for (int index = 0; index < BoardItemCount; ++index) {
        if (index == BoardChildIndex(BoardItem::Clock) || index == AccessibleFocusIndex(board)) continue;
        auto* child = dynamic_cast<BoardItemAccessible*>(iface->child(index));
        if (!child || !child->valueChangedSinceAnnounced()) continue;
        QAccessibleEvent described(child, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&described);
        if (child->hasNumber()) {
            QAccessibleValueChangeEvent changed(child, child->currentValue());
            QAccessible::updateAccessibility(&changed);
        }
    }
}

int StockLeft(const Board& b)
{
    int left = 0;
    for (int k = 1; k <= StockCount; ++k) left += b.InStock[k] ? 1 : 0;
    return left;
}

QString CardName(const Game& game, CardId card)
{
    if (!IsCard(card)) return {};
    return Text(game, TextId::AccCardName)
        .arg(Text(game, TextId::AccRankFirst, RankOffset(card) - 1),
             Text(game, TextId::AccSuitFirst, static_cast<int>(SuitOf(card))));
}

} // namespace mornelle
