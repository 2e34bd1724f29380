// What a screen reader hears from the board, read over AT-SPI itself: a
// client process (the library Orca uses) on a private accessibility bus asks
// this window's bridge, as Orca would, while the window goes on answering.
#include "shell/BoardAccessible.h"
#include "shell/WindowFixture.h"

#include <QAccessible>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <map>

namespace mornelle::testing {
namespace {

class ScreenReaderBusTest : public MainWindowTest {
protected:
    void key(Qt::Key k) { QTest::keyClick(board(), k); }

    // Runs the client against this process and returns what it printed, one
    // JSON object a line. `whenListening` runs once the client listens.
    std::vector<QJsonObject> readOverTheBus(const QStringList& extra = {},
                                            const std::function<void()>& whenListening = {})
    {
        QProcess client;
        client.setProgram(QStringLiteral("/usr/bin/python3"));
        client.setArguments(QStringList{QStringLiteral(MORNELLE_ATSPI_CLIENT),
                                        QString::number(QCoreApplication::applicationPid()),
                                        QString::fromStdString(game().Text(TextId::AccBoard))} +
                            extra);
        client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        std::vector<QJsonObject> lines;
        QEventLoop loop;
        QObject::connect(&client, &QProcess::readyReadStandardOutput, &loop, [&] {
            while (client.canReadLine()) {
                const QByteArray line = client.readLine().trimmed();
                if (line == "listening") {
                    // The registry's news of the listener is taken in
                    // before the action that should be heard.
                    if (whenListening) QTimer::singleShot(100, &loop, whenListening);
                    continue;
                }
                lines.push_back(QJsonDocument::fromJson(line).object());
            }
        });
        QObject::connect(&client, &QProcess::finished, &loop, &QEventLoop::quit);
        QObject::connect(&client, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
        client.start();
        // The client bounds its own waits; the window must keep answering it.
        loop.exec();
        EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(client.exitCode(), 0);
        return lines;
    }

    // The board's items as the client read them last, by name.
    static std::map<QString, QJsonObject> ByName(const std::vector<QJsonObject>& lines)
    {
        std::map<QString, QJsonObject> items;
        for (const QJsonObject& line : lines)
            if (!line.contains(QStringLiteral("event"))) items[line[QStringLiteral("name")].toString()] = line;
        return items;
    }
};

TEST_F(ScreenReaderBusTest, AClientReadsTheCardsTheStockAndTheScore)
{
    // Deal 42 has the Jack of hearts on top of the stock and the Six of
    // hearts under slot 10.
    game().NewDeal(42);
    window->showState();
    board()->setFocus();
    key(Qt::Key_T);
    for (int i = 0; i < 9; ++i) key(Qt::Key_Right);
    key(Qt::Key_Return);
    ASSERT_EQ(game().board.Score, 20);

    const auto items = ByName(readOverTheBus());
    ASSERT_FALSE(items.empty()) << "the client found no board on the bus";
    struct Expected {
        const char* name;
        const char* says;
        int number; // -1: not a number
    };
    const Expected expected[] = {
        {"Main", "Six de Cœur", -1},
        {"Rangée 1, position 10", "Valet de Cœur", -1},
        {"Rangée 2, position 5", "face cachée", -1},
        {"Pêche", "3 carte(s)", 3},
        {"Score", "20", 20},
        {"Bonus", "1000", 1000},
        {"As mis de côté", "vide", -1},
        {"Donne en cours", "42", -1},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        const auto it = items.find(QString::fromUtf8(e.name));
        ASSERT_NE(it, items.end());
        const QJsonObject& item = it->second;
        EXPECT_EQ(item[QStringLiteral("description")].toString(), QString::fromUtf8(e.says));
        EXPECT_EQ(item[QStringLiteral("text")].toString(), QString::fromUtf8(e.says));
        if (e.number >= 0) EXPECT_EQ(item[QStringLiteral("number")].toDouble(), e.number);
        else EXPECT_FALSE(item.contains(QStringLiteral("number")));
    }

    // The game's language is the reader's too.
    game().ChooseLanguage(1);
    const auto english = ByName(readOverTheBus());
    ASSERT_TRUE(english.count(QStringLiteral("Hand")));
    EXPECT_EQ(english.at(QStringLiteral("Hand"))[QStringLiteral("description")].toString(),
              QStringLiteral("Six of Hearts"));
}

TEST_F(ScreenReaderBusTest, ATakenCardIsAnnounced)
{
    game().NewDeal(42);
    window->showState();
    board()->setFocus();
    // The client listens first, as a screen reader does; then T is pressed.
    const auto lines =
        readOverTheBus({QStringLiteral("--listen"), QStringLiteral("Valet de Cœur")}, [this] { key(Qt::Key_T); });
    bool handAnnounced = false, stockAnnounced = false;
    for (const QJsonObject& line : lines) {
        if (line[QStringLiteral("event")].toString() != QStringLiteral("object:property-change:accessible-description"))
            continue;
        const QString name = line[QStringLiteral("name")].toString();
        const QString says = line[QStringLiteral("description")].toString();
        handAnnounced = handAnnounced || (name == QStringLiteral("Main") && says == QStringLiteral("Valet de Cœur"));
        stockAnnounced = stockAnnounced || (name == QStringLiteral("Pêche") && says == QStringLiteral("3 carte(s)"));
    }
    EXPECT_TRUE(handAnnounced);
    EXPECT_TRUE(stockAnnounced);
}

// What was said while a dialog held the focus (the end of a game, said as
// the name box closes; the end of a pause) is said when the board has the
// focus back, whole, by the speech item that did not speak last.
TEST_F(ScreenReaderBusTest, NewsKeptWhileTheBoardWasAwayIsSaidWhenItComesBack)
{
    ASSERT_TRUE(QAccessible::isActive());
    game().NewDeal(42);
    window->showState();
    board()->setFocus();
    SayOnBoard(board(), QStringLiteral("Nouvelle donne"));
    QAccessibleInterface* saidFirst = QAccessible::queryAccessibleInterface(board())->focusChild();
    QLineEdit elsewhere(window.get());
    elsewhere.show();
    elsewhere.setFocus();
    ASSERT_FALSE(board()->hasFocus());
    const QString news = QStringLiteral("Partie perdue. Score 20");
    SayOnBoard(board(), news);

    board()->setFocus();
    ASSERT_TRUE(board()->hasFocus());
    // The board's own news of the focus goes first; the kept text follows.
    QTest::qWait(50);
    QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(board())->focusChild();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->text(QAccessible::Name).toStdString(), news.toStdString());
    // Not the item that spoke before, which a screen reader may still hold
    // (a window minimised and restored moves none of its focus).
    EXPECT_NE(focused, saidFirst);
}

} // namespace
} // namespace mornelle::testing
