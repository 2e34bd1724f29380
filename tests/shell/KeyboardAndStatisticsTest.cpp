// Keyboard play, what a screen reader reads from the board, the added menu
// entries and the statistics window, on the offscreen main window.
#include "shell/BoardAccessible.h"
#include "shell/WindowFixture.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace mornelle::testing {
namespace {

class KeyboardTest : public MainWindowTest {
protected:
    void key(Qt::Key k) { QTest::keyClick(board(), k); }
    QAccessibleInterface* item(BoardItem which, SlotIndex slot = 1)
    {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(board());
        return iface ? iface->child(BoardChildIndex(which, slot)) : nullptr;
    }
    QString name(BoardItem which, SlotIndex slot = 1) { return item(which, slot)->text(QAccessible::Name); }
    QString value(BoardItem which, SlotIndex slot = 1) { return item(which, slot)->text(QAccessible::Value); }
    // Ends the game by the menu; a score that enters the table gets a name.
    void giveUp()
    {
        const auto answering = WhenModal([](QWidget* w) {
            if (auto* box = qobject_cast<QInputDialog*>(w)) box->accept();
        });
        window->action("MnFin")->trigger();
    }
};

TEST_F(KeyboardTest, TakeMoveTheFocusAndDropAsTheMouseDoes)
{
    deal();
    board()->setFocus();
    ASSERT_TRUE(board()->hasFocus());
    const Board& b = game().board;
    EXPECT_FALSE(board()->focusFrameShown());

    key(Qt::Key_T); // the topmost stock card, T1(4): the Two of hearts
    EXPECT_EQ(b.CurrentCard, 1);
    EXPECT_FALSE(b.InStock[4]);
    EXPECT_TRUE(window->timer1().isActive());
    EXPECT_TRUE(board()->focusFrameShown());
    key(Qt::Key_T); // the hand is full: like a click, it takes nothing
    EXPECT_EQ(b.CurrentCard, 1);
    EXPECT_TRUE(b.InStock[3]);

    // The arrows run over the slots and wrap.
    struct Move {
        Qt::Key key;
        SlotIndex to;
    };
    const Move moves[] = {
        {Qt::Key_Left, 48}, {Qt::Key_Right, 1}, {Qt::Key_Up, 37},    {Qt::Key_Down, 1},
        {Qt::Key_Down, 13}, {Qt::Key_Left, 12}, {Qt::Key_Right, 13}, {Qt::Key_Up, 1},
    };
    for (const Move& m : moves) {
        key(m.key);
        EXPECT_EQ(board()->focusSlot(), m.to) << m.key;
    }

    key(Qt::Key_Return); // the Two of hearts on slot 1: accepted
    EXPECT_TRUE(b.SlotPlaced[1]);
    EXPECT_EQ(b.SlotShows[1], Picture::face(1));
    EXPECT_EQ(b.CurrentCard, 2);
    EXPECT_EQ(b.Score, 20);
    EXPECT_TRUE(window->action("MnUndo")->isEnabled());

    for (int i = 0; i < 4; ++i) key(Qt::Key_Right);
    key(Qt::Key_Space); // the Three of hearts on slot 5: refused
    EXPECT_FALSE(b.SlotPlaced[5]);
    EXPECT_EQ(b.SlotShows[5], Picture::back());
    EXPECT_EQ(b.CurrentCard, 2);
    EXPECT_EQ(b.Score, 15);

    key(Qt::Key_Left);
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    key(Qt::Key_Enter); // slot 2: accepted
    EXPECT_TRUE(b.SlotPlaced[2]);
    EXPECT_EQ(b.Score, 35);

    // The keys of the menus and of the pause keep their meaning.
    QTest::keyClick(window.get(), Qt::Key_F3);
    EXPECT_FALSE(b.SlotPlaced[2]);
    EXPECT_EQ(b.Score, 10);

    // The mouse takes over: the frame goes.
    click(board()->slotRect(30).center());
    EXPECT_FALSE(board()->focusFrameShown());
}

TEST_F(KeyboardTest, TheHintKeyFramesTheSlotsUntilTheNextAction)
{
    deal();
    board()->setFocus();
    QTest::keyClick(window.get(), Qt::Key_H); // empty hand: the stock
    const Board& b = game().board;
    EXPECT_TRUE(b.hint.stock);
    EXPECT_EQ(b.Score, -5);
    EXPECT_TRUE(window->hintTimer().isActive());
    EXPECT_EQ(value(BoardItem::Stock), QStringLiteral("4 carte(s), indiquée par l'indice"));

    key(Qt::Key_T);
    EXPECT_FALSE(b.hint.Shown());
    EXPECT_FALSE(window->hintTimer().isActive());
    QTest::keyClick(window.get(), Qt::Key_H); // the Two of hearts, first placement: positions 1 and 12
    EXPECT_EQ(b.hint.slotList, (std::vector<SlotIndex>{1, 12, 13, 24, 25, 36, 37, 48}));
    EXPECT_EQ(value(BoardItem::Slot, 12), QStringLiteral("face cachée, indiquée par l'indice"));
    // A choice of eight slots that nothing the player has seen tells apart:
    // each shows the chance of winning after it, and they are all the same.
    const auto& chances = board()->hintChances();
    ASSERT_EQ(chances.size(), 8u);
    for (const auto& [slot, percent] : chances) {
        EXPECT_NE(std::find(b.hint.slotList.begin(), b.hint.slotList.end(), slot), b.hint.slotList.end()) << slot;
        EXPECT_EQ(percent, chances.front().second) << slot;
        EXPECT_GE(percent, 0);
        EXPECT_LE(percent, 100);
    }
    EXPECT_EQ(b.Score, -10);
    key(Qt::Key_Return);
    EXPECT_FALSE(b.hint.Shown());
    EXPECT_EQ(b.Score, 10);

    // Outside a game the entry is off and the key does nothing.
    giveUp();
    EXPECT_FALSE(window->action("MnHint")->isEnabled());
    const int score = b.Score;
    QTest::keyClick(window.get(), Qt::Key_H);
    EXPECT_EQ(b.Score, score);
}

TEST_F(KeyboardTest, AScreenReaderReadsTheBoardInTheGamesLanguage)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(board());
    ASSERT_TRUE(iface);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Plateau de jeu"));
    EXPECT_GE(iface->childCount(), BoardItemCount);

    game().NewDeal(42);
    window->showState();
    EXPECT_EQ(name(BoardItem::Slot, 17), QStringLiteral("Rangée 2, position 5"));
    EXPECT_EQ(value(BoardItem::Slot, 17), QStringLiteral("face cachée"));
    EXPECT_EQ(name(BoardItem::Hand), QStringLiteral("Main"));
    EXPECT_EQ(value(BoardItem::Hand), QStringLiteral("vide"));
    EXPECT_EQ(name(BoardItem::Stock), QStringLiteral("Pêche"));
    EXPECT_EQ(value(BoardItem::Stock), QStringLiteral("4 carte(s)"));
    EXPECT_EQ(name(BoardItem::Deal), QStringLiteral("Donne en cours"));
    EXPECT_EQ(value(BoardItem::Deal), QStringLiteral("42"));
    EXPECT_EQ(value(BoardItem::Clock), QStringLiteral("00:00"));
    EXPECT_EQ(value(BoardItem::Aces), QStringLiteral("vide"));

    // Deal 42 has the Jack of hearts on top of the stock and the Six of
    // hearts under slot 10.
    board()->setFocus();
    key(Qt::Key_T);
    EXPECT_EQ(value(BoardItem::Hand), QStringLiteral("Valet de Cœur"));
    EXPECT_EQ(value(BoardItem::Stock), QStringLiteral("3 carte(s)"));
    for (int i = 0; i < 9; ++i) key(Qt::Key_Right);
    key(Qt::Key_Return); // position 10: accepted, ascending
    EXPECT_EQ(value(BoardItem::Slot, 10), QStringLiteral("Valet de Cœur"));
    EXPECT_EQ(value(BoardItem::Hand), QStringLiteral("Six de Cœur"));
    EXPECT_EQ(value(BoardItem::Score), QStringLiteral("20"));
    EXPECT_EQ(iface->focusChild(), item(BoardItem::Slot, 10));
    EXPECT_TRUE(item(BoardItem::Slot, 10)->state().focused);
    EXPECT_FALSE(item(BoardItem::Slot, 11)->state().focused);
    // The rectangle is the slot's, on the screen.
    EXPECT_EQ(item(BoardItem::Slot, 10)->rect().topLeft(), board()->mapToGlobal(board()->slotRect(10).topLeft()));

    // Another language, other words; the card names follow each language's order.
    struct Case {
        int option;
        const char* slot;
        const char* faceDown;
        const char* card;
    };
    const Case cases[] = {
        {1, "Row 2, position 5", "face down", "Jack of Hearts"},
        {2, "Reihe 2, Position 5", "verdeckt", "Herz Bube"},
        {6, "Rzad 2, pozycja 5", "zakryta", "Walet kier"},
    };
    for (const Case& c : cases) {
        game().ChooseLanguage(c.option);
        EXPECT_EQ(name(BoardItem::Slot, 17), QString::fromUtf8(c.slot));
        EXPECT_EQ(value(BoardItem::Slot, 17), QString::fromUtf8(c.faceDown));
        EXPECT_EQ(value(BoardItem::Slot, 10), QString::fromUtf8(c.card));
    }
}

TEST_F(KeyboardTest, ChoosingAndReplayingADealFromTheMenus)
{
    // Not a number: said, and nothing is dealt.
    QString said;
    std::shared_ptr<void> message;
    auto answering = WhenModal([&](QWidget* w) {
        auto* box = qobject_cast<QInputDialog*>(w);
        ASSERT_TRUE(box);
        // The message comes up once the input box has gone.
        message = WhenModal([&](QWidget* m) {
            auto* said_box = qobject_cast<QMessageBox*>(m);
            ASSERT_TRUE(said_box);
            said = said_box->text();
            said_box->accept();
        });
        box->setTextValue(QStringLiteral("sept"));
        box->accept();
    });
    window->action("MnChoose")->trigger();
    EXPECT_FALSE(game().board.GameInProgress);
    EXPECT_EQ(said, QStringLiteral("« sept » n'est pas un numéro de donne. Tapez un nombre entier de 1 à 4294967295."));
    EXPECT_FALSE(window->action("MnReplay")->isEnabled()); // no deal played yet

    answering = WhenModal([](QWidget* w) {
        auto* box = qobject_cast<QInputDialog*>(w);
        ASSERT_TRUE(box);
        box->setTextValue(QStringLiteral("1000000"));
        box->accept();
    });
    window->action("MnChoose")->trigger();
    const Board& b = game().board;
    ASSERT_TRUE(b.GameInProgress);
    EXPECT_EQ(b.DealNumber, 1000000u);
    EXPECT_EQ(b.DeckOrder, DealOfNumber(1000000));
    EXPECT_EQ(game().GamesPlayed(), 1u);
    EXPECT_FALSE(window->action("MnReplay")->isEnabled());
    EXPECT_FALSE(window->action("MnChoose")->isEnabled());

    window->action("MnFin")->trigger();
    ASSERT_TRUE(window->action("MnReplay")->isEnabled());
    window->action("MnReplay")->trigger();
    EXPECT_EQ(b.DealNumber, 1000000u);
    EXPECT_EQ(b.DeckOrder, DealOfNumber(1000000));
    EXPECT_EQ(game().GamesPlayed(), 2u);
}

TEST_F(KeyboardTest, TheStatisticsWindowShowsTheGamesAndResetsOnlyOnYes)
{
    game().NewDeal(42);
    board()->setFocus();
    key(Qt::Key_T);
    for (int i = 0; i < 9; ++i) key(Qt::Key_Right);
    key(Qt::Key_Return); // the Jack of hearts on slot 10: +20
    key(Qt::Key_Space);  // on a placed slot: nothing at all
    key(Qt::Key_Right);
    key(Qt::Key_Space); // the Six of hearts on slot 11: refused, -5
    giveUp();

    window->action("MnStats")->trigger();
    StatisticsDialog* dialog = window->statisticsDialog();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Statistiques - Mornelle"));
    const auto shown = [&](TextId id) {
        auto* label = dialog->findChild<QLabel*>(QStringLiteral("LbStat%1").arg(static_cast<int>(id)));
        return label ? label->text() : QStringLiteral("(none)");
    };
    const std::pair<TextId, const char*> lines[] = {
        {TextId::StatsPlayed, "1"},     {TextId::StatsWon, "0"},           {TextId::StatsWonShare, "0 %"},
        {TextId::StatsBestScore, "15"}, {TextId::StatsBestTime, "-"},      {TextId::StatsAverageScore, "15"},
        {TextId::StatsStreak, "0"},     {TextId::StatsLongestStreak, "0"}, {TextId::StatsPlaced, "1"},
        {TextId::StatsRefused, "1"},    {TextId::StatsDeal, "42"},
    };
    for (const auto& [id, text] : lines) EXPECT_EQ(shown(id), QString::fromUtf8(text)) << static_cast<int>(id);

    // Enter takes the default button, No: nothing changes.
    auto* reset = dialog->findChild<QPushButton*>(QStringLiteral("CmdReset"));
    ASSERT_TRUE(reset);
    EXPECT_EQ(reset->text(), QStringLiteral("Remettre à zéro"));
    auto answering = WhenModal([](QWidget* w) {
        ASSERT_TRUE(qobject_cast<QMessageBox*>(w));
        QTest::keyClick(w, Qt::Key_Return);
    });
    reset->click();
    EXPECT_EQ(shown(TextId::StatsPlayed), QStringLiteral("1"));
    answering = WhenModal([](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_TRUE(box);
        box->button(QMessageBox::Yes)->click();
    });
    reset->click();
    EXPECT_EQ(shown(TextId::StatsPlayed), QStringLiteral("0"));
    EXPECT_EQ(shown(TextId::StatsBestScore), QStringLiteral("-"));

    // The window follows the next game's end while it is open.
    window->action("MnNew")->trigger();
    window->action("MnFin")->trigger();
    EXPECT_EQ(shown(TextId::StatsPlayed), QStringLiteral("1"));
}

} // namespace
} // namespace mornelle::testing
