// The rules of a usable deck sheet or back pattern, decided from the file's
// bytes: a Windows bitmap, whole (every row its header promises is there),
// holding every cell of its kind.
#include "pictures/PictureRules.h"
#include "base/AtomicFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/stat.h>

using namespace mornelle;

namespace {

void Put(std::string& b, std::uint32_t v, int n)
{
    for (int i = 0; i < n; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A bitmap with a 40-byte info header: height < 0 for rows stored top down;
// `imageSize` is written as given (run-length bitmaps need it).
std::string Bitmap(int width, int height, int bits = 24, std::uint32_t compression = 0, std::uint32_t imageSize = 0,
                   std::uint32_t pixelBytes = UINT32_MAX)
{
    const std::uint32_t palette = bits <= 8 ? (4u << bits) : 0;
    const std::uint32_t at = 54 + palette;
    const std::uint64_t row = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    const std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -height : height);
    const std::uint64_t data = pixelBytes != UINT32_MAX ? pixelBytes : row * rows;
    std::string b = "BM";
    Put(b, static_cast<std::uint32_t>(at + data), 4);
    Put(b, 0, 4);
    Put(b, at, 4);
    Put(b, 40, 4);
    Put(b, static_cast<std::uint32_t>(width), 4);
    Put(b, static_cast<std::uint32_t>(height), 4);
    Put(b, 1, 2);
    Put(b, static_cast<std::uint32_t>(bits), 2);
    Put(b, compression, 4);
    Put(b, imageSize, 4);
    Put(b, 2835, 4), Put(b, 2835, 4), Put(b, 0, 4), Put(b, 0, 4);
    b.append(palette, '\0');
    b.append(static_cast<std::size_t>(data), '\x7f');
    return b;
}

// The old 12-byte header of OS/2 bitmaps.
std::string CoreBitmap(int width, int height)
{
    std::string b = "BM";
    const std::uint32_t row = (static_cast<std::uint32_t>(width) * 24 + 31) / 32 * 4;
    Put(b, 26 + row * static_cast<std::uint32_t>(height), 4);
    Put(b, 0, 4);
    Put(b, 26, 4);
    Put(b, 12, 4);
    Put(b, static_cast<std::uint32_t>(width), 2);
    Put(b, static_cast<std::uint32_t>(height), 2);
    Put(b, 1, 2);
    Put(b, 24, 2);
    b.append(row * static_cast<std::uint32_t>(height), '\x10');
    return b;
}

std::string Cut(std::string bytes, std::size_t less) { return bytes.substr(0, bytes.size() - less); }

} // namespace

TEST(PictureRules, KindFollowsTheLastThreeLettersInAnyCase)
{
    EXPECT_EQ(KindOfPictureName("/a/Deck.BMP"), PictureKind::DeckSheet);
    EXPECT_EQ(KindOfPictureName("deck.bmp"), PictureKind::DeckSheet);
    EXPECT_EQ(KindOfPictureName("Deck.Bmp"), PictureKind::DeckSheet);
    EXPECT_EQ(KindOfPictureName("back.bMr"), PictureKind::BackPattern);
    EXPECT_EQ(KindOfPictureName("deck.png"), PictureKind::Neither);
    EXPECT_EQ(KindOfPictureName("mp"), PictureKind::Neither);
    EXPECT_EQ(KindOfPictureName("BMP"), PictureKind::DeckSheet);
}

TEST(PictureRules, PictureFilesByContentAndKind)
{
    using V = PictureVerdict;
    const PictureKind deck = PictureKind::DeckSheet, pattern = PictureKind::BackPattern;
    struct Case {
        const char* what;
        std::string bytes;
        PictureKind kind;
        PictureVerdict verdict;
    };
    const std::string fullSheet = Bitmap(1162, 492);
    const Case cases[] = {
        {"full sheet", fullSheet, deck, V::Usable},
        {"larger sheet", Bitmap(1200, 500, 8), deck, V::Usable},
        {"top-down sheet", Bitmap(1162, -492, 32), deck, V::Usable},
        {"old OS/2 header", CoreBitmap(1162, 492), deck, V::Usable},
        {"one column short", Bitmap(1161, 492), deck, V::TooSmall},
        {"one row short", Bitmap(1162, 491), deck, V::TooSmall},
        {"one row of cells", Bitmap(1162, 123), deck, V::TooSmall},
        {"pattern as a deck", Bitmap(166, 123), deck, V::TooSmall},
        {"last row cut off", Cut(fullSheet, 3488), deck, V::Truncated},
        {"one byte missing", Cut(fullSheet, 1), deck, V::Truncated},
        {"header alone", fullSheet.substr(0, 54), deck, V::Truncated},
        {"text", "this is no picture at all, only words", deck, V::NotABitmap},
        {"a bare BM", "BM", deck, V::NotABitmap},
        {"empty", "", deck, V::NotABitmap},
        {"png bytes", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(100, '\0'), deck, V::NotABitmap},
        {"no width", Bitmap(0, 492), deck, V::NotABitmap},
        {"bad depth", Bitmap(1162, 492, 7), deck, V::NotABitmap},
        {"jpeg inside", Bitmap(1162, 492, 24, 4, 100, 100), deck, V::NotABitmap},
        {"huge sides", Bitmap(30000, 30000, 1, 0, 0, 0), deck, V::TooLarge},
        {"run-length sheet", Bitmap(1162, 492, 8, 1, 5000, 5000), deck, V::Usable},
        {"run-length cut", Bitmap(1162, 492, 8, 1, 5000, 4000), deck, V::Truncated},
        {"run-length, no length", Bitmap(1162, 492, 8, 1, 0, 4000), deck, V::NotABitmap},
        {"pattern", Bitmap(166, 123), pattern, V::Usable},
        {"pattern one column short", Bitmap(165, 123), pattern, V::TooSmall},
        {"pattern one row short", Bitmap(166, 122), pattern, V::TooSmall},
        {"pattern of one cell", Bitmap(83, 123), pattern, V::TooSmall},
        {"pattern cut", Cut(Bitmap(166, 123), 500), pattern, V::Truncated},
        {"sheet as a pattern", fullSheet, pattern, V::Usable},
        {"tiny picture, neither kind", Bitmap(2, 2), PictureKind::Neither, V::Usable},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckBitmapBytes(c.bytes, c.kind), c.verdict) << c.what;
}

// Only regular files are opened: a pipe in place of a sheet must not block.
TEST(PictureRules, FilesThatAreNotRegularAreUnreadable)
{
    const char* base = std::getenv("MORNELLE_TEST_TMP");
    const auto dir = std::filesystem::path(base ? base : "/tmp") / "picture-rules";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto fifo = dir / "Standards.bmp";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(CheckBitmapFile(fifo, PictureKind::DeckSheet), PictureVerdict::Unreadable);
    EXPECT_EQ(CheckBitmapFile(dir, PictureKind::DeckSheet), PictureVerdict::Unreadable);
    EXPECT_EQ(CheckBitmapFile(dir / "missing.bmp", PictureKind::DeckSheet), PictureVerdict::Unreadable);
    ASSERT_TRUE(WriteFileWhole(dir / "deck.bmp", Bitmap(1162, 492)));
    EXPECT_EQ(CheckBitmapFile(dir / "deck.bmp", PictureKind::DeckSheet), PictureVerdict::Usable);
}
