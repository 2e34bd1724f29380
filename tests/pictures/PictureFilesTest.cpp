// Picture files as a player could have them: through the preferences' check
// and through the load at start-up; pipes in place of the pictures the
// program reads; and the cut cards on a board that is not green.
#include "../shell/WindowFixture.h"
#include "art/SheetLayout.h"
#include "base/AtomicFile.h"
#include "pictures/CardPictures.h"
#include "pictures/PictureCheck.h"
#include "prefs/PrefsDialog.h"
#include "shell/SplashWindow.h"
#include "sound/Wave.h"

#include <QFile>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTextBrowser>

#include <sys/stat.h>

namespace mornelle::testing {
namespace {

QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }
fs::path GameDir() { return std::getenv("MORNELLE_GAME_DIR"); }

enum class Content { Standard, Pattern, Size, Truncated, Text, Png, Pipe, Folder };

struct FileCase {
    const char* name;
    Content content;
    QSize size; // for Content::Size
    bool accepted;
};

// Writes one picture file of the table.
void MakeFile(const fs::path& path, const FileCase& c)
{
    switch (c.content) {
    case Content::Standard: fs::copy_file(GameDir() / "Standards.bmp", path); break;
    case Content::Pattern: fs::copy_file(GameDir() / "Motifs" / "Bleu.bmr", path); break;
    case Content::Size: {
        QImage image(c.size, QImage::Format_RGB32);
        image.fill(Qt::white);
        ASSERT_TRUE(image.save(Q(path), "BMP"));
        break;
    }
    case Content::Truncated: { // the header still claims the whole sheet
        const auto bytes = ReadFileWhole(GameDir() / "Standards.bmp");
        ASSERT_TRUE(bytes);
        ASSERT_TRUE(WriteFileWhole(path, bytes->substr(0, bytes->size() * 2 / 3)));
        break;
    }
    case Content::Text: ASSERT_TRUE(WriteFileWhole(path, "BM these are words, not pixels")); break;
    case Content::Png: ASSERT_TRUE(QImage(Q(GameDir() / "Standards.bmp")).save(Q(path), "PNG")); break;
    case Content::Pipe: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
    case Content::Folder: fs::create_directory(path); break;
    }
}

const FileCase Files[] = {
    {"full.bmp", Content::Standard, {}, true},
    {"larger.bmp", Content::Size, {1200, 500}, true},
    {"narrow.bmp", Content::Size, {1161, 492}, false},
    {"short.bmp", Content::Size, {1162, 491}, false},
    {"onerow.bmp", Content::Size, {1162, 123}, false},
    {"truncated.bmp", Content::Truncated, {}, false},
    {"words.bmp", Content::Text, {}, false},
    {"png.bmp", Content::Png, {}, false},
    {"pipe.bmp", Content::Pipe, {}, false},
    {"folder.bmp", Content::Folder, {}, false},
    {"pattern.bmr", Content::Pattern, {}, true},
    {"narrowpattern.bmr", Content::Size, {165, 123}, false},
    {"lowpattern.bmr", Content::Size, {166, 122}, false},
    {"onecell.bmr", Content::Size, {83, 123}, false},
    {"truncated.bmr", Content::Truncated, {}, false},
};

class PictureFileTest : public ::testing::TestWithParam<FileCase> {
protected:
    void SetUp() override
    {
        folder = FreshTestFolder();
        file = folder / GetParam().name;
        MakeFile(file, GetParam());
    }
    fs::path folder, file;
};

// The preferences accept exactly the files that the load can use.
TEST_P(PictureFileTest, ThePreferencesAcceptOnlyWhatTheLoadCanUse)
{
    const FileCase& c = GetParam();
    const auto preview = TestPictureFile(Q(file));
    EXPECT_EQ(preview.has_value(), c.accepted);

    CardPictures pictures;
    PictureError error;
    QString replaced;
    const bool deck = KindOfPictureName(c.name) == PictureKind::DeckSheet;
    if (deck) {
        ASSERT_TRUE(pictures.LoadCardSheet(Q(file), Q(GameDir()), 100, &error, &replaced));
        EXPECT_EQ(replaced.isEmpty(), c.accepted) << replaced.toStdString();
    } else {
        ASSERT_TRUE(pictures.LoadCardSheet(QString(), Q(GameDir()), 100, &error, &replaced));
        EXPECT_EQ(pictures.ApplyBackPattern(Q(file)), c.accepted);
    }
    EXPECT_TRUE(pictures.haveFaces());
}

INSTANTIATE_TEST_SUITE_P(Files, PictureFileTest, ::testing::ValuesIn(Files), [](const auto& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), '.', '_');
    return name;
});

// A stored deck sheet that cannot be used: the standard cards, one message
// naming the file, and the rest of the load done.
TEST(StartupWithABadSheet, FallsBackToTheStandardSheetWithOneMessage)
{
    Folders f;
    f.program = GameDir();
    f.data = FreshTestFolder();
    const fs::path bad = f.data / "mine.bmp";
    QImage(1162, 123, QImage::Format_RGB32).save(Q(bad), "BMP");
    QSettings(QStringLiteral("Mornelle"), QStringLiteral("Mornelle")).clear();
    MainWindow window(f, MainWindowOptions{0});
    window.StartProgram();
    window.game().LoadSettings();
    window.game().EditSettings().DeckPath = bad.string();
    ASSERT_TRUE(window.game().SaveSettings());

    int messages = 0;
    QString text;
    const auto answering = WhenModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_TRUE(box);
        ++messages;
        text = box->text();
        box->accept();
    });
    window.Load();
    EXPECT_EQ(messages, 1);
    EXPECT_TRUE(text.contains(Q(bad))) << text.toStdString();
    EXPECT_EQ(text, QString::fromStdString(window.game().Text(TextId::DeckSheetReplaced)).arg(Q(bad)));
    // The load went on to the end: the board shows the backs, the setting
    // keeps the player's choice.
    for (SlotIndex s = 1; s <= SlotCount; ++s) EXPECT_EQ(window.game().board.SlotShows[s], Picture::back());
    EXPECT_EQ(window.game().settings.DeckPath, bad.string());
}

// A sound of an event that is on, too large to be held: one message at the
// start, naming the file.
TEST(StartupWithABadSound, ASoundTooLargeIsNamedOnce)
{
    Folders f;
    f.program = GameDir();
    f.data = FreshTestFolder();
    const fs::path huge = f.data / "huge.wav";
    {
        QFile file(Q(huge));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(static_cast<qint64>(WaveFileLimit) + 1));
    }
    QSettings(QStringLiteral("Mornelle"), QStringLiteral("Mornelle")).clear();
    MainWindow window(f, MainWindowOptions{0});
    window.StartProgram();
    window.game().LoadSettings();
    window.game().EditSettings().SoundFile[SoundUndo] = huge.string();
    ASSERT_TRUE(window.game().SaveSettings());

    int messages = 0;
    QString text;
    const auto answering = WhenModal([&](QWidget* w) {
        ++messages;
        text = qobject_cast<QMessageBox*>(w)->text();
        qobject_cast<QMessageBox*>(w)->accept();
    });
    window.Load();
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(text, QString::fromStdString(window.game().Text(TextId::SoundTooLarge)).arg(Q(huge)));
}

// Every card painted on a red board: its four corner pixels are red, and
// nothing of the sheet's green stays round its rounded edge.
TEST(CardCorners, RedBoardShowsThroughEveryCorner)
{
    const QColor red(255, 0, 0);
    auto check = [&](const QPixmap& card, const std::string& what) {
        ASSERT_FALSE(card.isNull()) << what;
        QImage board(card.size(), QImage::Format_RGB32);
        board.fill(red);
        QPainter(&board).drawPixmap(0, 0, card);
        const int w = board.width(), h = board.height();
        for (QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
            EXPECT_EQ(board.pixelColor(corner), red) << what << " at " << corner.x() << "," << corner.y();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if ((x > 6 && x < w - 7) || (y > 6 && y < h - 7)) continue;
                const QColor c = board.pixelColor(x, y);
                EXPECT_FALSE(c.green() > c.red() + 8 && c.green() > c.blue() + 8)
                    << what << ": green speck at " << x << "," << y;
            }
    };
    CardPictures pictures;
    PictureError error;
    ASSERT_TRUE(pictures.LoadCardSheet(QString(), Q(GameDir()), 100, &error));
    for (CardId a = 1; a <= CardCount; ++a) check(pictures.pixmapFor(Picture::face(a)), "face " + std::to_string(a));
    check(pictures.pixmapFor(Picture::back()), "back");
    check(pictures.pixmapFor(Picture::highlight()), "highlight");
    for (const char* pattern : {"Bleu.bmr", "Rouge.bmr"}) {
        ASSERT_TRUE(pictures.ApplyBackPattern(Q(GameDir() / "Motifs" / pattern))) << pattern;
        check(pictures.pixmapFor(Picture::back()), std::string(pattern) + " back");
        check(pictures.pixmapFor(Picture::highlight()), std::string(pattern) + " highlight");
    }
}

// A sheet whose cell corners differ keeps every pixel as it is.
TEST(CardCorners, SheetWithoutOneBackgroundIsCutAsItIs)
{
    QImage sheet(CardSheetWidth, CardSheetHeight, QImage::Format_RGB32);
    sheet.fill(QColor(0, 128, 0));
    sheet.setPixel(FaceCell(7).x, FaceCell(7).y, qRgb(1, 2, 3));
    CardPictures pictures;
    ASSERT_TRUE(pictures.CutCardSheet(sheet));
    const QImage face = pictures.pixmapFor(Picture::face(1)).toImage();
    EXPECT_EQ(face.pixelColor(0, 0), QColor(0, 128, 0));
    EXPECT_EQ(pictures.pixmapFor(Picture::face(7)).toImage().pixelColor(0, 0), QColor(1, 2, 3));
}

// On the window: the backs the load puts on a red board.
TEST_F(MainWindowTest, BacksOnARedBoardShowRedCorners)
{
    game().EditSettings().BackgroundColor = 255;
    window->action("MnPrefs")->trigger();
    window->prefsDialog()->findChild<QPushButton*>(QStringLiteral("CmdSaveSon"))->click();
    const QImage shot = board()->grab().toImage();
    // Each picture is drawn at its slot's corner at its own size; the
    // corners of the board's four outer slots are not covered by another.
    const auto card = [&](SlotIndex s) { return QRect(board()->slotRect(s).topLeft(), QSize(CellWidth, CellHeight)); };
    const QPoint corners[] = {card(1).topLeft(), card(12).topRight(), card(37).bottomLeft(), card(48).bottomRight()};
    for (QPoint corner : corners)
        EXPECT_EQ(shot.pixelColor(corner), QColor(255, 0, 0)) << corner.x() << "," << corner.y();
}

// A program folder that mirrors the built one through links, with a pipe in
// place of one of its files. Reading the pipe would block for ever: the
// test harness's timeout ends a test that hangs.
fs::path FolderWithPipe(const fs::path& pipe)
{
    const fs::path folder = FreshTestFolder();
    for (const auto& entry : fs::recursive_directory_iterator(GameDir())) {
        const fs::path to = folder / fs::relative(entry.path(), GameDir());
        if (entry.is_directory()) fs::create_directories(to);
        else fs::create_symlink(entry.path(), to);
    }
    fs::remove(folder / pipe);
    EXPECT_EQ(::mkfifo((folder / pipe).c_str(), 0600), 0);
    return folder;
}

class PipeTest : public ::testing::TestWithParam<const char*> {};

// Each picture and page the program reads, replaced by a pipe: the window
// loads, opens its panels and its help, and nothing waits on the pipe.
TEST_P(PipeTest, APipeInPlaceOfAFileBlocksNothing)
{
    const std::string file = GetParam();
    Folders f;
    f.program = FolderWithPipe(file);
    f.data = FreshTestFolder();
    QSettings(QStringLiteral("Mornelle"), QStringLiteral("Mornelle")).clear();

    SplashWindow splash(Q(f.program));
    splash.show();
    QApplication::processEvents();
    // Messages (a standard sheet that is a pipe cannot be used) are answered.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
    });
    answer.start(20);

    MainWindow window(f, MainWindowOptions{0});
    window.StartProgram();
    window.Load();
    window.show();
    QApplication::processEvents();
    window.action("MnPoints")->trigger();
    window.action("MnAide")->trigger();
    auto* help = window.findChild<QTextBrowser*>();
    ASSERT_TRUE(help);
    help->grab(); // lays the page out, which loads its pictures
    window.scalePanel()->grab();
    window.scorePanel()->grab();
    (void)window.windowIcon().pixmap(32);
    window.soundPlayer().play(Q(f.program / file));
    SUCCEED();
}

INSTANTIATE_TEST_SUITE_P(Files, PipeTest,
                         ::testing::Values("Images/Scores.bmp", "Images/Encours.png", "Images/Drag.png",
                                           "Images/Coeur.png", "Images/Mornelle.png", "Images/Splash.png",
                                           "aquarium.bmp", "Standards.bmp", "Aides/Mornelle.html", "Aides/Plateau.png",
                                           "Sounds/Pop.wav"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

} // namespace
} // namespace mornelle::testing
