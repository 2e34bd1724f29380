// The printed page, printed to a PDF file and read back with poppler's
// tools when they are installed: texts, places, sizes and colours.
#include "Version.h"
#include "panels/ScorePrintDialog.h"
#include "shell/Modules.h"

#include "game/Game.h"
#include "scores/ScoreTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <QFile>
#include <sys/stat.h>

namespace mornelle::testing {
namespace {

QString LogoPath()
{
    const QByteArray dir = qgetenv("MORNELLE_GAME_DIR");
    return QString::fromLocal8Bit(dir) + QStringLiteral("/Images/Logo.png");
}

bool Have(const char* tool) { return !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(); }

QString RunTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// One word of `pdftotext -bbox`, in centimetres from the page's corner.
struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;
};

std::vector<Word> Words(const QString& pdf)
{
    const QString html = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    std::vector<Word> words;
    static const QRegularExpression word(QString::fromLatin1(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    constexpr double CmPerPoint = 2.54 / 72;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.push_back({m.captured(5), m.captured(1).toDouble() * CmPerPoint, m.captured(2).toDouble() * CmPerPoint,
                         m.captured(3).toDouble() * CmPerPoint, m.captured(4).toDouble() * CmPerPoint});
    }
    return words;
}

class ScorePrinterTest : public ScoreGameTest {
protected:
    QTemporaryDir out;

    void SetUp() override
    {
        ASSERT_TRUE(out.isValid());
        services.today = CalendarDate{2026, 3, 5};
        game->EditScorePanel().LbNumber = "12";
    }

    QString PdfPath() const { return out.filePath(QStringLiteral("scores.pdf")); }

    void SetUpPdf(QPrinter& printer, const QString& path)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
    }

    // Prints the page to PdfPath().
    bool PrintPdf()
    {
        QPrinter printer(QPrinter::HighResolution);
        SetUpPdf(printer, PdfPath());
        return PaintScorePage(printer, *game, LogoPath());
    }

    const Word* Find(const std::vector<Word>& words, const QString& text, double nearY = -1)
    {
        for (const Word& w : words)
            if (w.text == text && (nearY < 0 || std::abs(w.yMin - nearY) < 0.35)) return &w;
        return nullptr;
    }
};

TEST_F(ScorePrinterTest, ThePageHoldsEveryText)
{
    WriteBytes(ScoresFile(), RawRecord("Alice", 1520, "01:05", 36224.0) + RawRecord("Bob", -40, "03:10", 36225.0));
    ASSERT_TRUE(PrintPdf());
    ASSERT_GT(QFileInfo(PdfPath()).size(), 0);
    if (!Have("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
    const QString text = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), PdfPath(), QStringLiteral("-")});
    const std::string footer = std::string("05/03/2026 - ") + VersionText;
    for (const char* expected : {"Mornelle", "Table des scores...", "Alice", "1520", "01:05", "05/03/1999", "Bob",
                                 "-40", "06/03/1999", "Nombre de Partie effectué : 12.", footer.c_str()})
        EXPECT_TRUE(text.simplified().contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(ScorePrinterTest, TextsLandAtTheirPlacesAndSizes)
{
    std::string bytes;
    const int points[] = {7, 1520, -40};
    for (int p : points) bytes += RawRecord("Name", static_cast<std::int16_t>(p), "01:05", 36224.0);
    WriteBytes(ScoresFile(), bytes);
    ASSERT_TRUE(PrintPdf());
    if (!Have("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
    const auto words = Words(PdfPath());

    // The title centred near 9.5 cm (measured before bold, so a little right).
    const Word* title = Find(words, QStringLiteral("Mornelle"));
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR((title->xMin + title->xMax) / 2, 9.5, 0.25);
    EXPECT_NEAR(title->yMin, 0.6, 0.3);
    // 20 points is about 0.7 cm high.
    EXPECT_NEAR(title->yMax - title->yMin, 0.75, 0.25);

    const Word* subtitle = Find(words, QStringLiteral("Table"));
    ASSERT_NE(subtitle, nullptr);
    EXPECT_NEAR(subtitle->xMin, 9, 0.1);
    EXPECT_NEAR(subtitle->yMin, 3.5, 0.3);

    struct Row {
        int n;
        double y;
    };
    for (const Row row : {Row{1, 8}, Row{2, 9.5}, Row{3, 10.2}, Row{15, 18.6}}) {
        SCOPED_TRACE(row.n);
        const Word* rank = Find(words, QString::number(row.n), row.y);
        ASSERT_NE(rank, nullptr);
        EXPECT_NEAR(rank->xMin, 3, 0.1);
        EXPECT_NEAR(rank->yMin, row.y, 0.2);
        EXPECT_NEAR(rank->yMax - rank->yMin, 0.45, 0.15); // 12 points
    }
    for (int n = 1; n <= 3; ++n) {
        const Word* p = Find(words, QString::number(points[n - 1]));
        ASSERT_NE(p, nullptr) << points[n - 1];
        EXPECT_NEAR(p->xMax, 11, 0.05) << points[n - 1];
        const Word* time = Find(words, QStringLiteral("01:05"), p->yMin);
        ASSERT_NE(time, nullptr);
        EXPECT_NEAR(time->xMin, 13, 0.1);
    }
    const Word* games = Find(words, QStringLiteral("Nombre"));
    ASSERT_NE(games, nullptr);
    EXPECT_NEAR(games->xMin, 3, 0.1);
    EXPECT_NEAR(games->yMin, 22, 0.2);
    // Two spaces between the label and the count (a space is 3 points here).
    const Word* colon = Find(words, QStringLiteral(":"), 22);
    const Word* count = Find(words, QStringLiteral("12."), 22);
    ASSERT_NE(colon, nullptr);
    ASSERT_NE(count, nullptr);
    EXPECT_NEAR(count->xMin - colon->xMax, 2 * 3 * 2.54 / 72, 0.04);
    const Word* footer = Find(words, QStringLiteral("05/03/2026"));
    ASSERT_NE(footer, nullptr);
    EXPECT_NEAR(footer->xMin, 0.5, 0.1);
    EXPECT_NEAR(footer->yMin, 27.1, 0.15);
    EXPECT_LT(footer->yMax - footer->yMin, 0.35); // 6 points
}

TEST_F(ScorePrinterTest, RowColoursOnPaper)
{
    // Row 1 green, row 2 black, rows without points grey.
    WriteBytes(ScoresFile(), RawRecord("WWWWWWWWWW", 900, "01:05", 36224.0) + RawRecord("WWWWWWWWWW", 800, "01:05", 0) +
                                 RawRecord("WWWWWWWWWW", 0, "01:05", 0));
    ASSERT_TRUE(PrintPdf());
    if (!Have("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed";
    const QString base = out.filePath(QStringLiteral("page"));
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-singlefile"),
             QStringLiteral("-aa"), QStringLiteral("no"), PdfPath(), base});
    const QImage page(base + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    const double pxPerCm = 100 / 2.54;
    // The darkest pixel of the name's band, which is the text's own colour.
    const auto inkOf = [&](double yCm) {
        QColor darkest(255, 255, 255);
        for (int y = int(yCm * pxPerCm); y < int((yCm + 0.45) * pxPerCm); ++y)
            for (int x = int(4 * pxPerCm); x < int(7 * pxPerCm); ++x) {
                const QColor c = page.pixelColor(x, y);
                if (c.lightness() < darkest.lightness()) darkest = c;
            }
        return darkest;
    };
    EXPECT_EQ(inkOf(8), QColor(0, 120, 0));
    EXPECT_EQ(inkOf(9.5), QColor(0, 0, 0));
    EXPECT_EQ(inkOf(10.2), QColor(120, 120, 120));
    EXPECT_EQ(inkOf(18.6), QColor(255, 255, 255)); // an empty name
}

TEST_F(ScorePrinterTest, MissingScoreFilePrintsEmptyRows)
{
    ASSERT_FALSE(std::filesystem::exists(ScoresFile()));
    ASSERT_TRUE(PrintPdf());
    // Printing opens the score file as reading it does: a missing one is created empty.
    ASSERT_TRUE(std::filesystem::is_regular_file(ScoresFile()));
    EXPECT_EQ(std::filesystem::file_size(ScoresFile()), 0u);
    if (!Have("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
    const auto words = Words(PdfPath());
    for (int n = 1; n <= 15; ++n) {
        const double y = n == 1 ? 8 : 9.5 + 0.7 * (n - 2);
        EXPECT_NE(Find(words, QString::number(n), y), nullptr) << n;
        const Word* zero = Find(words, QStringLiteral("0"), y);
        ASSERT_NE(zero, nullptr) << n;
        EXPECT_NEAR(zero->xMax, 11, 0.05);
    }
}

TEST_F(ScorePrinterTest, APrinterThatCannotStartFails)
{
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdf(printer, out.filePath(QStringLiteral("no/such/folder/scores.pdf")));
    EXPECT_FALSE(PaintScorePage(printer, *game, LogoPath()));
}

TEST_F(ScorePrinterTest, AnUnreadableScoreFileFails)
{
    std::filesystem::create_directory(ScoresFile()); // a folder where the file should be
    EXPECT_FALSE(PrintPdf());
}

// A pipe in place of the logo is not opened: the page prints without it.
TEST_F(ScorePrinterTest, ALogoThatIsAPipeIsLeftOut)
{
    const QString pipe = out.filePath(QStringLiteral("Logo.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdf(printer, PdfPath());
    EXPECT_TRUE(PaintScorePage(printer, *game, pipe));
}

TEST_F(ScorePrinterTest, MissingLogoStillPrints)
{
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdf(printer, PdfPath());
    EXPECT_TRUE(PaintScorePage(printer, *game, out.filePath(QStringLiteral("none.png"))));
    EXPECT_GT(QFileInfo(PdfPath()).size(), 0);
}

} // namespace
} // namespace mornelle::testing

namespace mornelle::testing {
namespace {

// Answers the print dialog and records every message box, closing it, while
// the print command runs its own modal loops.
class DialogDriver {
public:
    // With `pdf` set, the dialog's own "print to a file" entry is chosen
    // with that file name before it is accepted.
    explicit DialogDriver(bool accept, QString pdf = {}) : accept_(accept), pdf_(std::move(pdf))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Step(); });
        timer_.start(10);
    }
    int dialogs = 0;
    bool offersMore = false;
    bool offersFile = false;
    struct Message {
        QString title, text;
        QMessageBox::Icon icon;
    };
    std::vector<Message> messages;

private:
    void Step()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible()) continue;
            if (auto* dialog = qobject_cast<QPrintDialog*>(w)) {
                ++dialogs;
                // No selection, no page range; printing to a file is offered.
                offersMore = dialog->testOption(QAbstractPrintDialog::PrintSelection) ||
                             dialog->testOption(QAbstractPrintDialog::PrintPageRange);
                offersFile = dialog->testOption(QAbstractPrintDialog::PrintToFile);
                if (!pdf_.isEmpty()) ChoosePdf(dialog);
                accept_ ? dialog->accept() : dialog->reject();
            } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
                messages.push_back({box->windowTitle(), box->text(), box->icon()});
                box->accept();
            }
        }
    }
    // The printer list of the dialog ends with the entry for a PDF file,
    // which enables the file name box.
    void ChoosePdf(QPrintDialog* dialog)
    {
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_TRUE(printers && name);
        printers->setCurrentIndex(printers->count() - 1);
        ASSERT_TRUE(name->isEnabled()) << printers->currentText().toStdString();
        name->setText(pdf_);
    }
    bool accept_;
    QString pdf_;
    QTimer timer_;
};

TEST_F(ScorePrinterTest, CancellingTheDialogPrintsNothingAndSaysNothing)
{
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdf(printer, PdfPath());
    DialogDriver driver(false);
    PrintScores(*game, nullptr, LogoPath(), printer);
    EXPECT_EQ(driver.dialogs, 1);
    EXPECT_FALSE(driver.offersMore);
    EXPECT_TRUE(driver.offersFile);
    EXPECT_TRUE(driver.messages.empty());
    EXPECT_FALSE(QFileInfo::exists(PdfPath()));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// On a machine without a printer (as here) the dialog still offers a PDF
// file, and the page lands there; a missing score file is created on the
// way. The file entry is chosen, so a machine with printers prints nothing.
TEST_F(ScorePrinterTest, APdfPrintoutWhenNoPrinterExists)
{
    QPrinter printer(QPrinter::HighResolution);
    DialogDriver driver(true, PdfPath());
    PrintScores(*game, nullptr, LogoPath(), printer);
    EXPECT_EQ(driver.dialogs, 1);
    EXPECT_TRUE(driver.messages.empty());
    EXPECT_GT(QFileInfo(PdfPath()).size(), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(ScoresFile()));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The program prints through the print module beside it: the same dialog,
// the same page.
TEST_F(ScorePrinterTest, ThePrintModulePrintsThePage)
{
    WriteBytes(ScoresFile(), RawRecord("Alice", 1520, "01:05", 36224.0));
    DialogDriver driver(true, PdfPath());
    PrintScoresFromModule(qEnvironmentVariable("MORNELLE_GAME_DIR"), *game, nullptr, LogoPath());
    EXPECT_EQ(driver.dialogs, 1);
    EXPECT_TRUE(driver.messages.empty());
    EXPECT_TRUE(services.messages.empty());
    ASSERT_GT(QFileInfo(PdfPath()).size(), 0);
    if (!Have("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
    const QString text = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), PdfPath(), QStringLiteral("-")});
    for (const char* expected : {"Table des scores...", "Alice", "1520", "Nombre de Partie effectué : 12."})
        EXPECT_TRUE(text.simplified().contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

// A page that cannot be printed is told with the printing error's message.
TEST_F(ScorePrinterTest, AFailedPrintoutSaysSo)
{
    std::filesystem::create_directory(ScoresFile()); // a folder where the file should be
    QPrinter printer(QPrinter::HighResolution);
    DialogDriver driver(true, PdfPath());
    PrintScores(*game, nullptr, LogoPath(), printer);
    EXPECT_EQ(driver.dialogs, 1);
    ASSERT_EQ(driver.messages.size(), 1u);
    EXPECT_EQ(driver.messages[0].title, QStringLiteral("Erreur d'impression"));
    EXPECT_EQ(driver.messages[0].text,
              QStringLiteral("Une erreur est survenue lors\nde l'impression.\nC'est con c'qui arrive"));
    EXPECT_EQ(driver.messages[0].icon, QMessageBox::Critical);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace mornelle::testing
