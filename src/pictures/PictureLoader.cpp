#include "pictures/PictureLoader.h"

#include "base/AtomicFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace mornelle {

namespace {
QImage Decode(const QByteArray& bytes, const char* format = nullptr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > MaxPictureSide || size.height() > MaxPictureSide)) return {};
    return reader.read();
}
} // namespace

std::optional<QByteArray> ReadCheckedFile(const QString& path, std::size_t limit)
{
    if (path.isEmpty()) return std::nullopt;
    auto bytes = ReadFileWhole(std::filesystem::path(QFile::encodeName(path).toStdString()), limit);
    if (!bytes) return std::nullopt;
    return QByteArray::fromStdString(*bytes);
}

QImage LoadPictureFile(const QString& path)
{
    const auto bytes = ReadCheckedFile(path);
    return bytes ? Decode(*bytes) : QImage();
}

SheetFile LoadSheetFile(const QString& path, PictureKind kind)
{
    const auto bytes = ReadCheckedFile(path);
    if (!bytes) return {};
    if (kind == PictureKind::Neither) {
        QImage image = Decode(*bytes);
        if (image.isNull()) return {{}, PictureVerdict::NotABitmap};
        return {image, PictureVerdict::Usable};
    }
    const auto verdict =
        CheckBitmapBytes(std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())), kind);
    if (verdict != PictureVerdict::Usable) return {{}, verdict};
    QImage image = Decode(*bytes, "BMP");
    // The header passed but the pixels do not decode (a damaged run-length
    // stream, say).
    if (image.isNull()) return {{}, PictureVerdict::NotABitmap};
    return {image, PictureVerdict::Usable};
}

} // namespace mornelle
