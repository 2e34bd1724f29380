#include "pictures/PictureCheck.h"

#include "art/SheetLayout.h"
#include "pictures/CardPictures.h"
#include "pictures/PictureLoader.h"

#include <QMessageBox>

namespace mornelle {

namespace {
// The Queen of hearts: column 10 of row 0.
constexpr CardId PreviewFace = 11;

} // namespace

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
    if (path.size() < 3) return std::nullopt;
    const PictureKind kind = KindOfPictureName(path.toStdString());
    const SheetFile sheet = LoadSheetFile(path, kind);
    if (sheet.verdict != PictureVerdict::Usable) return std::nullopt;
    return PreviewOf(sheet.image, kind);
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
