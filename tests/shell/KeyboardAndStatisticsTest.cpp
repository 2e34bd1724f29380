// Keyboard play, what a screen reader reads from the board, the added menu
// entries and the statistics window, on the offscreen main window.
#include "panels/DialogFit.h"
#include "shell/AnalysisDialog.h"
#include "shell/BoardAccessible.h"
#include "shell/BoardSpeech.h"
#include "shell/DealNumberDialog.h"
#include "shell/WindowFixture.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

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
        {6, "Rząd 2, pozycja 5", "zakryta", "Walet kier"},
    };
    for (const Case& c : cases) {
        game().ChooseLanguage(c.option);
        EXPECT_EQ(name(BoardItem::Slot, 17), QString::fromUtf8(c.slot));
        EXPECT_EQ(value(BoardItem::Slot, 17), QString::fromUtf8(c.faceDown));
        EXPECT_EQ(value(BoardItem::Slot, 10), QString::fromUtf8(c.card));
    }
}

// What a screen reader is told after each action, made from the board before
// and after it: the known deck has the Two of hearts on top of the stock and
// the hearts from the Three to the Ace under slots 1 to 12.
TEST_F(KeyboardTest, EachActionSaysWhatItChanged)
{
    board()->setFocus();
    EXPECT_TRUE(SayReadout(game()).startsWith(QStringLiteral("Aucune partie en cours. Score 0, bonus 1000")));
    const BoardGlance atStart = Glance(game());
    deal();
    EXPECT_EQ(SayChange(game(), atStart, PlayAction::Other).section(QStringLiteral(". "), 1),
              QStringLiteral("Prenez une carte dans la pêche. 4 carte(s) dans la pêche"));

    struct Case {
        const char* what;
        std::function<void()> act;
        PlayAction action;
        const char* says; // "%1": the points the action cost or earned
    };
    const Case cases[] = {
        {"take", [this] { key(Qt::Key_T); }, PlayAction::Take, "En main : Deux de Cœur. 3 carte(s) dans la pêche"},
        {"refused", [this] { game().PlaceHandOnSlot(5); }, PlayAction::Place, "Refusée, %1 points"},
        {"placed", [this] { game().PlaceHandOnSlot(1); }, PlayAction::Place,
         "Posée, %1 points. En main : Trois de Cœur"},
        {"undone", [this] { game().UndoLastPlacement(); }, PlayAction::Undo, "Annulé : Deux de Cœur revient en main"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BoardGlance before = Glance(game());
        c.act();
        const int points = game().board.Score - before.score;
        EXPECT_EQ(SayChange(game(), before, c.action),
                  QString::fromUtf8(c.says).replace(QStringLiteral("%1"), points > 0 ? QStringLiteral("+%1").arg(points)
                                                                                     : QString::number(points)));
    }
    // Hearts up the first row, the King last: it turns up the Ace, which is
    // set aside and leaves the hand empty.
    for (SlotIndex s = 1; s <= 11; ++s) game().PlaceHandOnSlot(s);
    const BoardGlance king = Glance(game());
    game().PlaceHandOnSlot(12);
    const QString ace = SayChange(game(), king, PlayAction::Place);
    EXPECT_TRUE(ace.startsWith(QStringLiteral("Posée, "))) << ace.toStdString();
    EXPECT_TRUE(ace.endsWith(QStringLiteral(" points. As de Cœur mis de côté. Prenez une carte dans la pêche")))
        << ace.toStdString();

    // With the hand empty, Enter has nothing to place.
    const BoardGlance empty = Glance(game());
    game().PlaceHandOnSlot(13);
    EXPECT_EQ(SayChange(game(), empty, PlayAction::Place), QStringLiteral("Rien en main"));

    // The read-out key says what the board shows, the Ace set aside included.
    EXPECT_TRUE(SayReadout(game()).endsWith(
        QStringLiteral("3 carte(s) dans la pêche, As mis de côté : As de Cœur. Rien en main")))
        << SayReadout(game()).toStdString();

    // The end of the game: lost, its score, and no place for a score of 0 or less.
    game().EditBoard().Score = -10;
    const BoardGlance playing = Glance(game());
    giveUp();
    EXPECT_EQ(SayChange(game(), playing, PlayAction::Other),
              QStringLiteral("Partie perdue. Score -10. Hors du tableau des scores"));
    EXPECT_EQ(SayScoreLine(game(), 0).left(3), QStringLiteral("1. "));
}

TEST_F(KeyboardTest, ChoosingAndReplayingADealFromTheMenus)
{
    // Not a number: the box stays open, says why under the field and keeps
    // the text selected, so the next keys replace it; emptied, it cancels.
    bool stayedOpen = false, closedWhenEmpty = false, reasonFits = false;
    QString why, selected;
    auto answering = WhenModal([&](QWidget* w) {
        auto* box = qobject_cast<DealNumberDialog*>(w);
        ASSERT_TRUE(box);
        box->field()->setText(QStringLiteral("sept"));
        QTest::keyClick(box->field(), Qt::Key_Return);
        stayedOpen = box->isVisible();
        why = box->reason()->isVisible() ? box->reason()->text() : QString();
        reasonFits = box->reason()->height() >= box->reason()->heightForWidth(box->reason()->width());
        selected = box->field()->selectedText();
        box->field()->clear();
        QTest::keyClick(box->field(), Qt::Key_Return);
        closedWhenEmpty = !box->isVisible();
        if (!closedWhenEmpty) box->reject();
    });
    window->action("MnChoose")->trigger();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(why, QStringLiteral("« sept » n'est pas un numéro de donne. Tapez un nombre entier de 1 à 4294967295."));
    EXPECT_EQ(selected, QStringLiteral("sept"));
    EXPECT_TRUE(reasonFits) << "the reason is cut";
    EXPECT_TRUE(closedWhenEmpty);
    EXPECT_FALSE(game().board.GameInProgress);
    EXPECT_EQ(game().GamesPlayed(), 0u);
    EXPECT_FALSE(window->action("MnReplay")->isEnabled()); // no deal played yet

    answering = WhenModal([](QWidget* w) {
        auto* box = qobject_cast<DealNumberDialog*>(w);
        ASSERT_TRUE(box);
        box->field()->setText(QStringLiteral("1000000"));
        QTest::keyClick(box->field(), Qt::Key_Return);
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
    // Enter presses the focused button as Space does, though it is not the
    // dialog's default one.
    QTest::keyClick(reset, Qt::Key_Return);
    EXPECT_EQ(shown(TextId::StatsPlayed), QStringLiteral("0"));
    EXPECT_EQ(shown(TextId::StatsBestScore), QStringLiteral("-"));

    // The window follows the next game's end while it is open.
    window->action("MnNew")->trigger();
    window->action("MnFin")->trigger();
    EXPECT_EQ(shown(TextId::StatsPlayed), QStringLiteral("1"));
}

// With nothing in hand, Enter and Space do nothing at all: no refusal, no
// points, no picture changed. They still show the focus frame.
TEST_F(KeyboardTest, PlacingKeysWithAnEmptyHandDoNothing)
{
    deal();
    board()->setFocus();
    const Board& b = game().board;
    const Board before = b;
    for (const Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(k);
        key(k);
        EXPECT_TRUE(board()->focusFrameShown());
        EXPECT_EQ(b.Score, 0);
        EXPECT_EQ(b.LbScore(), before.LbScore());
        EXPECT_EQ(b.SlotShows, before.SlotShows);
        EXPECT_EQ(b.SlotPlaced, before.SlotPlaced);
    }
    giveUp();
    EXPECT_EQ(game().statistics.refused, 0);
}

// While the mouse is in use the frame hides; the first arrow then shows it
// where it is, and the next one moves it from there.
TEST_F(KeyboardTest, TheFirstArrowAfterTheMouseShowsTheFrameWhereItIs)
{
    deal();
    board()->setFocus();
    key(Qt::Key_Right); // shows the frame on slot 1
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    ASSERT_EQ(board()->focusSlot(), 3);
    const QPoint betweenRows(board()->slotRect(1).center().x(),
                             (board()->slotRect(1).bottom() + board()->slotRect(13).top()) / 2);
    click(betweenRows);
    EXPECT_FALSE(board()->focusFrameShown());
    key(Qt::Key_Down);
    EXPECT_TRUE(board()->focusFrameShown());
    EXPECT_EQ(board()->focusSlot(), 3);
    key(Qt::Key_Down);
    EXPECT_EQ(board()->focusSlot(), 15);
}

TEST_F(KeyboardTest, F1OpensTheHelpAndTheMenuEntryKeepsItsCaption)
{
    const QString caption = window->action("MnAide")->text();
    QTest::keyClick(window.get(), Qt::Key_F1);
    auto* help = window->findChild<QDialog*>(QStringLiteral("Aide"));
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(window->action("MnAide")->text(), caption);
    EXPECT_TRUE(window->action("MnAide")->shortcut().isEmpty());
}

// The hint's cyan frame and the yellow focus frame on the same slot: both show.
TEST_F(KeyboardTest, TheHintAndTheFocusFrameShowTogether)
{
    deal();
    board()->setFocus();
    key(Qt::Key_T); // the Two of hearts: the first slot takes it
    QTest::keyClick(window.get(), Qt::Key_H);
    const auto& hinted = game().board.hint.slotList;
    ASSERT_NE(std::find(hinted.begin(), hinted.end(), 1), hinted.end());
    ASSERT_EQ(board()->focusSlot(), 1);
    ASSERT_TRUE(board()->focusFrameShown());
    const QImage shown = board()->grab().toImage();
    const auto count = [&](QRect r, QColor colour) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += shown.pixelColor(x, y) == colour ? 1 : 0;
        return n;
    };
    const QRect slot = board()->slotRect(1);
    const int perimeter = 2 * (slot.width() + slot.height());
    EXPECT_GT(count(slot, QColor(0, 255, 255)), perimeter);
    EXPECT_GT(count(slot, QColor(255, 255, 0)), perimeter);
}

// The statistics window: the colon as each language sets it, and its whole
// title in the title bar.
TEST_F(KeyboardTest, TheStatisticsLabelsFollowTheLanguageAndTheTitleFits)
{
    const std::pair<int, const char*> cases[] = {
        {0, "Parties jouées :"}, {1, "Games played:"}, {2, "Gespielte Partien:"}};
    for (const auto& [option, label] : cases) {
        game().ChooseLanguage(option);
        window->ApplyLanguage();
        window->action("MnStats")->trigger();
        StatisticsDialog* dialog = window->statisticsDialog();
        ASSERT_TRUE(dialog);
        auto* value = dialog->findChild<QLabel*>(QStringLiteral("LbStat%1").arg(static_cast<int>(TextId::StatsPlayed)));
        ASSERT_TRUE(value);
        bool found = false;
        for (QLabel* l : dialog->findChildren<QLabel*>())
            found = found || (l->buddy() == value && l->text() == QString::fromUtf8(label));
        EXPECT_TRUE(found) << label;
        EXPECT_GE(dialog->width(), WidthForTitle(dialog)) << option;
    }
}

// At 4K the dialogs grow with the board, as the panels over it do.
TEST_F(KeyboardTest, TheDialogsFollowTheBoardsScale)
{
    window->resize(3840, 2100);
    QApplication::processEvents();
    const double scale = board()->layout().Scale;
    ASSERT_GT(scale, 2);
    const double ordinary = QApplication::font().pointSizeF();

    window->action("MnStats")->trigger();
    ASSERT_TRUE(window->statisticsDialog());
    EXPECT_NEAR(window->statisticsDialog()->font().pointSizeF(), ordinary * scale, 0.01);

    double dealBoxFont = 0;
    const auto answering = WhenModal([&](QWidget* w) {
        dealBoxFont = w->font().pointSizeF();
        qobject_cast<QDialog*>(w)->reject();
    });
    window->action("MnChoose")->trigger();
    EXPECT_NEAR(dealBoxFont, ordinary * scale, 0.01);

    // Back to a small window, the open statistics window follows.
    window->resize(801, 592);
    QApplication::processEvents();
    ASSERT_LT(board()->layout().Scale, 1.5);
    EXPECT_NEAR(window->statisticsDialog()->font().pointSizeF(), ordinary * board()->layout().Scale, 0.01);
}

} // namespace
} // namespace mornelle::testing
