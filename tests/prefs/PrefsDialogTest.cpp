// The preferences dialog: filled from the settings, acting on them at once,
// saved and read back by "Enregistrer", left alone by "Annuler".
#include "prefs/PrefsDialogFixture.h"

#include "art/SheetLayout.h"
#include "base/Twips.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QPainter>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTreeView>

namespace mornelle::testing {
namespace {

// The folder and the event's default file name are joined as text with nothing added between them.
// The result is exactly what the sound rows should hold after Défaut.
QString DefaultSound(int n)
{
    return Q(GameDir()) + QString::fromLatin1(SoundEvents[n].defaultFile.data(),
                                              static_cast<qsizetype>(SoundEvents[n].defaultFile.size()));
}

// Both sides of every picture comparison are brought to RGB32, because QImage equality also
// compares the format and an alpha channel would otherwise make equal pictures differ.
QImage Rgb(const QPixmap& pm) { return pm.toImage().convertToFormat(QImage::Format_RGB32); }
// Copies the cell's rectangle out of the sheet, in the same RGB32 format that Rgb produces.
QImage Cell(const QImage& sheet, const CellRect& c)
{
    return sheet.copy(c.x, c.y, c.w, c.h).convertToFormat(QImage::Format_RGB32);
}
// A cut picture whose corners let the board show through, drawn back over
// the sheet's own background colour (its top-left pixel): the sheet's cell
// again, but for the rounding of the see-through edge.
int MaxDifferenceOverSheet(const QPixmap& cut, const QImage& sheet, const CellRect& c)
{
    // The cut picture is painted, with its transparency, over a plain fill of the sheet's top-left
    // colour and then compared with the sheet's own cell.
    const QImage cell = Cell(sheet, c);
    QImage drawn(cell.size(), QImage::Format_RGB32);
    drawn.fill(sheet.pixel(0, 0));
    QPainter(&drawn).drawPixmap(0, 0, cut);
    // Mismatched sizes start at 255, and the outer loop's most < 255 test then skips the pixel
    // scan altogether.
    int most = cut.size() == cell.size() ? 0 : 255;
    for (int y = 0; y < cell.height() && most < 255; ++y)
        for (int x = 0; x < cell.width(); ++x) {
            const QRgb a = drawn.pixel(x, y), b = cell.pixel(x, y);
            // Takes the largest difference on any single channel. Example: a drawn pixel
            // (200,10,10) against a sheet pixel (198,10,13) gives 3.
            most = std::max(
                {most, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        }
    return most;
}

TEST_F(PrefsDialogTest, OpensOnThePicturesTabFilledFromTheSettings)
{
    game.EditSettings().SoundFile[3] = "/somewhere/else.wav";
    game.EditSettings().SoundOn[3] = false;
    game.EditSettings().PulzzeMode = true;
    game.EditSettings().LanguageBase = 700;
    // The settings are edited before the dialog opens, so each widget's starting state comes from
    // them.
    open();

    EXPECT_EQ(find<QTabWidget>(QStringLiteral("Onglet1"))->currentIndex(), 1);
    // Every sound row is ticked except row 3, whose switch was turned off above.
    for (int n = 0; n < SoundEventCount; ++n) {
        EXPECT_EQ(txtSon(n)->text().toStdString(), game.settings.SoundFile[n]) << n;
        EXPECT_EQ(chkSon(n)->isChecked(), n != 3) << n;
    }
    EXPECT_TRUE(find<QCheckBox>(QStringLiteral("ChkPulzze"))->isChecked());
    EXPECT_TRUE(find<QRadioButton>(QStringLiteral("OptChoix1"))->isChecked());
    // LanguageBase 700 selects the seventh language option.
    EXPECT_TRUE(find<QRadioButton>(QStringLiteral("OptTraduc6"))->isChecked());
    EXPECT_EQ(find<QRadioButton>(QStringLiteral("OptTraduc6"))->text(), QStringLiteral("Polonais"));
    EXPECT_TRUE(find<QLabel>(QStringLiteral("LbChemin"))->text().isEmpty());
    EXPECT_EQ(dialog->windowTitle().toStdString(), game.Text(TextId::Preferences));
    // Filling the rows wrote nothing new into the settings.
    EXPECT_EQ(game.settings.SoundFile[3], "/somewhere/else.wav");
    EXPECT_FALSE(game.settings.SoundOn[3]);

    // The deck sheet exists: the list offers deck sheets of the program's
    // folder and the previews show its back and the Queen of hearts.
    EXPECT_EQ(dialog->fileFolder(), Q(GameDir()));
    EXPECT_EQ(dialog->filePattern(), QStringLiteral("*.bmp"));
    auto* files = find<QListWidget>(QStringLiteral("LstFichier"));
    // The list names the default sheet exactly once, and every entry carries the .bmp extension,
    // matched without regard to case.
    EXPECT_EQ(files->findItems(QStringLiteral("Standards.bmp"), Qt::MatchExactly).size(), 1);
    for (int i = 0; i < files->count(); ++i) EXPECT_TRUE(files->item(i)->text().endsWith(".bmp", Qt::CaseInsensitive));
    const QImage sheet(Q(GameDir() / "Standards.bmp"));
    EXPECT_EQ(Rgb(find<QLabel>(QStringLiteral("ImgRecto"))->pixmap()), Cell(sheet, DeckBackCell()));
    EXPECT_EQ(Rgb(find<QLabel>(QStringLiteral("ImgCarte"))->pixmap()), Cell(sheet, FaceCell(11)));
}

TEST_F(PrefsDialogTest, WithoutADeckFileThePreviewsStayEmptyAndFullGameDoesNothing)
{
    // No file exists at this deck path, while the back pattern does exist, so the list opens on
    // *.bmr.
    game.EditSettings().DeckPath = (data / "gone.bmp").string();
    game.EditSettings().BackPatternPath = (GameDir() / "Motifs" / "Bleu.bmr").string();
    open();

    EXPECT_EQ(dialog->filePattern(), QStringLiteral("*.bmr"));
    EXPECT_TRUE(find<QLabel>(QStringLiteral("ImgRecto"))->pixmap().isNull());
    // With no deck sheet to go back to, "Full game" leaves both the filter and the pattern path as
    // they were.
    click(find<QRadioButton>(QStringLiteral("OptChoix1")));
    EXPECT_EQ(dialog->filePattern(), QStringLiteral("*.bmr"));
    EXPECT_EQ(game.settings.BackPatternPath, (GameDir() / "Motifs" / "Bleu.bmr").string());
}

TEST_F(PrefsDialogTest, PatternThenFullGameDropsTheBackPattern)
{
    const fs::path pattern = GameDir() / "Motifs" / "Rouge.bmr";
    game.EditSettings().BackPatternPath = pattern.string();
    open();
    auto* recto = find<QLabel>(QStringLiteral("ImgRecto"));
    auto* carte = find<QLabel>(QStringLiteral("ImgCarte"));

    // Choosing the pattern option shows the pattern's back cell in both previews, the card preview
    // included.
    click(find<QRadioButton>(QStringLiteral("OptChoix0")));
    EXPECT_EQ(dialog->filePattern(), QStringLiteral("*.bmr"));
    const QImage back = Cell(QImage(Q(pattern)), PatternBackCell());
    EXPECT_EQ(Rgb(recto->pixmap()), back);
    EXPECT_EQ(Rgb(carte->pixmap()), back);
    EXPECT_EQ(game.settings.BackPatternPath, pattern.string());

    // Going back to the full game clears the pattern path and shows the deck's Queen again.
    click(find<QRadioButton>(QStringLiteral("OptChoix1")));
    EXPECT_EQ(dialog->filePattern(), QStringLiteral("*.bmp"));
    EXPECT_TRUE(game.settings.BackPatternPath.empty());
    EXPECT_EQ(Rgb(carte->pixmap()), Cell(QImage(Q(GameDir() / "Standards.bmp")), FaceCell(11)));
}

TEST_F(PrefsDialogTest, SoundRowsActAtOnceAndCancelKeepsThem)
{
    open();
    const std::string fileBefore = settingsFile();
    // Counts emissions of saved, so it can be checked that Cancel never emits it.
    QSignalSpy saved(dialog.get(), &PrefsDialog::saved);

    txtSon(2)->clear();
    // keyClicks types one character at a time, and the setting already holds the full path after
    // the last key, with no save.
    QTest::keyClicks(txtSon(2), QStringLiteral("/tmp/mine.wav"));
    EXPECT_EQ(game.settings.SoundFile[2], "/tmp/mine.wav");
    click(chkSon(5));
    EXPECT_FALSE(game.settings.SoundOn[5]);
    // A second click restores the switch, which shows that each click toggles it rather than only
    // clearing it.
    click(chkSon(5));
    EXPECT_TRUE(game.settings.SoundOn[5]);
    click(chkSon(7));

    // Cancel hides the dialog but undoes nothing: the typed path and the cleared switch of row 7
    // stay in memory, and the file is not rewritten.
    click(button("CmdCancel"));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(game.settings.SoundFile[2], "/tmp/mine.wav");
    EXPECT_FALSE(game.settings.SoundOn[7]);
    EXPECT_EQ(settingsFile(), fileBefore);
    EXPECT_EQ(saved.count(), 0);
}

TEST_F(PrefsDialogTest, EscapeClosesLikeCancel)
{
    open();
    // The dialog is activated first so the Escape key reaches it.
    dialog->activateWindow();
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(PrefsDialogTest, PlayHandsTheBoxTextOverWhateverTheSwitch)
{
    open();
    // An empty path and a switched-off row are still handed to the sound service as they stand.
    txtSon(4)->setText(QString());
    click(chkSon(4));
    ASSERT_FALSE(game.settings.SoundOn[4]);
    click(button("CmdPlay4"));
    txtSon(6)->setText(QStringLiteral("/no/such.wav"));
    click(button("CmdPlay6"));
    // FakeServices records each play request in order, so the empty path comes first.
    EXPECT_EQ(services.sounds, (std::vector<std::string>{"", "/no/such.wav"}));
}

TEST_F(PrefsDialogTest, DefaultThenCancelUsesTheDefaultsButWritesNothing)
{
    game.EditSettings().SoundFile[0] = "/old/zero.wav";
    game.EditSettings().SoundOn[0] = false;
    game.EditSettings().SoundOn[9] = false;
    // The edited sounds are written to the file first, so the comparison below detects any rewrite
    // that Défaut might cause.
    game.SaveSettings();
    const std::string fileBefore = settingsFile();
    // Changed only in memory after the save, so the file never holds 255.
    game.EditSettings().BackgroundColor = 255; // not a sound: Défaut leaves it
    open();

    click(button("CmdDefaut"));
    click(button("CmdCancel"));

    // After Défaut and Cancel, every row has its default path and is switched on.
    for (int n = 0; n < SoundEventCount; ++n) {
        EXPECT_EQ(QString::fromStdString(game.settings.SoundFile[n]), DefaultSound(n)) << n;
        EXPECT_TRUE(game.settings.SoundOn[n]) << n;
    }
    EXPECT_EQ(game.settings.BackgroundColor, 255);
    EXPECT_EQ(settingsFile(), fileBefore);
}

TEST_F(PrefsDialogTest, SaveWritesTheFileReadsItBackAndCutsThePicturesAgain)
{
    game.EditBoard().GameInProgress = true;
    // Marks the preferences as opened while a game is running; after the save the game timer is
    // expected to be on.
    game.PreferencesOpened();
    const fs::path pattern = GameDir() / "Motifs" / "Bleu.bmr";
    game.EditSettings().BackPatternPath = pattern.string();
    open();
    QSignalSpy saved(dialog.get(), &PrefsDialog::saved);

    // A comma in the path reads back: only the last one starts the switch.
    txtSon(1)->setText(QStringLiteral("/a,b/Pick.wav"));
    click(find<QCheckBox>(QStringLiteral("ChkPulzze")));
    click(button("CmdSaveSon"));

    // Lines end in CR LF. The path keeps its comma and ",True" follows it, so on reading, only the
    // text after the last comma is taken as the switch.
    EXPECT_NE(settingsFile().find("SON 1=/a,b/Pick.wav,True\r\n"), std::string::npos) << settingsFile();
    EXPECT_NE(settingsFile().find("VERSO=" + pattern.string() + "\r\n"), std::string::npos);
    EXPECT_EQ(game.settings.SoundFile[1], "/a,b/Pick.wav");
    // During a game the fixed-suit mode waits for the next deal.
    EXPECT_FALSE(game.settings.PulzzeMode);
    EXPECT_TRUE(game.PulzzeChosen());
    EXPECT_EQ(game.board.direction, Undecided);
    EXPECT_TRUE(game.board.TimerOn);
    // The back and highlight pictures cut after the save match the pattern's cells within 2 per
    // channel once they are painted over the sheet's background.
    EXPECT_LE(MaxDifferenceOverSheet(pictures.pixmapFor(Picture::back()), QImage(Q(pattern)), PatternBackCell()), 2);
    EXPECT_LE(
        MaxDifferenceOverSheet(pictures.pixmapFor(Picture::highlight()), QImage(Q(pattern)), PatternHighlightCell()),
        2);
    EXPECT_EQ(saved.count(), 1);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(PrefsDialogTest, SaveWithAnUnusableSheetKeepsTheOldPicturesAndSaysSo)
{
    const fs::path small = data / "small.bmp";
    // A 400 by 200 picture cannot serve as a deck sheet.
    ASSERT_TRUE(QImage(400, 200, QImage::Format_RGB32).save(Q(small), "BMP"));
    // Taken before the dialog opens, to show that the old face picture survives the failed cut.
    const QImage faceBefore = Rgb(pictures.pixmapFor(Picture::face(11)));
    game.EditSettings().DeckPath = small.string();
    // Language 200 is chosen so that the warning text is looked up in that language's table.
    game.EditSettings().LanguageBase = 200;
    open();

    // Set up before the click, because the message box is modal and would otherwise block the
    // click from returning.
    auto seen = DismissNextMessage();
    click(button("CmdSaveSon"));

    EXPECT_TRUE(seen->shown);
    EXPECT_EQ(seen->icon, QMessageBox::Warning);
    // The standard cards take the unusable sheet's place, and the player is
    // told in their language which file to replace.
    EXPECT_EQ(seen->text, QString::fromUtf8(LookUpText(200, TextId::DeckSheetReplaced)).arg(Q(small)))
        << seen->text.toStdString();
    // The face pictures stay the old ones, and the settings still keep the path that was chosen.
    EXPECT_EQ(Rgb(pictures.pixmapFor(Picture::face(11))), faceBefore);
    EXPECT_EQ(game.settings.DeckPath, small.string());
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(PrefsDialogTest, LanguageOptionRecaptionsAtOnceWithoutWriting)
{
    open();
    const std::string fileBefore = settingsFile();
    QSignalSpy changed(dialog.get(), &PrefsDialog::languageChanged);
    auto* tabs = find<QTabWidget>(QStringLiteral("Onglet1"));

    // The second option sets base 200 and the first sets 100, while the seventh set 700 in an
    // earlier case. Captions change at once, and the file is not written.
    click(find<QRadioButton>(QStringLiteral("OptTraduc1")));
    EXPECT_EQ(game.settings.LanguageBase, 200);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Setup"));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Sounds effects"));
    EXPECT_EQ(tabs->tabText(3), QStringLiteral("Miscellaneous"));
    EXPECT_EQ(chkSon(9)->text(), QStringLiteral("Drag over a card"));
    EXPECT_EQ(button("CmdPlay7")->text(), QStringLiteral("Play"));
    EXPECT_EQ(button("CmdSaveSon")->text(), QStringLiteral("Save"));
    EXPECT_EQ(find<QRadioButton>(QStringLiteral("OptChoix1"))->text(), QStringLiteral("Full game"));
    EXPECT_EQ(settingsFile(), fileBefore);

    click(find<QRadioButton>(QStringLiteral("OptTraduc0")));
    EXPECT_EQ(game.settings.LanguageBase, 100);
    EXPECT_EQ(button("CmdPlay7")->text(), QStringLiteral("Jouer"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("Label1"))->text(), QStringLiteral("Couleur de l'arrière plan"));
}

// The width a caption needs: a check box or option its own size, a button
// its text and a little of its frame.
int NeededWidth(QWidget* w)
{
    // The & is removed because it marks a keyboard shortcut and is not drawn. Example: "&Save" is
    // measured as "Save" and 8 is added for the frame.
    if (auto* push = qobject_cast<QPushButton*>(w))
        return push->fontMetrics().horizontalAdvance(push->text().remove(QLatin1Char('&'))) + 8;
    return w->sizeHint().width();
}

// Each language option shows a flag of its own, drawn over the whole of its
// frame: no two languages share a picture, and none is left blank.
TEST_F(PrefsDialogTest, EveryLanguageOptionShowsAFlagOfItsOwn)
{
    open();
    std::vector<QImage> flags;
    for (int option = 0; option < LanguageCount; ++option) {
        const auto* label = find<QLabel>(QStringLiteral("ImgFlag%1").arg(option));
        const QImage flag = label->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        // The picture must fill the label's contents rectangle exactly.
        ASSERT_EQ(flag.size(), label->contentsRect().size()) << option;
        int white = 0;
        for (int y = 0; y < flag.height(); ++y)
            for (int x = 0; x < flag.width(); ++x) white += flag.pixel(x, y) == qRgb(255, 255, 255);
        // Example: a 30 by 20 flag has 600 pixels, so fewer than 400 of them may be pure white.
        EXPECT_LT(white, flag.width() * flag.height() * 2 / 3) << "option " << option << " is mostly blank";
        // Each new flag is compared with every earlier one, so all pairs of languages are checked.
        for (std::size_t other = 0; other < flags.size(); ++other)
            EXPECT_NE(flag, flags[other]) << "options " << other << " and " << option;
        flags.push_back(flag);
    }
}

TEST_F(PrefsDialogTest, EveryCaptionIsReadableInEveryLanguage)
{
    open();
    for (int option = 0; option < LanguageCount; ++option) {
        // click() switches the language without a mouse press, because the option's position moves
        // as its captions change.
        find<QRadioButton>(QStringLiteral("OptTraduc%1").arg(option))->click();
        std::vector<QWidget*> captioned;
        for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
            if (!b->text().isEmpty()) captioned.push_back(b);
        for (QLabel* l : dialog->findChildren<QLabel*>())
            if (!l->text().isEmpty() && !l->wordWrap()) captioned.push_back(l);
        for (QWidget* w : captioned) {
            const QString text = w->property("text").toString();
            EXPECT_GE(w->width(), NeededWidth(w)) << "language " << option << ": " << text.toStdString();
            // Nothing to its right on the same row covers it.
            EXPECT_TRUE(dialog->rect().contains(QRect(w->mapTo(dialog.get(), QPoint(0, 0)), w->size())))
                << text.toStdString();
        }
    }
    // The sound rows keep their order and spacing: box, path, "...", "Jouer".
    for (int n = 0; n < SoundEventCount; ++n) {
        // Each box ends before its path field begins, and each path field ends before its "..."
        // button begins.
        EXPECT_LT(chkSon(n)->geometry().right(), txtSon(n)->geometry().left()) << n;
        EXPECT_LT(txtSon(n)->geometry().right(),
                  find<QPushButton>(QStringLiteral("CmdSon%1").arg(n))->geometry().left());
        EXPECT_EQ(txtSon(n)->width(), Px(3495));
    }
}

// The folder list opens showing the current folder, its parents unfolded.
TEST_F(PrefsDialogTest, TheFolderListOpensOnItsCurrentFolder)
{
    open();
    auto* tree = find<QTreeView>(QStringLiteral("LstDossier"));
    auto* model = qobject_cast<QFileSystemModel*>(tree->model());
    const QModelIndex current = tree->currentIndex();
    ASSERT_TRUE(current.isValid());
    // The tree starts on the process's current folder.
    EXPECT_EQ(model->filePath(current), QDir::currentPath());
    // qWaitFor polls until the current row has a valid rectangle whose centre lies inside the
    // viewport, because the file system model fills in its rows asynchronously.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const QRect row = tree->visualRect(tree->currentIndex());
        return row.isValid() && tree->viewport()->rect().contains(row.center());
    })) << "the current folder is not in view";
}

// The "..." of a row opens in the folder of that row's sound, with the one
// filter "Son Wave (*.Wav)" listing the "*.wav" files.
TEST_F(PrefsDialogTest, TheSoundBrowserOpensAtTheRowsSound)
{
    open();
    const fs::path folder = FreshTestFolder();
    const QString sound = Q(folder / "mine.wav");
    txtSon(3)->setText(sound);
    QString shownFolder, shownFilter;
    QStringList filters;
    // The handler records what the file dialog shows and then closes it, which the row treats as a
    // cancel.
    const auto answering = WhenModal([&](QWidget* w) {
        auto* browser = qobject_cast<QFileDialog*>(w);
        if (browser) {
            shownFolder = browser->directory().absolutePath();
            filters = browser->nameFilters();
            // The type box is looked up by its object name; when it is absent, shownFilter stays
            // empty.
            if (auto* types = browser->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
                shownFilter = types->currentText();
        }
        w->close();
    });
    button("CmdSon3")->click();
    EXPECT_EQ(shownFolder, Q(folder));
    EXPECT_EQ(filters, QStringList{QStringLiteral("Son Wave (*.Wav) (*.wav)")});
    EXPECT_EQ(shownFilter, QStringLiteral("Son Wave (*.Wav)"));
    EXPECT_EQ(txtSon(3)->text(), sound); // cancelled: the path stays
}

// name gives the instance its test name, choose says whether the colour chooser accepts or
// rejects, and expected is the stored colour number.
struct ColourCase {
    const char* name;
    bool choose;
    std::int32_t expected;
};

class ColourBoxTest : public PrefsDialogTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourBoxTest, AChosenColourIsWrittenAtOnce)
{
    const ColourCase& c = GetParam();
    open();
    // Set in memory only after the dialog opened. Choosing a colour writes the whole settings, so
    // this path must reach the file as well.
    game.EditSettings().SoundFile[8] = "/typed/before.wav"; // written with the colour
    QSignalSpy changed(dialog.get(), &PrefsDialog::colourChanged);
    const std::string fileBefore = settingsFile();
    const auto answering = WhenModal([choose = c.choose](QWidget* w) {
        auto* chooser = qobject_cast<QColorDialog*>(w);
        if (!chooser) {
            w->close();
        } else if (!choose) {
            chooser->reject();
        } else {
            chooser->setCurrentColor(QColor(0x11, 0x22, 0x33));
            chooser->accept();
        }
    });
    // Clicking the colour sample opens the colour chooser.
    click(find<QLabel>(QStringLiteral("ImgBackcolor")));

    EXPECT_EQ(game.settings.BackgroundColor, c.expected);
    EXPECT_EQ(changed.count(), c.choose ? 1 : 0);
    const QColor shown = find<QLabel>(QStringLiteral("ImgBackcolor"))->palette().color(QPalette::Window);
    EXPECT_EQ(shown, c.choose ? QColor(0x11, 0x22, 0x33) : QColor(0, 128, 0));
    if (c.choose) {
        // The colour (0x11,0x22,0x33) is stored with red in the low byte: 0x332211, which is
        // 3351057.
        EXPECT_NE(settingsFile().find("COULEUR FOND=3351057\r\n"), std::string::npos);
        EXPECT_NE(settingsFile().find("SON 8=/typed/before.wav,True"), std::string::npos);
    } else {
        // A dismissed chooser leaves the colour at 32768 (0x008000, shown as green 128) and writes
        // nothing.
        EXPECT_EQ(settingsFile(), fileBefore);
    }
}

// "Enregistrer" and the colour box on a settings file that cannot be
// replaced: the player is told, the choice stays on screen and in memory,
// and the next save that succeeds writes it.
TEST_F(PrefsDialogTest, AFailedSaveIsSaidAndTheChoiceStays)
{
    fs::remove(game.SettingsPath());
    // A folder with a child now sits where the settings file belongs, so the file cannot be
    // replaced.
    fs::create_directories(game.SettingsPath() / "inside");
    open();
    // Switching to English first means the failure message is expected in language 200.
    click(find<QRadioButton>(QStringLiteral("OptTraduc1")));
    click(button("CmdSaveSon"));
    ASSERT_EQ(services.messages.size(), 1u);
    // rfind(text, 0) == 0 holds only when the message begins with the expected text.
    EXPECT_EQ(services.messages[0].text.rfind(LookUpText(200, TextId::SettingsNotSaved), 0), 0u);
    EXPECT_EQ(game.settings.LanguageBase, 200);
    EXPECT_EQ(button("CmdSaveSon")->text(), QStringLiteral("Save"));

    open();
    const auto answering = WhenModal([](QWidget* w) {
        auto* chooser = qobject_cast<QColorDialog*>(w);
        // The comma expression closes any other modal window and returns.
        if (!chooser) return w->close(), void();
        chooser->setCurrentColor(QColor(0x11, 0x22, 0x33));
        chooser->accept();
    });
    click(find<QLabel>(QStringLiteral("ImgBackcolor")));
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages[1].text.rfind(LookUpText(200, TextId::SettingsNotSaved), 0), 0u);
    // The failed save still leaves the colour in memory and on the sample.
    EXPECT_EQ(game.settings.BackgroundColor, 0x332211);
    EXPECT_EQ(find<QLabel>(QStringLiteral("ImgBackcolor"))->palette().color(QPalette::Window),
              QColor(0x11, 0x22, 0x33));

    // Once the blocking folder is removed, the next save succeeds and writes both choices made
    // earlier.
    fs::remove_all(game.SettingsPath());
    ASSERT_TRUE(game.SaveSettings());
    EXPECT_NE(settingsFile().find("LANGUAGE=200\r\n"), std::string::npos);
    EXPECT_NE(settingsFile().find("COULEUR FOND=3351057\r\n"), std::string::npos);
}

// The case's name becomes its test name, such as
// Choices/ColourBoxTest.AChosenColourIsWrittenAtOnce/Chosen.
INSTANTIATE_TEST_SUITE_P(Choices, ColourBoxTest,
                         ::testing::Values(ColourCase{"Chosen", true, 0x332211}, ColourCase{"Dismissed", false, 32768}),
                         [](const auto& info) { return std::string(info.param.name); });

// Picture files chosen in the file list, by name and content.
enum class Content { Deck, Pattern, SmallDeck, SmallPattern, Text };

struct ChoiceCase {
    const char* file;
    Content content;
    bool patternList; // "Motif des cartes" chosen first, so the list shows *.bmr
    // Which setting the chosen file should change, or Refused when neither may change.
    enum Result { SetsDeck, SetsPattern, Refused } result;
};

class PictureChoiceTest : public PrefsDialogTest, public ::testing::WithParamInterface<ChoiceCase> {
protected:
    void makeFile(const fs::path& path, Content content)
    {
        switch (content) {
        case Content::Deck: fs::copy_file(GameDir() / "Standards.bmp", path); break;
        case Content::Pattern: fs::copy_file(GameDir() / "Motifs" / "Bleu.bmr", path); break;
        case Content::SmallDeck: // one pixel short of the back cell's column
            // One pixel narrower than a full sheet.
            ASSERT_TRUE(QImage(CardSheetWidth - 1, CardSheetHeight, QImage::Format_RGB32).save(Q(path), "BMP"));
            break;
        case Content::SmallPattern:
            // One pixel shorter than a pattern cell.
            ASSERT_TRUE(QImage(CellWidth, CellHeight - 1, QImage::Format_RGB32).save(Q(path), "BMP"));
            break;
        // Starts with the two bytes of a bitmap header but holds no picture.
        case Content::Text: WriteFileWhole(path, "BM not really a bitmap"); break;
        }
    }
    // Points the folder list at `folder`, as a click there would.
    void chooseFolder(const fs::path& folder)
    {
        auto* tree = find<QTreeView>(QStringLiteral("LstDossier"));
        auto* model = qobject_cast<QFileSystemModel*>(tree->model());
        // Sets the tree's current index, which the dialog follows as it would a click.
        tree->setCurrentIndex(model->index(Q(folder)));
    }
};

TEST_P(PictureChoiceTest, TheNameTellsTheKindAndABadFileChangesNothing)
{
    const ChoiceCase& c = GetParam();
    const fs::path folder = FreshTestFolder();
    const fs::path file = folder / c.file;
    makeFile(file, c.content);
    // The whole settings are kept, so that a change to any field other than the chosen path is
    // caught.
    const Settings before = game.settings;
    open();
    auto* recto = find<QLabel>(QStringLiteral("ImgRecto"));
    const QImage previewBefore = Rgb(recto->pixmap());

    if (c.patternList) click(find<QRadioButton>(QStringLiteral("OptChoix0")));
    chooseFolder(folder);
    ASSERT_EQ(dialog->fileFolder(), Q(folder));
    auto* files = find<QListWidget>(QStringLiteral("LstFichier"));
    const auto items = files->findItems(QString::fromLatin1(c.file), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << "the list does not offer " << c.file;

    // The dismisser is armed before the click, since a refusal shows a modal warning.
    auto seen = DismissNextMessage();
    const QRect where = files->visualItemRect(items[0]);
    // The item's rectangle is in viewport coordinates, so the click goes to the viewport at the
    // item's centre.
    QTest::mouseClick(files->viewport(), Qt::LeftButton, Qt::NoModifier, where.center());

    // The path label shows the chosen file even when the file is refused.
    EXPECT_EQ(find<QLabel>(QStringLiteral("LbChemin"))->text(), Q(file));
    Settings expected = before;
    if (c.result == ChoiceCase::SetsDeck) expected.DeckPath = file.string();
    if (c.result == ChoiceCase::SetsPattern) expected.BackPatternPath = file.string();
    EXPECT_EQ(game.settings.DeckPath, expected.DeckPath);
    EXPECT_EQ(game.settings.BackPatternPath, expected.BackPatternPath);
    // Settings equality also covers every field that was not named above.
    EXPECT_TRUE(game.settings == expected);

    if (c.result == ChoiceCase::Refused) {
        EXPECT_TRUE(seen->shown);
        EXPECT_EQ(seen->title, QStringLiteral("Mornelle"));
        EXPECT_EQ(seen->text, QStringLiteral("Ce fichier ne répond pas au format\nd'un Motif de jeux de Mornelle"));
        EXPECT_EQ(seen->icon, QMessageBox::Warning);
        EXPECT_EQ(Rgb(recto->pixmap()), previewBefore);
        return;
    }
    EXPECT_FALSE(seen->shown);
    const QImage sheet(Q(file));
    if (c.result == ChoiceCase::SetsDeck) {
        EXPECT_EQ(Rgb(recto->pixmap()), Cell(sheet, DeckBackCell()));
        EXPECT_EQ(Rgb(find<QLabel>(QStringLiteral("ImgCarte"))->pixmap()), Cell(sheet, FaceCell(11)));
    } else {
        EXPECT_EQ(Rgb(recto->pixmap()), Cell(sheet, PatternBackCell()));
        EXPECT_EQ(Rgb(find<QLabel>(QStringLiteral("ImgCarte"))->pixmap()), Cell(sheet, PatternBackCell()));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, PictureChoiceTest,
                         ::testing::Values(ChoiceCase{"Deck.BMP", Content::Deck, false, ChoiceCase::SetsDeck},
                                           ChoiceCase{"deck.bmp", Content::Deck, false, ChoiceCase::SetsDeck},
                                           ChoiceCase{"Deck.Bmp", Content::Deck, false, ChoiceCase::SetsDeck},
                                           ChoiceCase{"Back.BMR", Content::Pattern, true, ChoiceCase::SetsPattern},
                                           ChoiceCase{"back.bmr", Content::Pattern, true, ChoiceCase::SetsPattern},
                                           // A sheet whose name says pattern is taken as a pattern.
                                           ChoiceCase{"sheet.bmr", Content::Deck, true, ChoiceCase::SetsPattern},
                                           ChoiceCase{"short.bmp", Content::SmallDeck, false, ChoiceCase::Refused},
                                           ChoiceCase{"low.bmr", Content::SmallPattern, true, ChoiceCase::Refused},
                                           ChoiceCase{"words.bmp", Content::Text, false, ChoiceCase::Refused},
                                           // A back pattern is too narrow for a deck sheet's back cell.
                                           ChoiceCase{"pattern.bmp", Content::Pattern, false, ChoiceCase::Refused}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "Deck.BMP" becomes "Deck_BMP".
                             std::string name = info.param.file;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

// A picture whose name ends in neither extension passes the test but is
// taken as neither kind; a missing one fails.
TEST(PictureCheck, OtherNamesAreNeitherKindAndMissingFilesFail)
{
    const fs::path folder = FreshTestFolder();
    const fs::path png = folder / "deck.png";
    ASSERT_TRUE(QImage(Q(GameDir() / "Standards.bmp")).save(Q(png), "PNG"));

    // A readable PNG passes the test but is of neither kind, so no back picture is cut from it.
    const auto other = TestPictureFile(Q(png));
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ(other->kind, PictureKind::Neither);
    EXPECT_TRUE(other->back.isNull());
    EXPECT_FALSE(TestPictureFile(Q(folder / "missing.bmp")).has_value());
}

} // namespace
} // namespace mornelle::testing

namespace mornelle::testing {
namespace {

// "Cards follow the window size": on the colour's tab, on by default, kept
// under its own per-user key when saved and left alone when cancelled.
TEST_F(PrefsDialogTest, CardsFollowTheWindowIsSavedUnderItsOwnKey)
{
    open();
    auto* follow = find<QCheckBox>(QStringLiteral("ChkCardsFollowWindow"));
    // The box shares its parent with the colour sample, which places it on the colour's tab.
    EXPECT_EQ(follow->parentWidget(), find<QLabel>(QStringLiteral("ImgBackcolor"))->parentWidget());
    EXPECT_TRUE(follow->isChecked());
    follow->setChecked(false);
    // Cancel keeps the option on and leaves nothing in the per-user store.
    click(button("CmdCancel"));
    EXPECT_TRUE(game.Option(UserOption::CardsFollowWindow));
    EXPECT_EQ(services.store.count("CardsFollowWindow"), 0u);

    const std::string fileBefore = settingsFile();
    open();
    follow = find<QCheckBox>(QStringLiteral("ChkCardsFollowWindow"));
    follow->setChecked(false);
    // The save stores "0" under the option's own key and leaves the settings file byte for byte
    // the same.
    click(button("CmdSaveSon"));
    EXPECT_FALSE(game.Option(UserOption::CardsFollowWindow));
    EXPECT_EQ(services.store["CardsFollowWindow"], "0");
    EXPECT_EQ(settingsFile(), fileBefore);

    open();
    EXPECT_FALSE(find<QCheckBox>(QStringLiteral("ChkCardsFollowWindow"))->isChecked());
}

// "Reprendre la partie interrompue": on the same tab, on by default, kept
// under its own per-user key when saved and left alone when cancelled.
TEST_F(PrefsDialogTest, ResumingTheInterruptedGameIsSavedUnderItsOwnKey)
{
    open();
    auto* resume = find<QCheckBox>(QStringLiteral("ChkResumeGame"));
    EXPECT_EQ(resume->parentWidget(), find<QCheckBox>(QStringLiteral("ChkCardsFollowWindow"))->parentWidget());
    EXPECT_EQ(resume->text(), QStringLiteral("Reprendre la partie interrompue"));
    EXPECT_TRUE(resume->isChecked());
    // As with the window option, Cancel must undo the unticking, and only a save may write "0".
    resume->setChecked(false);
    click(button("CmdCancel"));
    EXPECT_TRUE(game.Option(UserOption::ResumeGame));
    EXPECT_EQ(services.store.count("ResumeGame"), 0u);

    open();
    resume = find<QCheckBox>(QStringLiteral("ChkResumeGame"));
    resume->setChecked(false);
    click(button("CmdSaveSon"));
    EXPECT_FALSE(game.Option(UserOption::ResumeGame));
    EXPECT_EQ(services.store["ResumeGame"], "0");

    open();
    EXPECT_FALSE(find<QCheckBox>(QStringLiteral("ChkResumeGame"))->isChecked());
}

// Only the values the game writes are read; anything else is the default.
TEST_F(PrefsDialogTest, CardsFollowTheWindowReadsOnlyWhatItWrites)
{
    const std::pair<std::optional<std::string>, bool> cases[] = {
        {std::nullopt, true}, {"1", true}, {"0", false}, {"", true}, {"yes", true}, {"00", true}, {"0\n", true},
    };
    for (const auto& [stored, follows] : cases) {
        // The option is first set to the opposite of the expected result, so a stale value cannot
        // pass the check.
        game.SetOption(UserOption::CardsFollowWindow, !follows); // what was there before must not matter
        services.store.erase("CardsFollowWindow");
        if (stored) services.store["CardsFollowWindow"] = *stored;
        game.ReadUserOptions();
        EXPECT_EQ(game.Option(UserOption::CardsFollowWindow), follows) << (stored ? *stored : "(none)");
    }
}

// Saved during a game, with the rows' suits decided: the rows keep them, a
// card of another suit is still refused, and the fixed-suit mode, which the
// box says waits for the next deal, starts with it.
TEST_F(PrefsDialogTest, SavedDuringAGameTheDealKeepsItsRules)
{
    game.NewDeal(42);
    Board& b = game.EditBoard();
    // Indexed by row number; entry 0 is never read because the rows start at 1.
    const Suit rows[] = {Suit::Rien, Suit::Coeur, Suit::Carreau, Suit::Trefle, Suit::Pique};
    for (int row = 1; row <= RowCount; ++row) {
        b.RowSuit[row] = b.RowMarkerShows[row] = rows[row];
        b.Taken(rows[row]) = true;
    }
    b.direction = Ascending;
    // A copy of the board; b remains a reference to the live board, so later reads see the game's
    // changes.
    const Board before = b;
    game.PreferencesOpened();
    open();
    auto* note = find<QLabel>(QStringLiteral("LbPulzzeNext"));
    EXPECT_TRUE(note->isVisible());
    click(find<QCheckBox>(QStringLiteral("ChkPulzze")));
    click(button("CmdSaveSon"));

    EXPECT_EQ(b.RowSuit, before.RowSuit);
    EXPECT_EQ(b.RowMarkerShows, before.RowMarkerShows);
    EXPECT_EQ(b.SuitTaken, before.SuitTaken);
    EXPECT_EQ(b.direction, Ascending);
    EXPECT_FALSE(game.settings.PulzzeMode);
    // The Four of spades on row 1, which serves hearts: refused.
    b.CurrentCard = 16;
    b.EncoursShows = Picture::face(16);
    // Slot 3 lies on row 1, which serves hearts here, so the card is refused and the score drops
    // by 5.
    game.PlaceHandOnSlot(3);
    EXPECT_FALSE(b.SlotPlaced[3]);
    EXPECT_EQ(b.Score, before.Score - 5);

    // Opened again, the box shows the choice that waits.
    open();
    // The box shows the choice that is waiting, while PulzzeMode itself stays off until the deal.
    EXPECT_TRUE(find<QCheckBox>(QStringLiteral("ChkPulzze"))->isChecked());
    dialog->close();
    game.EndGameNow();
    // The new deal brings the waiting mode into effect, with row 1 on hearts and row 2 on spades.
    game.NewDeal(42);
    EXPECT_TRUE(game.settings.PulzzeMode);
    EXPECT_EQ(b.RowSuit[1], Suit::Coeur);
    EXPECT_EQ(b.RowSuit[2], Suit::Pique);
    // Between games the box has nothing to say.
    game.EndGameNow();
    open();
    EXPECT_FALSE(find<QLabel>(QStringLiteral("LbPulzzeNext"))->isVisible());
}

// The note fits its place in every language.
TEST_F(PrefsDialogTest, TheNoteOfTheNextDealFitsInEveryLanguage)
{
    game.EditBoard().GameInProgress = true;
    open();
    auto* note = find<QLabel>(QStringLiteral("LbPulzzeNext"));
    for (int option = 0; option < LanguageCount; ++option) {
        find<QRadioButton>(QStringLiteral("OptTraduc%1").arg(option))->click();
        EXPECT_FALSE(note->text().isEmpty());
        // heightForWidth at the current width must fit within the label's height, so the wrapped
        // note is never cut off.
        EXPECT_LE(note->heightForWidth(note->width()), note->height()) << note->text().toStdString();
        // The note must end before the fixed-suit box begins.
        EXPECT_LT(note->geometry().right(), find<QCheckBox>(QStringLiteral("ChkPulzze"))->geometry().left());
    }
}

} // namespace
} // namespace mornelle::testing
