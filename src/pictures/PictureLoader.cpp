#include "pictures/PictureLoader.h"

#include "base/AtomicFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace mornelle {

namespace {
// The file's bytes, read whole; std::string so that they are held once.
std::optional<std::string> ReadBytes(const QString& path, std::size_t limit = PictureFileLimit)
{
    if (path.isEmpty()) return std::nullopt;
    return ReadFileWhole(std::filesystem::path(QFile::encodeName(path).toStdString()), limit);
}

QImage Decode(const std::string& bytes, const char* format = nullptr)
{
    // The decoder reads the bytes where they lie: a deck sheet is large
    // enough that a second copy shows in the program's peak memory.
    QBuffer buffer;
    buffer.setData(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > MaxPictureSide || size.height() > MaxPictureSide)) return {};
    return reader.read();
}
} // namespace

std::optional<QByteArray> ReadCheckedFile(const QString& path, std::size_t limit)
{
    auto bytes = ReadBytes(path, limit);
    if (!bytes) return std::nullopt;
    return QByteArray::fromStdString(*bytes);
}

QImage LoadPictureFile(const QString& path)
{
    const auto bytes = ReadBytes(path);
    return bytes ? Decode(*bytes) : QImage();
}

SheetFile LoadSheetFile(const QString& path, PictureKind kind)
{
    const auto bytes = ReadBytes(path);
    if (!bytes) return {};
    if (kind == PictureKind::Neither) {
        QImage image = Decode(*bytes);
        if (image.isNull()) return {{}, PictureVerdict::NotABitmap};
        return {image, PictureVerdict::Usable};
    }
    const auto verdict = CheckBitmapBytes(*bytes, kind);
    if (verdict != PictureVerdict::Usable) return {{}, verdict};
    QImage image = Decode(*bytes, "BMP");
    // The header passed but the pixels do not decode (a damaged run-length
    // stream, say).
    if (image.isNull()) return {{}, PictureVerdict::NotABitmap};
    return {image, PictureVerdict::Usable};
}

} // namespace mornelle
