// Edges of play that a player meets: presses on the panels, drags cut
// short, other buttons and double clicks, the window's outer size and Qt's
// own texts in the game's language. The mouse goes through the window, as
// the platform's does, so the widget under the pointer gets each press.
#include "WindowFixture.h"
#include "panels/DialogFit.h"
#include "shell/QtServices.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QWindow>

namespace mornelle::testing {
namespace {

// Counts the presses that reach a widget.
struct PressCounter : QObject {
    int presses = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) ++presses;
        return false;
    }
};

class PlayerEdgesTest : public MainWindowTest {
protected:
    QPoint inWindow(QPoint onBoard) { return board()->mapTo(window.get(), onBoard); }
    void press(QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mousePress(window->windowHandle(), b, Qt::NoModifier, inWindow(p));
    }
    void release(QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseRelease(window->windowHandle(), b, Qt::NoModifier, inWindow(p));
    }
    void moveTo(QPoint p) { QTest::mouseMove(window->windowHandle(), inWindow(p)); }
    void clickAt(QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        press(p, b);
        release(p, b);
    }
    // Deals the known deck and takes the Two of hearts into the hand.
    void dealAndDraw(const std::array<CardId, CardCount + 1>& deck = KnownDeck())
    {
        game().UseDeckOnce(deck);
        window->action("MnNew")->trigger();
        clickAt(stockPoint());
    }
    // On the topmost stock card, where the one below lies too.
    QPoint stockPoint() { return board()->stockRect(4).center() + QPoint(0, 40); }
    bool cardCursor(QWidget* w) { return w->cursor().shape() == Qt::BitmapCursor; }
    // The score without the clock's point a second, which a slow run would
    // otherwise mix into what the moves cost.
    int movesScore() { return game().board.Score + game().board.ElapsedSeconds; }
};

TEST_F(PlayerEdgesTest, PressesOnAnOpenPanelStayOnThePanel)
{
    const std::pair<const char*, std::function<QWidget*()>> panels[] = {
        {"score table", [&]() -> QWidget* { return window->scorePanel(); }},
        {"scale of points",
         [&]() -> QWidget* {
             window->action("MnPoints")->trigger();
             return window->scalePanel();
         }},
    };
    PressCounter counter;
    board()->installEventFilter(&counter);
    for (const auto& [name, open] : panels) {
        QWidget* panel = open();
        ASSERT_TRUE(panel->isVisible()) << name;
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
            const QPoint onPanel = panel->geometry().topLeft() + QPoint(30, 60); // clear of its button
            clickAt(onPanel, b);
            EXPECT_EQ(counter.presses, 0) << name << ", button " << b;
        }
        panel->hide();
    }
}

// The card dragged over a panel is the pointer, above the panel, and let
// go there it lands nowhere, whatever slot the panel hides.
TEST_F(PlayerEdgesTest, ADragEndingOverAPanelIsADropOnNothing)
{
    dealAndDraw();
    const Board& b = game().board;
    ASSERT_EQ(b.CurrentCard, 1);
    window->action("MnPoints")->trigger();
    ScalePanelWidget* panel = window->scalePanel();
    panel->move(board()->slotRect(1).topLeft());

    press(board()->encoursRect().center());
    ASSERT_TRUE(board()->dragging());
    EXPECT_TRUE(cardCursor(board()));
    moveTo(board()->slotRect(1).center());
    EXPECT_TRUE(cardCursor(panel));
    release(board()->slotRect(1).center());

    EXPECT_FALSE(board()->dragging());
    EXPECT_FALSE(cardCursor(board()));
    EXPECT_FALSE(b.SlotPlaced[1]);
    EXPECT_EQ(b.CurrentCard, 1);
    EXPECT_EQ(movesScore(), 0);
}

// Whatever takes the mouse from the window ends the drag: the card stays in
// the hand and the next press is judged as a press, not as a drop.
TEST_F(PlayerEdgesTest, ADragCutShortEndsCleanly)
{
    QWidget elsewhere;
    const std::pair<const char*, std::function<void()>> interruptions[] = {
        {"P", [&] { QTest::keyClick(window.get(), Qt::Key_P); }},
        {"minimised", [&] { window->showMinimized(); }},
        {"another window active",
         [&] {
             elsewhere.show();
             elsewhere.activateWindow();
             (void)QTest::qWaitForWindowActive(&elsewhere);
         }},
    };
    dealAndDraw();
    const Board& b = game().board;
    for (const auto& [name, interrupt] : interruptions) {
        SCOPED_TRACE(name);
        const int score = movesScore();
        const QPoint wrongSlot = board()->slotRect(5).center();
        press(board()->encoursRect().center());
        moveTo(wrongSlot);
        ASSERT_TRUE(board()->dragging());
        interrupt();
        EXPECT_FALSE(board()->dragging());
        EXPECT_FALSE(cardCursor(board()));

        window->showNormal();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window.get());
        release(wrongSlot);
        clickAt(wrongSlot);
        EXPECT_FALSE(b.SlotPlaced[5]);
        EXPECT_EQ(b.CurrentCard, 1);
        EXPECT_EQ(movesScore(), score);
        elsewhere.hide();
    }
}

TEST_F(PlayerEdgesTest, OtherButtonsDoNothingDuringADrag)
{
    dealAndDraw();
    const Board& b = game().board;
    press(board()->encoursRect().center());
    moveTo(board()->slotRect(1).center());
    release(board()->slotRect(1).center());
    ASSERT_TRUE(b.SlotPlaced[1]);
    ASSERT_EQ(movesScore(), 20);

    press(board()->encoursRect().center());
    moveTo(board()->slotRect(30).center());
    for (Qt::MouseButton other : {Qt::RightButton, Qt::MiddleButton}) clickAt(board()->slotRect(30).center(), other);
    EXPECT_TRUE(board()->dragging());
    EXPECT_TRUE(b.SlotPlaced[1]) << "no undo in the middle of a drag";
    release(board()->encoursRect().center());
    EXPECT_EQ(movesScore(), 20);
}

// Only a click takes a stock card: the second press of a double click on an
// Ace, which leaves the hand empty, must not take the card beneath.
TEST_F(PlayerEdgesTest, ADoubleClickOnAnAceOnTheStockTakesOneCard)
{
    auto deck = KnownDeck();
    std::swap(deck[12], deck[52]); // T1(4) is now an Ace, as is T1(3) = card 52
    ASSERT_TRUE(IsAce(deck[52]) && IsAce(deck[51]));
    game().UseDeckOnce(deck);
    window->action("MnNew")->trigger();
    const Board& b = game().board;
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(stockPoint()));
    EXPECT_FALSE(b.InStock[4]);
    EXPECT_TRUE(b.InStock[3]);
}

// The restored window's outer size, frame included, is 12015 x 8880 twips.
TEST_F(PlayerEdgesTest, TheWindowOpensAtItsOuterSize)
{
    window.reset();
    Folders f;
    f.program = std::getenv("MORNELLE_GAME_DIR");
    f.data = FreshTestFolder();
    window = std::make_unique<MainWindow>(f, MainWindowOptions{0});
    window->StartProgram();
    window->Load();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QApplication::processEvents();
    ASSERT_FALSE(window->windowHandle()->frameMargins().isNull()) << "the platform gives no frame to measure";
    EXPECT_EQ(window->frameGeometry().size(), QSize(801, 592));
    EXPECT_EQ(board()->stockRect(1).left(), Px(12015 - 1450));
}

// Qt's own buttons follow the language chosen in the preferences.
TEST_F(PlayerEdgesTest, QtsOwnTextsFollowTheLanguage)
{
    const auto cancelText = [] {
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        return box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&'));
    };
    EXPECT_EQ(cancelText(), QStringLiteral("Annuler"));
    window->action("MnPrefs")->trigger();
    ASSERT_TRUE(window->prefsDialog());
    const std::pair<const char*, const char*> cases[] = {
        {"OptTraduc2", "Abbrechen"}, {"OptTraduc1", "Cancel"}, {"OptTraduc0", "Annuler"}};
    for (const auto& [option, cancel] : cases) {
        window->prefsDialog()->findChild<QAbstractButton*>(QString::fromLatin1(option))->click();
        EXPECT_EQ(cancelText(), QString::fromLatin1(cancel)) << option;
    }
}

// The name box at the end of a game shows its whole title, beside the
// frame's buttons, and its whole prompt, in every language.
TEST(NameBoxTest, WideEnoughForItsTitleAndPromptInEveryLanguage)
{
    QtServices services(nullptr);
    for (int base : LanguageBases) {
        const QString title = QString::fromUtf8(LookUpText(base, TextId::ScoreTable));
        const QString prompt = QString::fromUtf8(LookUpText(base, TextId::NamePromptScore)) +
                               QStringLiteral("1250\n\n") + QString::fromUtf8(LookUpText(base, TextId::NamePromptName));
        int width = 0, titleNeeds = 0;
        bool promptFits = false;
        const auto answering = WhenModal([&](QWidget* w) {
            QFont bold = w->font();
            bold.setBold(true);
            width = w->width();
            titleNeeds = QFontMetrics(bold).horizontalAdvance(title) + TitleBarButtonsPx;
            auto* label = w->findChild<QLabel*>();
            promptFits = label && label->width() >= label->sizeHint().width();
            w->close();
        });
        EXPECT_FALSE(services.AskText(title.toStdString(), prompt.toStdString(), "").has_value());
        EXPECT_GE(width, titleNeeds) << base;
        EXPECT_TRUE(promptFits) << base;
    }
}

} // namespace
} // namespace mornelle::testing
