// MainMornelle: the one main window. It owns the game, lays the board out on
// every resize, turns menus, keys and the clock into the game's operations,
// and shows the state those operations leave.
#pragma once

#include "game/Game.h"
#include "panels/StatisticsDialog.h"
#include "pictures/CardPictures.h"
#include "prefs/PrefsDialog.h"
#include "shell/FrameFit.h"
#include "shell/QtServices.h"
#include "sound/SoundOutput.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <map>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QTranslator;

namespace mornelle {

class BoardWidget;
class ChanceReadout;
class DealReplay;
class ScorePanelWidget;
class ScalePanelWidget;

struct MainWindowOptions {
    int startupPauseMs = 1200; // the splash stays at least this long
};

class MainWindow : public QMainWindow, private WindowLoad {
    Q_OBJECT
public:
    explicit MainWindow(Folders folders, MainWindowOptions options = {});
    ~MainWindow() override;

    // Before any window: writes the default settings when there are none.
    void StartProgram();
    // The load of the window: the game's start-up order, with the window's
    // own steps (place, pause, pictures) in their places.
    void Load();
    // Writes every caption in the chosen language.
    void ApplyLanguage();
    // The message for an error raised while the window loads.
    void ReportError(int number, const QString& description);

    Game& game() { return *game_; }
    BoardWidget* board() { return board_; }
    ScorePanelWidget* scorePanel() { return scorePanel_; }
    ScalePanelWidget* scalePanel() { return scalePanel_; }
    PrefsDialog* prefsDialog() { return prefs_; }
    StatisticsDialog* statisticsDialog() { return statistics_; }
    QTimer& hintTimer() { return hintTimer_; }
    // The menu entry of a command, or of an object name that must be one
    // (an unknown name stops at once, see CommandNamed).
    QAction* action(Command command) const;
    QAction* action(const char* name) const;
    QTimer& timer1() { return timer1_; }
    // Shows the game's state: menus, clock, panel, window state, board.
    void showState();
    // Set by the splash so that the window closes it when it becomes active.
    void setSplash(QWidget* splash) { splash_ = splash; }
    // The audio output and the decoded sounds, started by the first sound.
    SoundOutput& soundPlayer();
    // The folder the sound and print modules are loaded from, the program's
    // own unless a test gives another before their first use.
    void setModuleFolder(const QString& folder) { moduleFolder_ = folder; }
    ChanceReadout* chanceReadout() { return chances_; }
    DealReplay* replay() { return replay_; }

protected:
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent*) override;
    bool eventFilter(QObject*, QEvent*) override;
    void closeEvent(QCloseEvent*) override;

private:
    // The menus and their entries, as the table of commands lists them.
    void buildMenus();
    // Decodes the sounds of the events that are on, ahead of their use, and
    // says which files are too large to be played.
    void preloadSounds();
    // Whether the chance of winning is shown (the player's per-user choice).
    // The size the board is laid out for and its scale, from the window as
    // it is now (see FitBoardToClient).
    BoardFrame boardFrame() const;
    void layOutBoard();
    void centreScorePanel();
    // Gives the restored window its outer size once the frame is known.
    void fitOuterSize();
    // Qt's own dialogs and buttons speak the language of `languageBase`.
    void useQtTranslation(int languageBase);
    // Runs a command's game operation when the game allows it now, then
    // shows the result.
    bool run(Command command);
    // A menu entry or its key: the window's own steps for the commands that
    // have some, the game's operation alone for the others.
    void onCommand(Command command);

    // The window's steps of the load.
    void PlaceWindow() override;
    void ShowState() override { showState(); }
    void SettingsLoaded() override;
    void StartupPause() override;
    bool LoadCardSheet() override;
    void ApplyBackPattern() override;

    void onPause();
    void onExit();
    void onAide();
    void onPoints();
    void onPrefs();
    void onPrintScore();
    void onTick();
    void onChooseDeal();
    void onHint();
    void onStatistics();
    void onAnalyse();
    void onReview();
    // A game of the statistics' chart, kept as its deal and its record.
    void onReviewStored(std::uint32_t deal, const QString& record);
    void showReview(const std::array<CardId, CardCount + 1>& deck, const GameRecord& record, DealNumber deal,
                    QWidget* parent);

    Folders folders_;
    MainWindowOptions options_;
    QString moduleFolder_;
    std::unique_ptr<SoundOutput> player_;
    QStringList soundFiles_; // the sounds of the events that are on
    std::unique_ptr<QtServices> services_;
    std::unique_ptr<Game> game_;
    CardPictures pictures_;
    BoardWidget* board_ = nullptr;
    ScorePanelWidget* scorePanel_ = nullptr;
    ScalePanelWidget* scalePanel_ = nullptr;
    ChanceReadout* chances_ = nullptr;
    DealReplay* replay_ = nullptr;
    QPointer<PrefsDialog> prefs_;
    QPointer<StatisticsDialog> statistics_;
    QTimer timer1_;
    QTimer hintTimer_; // the hint shows for two seconds at most
    // The window was asked to close while an operation let events run: it
    // closes once the operation has finished.
    bool closeAsked_ = false;
    std::map<Command, QAction*> actions_;
    std::map<MenuId, QMenu*> menus_;
    QPointer<QWidget> splash_;
    int appliedLanguage_ = -1;
    std::unique_ptr<QTranslator> qtTranslation_;
    int qtLanguage_ = -1;
    bool minimizedShown_ = false;
    // The restored window's place and outer size, frame included, until the
    // window manager's frame is known and the size has been given.
    QRect restoredOuter_;
    bool outerPending_ = false;
};

} // namespace mornelle
