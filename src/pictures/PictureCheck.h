// The test of a picture file chosen in the preferences, and the two preview
// pictures it yields: a deck sheet shows its back and the Queen of hearts,
// a back pattern shows its back twice.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <optional>

class QWidget;

namespace mornelle {

enum class PictureKind { Neither, DeckSheet, BackPattern };

struct PicturePreview {
    PictureKind kind = PictureKind::Neither;
    QPixmap back; // ImgRecto
    QPixmap face; // ImgCarte: the Queen of hearts, or the back again
};

// The same text in every language.
inline const QString PictureFormatMessage =
    QStringLiteral("Ce fichier ne répond pas au format\nd'un Motif de jeux de Mornelle");

// The kind a file is taken for: its last three letters, in any case.
PictureKind KindOfPictureName(const QString& path);

// Cuts the previews of a loaded sheet of the given kind; nothing when a
// preview cell does not lie wholly inside the sheet. A file of neither kind
// gives no pictures.
std::optional<PicturePreview> PreviewOf(const QImage& sheet, PictureKind kind);

// Loads the file and cuts its previews. Nothing when the file cannot be
// read, is not a picture, is too small for a preview or its name is shorter
// than three letters.
std::optional<PicturePreview> TestPictureFile(const QString& path);

// TestPictureFile, and on failure the exclamation box with the format
// message, titled `title`, over `parent`.
std::optional<PicturePreview> CheckPictureFile(const QString& path, const QString& title, QWidget* parent);

} // namespace mornelle
