// The help window opens the help of the language in use, and the French help
// when that language has none.
#include "WindowFixture.h"

#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <QTextBrowser>

namespace mornelle::testing {
namespace {

QTextBrowser* OpenHelp(MainWindow& window)
{
    window.action("MnAide")->trigger();
    auto* help = window.findChild<QDialog*>(QStringLiteral("Aide"));
    return help ? help->findChild<QTextBrowser*>() : nullptr;
}

QString ShownFile(QTextBrowser* browser) { return QFileInfo(browser->source().toLocalFile()).fileName(); }

// A picture of the page as the browser finds it: raw bytes until it is laid
// out, a pixmap after.
QImage PictureOnPage(QTextBrowser* browser, const QString& name)
{
    const QVariant found = browser->document()->resource(QTextDocument::ImageResource, QUrl(name));
    if (found.userType() == QMetaType::QByteArray) return QImage::fromData(found.toByteArray());
    if (found.userType() == QMetaType::QPixmap) return found.value<QPixmap>().toImage();
    return found.value<QImage>();
}

using HelpWindowTest = MainWindowTest;

// One window for all languages: a help window opened once must follow a later
// change of language, not keep the first file it showed.
TEST_F(HelpWindowTest, OpensTheHelpOfTheLanguageInUse)
{
    const std::pair<int, const char*> cases[] = {
        {100, "Mornelle.html"},    {200, "Mornelle.en.html"}, {300, "Mornelle.de.html"}, {400, "Mornelle.it.html"},
        {500, "Mornelle.pt.html"}, {600, "Mornelle.es.html"}, {700, "Mornelle.pl.html"}, {100, "Mornelle.html"},
    };
    for (const auto& [base, file] : cases) {
        game().EditSettings().LanguageBase = base;
        QTextBrowser* browser = OpenHelp(*window);
        ASSERT_TRUE(browser);
        EXPECT_EQ(ShownFile(browser).toStdString(), file) << base;
        EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Scores.DAT"))) << base;
        // The board's picture is found beside the help file.
        EXPECT_FALSE(PictureOnPage(browser, QStringLiteral("Plateau.png")).isNull()) << base;
    }
}

// A program folder whose help has only the French file and the English one.
TEST(HelpWindowFallbackTest, ShowsTheFrenchHelpWhenTheLanguageHasNone)
{
    const fs::path program = FreshTestFolder();
    fs::create_directories(program / "Aides");
    const fs::path source = fs::path(std::getenv("MORNELLE_GAME_DIR")) / "Aides";
    for (const char* name : {"Mornelle.html", "Mornelle.en.html"})
        fs::copy_file(source / name, program / "Aides" / name);
    Folders f;
    f.program = program;
    f.data = FreshTestFolder();
    MainWindow window(f, MainWindowOptions{0});
    window.StartProgram();

    const std::pair<int, const char*> cases[] = {
        {300, "Mornelle.html"}, {200, "Mornelle.en.html"}, {700, "Mornelle.html"}};
    for (const auto& [base, file] : cases) {
        window.game().EditSettings().LanguageBase = base;
        QTextBrowser* browser = OpenHelp(window);
        ASSERT_TRUE(browser);
        EXPECT_EQ(ShownFile(browser).toStdString(), file) << base;
    }
}

// Without any help file the window says so in the player's language.
TEST(HelpWindowFallbackTest, AMissingHelpIsToldInTheLanguageInUse)
{
    Folders f;
    f.program = FreshTestFolder();
    f.data = FreshTestFolder();
    MainWindow window(f, MainWindowOptions{0});
    window.StartProgram();
    window.game().EditSettings().LanguageBase = 300;
    QTextBrowser* browser = OpenHelp(window);
    ASSERT_TRUE(browser);
    EXPECT_TRUE(browser->toPlainText().startsWith(QString::fromUtf8(LookUpText(300, TextId::FileNotFound))))
        << browser->toPlainText().toStdString();
}

} // namespace
} // namespace mornelle::testing
