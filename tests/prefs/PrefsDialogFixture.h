// The preferences dialog over a game on fake services, with the built game
// folder as the program's folder and a fresh folder for the settings file.
#pragma once

#include "base/AtomicFile.h"
#include "game/Game.h"
#include "pictures/CardPictures.h"
#include "prefs/PrefsDialog.h"
#include "support/FakeServices.h"
#include "support/ModalDialogs.h"
#include "support/TestFolder.h"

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

// Turns a filesystem path into the QString form that the Qt calls and widget texts in these tests
// compare against.
inline QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

// The built game folder is named by the MORNELLE_GAME_DIR environment variable, and the card
// sheets, patterns and default sounds are read from there.
inline fs::path GameDir() { return fs::path(std::getenv("MORNELLE_GAME_DIR")); }

// What a message box said, recorded as it is dismissed; the box is waited
// for as long as this record lives.
struct SeenMessage {
    bool shown = false;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Owns the handler registered with WhenModal, so dropping the last copy of the record stops
    // the waiting.
    std::shared_ptr<void> answering;
};
inline std::shared_ptr<SeenMessage> DismissNextMessage()
{
    auto seen = std::make_shared<SeenMessage>();
    // The handler holds only a weak reference, because the record already owns the handler through
    // answering, and a strong one would keep both alive for good.
    std::weak_ptr<SeenMessage> weak = seen;
    seen->answering = WhenModal([weak](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (auto s = weak.lock(); s && box) {
            s->shown = true;
            s->title = box->windowTitle();
            s->text = box->text();
            s->icon = box->icon();
        }
        // A modal window that is not a message box is closed unrecorded, so the test cannot stay
        // blocked behind it.
        if (box) box->accept();
        else w->close();
    });
    return seen;
}

inline std::string FileText(const fs::path& path)
{
    // Reads at most 1 << 20 bytes; a failed read gives an empty string, so a missing settings file
    // compares equal to an empty one.
    const auto bytes = ReadFileWhole(path, 1 << 20);
    return bytes.value_or(std::string());
}

class PrefsDialogTest : public ::testing::Test {
protected:
    // The members are built in the order they are declared, so services and data already exist
    // when game is constructed from them.
    PrefsDialogTest() : data(FreshTestFolder()), game(services, Folders{GameDir(), data})
    {
        game.SetDefaultSettings();
        game.LoadSettings();
        PictureError error;
        EXPECT_TRUE(pictures.LoadCardSheet(Q(game.settings.DeckPath), Q(GameDir()), game.settings.LanguageBase, &error))
            << error.description.toStdString();
    }

    // Each call builds a fresh dialog and destroys the previous one. A failed exposure assert
    // returns only from this helper.
    void open()
    {
        dialog = std::make_unique<PrefsDialog>(game, pictures, Q(GameDir()));
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }

    // A name that is not found records a failure that carries the name and returns null.
    template <class T>
    T* find(const QString& name) const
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
        // Example: a box 100 pixels wide is clicked at x = 8, and one 10 pixels wide at x = 5.
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(std::min(8, w->width() / 2), w->height() / 2));
    }
    std::string settingsFile() const { return FileText(game.SettingsPath()); }

    // Declared before game, which is built from it and from data.
    FakeServices services;
    fs::path data;
    Game game;
    CardPictures pictures;
    std::unique_ptr<PrefsDialog> dialog;
};

} // namespace mornelle::testing
