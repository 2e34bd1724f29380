// The load of the main window with a deck sheet that cannot be used: one
// message, then the window as far as the load got.
#include "WindowFixture.h"

#include <QImage>
#include <QMessageBox>

using namespace mornelle;
using namespace mornelle::testing;

namespace {

struct SheetCase {
    const char* name;
    QSize sheet; // empty: no sheet at all
    const char* messageStart;
};

class StartupErrorTest : public ::testing::TestWithParam<SheetCase> {};

TEST_P(StartupErrorTest, ReportsOnceAndLeavesTheScorePanelUnfilled)
{
    const SheetCase& c = GetParam();
    Folders f;
    f.program = FreshTestFolder();
    f.data = FreshTestFolder();
    if (!c.sheet.isEmpty()) {
        QImage sheet(c.sheet, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        ASSERT_TRUE(sheet.save(QString::fromStdString((f.program / "Standards.bmp").string())));
    }
    MainWindow window(f, MainWindowOptions{0});
    window.StartProgram();

    int messages = 0;
    QString text;
    const auto answering = WhenModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_TRUE(box);
        ++messages;
        text = box->text();
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Mornelle"));
        box->accept();
    });
    window.Load();
    EXPECT_EQ(messages, 1);
    EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.messageStart))) << text.toStdString();
    // The load stopped before the score table was read.
    EXPECT_EQ(window.game().scorePanel.rows[0].points, "");
    EXPECT_FALSE(std::filesystem::exists(window.game().ScoresPath()));
}

INSTANTIATE_TEST_SUITE_P(Sheets, StartupErrorTest,
                         ::testing::Values(SheetCase{"missing", QSize(), "L'unité ne contient pas le fichier voulu."},
                                           SheetCase{"toosmall", QSize(1161, 492), "l'erreur n° 481 est survenue"},
                                           SheetCase{"tooshort", QSize(1162, 491), "l'erreur n° 481 est survenue"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
