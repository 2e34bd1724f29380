// The preferences dialog over a game on fake services, with the built game
// folder as the program's folder and a fresh folder for the settings file.
#pragma once

#include "support/FakeServices.h"
#include "game/Game.h"
#include "pictures/CardPictures.h"
#include "prefs/PrefsDialog.h"
#include "base/AtomicFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include <unistd.h>

namespace mornelle::testing {

namespace fs = std::filesystem;

inline QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

inline fs::path GameDir() { return fs::path(std::getenv("MORNELLE_GAME_DIR")); }

inline fs::path FreshPrefsFolder(const std::string& leaf = "data")
{
    const char* base = std::getenv("MORNELLE_TEST_TMP");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    const fs::path dir = fs::path(base ? base : fs::temp_directory_path().string()) / "prefs" /
                         (name + "-" + std::to_string(getpid())) / leaf;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Answers the next modal box once it is up, from the event loop, for as
// long as `owner` lives: a box that never came must not leave a poll behind
// to answer the next test's box.
inline void WhenModal(std::weak_ptr<void> owner, std::function<void(QWidget*)> answer)
{
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [owner, answer, poll] {
        if (owner.expired()) return;
        if (QWidget* w = QApplication::activeModalWidget()) answer(w);
        else QTimer::singleShot(10, *poll);
    };
    QTimer::singleShot(10, *poll);
}

// What a message box said, recorded as it is dismissed.
struct SeenMessage {
    bool shown = false;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};
inline std::shared_ptr<SeenMessage> DismissNextMessage()
{
    auto seen = std::make_shared<SeenMessage>();
    std::weak_ptr<SeenMessage> weak = seen;
    WhenModal(seen, [weak](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (auto s = weak.lock(); s && box) {
            s->shown = true;
            s->title = box->windowTitle();
            s->text = box->text();
            s->icon = box->icon();
        }
        if (box) box->accept();
        else w->close();
    });
    return seen;
}

inline std::string FileText(const fs::path& path)
{
    const auto bytes = ReadFileWhole(path, 1 << 20);
    return bytes.value_or(std::string());
}

class PrefsDialogTest : public ::testing::Test {
protected:
    PrefsDialogTest() : data(FreshPrefsFolder()), game(services, Folders{GameDir(), data})
    {
        game.SetDefaultSettings();
        game.LoadSettings();
        PictureError error;
        EXPECT_TRUE(pictures.LoadCardSheet(Q(game.settings.DeckPath), Q(GameDir()), game.settings.LanguageBase, &error))
            << error.description.toStdString();
    }

    void open()
    {
        dialog = std::make_unique<PrefsDialog>(game, pictures, Q(GameDir()));
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }

    template <class T> T* find(const QString& name) const
    {
        T* w = dialog->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QCheckBox* chkSon(int n) const { return find<QCheckBox>(QStringLiteral("ChkSon%1").arg(n)); }
    QLineEdit* txtSon(int n) const { return find<QLineEdit>(QStringLiteral("TxtSon%1").arg(n)); }
    QPushButton* button(const char* name) const { return find<QPushButton>(QString::fromLatin1(name)); }
    // Near the left end: an option reacts only on its circle and caption.
    void click(QWidget* w)
    {
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(std::min(8, w->width() / 2), w->height() / 2));
    }
    std::string settingsFile() const { return FileText(game.SettingsPath()); }

    FakeServices services;
    fs::path data;
    Game game;
    CardPictures pictures;
    std::unique_ptr<PrefsDialog> dialog;
};

} // namespace mornelle::testing
