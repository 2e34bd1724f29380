#include "shell/BoardAccessible.h"

#include "game/Game.h"
#include "shell/BoardWidget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace mornelle {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QString Text(const Game& game, TextId id) { return Q(game.Text(id)); }
int StockLeft(const Board& b)
{
    int left = 0;
    for (int k = 1; k <= StockCount; ++k) left += b.InStock[k] ? 1 : 0;
    return left;
}
QString Text(const Game& game, TextId first, int index)
{
    return Q(game.Text(static_cast<TextId>(static_cast<int>(first) + index)));
}

// One child of the board: a slot, the stock, the hand, the Aces or a read-out.
// What it shows (a card, "face cachée", a count, a number) is its value, and
// it is given three ways, for Qt's AT-SPI bridge passes on no plain value
// text: as the description, as its read-only text, and, where it is a
// number, as a numeric value.
class BoardItemAccessible final : public QAccessibleInterface,
                                  public QAccessibleTextInterface,
                                  public QAccessibleValueInterface {
public:
    BoardItemAccessible(BoardWidget* board, int index) : board_(board), index_(index), announced_(value()) {}

    bool isValid() const override { return !board_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return board_ ? board_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(board_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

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

    QAccessible::Role role() const override
    {
        if (index_ < SlotCount) return QAccessible::Cell;
        switch (item()) {
        case BoardItem::Stock: return QAccessible::Button;
        case BoardItem::Hand:
        case BoardItem::Aces: return QAccessible::Graphic;
        default: return QAccessible::StaticText;
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State st;
        if (!board_) {
            st.invalid = true;
            return st;
        }
        if (index_ < SlotCount) {
            st.focusable = true;
            st.focused = board_->hasFocus() && board_->focusSlot() == index_ + 1;
            st.selectable = true;
            st.selected = board_->focusSlot() == index_ + 1;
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
        return index_ < SlotCount ? BoardItem::Slot : static_cast<BoardItem>(index_ - SlotCount + 1);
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

    QPointer<BoardWidget> board_;
    int index_;
    QString announced_;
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
        return child(BoardChildIndex(BoardItem::Slot, board()->focusSlot()));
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
};

QAccessibleInterface* BoardFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("mornelle::BoardWidget") && object && object->isWidgetType())
        if (auto* board = qobject_cast<BoardWidget*>(object)) return new BoardWidgetAccessible(board);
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
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(board);
    if (!iface) return;
    if (QAccessibleInterface* item = iface->child(BoardChildIndex(BoardItem::Slot, slot))) {
        QAccessibleEvent event(item, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

// Every item whose value changed since it was last announced: the hand, the
// stock, the read-outs, a slot that took a card, the Aces set aside. A
// screen reader hears the description change (and the number, where there
// is one); the clock, which changes every second, is left to be read.
void NotifyBoardValues(BoardWidget* board)
{
    if (!QAccessible::isActive()) return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(board);
    if (!iface) return;
    for (int index = 0; index < BoardItemCount; ++index) {
        if (index == BoardChildIndex(BoardItem::Clock)) continue;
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

QString CardName(const Game& game, CardId card)
{
    if (!IsCard(card)) return {};
    return Text(game, TextId::AccCardName)
        .arg(Text(game, TextId::AccRankFirst, RankOffset(card) - 1),
             Text(game, TextId::AccSuitFirst, static_cast<int>(SuitOf(card))));
}

} // namespace mornelle
