// The one way this program reads a picture or a page of help from disk. Only
// regular files are opened (a pipe in place of a picture would block the
// game for ever), they are read whole up to a limit, and a picture whose
// header claims an absurd size is refused before it is decoded.
#pragma once

#include "pictures/PictureRules.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

namespace mornelle {

// The bytes of a regular file no larger than `limit`; nothing otherwise.
std::optional<QByteArray> ReadCheckedFile(const QString& path, std::size_t limit = PictureFileLimit);

// Any picture the platform reads (a null image when it cannot be used).
QImage LoadPictureFile(const QString& path);

// A deck sheet or a back pattern: a bitmap whose header the rules accept for
// that kind and which then decodes. For a file of neither kind, any picture.
struct SheetFile {
    QImage image; // null unless the verdict is Usable
    PictureVerdict verdict = PictureVerdict::Unreadable;
};
SheetFile LoadSheetFile(const QString& path, PictureKind kind);

} // namespace mornelle
