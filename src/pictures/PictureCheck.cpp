#include "pictures/PictureCheck.h"

#include "pictures/CardPictures.h"
#include "pictures/SheetLayout.h"

#include <QFileInfo>
#include <QMessageBox>

namespace mornelle {

namespace {
// The Queen of hearts: column 10 of row 0.
constexpr CardId PreviewFace = 11;

} // namespace

PictureKind KindOfPictureName(const QString& path)
{
    const QString ending = path.right(3).toUpper();
    if (ending == QLatin1String("BMP")) return PictureKind::DeckSheet;
    if (ending == QLatin1String("BMR")) return PictureKind::BackPattern;
    return PictureKind::Neither;
}

std::optional<PicturePreview> PreviewOf(const QImage& sheet, PictureKind kind)
{
    PicturePreview preview;
    preview.kind = kind;
    if (kind == PictureKind::DeckSheet) {
        auto back = CutCell(sheet, DeckBackCell());
        if (!back) return std::nullopt;
        auto face = CutCell(sheet, FaceCell(PreviewFace));
        if (!face) return std::nullopt;
        preview.back = *back;
        preview.face = *face;
    } else if (kind == PictureKind::BackPattern) {
        auto back = CutCell(sheet, PatternBackCell());
        if (!back) return std::nullopt;
        preview.back = *back;
        preview.face = *back;
    }
    return preview;
}

std::optional<PicturePreview> TestPictureFile(const QString& path)
{
    if (!QFileInfo(path).isFile()) return std::nullopt;
    const QImage sheet = LoadPictureFile(path);
    if (sheet.isNull()) return std::nullopt;
    if (path.size() < 3) return std::nullopt;
    return PreviewOf(sheet, KindOfPictureName(path));
}

std::optional<PicturePreview> CheckPictureFile(const QString& path, const QString& title, QWidget* parent)
{
    auto preview = TestPictureFile(path);
    if (!preview) {
        QMessageBox box(QMessageBox::Warning, title, PictureFormatMessage, QMessageBox::Ok, parent);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    }
    return preview;
}

} // namespace mornelle
