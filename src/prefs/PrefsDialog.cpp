#include "prefs/PrefsDialog.h"

#include "art/WindowPictures.h"
#include "base/Twips.h"
#include "game/BoardLayout.h"
#include "game/Game.h"
#include "pictures/CardPictures.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStorageInfo>
#include <QTabWidget>
#include <QTreeView>

#include <algorithm>

namespace mornelle {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The dialog is laid out in twips, 15 to a pixel.

constexpr int DialogWidthTwips = 8055;
constexpr int DialogHeightTwips = 5400;
constexpr int TabsHeightTwips = 4755;
// Places inside the tab control count from its top edge; the pages begin
// below the row of tab titles.
constexpr int TabTitlesTwips = 405;

void Place(QWidget* w, int x, int y, int width, int height)
{
    w->setGeometry(Px(x), Px(y - TabTitlesTwips), Px(width), Px(height));
}

bool NamesAFile(const std::string& path) { return !path.empty() && QFileInfo(Q(path)).isFile(); }

// How much wider than its 2700 twips the sound check box column must be for
// the longest caption of any language, in twips: the rows keep one layout
// whichever language is chosen.
int SoundCaptionsExtraTwips(const QFont& font)
{
    QCheckBox probe;
    probe.setFont(font);
    int widest = 0;
    for (int base : LanguageBases) {
        for (const auto& event : SoundEvents) {
            probe.setText(Q(std::string(LookUpText(base, event.caption))));
            widest = std::max(widest, probe.sizeHint().width());
        }
    }
    return static_cast<int>(std::max(0, widest - Px(2700)) * TwipsPerPixel);
}

} // namespace

PrefsDialog::PrefsDialog(Game& game, CardPictures& pictures, const QString& programFolder, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      game_(game), pictures_(pictures), programFolder_(programFolder)
{
    setObjectName(QStringLiteral("FrmPrefs"));
    setModal(false);
    soundRowsExtra_ = SoundCaptionsExtraTwips(font());
    setFixedSize(Px(DialogWidthTwips + soundRowsExtra_), Px(DialogHeightTwips));

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("Onglet1"));
    tabs_->setGeometry(0, 0, Px(DialogWidthTwips + soundRowsExtra_), Px(TabsHeightTwips));
    tabs_->addTab(buildSoundsTab(), QString());
    tabs_->addTab(buildPicturesTab(), QString());
    tabs_->addTab(buildLanguageTab(), QString());
    tabs_->addTab(buildMiscTab(), QString());

    // Below the tabs, left to right. None is a default button: Enter in a
    // path box must not press one.
    auto button = [this](const char* name, int x) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setGeometry(Px(x), Px(4905), Px(1815), Px(435));
        return b;
    };
    cmdDefaut_ = button("CmdDefaut", 240);
    cmdCancel_ = button("CmdCancel", 3900);
    cmdSave_ = button("CmdSaveSon", 6000 + soundRowsExtra_);
    connect(cmdDefaut_, &QPushButton::clicked, this, &PrefsDialog::onDefault);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdSave_, &QPushButton::clicked, this, &PrefsDialog::onSave);

    load();
}

QWidget* PrefsDialog::buildSoundsTab()
{
    auto* page = new QWidget;
    // The check boxes keep their width when every caption fits; otherwise
    // they widen, and the rest of each row and the dialog with them.
    const int extra = soundRowsExtra_;
    for (int n = 0; n < SoundEventCount; ++n) {
        const int y = 810 + 360 * n;
        auto* chk = new QCheckBox(page);
        chk->setObjectName(QStringLiteral("ChkSon%1").arg(n));
        Place(chk, 90, y, 2700 + extra, 315);
        auto* txt = new QLineEdit(page);
        txt->setObjectName(QStringLiteral("TxtSon%1").arg(n));
        Place(txt, 2805 + extra, y, 3495, 315);
        auto* browse = new QPushButton(QStringLiteral("..."), page);
        browse->setObjectName(QStringLiteral("CmdSon%1").arg(n));
        browse->setAutoDefault(false);
        Place(browse, 6330 + extra, y, 360, 315);
        auto* play = new QPushButton(page);
        play->setObjectName(QStringLiteral("CmdPlay%1").arg(n));
        play->setAutoDefault(false);
        Place(play, 6735 + extra, y, 1110, 315);

        // The rows are the view of the settings: each change lands at once.
        connect(chk, &QCheckBox::toggled, this, [this, n](bool on) { game_.SetSoundOn(n, on); });
        connect(txt, &QLineEdit::textChanged, this,
                [this, n](const QString& text) { game_.SetSoundFile(n, text.toStdString()); });
        connect(browse, &QPushButton::clicked, this, [this, n] { onBrowseSound(n); });
        connect(play, &QPushButton::clicked, this,
                [this, n] { game_.PlaySoundFile(txtSon_[n]->text().toStdString()); });
        chkSon_[n] = chk;
        txtSon_[n] = txt;
        cmdPlay_[n] = play;
    }
    return page;
}

QWidget* PrefsDialog::buildPicturesTab()
{
    auto* page = new QWidget;

    auto* frame = new QGroupBox(page);
    frame->setObjectName(QStringLiteral("Frame1"));
    Place(frame, 315, 495, 2490, 1005);
    optChoix_[1] = new QRadioButton(frame);
    optChoix_[1]->setObjectName(QStringLiteral("OptChoix1"));
    optChoix_[1]->setGeometry(Px(120), Px(120), Px(2340), Px(330));
    optChoix_[0] = new QRadioButton(frame);
    optChoix_[0]->setObjectName(QStringLiteral("OptChoix0"));
    optChoix_[0]->setGeometry(Px(120), Px(540), Px(2340), Px(330));
    connect(optChoix_[0], &QRadioButton::clicked, this, &PrefsDialog::onChooseBackPattern);
    connect(optChoix_[1], &QRadioButton::clicked, this, &PrefsDialog::onChooseFullDeck);

    lbChemin_ = new QLabel(page);
    lbChemin_->setObjectName(QStringLiteral("LbChemin"));
    lbChemin_->setWordWrap(true);
    lbChemin_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Place(lbChemin_, 3645, 540, 3390, 975);

    // The folders of the current drive; on this system the drives are the
    // mount points.
    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    lstDossier_ = new QTreeView(page);
    lstDossier_->setObjectName(QStringLiteral("LstDossier"));
    lstDossier_->setModel(folders_);
    for (int column = 1; column < folders_->columnCount(); ++column) lstDossier_->hideColumn(column);
    lstDossier_->header()->hide();
    lstDossier_->setIndentation(10);
    Place(lstDossier_, 315, 1665, 2340, 2055);

    lstUnite_ = new QComboBox(page);
    lstUnite_->setObjectName(QStringLiteral("LstUnite"));
    Place(lstUnite_, 315, 3735, 2325, 315);
    QStringList drives;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady()) drives << volume.rootPath();
    drives.sort();
    drives.removeDuplicates();
    if (!drives.contains(QStringLiteral("/"))) drives.prepend(QStringLiteral("/"));
    lstUnite_->addItems(drives);

    // The drive and folder lists start where the process stands.
    const QString current = QDir::currentPath();
    const QString currentDrive = QStorageInfo(current).rootPath();
    lstUnite_->setCurrentIndex(std::max(0, static_cast<int>(drives.indexOf(currentDrive))));
    folders_->setRootPath(lstUnite_->currentText());
    lstDossier_->setRootIndex(folders_->index(lstUnite_->currentText()));
    const QModelIndex here = folders_->index(current);
    lstDossier_->setCurrentIndex(here);
    // The list opens on that folder, its parents unfolded, rather than
    // folded up at the drive's root.
    for (QModelIndex up = here.parent(); up.isValid(); up = up.parent()) lstDossier_->expand(up);
    lstDossier_->scrollTo(here);
    // The model reads folders in the background: once the current folder's
    // parent has been read, the row exists and can be brought into view.
    connect(folders_, &QFileSystemModel::directoryLoaded, this, [this](const QString&) {
        if (lstDossier_->currentIndex().isValid()) lstDossier_->scrollTo(lstDossier_->currentIndex());
    });
    connect(lstUnite_, &QComboBox::currentIndexChanged, this, &PrefsDialog::onDriveChanged);
    connect(lstDossier_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) {
                if (index.isValid()) showFolder(folders_->filePath(index));
            });

    lstFichier_ = new QListWidget(page);
    lstFichier_->setObjectName(QStringLiteral("LstFichier"));
    Place(lstFichier_, 4905, 1665, 2415, 2400);
    connect(lstFichier_, &QListWidget::currentRowChanged, this, &PrefsDialog::onFileSelected);

    imgRecto_ = new QLabel(page);
    imgRecto_->setObjectName(QStringLiteral("ImgRecto"));
    imgRecto_->setScaledContents(true);
    Place(imgRecto_, 2700, 1665, 1155, 1695);
    imgCarte_ = new QLabel(page);
    imgCarte_->setObjectName(QStringLiteral("ImgCarte"));
    imgCarte_->setScaledContents(true);
    Place(imgCarte_, 3480, 2310, 1155, 1695);
    imgCarte_->raise();

    // Read only when the dialog is confirmed.
    chkPulzze_ = new QCheckBox(page);
    chkPulzze_->setObjectName(QStringLiteral("ChkPulzze"));
    Place(chkPulzze_, 6375, 4290, 1335, 255);
    // During a game the deal keeps its rows: the box then says when its
    // choice takes effect.
    lbPulzzeNext_ = new QLabel(page);
    lbPulzzeNext_->setObjectName(QStringLiteral("LbPulzzeNext"));
    lbPulzzeNext_->setWordWrap(true);
    Place(lbPulzzeNext_, 315, 4140, 5950, 450);
    return page;
}

QWidget* PrefsDialog::buildLanguageTab()
{
    auto* page = new QWidget;
    languages_ = new QButtonGroup(this);
    for (int i = 0; i < LanguageCount; ++i) {
        // Options 0..3 on the left, 4..6 on the right, top to bottom.
        const int x = i < 4 ? 600 : 4200;
        const int y = 720 + (i % 4) * 840;
        auto* flag = new QLabel(page);
        flag->setObjectName(QStringLiteral("ImgFlag%1").arg(i));
        flag->setFrameShape(QFrame::Box);
        flag->setLineWidth(1);
        Place(flag, x, y, 540, 540);
        const Language& language = Languages[static_cast<std::size_t>(i)];
        flag->setPixmap(QPixmap::fromImage(art::FlagPicture(language.flag, flag->width() - 2)));
        flag->setAlignment(Qt::AlignCenter);
        auto* option = new QRadioButton(
            QString::fromUtf8(language.name.data(), static_cast<qsizetype>(language.name.size())), page);
        option->setObjectName(QStringLiteral("OptTraduc%1").arg(i));
        Place(option, x + 690, y + 105, 2400, 330);
        languages_->addButton(option, i);
        optTraduc_[i] = option;
    }
    connect(languages_, &QButtonGroup::idClicked, this, &PrefsDialog::onLanguage);
    return page;
}

QWidget* PrefsDialog::buildMiscTab()
{
    auto* page = new QWidget;
    imgBackcolor_ = new QLabel(page);
    imgBackcolor_->setObjectName(QStringLiteral("ImgBackcolor"));
    imgBackcolor_->setFrameShape(QFrame::Box);
    imgBackcolor_->setAutoFillBackground(true);
    imgBackcolor_->setCursor(Qt::PointingHandCursor);
    imgBackcolor_->installEventFilter(this);
    Place(imgBackcolor_, 600, 840, 435, 405);
    label1_ = new QLabel(page);
    label1_->setObjectName(QStringLiteral("Label1"));
    Place(label1_, 1200, 885, 5000, 315);
    for (std::size_t n = 0; n < UserOptionCount; ++n) {
        chkOption_[n] = new QCheckBox(page);
        chkOption_[n]->setObjectName(QStringLiteral("Chk") + Q(std::string(UserOptionTable[n].key)));
        Place(chkOption_[n], 600, 1560 + 420 * static_cast<int>(n), 6400, 315);
    }
    return page;
}

// The controls take the settings; none of their own actions run.
void PrefsDialog::load()
{
    if (QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        const TwipPoint at = CentreOnScreen(area.width(), area.height(), width(), height());
        move(area.x() + static_cast<int>(at.left), area.y() + static_cast<int>(at.top));
    }

    const Settings& s = game_.settings;
    chkPulzze_->setEnabled(true);
    lbChemin_->clear();
    showFolder(programFolder_);
    optChoix_[1]->setChecked(true);
    chkPulzze_->setChecked(game_.PulzzeChosen());
    lbPulzzeNext_->setVisible(game_.board.GameInProgress);
    for (const UserOptionRow& row : UserOptionTable)
        chkOption_[static_cast<std::size_t>(row.option)]->setChecked(game_.Option(row.option));

    if (NamesAFile(s.DeckPath)) {
        setPattern(QStringLiteral("*.bmp"));
        if (auto preview =
                PreviewOf(LoadSheetFile(Q(s.DeckPath), PictureKind::DeckSheet).image, PictureKind::DeckSheet))
            showPreview(*preview);
    }

    // Copies first: filling a row writes it back into the settings.
    const auto files = s.SoundFile;
    const auto on = s.SoundOn;
    for (int n = 0; n < SoundEventCount; ++n) {
        txtSon_[n]->setText(Q(files[n]));
        chkSon_[n]->setChecked(on[n]);
    }

    showColour();
    if (const int option = LanguageOption(s.LanguageBase); option >= 0) optTraduc_[option]->setChecked(true);
    applyLanguage();
    tabs_->setCurrentIndex(1);
}

void PrefsDialog::applyLanguage()
{
    auto text = [this](TextId id) { return Q(game_.Text(id)); };
    setWindowTitle(text(TextId::Preferences));
    tabs_->setTabText(0, text(TextId::SoundEffects));
    for (int n = 0; n < SoundEventCount; ++n) {
        chkSon_[n]->setText(text(SoundEvents[n].caption));
        chkSon_[n]->setToolTip(chkSon_[n]->text()); // long captions are cut
        cmdPlay_[n]->setText(text(TextId::Play));
    }
    cmdDefaut_->setText(text(TextId::Default));
    cmdCancel_->setText(text(TextId::Cancel));
    cmdSave_->setText(text(TextId::Save));
    tabs_->setTabText(1, text(TextId::CardPattern));
    chkPulzze_->setText(text(TextId::PuzzlePicture));
    lbPulzzeNext_->setText(text(TextId::PuzzleFromNextDeal));
    tabs_->setTabText(2, text(TextId::Languages));
    optChoix_[0]->setText(text(TextId::CardPattern));
    optChoix_[1]->setText(text(TextId::FullDeck));
    tabs_->setTabText(3, text(TextId::Miscellaneous));
    label1_->setText(text(TextId::BackgroundColour));
    for (const UserOptionRow& row : UserOptionTable)
        chkOption_[static_cast<std::size_t>(row.option)]->setText(text(row.caption));
}

void PrefsDialog::onBrowseSound(int n)
{
    const QString before = txtSon_[n]->text();
    // Opens where the row's sound lies, when that folder exists.
    const QFileInfo sound(before);
    const QString folder = !before.isEmpty() && sound.absoluteDir().exists() ? sound.absolutePath() : QString();
    QFileDialog browser(this, QString(), folder);
    browser.setFileMode(QFileDialog::ExistingFile);
    browser.setAcceptMode(QFileDialog::AcceptOpen);
    // One entry, shown as "Son Wave (*.Wav)", that lists the "*.wav" files.
    browser.setOption(QFileDialog::HideNameFilterDetails);
    browser.setNameFilter(QStringLiteral("Son Wave (*.Wav) (*.wav)"));
    const QString chosen = browser.exec() == QDialog::Accepted && !browser.selectedFiles().isEmpty()
                               ? browser.selectedFiles().constFirst()
                               : QString();
    // A cancelled choice puts the old path back, in the box and the settings.
    txtSon_[n]->setText(chosen.isEmpty() ? before : chosen);
}

void PrefsDialog::onDefault()
{
    for (int n = 0; n < SoundEventCount; ++n)
        txtSon_[n]->setText(programFolder_ +
                            QString::fromUtf8(SoundEvents[n].defaultFile.data(),
                                              static_cast<qsizetype>(SoundEvents[n].defaultFile.size())));
    for (QCheckBox* chk : chkSon_) chk->setChecked(true);
}

void PrefsDialog::onSave()
{
    // When the file cannot be written, reading it back would throw away the
    // player's choices; they stay in memory instead.
    if (game_.SaveSettings()) game_.LoadSettings();
    applyLanguage();
    game_.PreferencesSaved();
    game_.ApplyPicturePreferences(chkPulzze_->isChecked());
    for (const UserOptionRow& row : UserOptionTable)
        if (const bool on = chkOption_[static_cast<std::size_t>(row.option)]->isChecked();
            on != game_.Option(row.option))
            game_.SetOption(row.option, on);

    // The pictures are cut again from the files the settings now name. A
    // sheet that cannot be used leaves the pictures the game already has.
    PictureError error;
    QString replaced;
    if (!pictures_.LoadCardSheet(Q(game_.settings.DeckPath), programFolder_, game_.settings.LanguageBase, &error,
                                 &replaced))
        reportSheetError(error);
    else if (!replaced.isEmpty()) reportSheetError({0, Q(game_.Text(TextId::DeckSheetReplaced)).arg(replaced)});
    pictures_.ApplyBackPattern(Q(game_.settings.BackPatternPath));

    emit saved();
    accept();
}

void PrefsDialog::reportSheetError(const PictureError& error)
{
    QMessageBox box(QMessageBox::Warning, Q(game_.Text(TextId::Title)), error.description, QMessageBox::Ok, this);
    box.exec();
}

void PrefsDialog::onChooseBackPattern()
{
    setPattern(QStringLiteral("*.bmr"));
    const std::string& path = game_.settings.BackPatternPath;
    if (NamesAFile(path)) {
        if (auto preview =
                PreviewOf(LoadSheetFile(Q(path), PictureKind::BackPattern).image, PictureKind::BackPattern)) {
            showPreview(*preview);
            return;
        }
    }
    // No pattern yet: both previews show the back the deck has.
    imgCarte_->setPixmap(imgRecto_->pixmap());
}

void PrefsDialog::onChooseFullDeck()
{
    const std::string& path = game_.settings.DeckPath;
    if (!NamesAFile(path)) return;
    setPattern(QStringLiteral("*.bmp"));
    if (auto preview = PreviewOf(LoadSheetFile(Q(path), PictureKind::DeckSheet).image, PictureKind::DeckSheet))
        showPreview(*preview);
    // The deck's own back from the next save on.
    game_.ChooseFullDeck();
}

void PrefsDialog::onDriveChanged(int index)
{
    if (index < 0) return;
    const QString root = lstUnite_->itemText(index);
    folders_->setRootPath(root);
    lstDossier_->setRootIndex(folders_->index(root));
    showFolder(root);
}

void PrefsDialog::showFolder(const QString& folder)
{
    fileFolder_ = folder;
    const QSignalBlocker quiet(lstFichier_);
    lstFichier_->clear();
    // Name patterns match whatever the letter case.
    lstFichier_->addItems(QDir(folder).entryList({pattern_}, QDir::Files, QDir::Name | QDir::IgnoreCase));
    lstFichier_->setCurrentRow(-1);
}

void PrefsDialog::setPattern(const QString& pattern)
{
    if (pattern == pattern_) return;
    pattern_ = pattern;
    showFolder(fileFolder_);
}

void PrefsDialog::onFileSelected(int row)
{
    if (row < 0) return;
    const QString path = QDir(fileFolder_).filePath(lstFichier_->item(row)->text());
    lbChemin_->setText(path);
    const auto preview = CheckPictureFile(path, Q(game_.Text(TextId::Title)), this);
    if (!preview) return;
    // The kind follows the name alone, not the option chosen above the list.
    switch (preview->kind) {
    case PictureKind::DeckSheet:
        showPreview(*preview);
        game_.ChooseDeckSheet(path.toStdString());
        break;
    case PictureKind::BackPattern:
        showPreview(*preview);
        game_.ChooseBackPattern(path.toStdString());
        break;
    case PictureKind::Neither: break;
    }
}

void PrefsDialog::showPreview(const PicturePreview& preview)
{
    imgRecto_->setPixmap(preview.back);
    imgCarte_->setPixmap(preview.face);
}

void PrefsDialog::onLanguage(int option)
{
    game_.ChooseLanguage(option);
    applyLanguage();
    emit languageChanged();
}

void PrefsDialog::showColour()
{
    const Rgb c = RgbOfColorSetting(game_.settings.BackgroundColor);
    QPalette palette = imgBackcolor_->palette();
    palette.setColor(QPalette::Window, QColor(c.red, c.green, c.blue));
    imgBackcolor_->setPalette(palette);
}

void PrefsDialog::onColourBox()
{
    const QColor chosen = QColorDialog::getColor(QColor(), this);
    if (!chosen.isValid()) return;
    game_.SetBackgroundColor(ColorSettingOf({chosen.red(), chosen.green(), chosen.blue()}));
    showColour();
    game_.SaveSettings();
    emit colourChanged();
}

bool PrefsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == imgBackcolor_ && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && imgBackcolor_->rect().contains(mouse->position().toPoint())) {
            onColourBox();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace mornelle
