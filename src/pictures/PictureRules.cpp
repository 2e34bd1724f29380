#include "pictures/PictureRules.h"

#include "art/SheetLayout.h"
#include "base/AtomicFile.h"

#include <algorithm>
#include <cstdint>

namespace mornelle {

namespace {
constexpr std::size_t FileHeaderSize = 14;

std::uint32_t U16(std::string_view b, std::size_t at)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}
std::uint32_t U32(std::string_view b, std::size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }
std::int32_t I32(std::string_view b, std::size_t at) { return static_cast<std::int32_t>(U32(b, at)); }

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Compression values of the info header.
enum : std::uint32_t { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, AlphaBitFields = 6 };
} // namespace

PictureKind KindOfPictureName(std::string_view name)
{
    if (name.size() < 3) return PictureKind::Neither;
    const std::string_view end = name.substr(name.size() - 3);
    const auto is = [&end](std::string_view what) {
        for (std::size_t i = 0; i < 3; ++i)
            if (Upper(end[i]) != what[i]) return false;
        return true;
    };
    if (is("BMP")) return PictureKind::DeckSheet;
    if (is("BMR")) return PictureKind::BackPattern;
    return PictureKind::Neither;
}

std::optional<BitmapHeader> ParseBitmapHeader(std::string_view head)
{
    if (head.size() < FileHeaderSize + 12 || head[0] != 'B' || head[1] != 'M') return std::nullopt;
    const std::uint64_t pixelsAt = U32(head, 10);
    const std::uint32_t infoSize = U32(head, 14);

    std::int64_t width = 0, height = 0;
    std::uint32_t bits = 0, compression = Rgb, imageSize = 0;
    if (infoSize == 12) { // the old OS/2 header: 16-bit sides
        width = U16(head, 18);
        height = U16(head, 20);
        bits = U16(head, 24);
    } else if (infoSize >= 40 && infoSize <= 124) {
        if (head.size() < FileHeaderSize + 40) return std::nullopt;
        width = I32(head, 18);
        height = I32(head, 22);
        bits = U16(head, 28);
        compression = U32(head, 30);
        imageSize = U32(head, 34);
    } else {
        return std::nullopt;
    }
    if (height < 0) height = -height; // rows stored top down
    if (width <= 0 || height <= 0) return std::nullopt;
    if (pixelsAt < FileHeaderSize + infoSize) return std::nullopt;

    BitmapHeader header;
    header.width = static_cast<int>(std::min<std::int64_t>(width, INT32_MAX));
    header.height = static_cast<int>(std::min<std::int64_t>(height, INT32_MAX));
    header.bitsPerPixel = static_cast<int>(bits);
    switch (compression) {
    case Rgb:
    case BitFields:
    case AlphaBitFields: {
        if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return std::nullopt;
        if (compression != Rgb && bits != 16 && bits != 32) return std::nullopt;
        // Each row is padded to a multiple of four bytes.
        const std::uint64_t row = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
        header.bytesNeeded = pixelsAt + row * static_cast<std::uint64_t>(height);
        break;
    }
    case Rle8:
    case Rle4:
        // A run-length stream's end cannot be known without decoding it: the
        // header must say how long it is.
        if ((compression == Rle8 && bits != 8) || (compression == Rle4 && bits != 4) || imageSize == 0)
            return std::nullopt;
        header.bytesNeeded = pixelsAt + imageSize;
        break;
    default: return std::nullopt; // embedded JPEG or PNG, or unknown
    }
    return header;
}

bool HoldsEveryCell(PictureKind kind, int width, int height)
{
    switch (kind) {
    case PictureKind::DeckSheet: return width >= CardSheetWidth && height >= CardSheetHeight;
    case PictureKind::BackPattern: return width >= BackSheetWidth && height >= BackSheetHeight;
    case PictureKind::Neither: break;
    }
    return true;
}

PictureVerdict CheckBitmapBytes(std::string_view bytes, PictureKind kind)
{
    const auto header = ParseBitmapHeader(bytes);
    if (!header) return PictureVerdict::NotABitmap;
    if (header->width > MaxPictureSide || header->height > MaxPictureSide) return PictureVerdict::TooLarge;
    if (bytes.size() < header->bytesNeeded) return PictureVerdict::Truncated;
    if (!HoldsEveryCell(kind, header->width, header->height)) return PictureVerdict::TooSmall;
    return PictureVerdict::Usable;
}

PictureVerdict CheckBitmapFile(const std::filesystem::path& path, PictureKind kind)
{
    const auto bytes = ReadFileWhole(path, PictureFileLimit);
    if (!bytes) return PictureVerdict::Unreadable;
    return CheckBitmapBytes(*bytes, kind);
}

} // namespace mornelle
