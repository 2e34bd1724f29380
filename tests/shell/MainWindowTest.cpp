// The main window on the offscreen platform: start-up state, menus, the
// deal, the layout on resize, the drawing order and the mouse and keys.
#include "Version.h"
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <set>

using namespace mornelle;
using namespace mornelle::testing;

namespace {

TEST_F(MainWindowTest, StartsWithCaptionMenusAndFaceDownBoard)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Mornelle - ") + QString::fromLatin1(VersionText));

    // Each menu in order; an empty name is a separator line.
    const std::vector<std::pair<const char*, std::vector<const char*>>> layout = {
        {"MnNom", {"MnExit"}},
        {"MnJeux",
         {"MnNew", "MnFin", "", "MnUndo", "", "MnPause", "", "MnAs", "MnPulzze", "", "MnReplay", "MnChoose", "MnHint",
          "MnStats", "MnAnalyse", "", "MnReview", "MnDaily"}},
        {"MnOutils", {"MnPrefs", "", "MnSon", "", "MnDelScores", "MnPrintScore"}},
        {"MnHelp", {"MnAide", "", "MnPoints"}},
    };
    const auto bar = window->menuBar()->actions();
    ASSERT_EQ(bar.size(), static_cast<int>(layout.size()));
    for (std::size_t m = 0; m < layout.size(); ++m) {
        QMenu* menu = bar[static_cast<int>(m)]->menu();
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->objectName(), QString::fromLatin1(layout[m].first));
        const auto items = menu->actions();
        ASSERT_EQ(items.size(), static_cast<int>(layout[m].second.size())) << layout[m].first;
        for (std::size_t i = 0; i < layout[m].second.size(); ++i) {
            const QString want = QString::fromLatin1(layout[m].second[i]);
            if (want.isEmpty()) EXPECT_TRUE(items[static_cast<int>(i)]->isSeparator());
            else EXPECT_EQ(items[static_cast<int>(i)]->objectName(), want);
        }
    }
    const std::vector<std::tuple<const char*, const char*, bool>> menus = {
        {"MnExit", "Quitter", true},
        {"MnNew", "Nouvelle partie", true},
        {"MnFin", "Terminer la partie", false},
        {"MnUndo", "Annuler un déplacement", false},
        {"MnPause", "Pause", false},
        {"MnAs", "Voir les As", false},
        {"MnPulzze", "Voir le jeu rangé", true},
        {"MnPrefs", "Personnaliser", true},
        {"MnSon", "Activer le son", true},
        {"MnDelScores", "Effacer les scores", true},
        {"MnPrintScore", "Imprimer les scores", true},
        {"MnAide", "Aide", true},
        {"MnPoints", "Barème des scores", true},
        // Added after the original entries.
        {"MnReplay", "Rejouer la donne", false},
        {"MnChoose", "Choisir une donne...", true},
        {"MnHint", "Indice", false},
        {"MnStats", "Statistiques", true},
        {"MnAnalyse", "Analyse de la donne", false},
        {"MnReview", "Revoir la partie", false},
        {"MnDaily", "Donne du jour", true},
    };
    for (const auto& [name, text, enabled] : menus) {
        QAction* a = window->action(name);
        ASSERT_TRUE(a) << name;
        EXPECT_EQ(Caption(a), QString::fromUtf8(text)) << name;
        EXPECT_EQ(a->isEnabled(), enabled) << name;
    }
    EXPECT_TRUE(window->action("MnSon")->isChecked());
    EXPECT_EQ(window->action("MnNew")->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(window->action("MnUndo")->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_EQ(window->action("MnHint")->shortcut(), QKeySequence(Qt::Key_H));

    const Board& b = game().board;
    for (SlotIndex s = 1; s <= SlotCount; ++s) EXPECT_EQ(b.SlotShows[s], Picture::back()) << s;
    EXPECT_EQ(b.EncoursShows, Picture::placeholder());
    EXPECT_EQ(b.LbScore(), "0");
    EXPECT_EQ(b.LbBonus(), "1000");
    EXPECT_EQ(b.Label1(), "00:00");
    EXPECT_FALSE(b.GameInProgress);
    EXPECT_TRUE(window->scorePanel()->isVisible());
}

TEST_F(MainWindowTest, F2DealsAndSwitchesTheMenus)
{
    game().UseDeckOnce(KnownDeck());
    QTest::keyClick(window.get(), Qt::Key_F2);
    const Board& b = game().board;
    ASSERT_TRUE(b.GameInProgress);
    for (int k = 1; k <= StockCount; ++k) EXPECT_TRUE(b.InStock[k]);
    for (const char* on : {"MnFin", "MnUndo", "MnPause", "MnAs"}) EXPECT_TRUE(window->action(on)->isEnabled()) << on;
    for (const char* off : {"MnNew", "MnPulzze", "MnDelScores"}) EXPECT_FALSE(window->action(off)->isEnabled()) << off;
    EXPECT_FALSE(window->scorePanel()->isVisible());
    EXPECT_EQ(game().GamesPlayed(), 1u);

    // F2 is dead while a game runs.
    QTest::keyClick(window.get(), Qt::Key_F2);
    EXPECT_EQ(game().GamesPlayed(), 1u);

    window->action("MnFin")->trigger();
    EXPECT_FALSE(b.GameInProgress);
    EXPECT_TRUE(window->action("MnNew")->isEnabled());
    EXPECT_FALSE(window->timer1().isActive());
}

// With the cards at their own size, a larger window spreads them out.
TEST_F(MainWindowTest, ResizeRelaysTheBoard)
{
    game().SetOption(UserOption::CardsFollowWindow, false);
    window->resize(1200, 800);
    QApplication::processEvents();
    const QRect outer = window->frameGeometry();
    const BoardLayout want = LayOutBoard(outer.width() * 15.0, outer.height() * 15.0);
    for (SlotIndex s : {1, 12, 13, 48}) {
        EXPECT_EQ(board()->slotRect(s).topLeft(),
                  QPoint(int(std::lround(want.T[s].left / 15)), int(std::lround(want.T[s].top / 15))))
            << s;
    }
    EXPECT_EQ(board()->stockRect(1).left(), int(std::lround((outer.width() * 15.0 - 1450) / 15)));
}

// By default the cards follow the window's size: at 1920 x 1080 the board is
// the board of the load size drawn 1.82 times larger; with the option off it
// is the board of that window at the load size's scale.
TEST_F(MainWindowTest, CardsFollowTheWindowSizeUnlessTurnedOff)
{
    ASSERT_TRUE(game().Option(UserOption::CardsFollowWindow));
    for (bool follow : {true, false}) {
        SCOPED_TRACE(follow ? "following" : "not following");
        game().SetOption(UserOption::CardsFollowWindow, follow);
        window->resize(1920, 1080);
        window->resize(1920, 1081); // a resize lays the board out again
        window->resize(1920, 1080);
        QApplication::processEvents();
        const QRect outer = window->frameGeometry();
        const double w = outer.width() * 15.0, h = outer.height() * 15.0;
        const double scale = follow ? std::min(w / 12015, h / 8880) : 1.0;
        ASSERT_EQ(board()->layout().Scale, scale);
        const BoardLayout want = follow ? LayOutBoard(w, h, scale) : LayOutBoard(w, h);
        for (SlotIndex s : {1, 12, 13, 48}) {
            EXPECT_EQ(board()->slotRect(s),
                      QRect(int(std::lround(want.T[s].left / 15)), int(std::lround(want.T[s].top / 15)),
                            int(std::lround(84 * scale)), int(std::lround(124 * scale))))
                << s;
        }
        EXPECT_EQ(board()->encoursRect().size(), QSize(int(std::lround(84 * scale)), int(std::lround(124 * scale))));
        EXPECT_EQ(window->scorePanel()->size(), QSize(int(std::lround(448 * scale)), int(std::lround(435 * scale))));
        EXPECT_EQ(window->scalePanel()->size(), QSize(int(std::lround(469 * scale)), int(std::lround(421 * scale))));
    }
    // The choice is the player's own, kept under its own key.
    EXPECT_EQ(QSettings(QStringLiteral("Mornelle"), QStringLiteral("Mornelle")).value("Setting/CardsFollowWindow"),
              QStringLiteral("0"));
}

TEST_F(MainWindowTest, OverlappingSlotsShowTheRightAndLowerOneOnTop)
{
    window->resize(801, 467); // rows closer than a card is high: rows overlap too
    QApplication::processEvents();
    const QRect s1 = board()->slotRect(1), s2 = board()->slotRect(2), s3 = board()->slotRect(3);
    const QRect s13 = board()->slotRect(13);
    ASSERT_TRUE(s1.intersects(s2));
    ASSERT_TRUE(s1.intersects(s13));
    ASSERT_FALSE(s1.intersects(s3));
    // Where slots 1 and 2 overlap, above the next row: slot 2 is on top.
    const QPoint sideBySide(s2.left() + 2, s1.top() + 2);
    EXPECT_EQ(board()->slotAt(sideBySide), 2);
    // Where row 1 and row 2 overlap, left of slot 2: slot 13 is on top.
    const QPoint rowOverRow(s1.left() + 2, s13.top() + 2);
    ASSERT_LT(rowOverRow.x(), s2.left());
    ASSERT_LT(rowOverRow.y(), s1.bottom());
    EXPECT_EQ(board()->slotAt(rowOverRow), 13);
    EXPECT_EQ(board()->slotAt(s1.topLeft() + QPoint(1, 1)), 1);
}

TEST_F(MainWindowTest, DragFromTheHandToTheRightSlotAndToAWrongOne)
{
    deal();
    click(board()->stockRect(4).center() + QPoint(0, 40));
    const Board& b = game().board;
    ASSERT_EQ(b.CurrentCard, 1); // the Two of hearts
    EXPECT_TRUE(window->timer1().isActive());

    drag(board()->encoursRect().center(), board()->slotRect(1).topLeft() + QPoint(5, 60));
    EXPECT_TRUE(b.SlotPlaced[1]);
    EXPECT_EQ(b.SlotShows[1], Picture::face(1));
    EXPECT_EQ(b.CurrentCard, 2); // the hidden card of slot 1
    EXPECT_EQ(b.Score, 20);

    drag(board()->encoursRect().center(), board()->slotRect(5).topLeft() + QPoint(5, 60));
    EXPECT_FALSE(b.SlotPlaced[5]);
    EXPECT_EQ(b.SlotShows[5], Picture::back());
    EXPECT_EQ(b.CurrentCard, 2);
    EXPECT_EQ(b.Score, 15);
}

TEST_F(MainWindowTest, RightClickAndF3UndoThePlacement)
{
    deal();
    click(board()->stockRect(4).center() + QPoint(0, 40));
    const QPoint onSlot1 = board()->slotRect(1).topLeft() + QPoint(5, 60);
    drag(board()->encoursRect().center(), onSlot1);
    const Board& b = game().board;
    ASSERT_TRUE(b.SlotPlaced[1]);
    EXPECT_TRUE(window->action("MnUndo")->isEnabled());

    // A right press on a control that is not a slot does nothing.
    click(board()->encoursRect().center(), Qt::RightButton);
    EXPECT_TRUE(b.SlotPlaced[1]);

    click(board()->slotRect(30).center(), Qt::RightButton);
    EXPECT_FALSE(b.SlotPlaced[1]);
    EXPECT_EQ(b.CurrentCard, 1);
    EXPECT_EQ(b.Score, -5);
    EXPECT_FALSE(window->action("MnUndo")->isEnabled());

    drag(board()->encoursRect().center(), onSlot1);
    ASSERT_TRUE(b.SlotPlaced[1]);
    QTest::keyClick(window.get(), Qt::Key_F3);
    EXPECT_FALSE(b.SlotPlaced[1]);
    EXPECT_EQ(b.Score, -5 + 20 - 25);
}

TEST_F(MainWindowTest, PKeyPausesTheGame)
{
    deal();
    click(board()->stockRect(4).center() + QPoint(0, 40));
    ASSERT_TRUE(window->timer1().isActive());
    QTest::keyClick(window.get(), Qt::Key_P);
    EXPECT_FALSE(window->timer1().isActive());
    EXPECT_TRUE(game().board.WindowMinimized);
}

} // namespace

namespace {

TEST_F(MainWindowTest, ScalePanelAndPreferencesStopTheClock)
{
    deal();
    click(board()->stockRect(4).center() + QPoint(0, 40));
    ASSERT_TRUE(window->timer1().isActive());

    window->action("MnPoints")->trigger();
    EXPECT_FALSE(window->timer1().isActive());
    ASSERT_TRUE(window->scalePanel()->isVisible());
    const QRect inside = board()->rect();
    EXPECT_TRUE(inside.contains(window->scalePanel()->geometry())) << "the Ok button must stay reachable";
    auto* ok = window->scalePanel()->findChild<QPushButton*>(QStringLiteral("Command1"));
    ASSERT_TRUE(ok);
    ok->click();
    EXPECT_FALSE(window->scalePanel()->isVisible());
    EXPECT_FALSE(window->timer1().isActive());

    // The stock starts the clock again; the preferences stop it.
    click(board()->stockRect(3).center());
    ASSERT_TRUE(window->timer1().isActive());
    window->action("MnPrefs")->trigger();
    EXPECT_FALSE(window->timer1().isActive());
    ASSERT_TRUE(window->prefsDialog());
    EXPECT_TRUE(window->prefsDialog()->isVisible());
    window->close();
    EXPECT_FALSE(window->prefsDialog() && window->prefsDialog()->isVisible());
}

} // namespace

namespace {

TEST_F(MainWindowTest, ChoosingALanguageRecaptionsTheWindowAtOnce)
{
    window->action("MnPrefs")->trigger();
    ASSERT_TRUE(window->prefsDialog());
    auto* english = window->prefsDialog()->findChild<QAbstractButton*>(QStringLiteral("OptTraduc1"));
    ASSERT_TRUE(english);
    english->click();
    EXPECT_EQ(game().settings.LanguageBase, 200);
    EXPECT_EQ(Caption(window->action("MnNew")), QStringLiteral("New Game"));
    EXPECT_EQ(Caption(window->action("MnDelScores")), QStringLiteral("Delete Hi-scores"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Mornelle - ") + QString::fromLatin1(VersionText));

    // Back to French: every caption returns.
    window->prefsDialog()->findChild<QAbstractButton*>(QStringLiteral("OptTraduc0"))->click();
    EXPECT_EQ(Caption(window->action("MnNew")), QStringLiteral("Nouvelle partie"));
}

// Every menu and every entry has an Alt key in every language, marked in its
// caption without changing its words: the menus' own in every language, the
// entries' own in French and English (Spanish has an entry with no letter
// left); F10 opens the first menu.
TEST_F(MainWindowTest, MenusOpenFromTheKeyboardInEveryLanguage)
{
    for (int option = 0; option < 7; ++option) {
        SCOPED_TRACE(option);
        game().ChooseLanguage(option);
        window->showState();
        std::vector<QList<QAction*>> menus{window->menuBar()->actions()};
        for (QAction* m : window->menuBar()->actions()) menus.push_back(m->menu()->actions());
        for (std::size_t m = 0; m < menus.size(); ++m) {
            std::set<QString> keys;
            for (const QAction* a : menus[m]) {
                if (a->isSeparator()) continue;
                const QKeySequence key = QKeySequence::mnemonic(a->text());
                EXPECT_FALSE(key.isEmpty()) << a->text().toStdString();
                const bool own = keys.insert(key.toString()).second;
                if (m == 0 || option < 2) {
                    EXPECT_TRUE(own) << a->text().toStdString();
                }
            }
        }
    }
    game().ChooseLanguage(0);
    window->showState();
    EXPECT_EQ(window->menuBar()->actions()[1]->text(), QStringLiteral("&Jeu"));
    EXPECT_EQ(window->action("MnFin")->text(), QStringLiteral("&Terminer la partie"));

    QTest::keyClick(window.get(), Qt::Key_F10);
    EXPECT_EQ(window->menuBar()->activeAction(), window->menuBar()->actions().constFirst());
    QTest::keyClick(window->menuBar(), Qt::Key_Escape);
}

// Qt's own texts (its dialogs' buttons) speak the language in use: each
// language's catalogue is found where Qt keeps them, and only English is left
// in Qt's English.
TEST_F(MainWindowTest, QtsOwnTextsSpeakTheLanguageInUse)
{
    for (const Language& language : Languages) {
        game().EditSettings().LanguageBase = static_cast<std::int16_t>(language.base);
        window->ApplyLanguage();
        const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
        if (language.base == 200) EXPECT_EQ(cancel, QStringLiteral("Cancel"));
        else EXPECT_NE(cancel, QStringLiteral("Cancel")) << language.name << ": no qtbase_" << language.qtCatalogue;
    }
}

} // namespace

namespace {

// The scale panel is one control of the window: hiding the score table must
// not replace it, nor leave an old copy open on the board.
TEST_F(MainWindowTest, HidingTheScoreTableKeepsTheOneScalePanel)
{
    ASSERT_TRUE(window->scorePanel()->isVisible());
    window->action("MnPoints")->trigger();
    ScalePanelWidget* panel = window->scalePanel();
    ASSERT_TRUE(panel->isVisible());

    deal(); // hides the score table
    ASSERT_FALSE(window->scorePanel()->isVisible());
    EXPECT_EQ(window->scalePanel(), panel);
    EXPECT_EQ(board()->findChildren<ScalePanelWidget*>().size(), 1);
    EXPECT_TRUE(panel->isVisible()) << "a deal leaves the scale panel open";
}

} // namespace

namespace {

// The colour chooser writes the settings at once, but the board takes its
// colour only when the settings are read again ("Enregistrer" or a restart).
TEST_F(MainWindowTest, AChosenColourReachesTheBoardOnlyWhenSaved)
{
    const QPoint background(1, 1); // left of and above the first slot
    const auto shown = [&] { return board()->grab().toImage().pixelColor(background); };
    ASSERT_EQ(shown(), QColor(0, 128, 0));

    window->action("MnPrefs")->trigger();
    ASSERT_TRUE(window->prefsDialog());
    game().EditSettings().BackgroundColor = 255; // red, as the colour box leaves it
    EXPECT_EQ(shown(), QColor(0, 128, 0));

    auto* save = window->prefsDialog()->findChild<QPushButton*>(QStringLiteral("CmdSaveSon"));
    ASSERT_TRUE(save);
    save->click();
    EXPECT_EQ(shown(), QColor(255, 0, 0));
}

} // namespace

namespace {

// F2 pressed while the hand is being dragged: the deal lets the release run
// in its middle, and that drop must not be judged against the deal under way.
TEST_F(MainWindowTest, ADropThatArrivesDuringTheDealIsDropped)
{
    const QPoint hand = board()->encoursRect().center();
    QTest::mousePress(board(), Qt::LeftButton, Qt::NoModifier, hand);
    ASSERT_TRUE(board()->dragging());
    const QPoint onSlot = board()->slotRect(1).center();
    QCoreApplication::postEvent(board(),
                                new QMouseEvent(QEvent::MouseButtonRelease, onSlot, board()->mapToGlobal(onSlot),
                                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    deal();
    EXPECT_FALSE(board()->dragging());
    EXPECT_EQ(game().board.Score, 0);
    EXPECT_FALSE(game().board.SlotPlaced[1]);
    // Lets the platform know the button is up again, for the next test.
    QTest::mouseRelease(board(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
}

} // namespace

namespace {

// Closed in the middle of a game, the window comes back at the next start
// with that game on the board, not the score table; its clock goes on.
TEST_F(MainWindowTest, AGameLeftByClosingIsOnTheBoardAtTheNextStart)
{
    deal();
    click(board()->stockRect(4).center());
    ASSERT_TRUE(game().board.InStock[4] == false);
    const Folders folders = game().folders;
    const Board before = game().board;
    window->close();
    const fs::path kept = game().SavedGamePath();
    ASSERT_TRUE(fs::is_regular_file(kept));

    window.reset();
    window = std::make_unique<MainWindow>(folders, MainWindowOptions{0});
    start();
    QApplication::processEvents();

    const Board& b = game().board;
    EXPECT_TRUE(b.GameInProgress);
    EXPECT_EQ(b.DeckOrder, before.DeckOrder);
    EXPECT_EQ(b.CurrentCard, before.CurrentCard);
    EXPECT_EQ(b.InStock, before.InStock);
    EXPECT_FALSE(window->scorePanel()->isVisible());
    EXPECT_TRUE(window->timer1().isActive());
    EXPECT_FALSE(window->action("MnNew")->isEnabled());
    EXPECT_FALSE(window->action("MnDaily")->isEnabled());
    EXPECT_FALSE(fs::exists(kept)); // taken once

    // Between games the deal of the day is one menu command away.
    window->action("MnFin")->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(window->action("MnDaily")->isEnabled());
    EXPECT_EQ(Caption(window->action("MnDaily")), QStringLiteral("Donne du jour"));
    window->action("MnDaily")->trigger();
    EXPECT_TRUE(game().board.GameInProgress);
    ASSERT_TRUE(game().DealOfTheDay());
    EXPECT_EQ(game().board.DealNumber, DealNumberOfDay(game().DealOfTheDay()->day));
}

} // namespace
