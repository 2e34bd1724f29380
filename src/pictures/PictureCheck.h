// The test of a picture file chosen in the preferences, and the two preview
// pictures it yields: a deck sheet shows its back and the Queen of hearts,
// a back pattern shows its back twice.
#pragma once

#include "pictures/PictureRules.h"

#include <QImage>
#include <QPixmap>
#include <QString>
#include <optional>

class QWidget;

namespace mornelle {

struct PicturePreview {
    PictureKind kind = PictureKind::Neither;
    QPixmap back; // ImgRecto
    QPixmap face; // ImgCarte: the Queen of hearts, or the back again
};

// The same text in every language.
inline const QString PictureFormatMessage =
    QString::fromUtf8(PictureFormatText.data(), static_cast<qsizetype>(PictureFormatText.size()));

// Cuts the previews of a loaded sheet of the given kind; nothing when a
// preview cell does not lie wholly inside the sheet. A file of neither kind
// gives no pictures.
std::optional<PicturePreview> PreviewOf(const QImage& sheet, PictureKind kind);

// Loads the file and cuts its previews. Nothing when the file cannot be
// read, is not a picture, or its name is shorter than three letters; nor,
// for a deck sheet or a back pattern, when it is not a whole bitmap holding
// every cell of its kind: a path accepted here is one the game can load.
std::optional<PicturePreview> TestPictureFile(const QString& path);

// TestPictureFile, and on failure the exclamation box with the format
// message, titled `title`, over `parent`.
std::optional<PicturePreview> CheckPictureFile(const QString& path, const QString& title, QWidget* parent);

} // namespace mornelle
