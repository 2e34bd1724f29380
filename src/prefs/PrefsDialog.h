// FrmPrefs: the preferences dialog. Sounds, card pictures, language and the
// board's colour. Most choices act on the game's settings at once; the
// "Enregistrer" button writes them, reads them back and cuts the pictures
// again. The window that opens it repaints on saved(), re-captions itself
// on languageChanged() and may recolour on colourChanged().
#pragma once

#include "game/UserOptions.h"
#include "lang/StringTable.h"
#include "pictures/PictureCheck.h"
#include "settings/Settings.h"

#include <QDialog>
#include <QString>
#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeView;

namespace mornelle {

class CardPictures;
class Game;
struct PictureError;

class PrefsDialog : public QDialog {
    Q_OBJECT
public:
    PrefsDialog(Game& game, CardPictures& pictures, const QString& programFolder, QWidget* parent = nullptr);

    // Sets every caption of the dialog in the language of the settings.
    void applyLanguage();

    // The folder whose picture files the file list shows.
    QString fileFolder() const { return fileFolder_; }
    // The pattern of the file list: "*.bmp" or "*.bmr".
    QString filePattern() const { return pattern_; }

signals:
    void saved();
    void languageChanged();
    void colourChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildSoundsTab();
    QWidget* buildPicturesTab();
    QWidget* buildLanguageTab();
    QWidget* buildMiscTab();
    void load();

    void onBrowseSound(int n);
    void onDefault();
    void onSave();
    void onChooseBackPattern(); // OptChoix(0)
    void onChooseFullDeck();    // OptChoix(1)
    void onDriveChanged(int index);
    void onFileSelected(int row);
    void onLanguage(int option);
    void onColourBox();

    void showFolder(const QString& folder);
    void setPattern(const QString& pattern);
    void showPreview(const PicturePreview& preview);
    void showColour();
    void reportSheetError(const PictureError& error);

    Game& game_;
    CardPictures& pictures_;
    QString programFolder_;

    int soundRowsExtra_ = 0; // twips added to the sound rows' check boxes
    QTabWidget* tabs_ = nullptr;
    std::array<QCheckBox*, SoundEventCount> chkSon_{};
    std::array<QLineEdit*, SoundEventCount> txtSon_{};
    std::array<QPushButton*, SoundEventCount> cmdPlay_{};
    QPushButton* cmdDefaut_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdSave_ = nullptr;

    std::array<QRadioButton*, 2> optChoix_{};
    QComboBox* lstUnite_ = nullptr;
    QTreeView* lstDossier_ = nullptr;
    QFileSystemModel* folders_ = nullptr;
    QListWidget* lstFichier_ = nullptr;
    QLabel* lbChemin_ = nullptr;
    QLabel* imgRecto_ = nullptr;
    QLabel* imgCarte_ = nullptr;
    QCheckBox* chkPulzze_ = nullptr;
    QLabel* lbPulzzeNext_ = nullptr;
    QString fileFolder_;
    QString pattern_ = QStringLiteral("*.bmr");

    std::array<QRadioButton*, LanguageCount> optTraduc_{};
    QButtonGroup* languages_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* imgBackcolor_ = nullptr;
    // One per option of the game's table, in its order.
    std::array<QCheckBox*, UserOptionCount> chkOption_{};
};

} // namespace mornelle
