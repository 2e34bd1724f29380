#include "shell/MainWindow.h"

#include "Version.h"
#include "analysis/Chances.h"
#include "base/ErrorReport.h"
#include "game/DealReview.h"
#include "lang/Languages.h"
#include "panels/DialogFit.h"
#include "panels/ScalePanelWidget.h"
#include "panels/ScorePanelWidget.h"
#include "panels/StatisticsDialog.h"
#include "prefs/PrefsDialog.h"
#include "shell/AnalysisDialog.h"
#include "shell/BoardAccessible.h"
#include "shell/BoardSpeech.h"
#include "shell/BoardWidget.h"
#include "shell/ChanceReadout.h"
#include "shell/DealNumberDialog.h"
#include "shell/DealReplay.h"
#include "shell/FrameFit.h"
#include "shell/Modules.h"
#include "shell/ReviewDialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QThread>
#include <QTranslator>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cassert>
#include <cmath>
#include <filesystem>

namespace mornelle {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
QString Q(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }
// The table's names and keys are plain ASCII.
QString Latin1(std::string_view s) { return QLatin1String(s.data(), static_cast<qsizetype>(s.size())); }

// Reads the help page and the pictures it shows through the checked loader:
// a pipe in place of either must not freeze the window.
class HelpBrowser final : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int type, const QUrl& name) override
    {
        const QUrl url = source().resolved(name);
        if (!url.isLocalFile()) return QTextBrowser::loadResource(type, name);
        // Nothing at all would send the document to read the file itself.
        return ReadCheckedFile(url.toLocalFile()).value_or(QByteArray());
    }
};
} // namespace

MainWindow::MainWindow(Folders folders, MainWindowOptions options)
    : folders_(std::move(folders)), options_(options), moduleFolder_(ProgramModuleFolder())
{
    setObjectName(QStringLiteral("MainMornelle"));
    services_ = std::make_unique<QtServices>([this] { return &soundPlayer(); });
    game_ = std::make_unique<Game>(*services_, folders_);
    // A game left by closing the window is kept beside the per-user store.
    game_->SetUserFolder(QFile::encodeName(QFileInfo(QtServices::StorePath()).absolutePath()).toStdString());
    services_->setWindow(this);
    // Paints now what the state's changes marked, and only that: a sound
    // played while a card is dragged over the board comes here, and a whole
    // board painted then cost more than the drag itself.
    services_->setOperationFinished([this] {
        if (closeAsked_) {
            closeAsked_ = false;
            QTimer::singleShot(0, this, &QWidget::close);
        }
    });
    services_->setRepaint([this] {
        showState();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    });

    pictures_.LoadWindowPictures(Q(folders_.program));
    setWindowIcon(QIcon(QPixmap::fromImage(LoadPictureFile(Q(folders_.program / "Images" / "Mornelle.png")))));

    board_ = new BoardWidget(*game_, pictures_, this);
    board_->setObjectName(QStringLiteral("Board"));
    board_->setAfterOperation([this] { showState(); });
    setCentralWidget(board_);
    board_->setFocus(); // the keys of keyboard play

    scorePanel_ = new ScorePanelWidget(*game_, Q(folders_.program), board_);
    scorePanel_->setObjectName(QStringLiteral("PicScore"));
    scorePanel_->hide();

    scalePanel_ = new ScalePanelWidget(*game_, Q(folders_.program), board_);
    scalePanel_->setObjectName(QStringLiteral("PicBareme"));
    scalePanel_->hide();

    chances_ = new ChanceReadout(board_);
    replay_ = new DealReplay(board_);
    // The end-of-game board comes back as it was, panel and all.
    connect(replay_, &DealReplay::stopped, this, [this] { showState(); });

    timer1_.setInterval(1000);
    connect(&timer1_, &QTimer::timeout, this, &MainWindow::onTick);
    hintTimer_.setSingleShot(true);
    hintTimer_.setInterval(2000);
    connect(&hintTimer_, &QTimer::timeout, this, [this] {
        game_->ClearHint();
        showState();
    });

    buildMenus();
    ApplyLanguage();
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
    // The board reads the game when it loses the focus, and the window's
    // close in QWidget's destructor, after the game is gone, takes it: the
    // board goes first, while the game is still there.
    delete board_;
    board_ = nullptr;
    if (qtTranslation_) QCoreApplication::removeTranslator(qtTranslation_.get());
}

QAction* MainWindow::action(Command command) const
{
    const auto it = actions_.find(command);
    assert(it != actions_.end() && "a command with no menu entry");
    return it == actions_.end() ? nullptr : it->second;
}

QAction* MainWindow::action(const char* name) const { return action(CommandNamed(name).command); }

void MainWindow::buildMenus()
{
    QMenuBar* bar = menuBar();
    for (const MenuEntry& entry : MenuTable()) {
        QMenu* m = bar->addMenu(QString());
        m->setObjectName(Latin1(entry.objectName));
        if (!entry.fixedTitle.empty()) m->setTitle(Latin1(entry.fixedTitle));
        menus_[entry.id] = m;
    }
    for (const CommandEntry& entry : CommandTable()) {
        if (entry.menu == MenuId::None) continue;
        QMenu* m = menus_.at(entry.menu);
        if (entry.separatorBefore) m->addSeparator();
        QAction* a = m->addAction(QString());
        a->setObjectName(Latin1(entry.objectName));
        if (!entry.key.empty()) a->setShortcut(QKeySequence::fromString(Latin1(entry.key), QKeySequence::PortableText));
        if (entry.checkable) {
            a->setCheckable(true);
            a->setChecked(true);
        }
        connect(a, &QAction::triggered, this, [this, command = entry.command] { onCommand(command); });
        actions_[entry.command] = a;
    }
    // F1 opens the help as in any desktop program; the entry itself keeps
    // its caption with no key beside it.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setObjectName(QStringLiteral("KeyF1"));
    connect(f1, &QShortcut::activated, this, &MainWindow::onAide);
    // F10 opens the first menu, as on the desktop; the arrows go on from there.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    f10->setObjectName(QStringLiteral("KeyF10"));
    connect(f10, &QShortcut::activated, this,
            [this] { menuBar()->setActiveAction(menuBar()->actions().constFirst()); });
}

// Gives each caption of a menu (or of the bar) its Alt key: the first letter
// of the caption that no caption before it has taken, or its first letter
// when all are taken (Qt then goes from one to the other of the entries that
// share it). The captions keep their words in every language; only the
// marker is added, and a caption that has one already ("&?") keeps it.
static void MarkMnemonics(const QList<QAction*>& actions)
{
    QString taken;
    for (QAction* a : actions) {
        if (a->isSeparator()) continue;
        QString caption = a->text();
        const qsizetype marked = caption.indexOf(QLatin1Char('&'));
        if (marked >= 0 && marked + 1 < caption.size()) {
            taken += caption.at(marked + 1).toLower();
            continue;
        }
        qsizetype at = -1;
        for (qsizetype i = 0; i < caption.size() && at < 0; ++i)
            if (caption.at(i).isLetter() && !taken.contains(caption.at(i).toLower())) at = i;
        for (qsizetype i = 0; i < caption.size() && at < 0; ++i)
            if (caption.at(i).isLetter()) at = i;
        if (at < 0) continue;
        taken += caption.at(at).toLower();
        caption.insert(at, QLatin1Char('&'));
        a->setText(caption);
    }
}

void MainWindow::ApplyLanguage()
{
    const Game& g = *game_;
    auto text = [&](TextId id) { return Q(g.Text(id)); };
    for (const MenuEntry& entry : MenuTable())
        if (entry.fixedTitle.empty()) menus_.at(entry.id)->setTitle(text(entry.title));
    for (const CommandEntry& entry : CommandTable())
        if (entry.menu != MenuId::None) action(entry.command)->setText(text(entry.caption));
    MarkMnemonics(menuBar()->actions());
    for (const auto& [name, menu] : menus_) MarkMnemonics(menu->actions());
    setWindowTitle(text(TextId::Title) + QStringLiteral(" - ") + QString::fromLatin1(VersionText));
    appliedLanguage_ = g.settings.LanguageBase;
    useQtTranslation(g.settings.LanguageBase);
    if (scorePanel_) scorePanel_->update();
    if (statistics_) statistics_->refresh();
}

// Qt's catalogues, "qtbase_<code>.qm", lie in Qt's translations folder. A
// language without one (or a machine without the catalogues) leaves Qt's
// own English texts.
void MainWindow::useQtTranslation(int languageBase)
{
    if (languageBase == qtLanguage_) return;
    qtLanguage_ = languageBase;
    if (qtTranslation_) QCoreApplication::removeTranslator(qtTranslation_.get());
    qtTranslation_ = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const int option = LanguageOption(languageBase);
    if (option >= 0) {
        const std::string_view code = Languages[static_cast<std::size_t>(option)].qtCatalogue;
        if (qtTranslation_->load(QStringLiteral("qtbase_") + QLatin1String(code.data(), code.size()), folder)) {
            QCoreApplication::installTranslator(qtTranslation_.get());
            return;
        }
    }
    qtTranslation_.reset();
}

void MainWindow::StartProgram()
{
    if (!game_->StartProgram())
        qWarning("The default settings could not be written to %s", game_->SettingsPath().c_str());
}

void MainWindow::ReportError(int number, const QString& description)
{
    const std::string text = ReportErrorText(number, "Mornelle", description.toStdString());
    if (text.empty()) return;
    services_->ShowMessage("Mornelle", text, MessageIcon::None);
}

void MainWindow::Load()
{
    game_->Load(*this);
    preloadSounds();
    showState();
}

// The audio backend is costly to start and a start-up plays no sound: the
// player (and the module that holds it) starts with the first sound, and
// decodes the game's sounds then.
SoundOutput& MainWindow::soundPlayer()
{
    if (!player_) {
        player_ = NewSoundPlayer(moduleFolder_);
        player_->preload(soundFiles_);
    }
    return *player_;
}

void MainWindow::preloadSounds()
{
    const Settings& s = game_->settings;
    soundFiles_.clear();
    for (int n = 0; n < SoundEventCount; ++n)
        if (s.SoundOn[n] && !s.SoundFile[n].empty()) soundFiles_ << Q(s.SoundFile[n]);
    const QStringList refused = player_ ? player_->preload(soundFiles_) : SoundsTooLarge(soundFiles_);
    if (!refused.isEmpty())
        services_->ShowMessage(game_->Text(TextId::Title),
                               Q(game_->Text(TextId::SoundTooLarge)).arg(refused.join(QLatin1Char('\n'))).toStdString(),
                               MessageIcon::Exclamation);
}

// The restored size and place: 12015 x 8880 twips, centred a little high.
void MainWindow::PlaceWindow()
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->geometry();
        const int w = Px(LoadWidthTwips), h = Px(LoadHeightTwips);
        const int left = (avail.width() - w) / 2;
        const int top = (avail.height() - Px(400) - h) / 2;
        setGeometry(left, top, w, h);
        // The size is the outer one, frame included; the frame is known only
        // once the window is on screen, so the client size is set again then.
        restoredOuter_ = QRect(avail.x() + left, avail.y() + top, w, h);
        outerPending_ = true;
    }
}

// Runs when the window is exposed or resized: the first time it is shown in
// its restored state (at once, or when a maximized window is restored), its
// client area is shrunk by the window manager's frame.
void MainWindow::fitOuterSize()
{
    if (!outerPending_ || !windowHandle() || !windowHandle()->isExposed()) return;
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    outerPending_ = false;
    // A size given since (by the player or the program) is left as it is.
    if (size() != restoredOuter_.size()) return;
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull()) return;
    setGeometry(restoredOuter_.marginsRemoved(frame));
}

void MainWindow::SettingsLoaded()
{
    board_->setBackgroundColour(game_->settings.BackgroundColor);
    ApplyLanguage();
}

// The splash stays on screen meanwhile; no events run.
void MainWindow::StartupPause() { QThread::msleep(static_cast<unsigned long>(options_.startupPauseMs)); }

bool MainWindow::LoadCardSheet()
{
    PictureError error;
    QString replaced;
    if (pictures_.LoadCardSheet(Q(game_->settings.DeckPath), Q(folders_.program), game_->settings.LanguageBase, &error,
                                &replaced)) {
        // The load goes on with the standard cards; the player is told once.
        if (!replaced.isEmpty())
            services_->ShowMessage(game_->Text(TextId::Title),
                                   Q(game_->Text(TextId::DeckSheetReplaced)).arg(replaced).toStdString(),
                                   MessageIcon::Exclamation);
        return true;
    }
    ReportError(error.number, error.description);
    return false;
}

void MainWindow::ApplyBackPattern() { pictures_.ApplyBackPattern(Q(game_->settings.BackPatternPath)); }

bool MainWindow::run(Command command)
{
    if (!game_->CommandAllowed(command, replay_->running())) return false;
    const BoardGlance before = Glance(*game_);
    ((*game_).*CommandOf(command).operation)();
    showState();
    SayOnBoard(board_, SayChange(*game_, before, command == Command::Undo ? PlayAction::Undo : PlayAction::Other));
    return true;
}

void MainWindow::showState()
{
    const Board& b = game_->board;
    const MenuStates& m = b.menus;
    for (const CommandEntry& entry : CommandTable())
        if (entry.menu != MenuId::None)
            action(entry.command)->setEnabled(game_->MenuEnabled(entry.command, replay_->running()));
    action(Command::Sound)->setChecked(m.MnSon);
    if (!b.hint.Shown() && hintTimer_.isActive()) hintTimer_.stop();
    // A hint on the board with no timer is one a resumed game brought back.
    if (b.hint.Shown() && !hintTimer_.isActive()) hintTimer_.start();
    if (statistics_ && statistics_->isVisible()) statistics_->refresh();

    if (b.TimerOn && !timer1_.isActive()) timer1_.start();
    if (!b.TimerOn && timer1_.isActive()) timer1_.stop();

    if (appliedLanguage_ != game_->settings.LanguageBase) ApplyLanguage();

    if (b.PicScoreVisible) {
        centreScorePanel();
        scorePanel_->refresh();
        if (!scorePanel_->isVisible()) scorePanel_->show();
        scorePanel_->raise();
    } else if (scorePanel_->isVisible()) {
        scorePanel_->hide();
    }

    if (b.Busy) {
        if (!QApplication::overrideCursor()) QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }

    if (b.WindowMinimized && !isMinimized()) showMinimized();

    // Under the deal's number, which lies under the clock, and above the
    // set-aside Aces, whose pile rises towards it on a short window.
    const QRect clock = board_->readoutRect(2), deal = board_->readoutRect(3);
    chances_->refresh(*game_, game_->Option(UserOption::ShowChances),
                      QRect(deal.left(), deal.bottom() + 1, clock.width(), clock.height()),
                      Q(game_->Text(TextId::ChancesReadout)), board_->layout().Scale, board_->aceRect(1).top());
    // A replay owns the board until it stops: the panel waits behind it.
    if (replay_->running() && scorePanel_->isVisible()) scorePanel_->hide();
    board_->showChanges();
}

BoardFrame MainWindow::boardFrame() const
{
    const QRect outer = frameGeometry();
    // The board spans the client area's width.
    return FitBoardToClient(outer.width() * TwipsPerPixel, outer.height() * TwipsPerPixel, width() * TwipsPerPixel,
                            game_->Option(UserOption::CardsFollowWindow));
}

void MainWindow::layOutBoard()
{
    const BoardFrame f = boardFrame();
    board_->layOut(f.outerWidth, f.outerHeight, f.scale);
    scorePanel_->setScale(f.scale);
    scalePanel_->setScale(f.scale);
    if (statistics_) FollowBoardScale(statistics_, f.scale);
}

void MainWindow::centreScorePanel()
{
    const BoardFrame f = boardFrame();
    const TwipPoint at = CentreScorePanel(f.outerWidth, f.outerHeight, board_->layout().Scale);
    scorePanel_->move(Px(at.left), Px(at.top));
}

void MainWindow::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    if (outerPending_) QTimer::singleShot(0, this, &MainWindow::fitOuterSize);
    game_->WindowResized(isMinimized());
    layOutBoard();
    showState();
}

void MainWindow::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange) {
        const bool minimized = isMinimized();
        if (minimized) board_->cancelDrag();
        if (minimized != minimizedShown_) {
            minimizedShown_ = minimized;
            game_->WindowResized(minimized);
            layOutBoard();
            showState();
            // Said once the board has the focus back, after the window's own
            // news (its title, the board), which a screen reader gives first.
            if (!minimized && game_->board.GameInProgress)
                SayOnBoardFocused(board_,
                                  Q(game_->Text(TextId::SayPauseOver)) + QStringLiteral(". ") + SayReadout(*game_));
        }
    } else if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        if (splash_) {
            splash_->close();
            splash_ = nullptr;
        }
        unsetCursor();
        game_->WindowActivated();
        showState();
    }
}

// The window sees every key before its controls do: Pause and P pause the
// game whatever has the focus, whether or not the menu command is enabled.
bool MainWindow::eventFilter(QObject* watched, QEvent* e)
{
    // Any key or click ends a replay, and does nothing else.
    if (replay_ && replay_->running() && (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress)) {
        replay_->stop();
        return true;
    }
    if (e->type() == QEvent::Expose && outerPending_ && windowHandle() && watched == windowHandle()) fitOuterSize();
    // Enter presses the focused button of any dialog, as Space does: a
    // dialog's buttons that are not its default one would otherwise take
    // Enter for the default button, or for nothing.
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        auto* button = qobject_cast<QPushButton*>(watched);
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && button && button->isEnabled() &&
            qobject_cast<QDialog*>(button->window()) &&
            (static_cast<QKeyEvent*>(e)->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            button->click();
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress && isActiveWindow()) {
        auto* w = qobject_cast<QWidget*>(watched);
        auto* window = qobject_cast<QWindow*>(watched);
        const bool ours = (w && w->window() == this) || (window && window == windowHandle());
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (ours && (key == Qt::Key_Pause || key == Qt::Key_P)) {
            onPause();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

void MainWindow::closeEvent(QCloseEvent* e)
{
    // Closing in the middle of a placement, a deal or Show aces' wait would
    // leave the game half changed; the close waits for the operation's end.
    if (game_ && game_->Reentered()) {
        closeAsked_ = true;
        e->ignore();
        return;
    }
    if (splash_) splash_->close();
    if (prefs_) prefs_->close();
    // A game in progress waits for the next start when the player wants it,
    // and counts now otherwise, with the score the window shows.
    if (game_) game_->CloseProgram();
    e->accept();
}

void MainWindow::onCommand(Command command)
{
    switch (command) {
    case Command::Exit: return onExit();
    case Command::Help: return onAide();
    case Command::Pause: return onPause();
    case Command::Prefs: return onPrefs();
    case Command::ScalePanel: return onPoints();
    case Command::PrintScores: return onPrintScore();
    case Command::ChooseDeal: return onChooseDeal();
    case Command::Hint: return onHint();
    case Command::Statistics: return onStatistics();
    case Command::AnalyseDeal: return onAnalyse();
    case Command::ReviewGame: return onReview();
    default: run(command);
    }
}

// The pause is said while the window is still there to say it, and its end
// once the window is back (MainWindow::changeEvent).
void MainWindow::onPause()
{
    board_->cancelDrag();
    if (game_->CommandAllowed(Command::Pause)) SayOnBoard(board_, Q(game_->Text(TextId::Pause)));
    run(Command::Pause);
}

void MainWindow::onExit() { close(); }

// The help of the chosen language when it is there; the default language's
// (the game's original help) otherwise.
static std::filesystem::path HelpFile(const std::filesystem::path& program, int languageBase)
{
    const std::filesystem::path folder = program / "Aides";
    if (const int option = LanguageOption(languageBase); option >= 0) {
        const std::filesystem::path own = folder / HelpFileName(Languages[static_cast<std::size_t>(option)]);
        if (std::filesystem::is_regular_file(own)) return own;
    }
    return folder / HelpFileName(DefaultLanguage);
}

void MainWindow::onAide()
{
    auto* help = findChild<QDialog*>(QStringLiteral("Aide"));
    if (!help) {
        help = new QDialog(this);
        help->setObjectName(QStringLiteral("Aide"));
        help->resize(640, 560);
        auto* browser = new HelpBrowser(help);
        browser->setOpenExternalLinks(false);
        auto* layout = new QVBoxLayout(help);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(browser);
    }
    auto* browser = help->findChild<QTextBrowser*>();
    const QString file = Q(HelpFile(folders_.program, game_->settings.LanguageBase));
    if (browser->source() != QUrl::fromLocalFile(file)) {
        browser->setSource(QUrl::fromLocalFile(file));
        if (!QFileInfo(file).isFile())
            browser->setHtml(
                QStringLiteral("<p>%1</p>").arg((Q(game_->Text(TextId::FileNotFound)) + file).toHtmlEscaped()));
    }
    help->setWindowTitle(Q(game_->Text(TextId::Help)) + QStringLiteral(" - ") + Q(game_->Text(TextId::Title)));
    help->show();
    help->raise();
}

// The scale panel is centred by the screen's size, as if the board started
// at the screen's corner; it is kept inside the board so that its Ok button
// can always be reached when the window is not maximized.
void MainWindow::onPoints()
{
    if (!run(Command::ScalePanel)) return;
    QSize screen(board_->width(), board_->height());
    if (QScreen* s = QGuiApplication::primaryScreen()) screen = s->geometry().size();
    const TwipPoint centre =
        CentreOnScreen(screen.width(), screen.height(), scalePanel_->width(), scalePanel_->height());
    QPoint at(static_cast<int>(centre.left), static_cast<int>(centre.top));
    at.setX(std::max(0, std::min(at.x(), board_->width() - scalePanel_->width())));
    at.setY(std::max(0, std::min(at.y(), board_->height() - scalePanel_->height())));
    scalePanel_->open(at);
}

// The dialog is loaded afresh at each opening, and works beside the board.
void MainWindow::onPrefs()
{
    if (!run(Command::Prefs)) return;
    if (!prefs_) {
        prefs_ = new PrefsDialog(*game_, pictures_, Q(folders_.program), this);
        prefs_->setAttribute(Qt::WA_DeleteOnClose);
        connect(prefs_, &PrefsDialog::saved, this, [this] {
            board_->setBackgroundColour(game_->settings.BackgroundColor);
            layOutBoard(); // the cards may follow the window's size now, or no longer
            preloadSounds();
            ApplyLanguage();
            showState();
            board_->update();
        });
        connect(prefs_, &PrefsDialog::languageChanged, this, [this] {
            ApplyLanguage();
            showState();
        });
    }
    prefs_->show();
    prefs_->raise();
    prefs_->activateWindow();
}

void MainWindow::onPrintScore()
{
    if (!game_->CommandAllowed(Command::PrintScores)) return;
    PrintScoresFromModule(moduleFolder_, *game_, this, Q(folders_.program / "Images" / "Logo.png"));
}

// The box stays open until it holds a number that can be dealt or is
// cancelled, so a typing mistake costs no second trip through the menu.
void MainWindow::onChooseDeal()
{
    if (!game_->CommandAllowed(Command::ChooseDeal)) return;
    DealNumberDialog box(*game_, this);
    FollowBoardScale(&box, board_->layout().Scale);
    FitTitle(&box);
    if (box.exec() != QDialog::Accepted || !box.number()) return;
    const BoardGlance before = Glance(*game_);
    game_->NewDeal(*box.number());
    showState();
    SayOnBoard(board_, SayChange(*game_, before, PlayAction::Other));
}

void MainWindow::onHint()
{
    if (!run(Command::Hint) || !game_->board.hint.Shown()) return;
    SayOnBoard(board_, SayHint(*game_));
    hintTimer_.start();
    // With a choice of slots, each shows the chance of winning after it. The
    // estimate takes a few milliseconds; it is seeded as the read-out's
    // estimate of this position is (and as the review of the game will be),
    // so they all tell the same story.
    const HintShown& hint = game_->board.hint;
    std::vector<std::pair<SlotIndex, int>> percents;
    if (hint.slotList.size() > 1)
        if (const auto estimate = ChancesShown(game_->board))
            for (const analysis::SlotChance& c : estimate->bySlot)
                percents.emplace_back(c.slot, static_cast<int>(std::lround(c.chance * 100)));
    board_->setHintChances(hint, std::move(percents));
}

void MainWindow::onStatistics()
{
    if (!game_->CommandAllowed(Command::Statistics)) return;
    if (!statistics_) {
        statistics_ = new StatisticsDialog(*game_, this);
        statistics_->setAttribute(Qt::WA_DeleteOnClose);
        connect(statistics_, &StatisticsDialog::reviewAsked, this, &MainWindow::onReviewStored);
    }
    FollowBoardScale(statistics_, board_->layout().Scale);
    statistics_->refresh();
    statistics_->show();
    statistics_->raise();
    statistics_->activateWindow();
}

// What the last deal allowed; "Revoir" plays its best line on the board.
void MainWindow::onAnalyse()
{
    if (!game_->CommandAllowed(Command::AnalyseDeal, replay_->running())) return;
    const analysis::DealAnalysis analysed = AnalyseDealOf(*game_);
    AnalysisDialog dialog(*game_, analysed, this);
    FollowBoardScale(&dialog, board_->layout().Scale);
    FitTitle(&dialog);
    if (dialog.exec() != AnalysisDialog::ReplayAsked) return;
    scorePanel_->hide();
    replay_->start(ReplayBoards(*game_, analysed));
    showState();
}

// The last game, action by action; the review runs while the window waits.
void MainWindow::onReview()
{
    if (!game_->CommandAllowed(Command::ReviewGame, replay_->running())) return;
    if (const auto last = LastPlayedDeal(*game_)) showReview(last->deck, last->record, last->deal, this);
}

// Over the statistics window, which stays open behind it.
void MainWindow::onReviewStored(std::uint32_t deal, const QString& record)
{
    if (!game_->CommandAllowed(Command::ReviewStoredGame, replay_->running()) || deal == NoDealNumber) return;
    const std::optional<GameRecord> decoded = DecodeRecord(record.toStdString());
    if (!decoded) return;
    showReview(DealOfNumber(deal), *decoded, deal, statistics_ ? static_cast<QWidget*>(statistics_) : this);
}

void MainWindow::showReview(const std::array<CardId, CardCount + 1>& deck, const GameRecord& record, DealNumber deal,
                            QWidget* parent)
{
    ReviewDialog dialog(*game_, deck, record, deal, board_, parent);
    FollowBoardScale(&dialog, board_->layout().Scale);
    FitTitle(&dialog);
    dialog.exec();
}

void MainWindow::onTick()
{
    game_->TimerTick();
    showState();
}

} // namespace mornelle
