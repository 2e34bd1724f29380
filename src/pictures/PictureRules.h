// What makes a picture file usable as a deck sheet or a back pattern, decided
// from the file's bytes alone so that the game and the headless player give
// the same answer. Deck sheets and back patterns are Windows bitmaps; the
// header is parsed here and checked against the file's real size, since a
// cut-off bitmap still decodes (its missing rows come out black).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace mornelle {

enum class PictureKind { Neither, DeckSheet, BackPattern };

// The kind a file is taken for: the last three letters of its name, in any
// case, "BMP" or "BMR".
PictureKind KindOfPictureName(std::string_view name);

// The refusal shown for a chosen picture file; the same text in every language.
inline constexpr std::string_view PictureFormatText =
    "Ce fichier ne répond pas au format\nd'un Motif de jeux de Mornelle";

// Pictures larger than this on a side are refused without being decoded.
inline constexpr int MaxPictureSide = 20000;
// Picture files are read whole into memory; larger ones are refused.
inline constexpr std::size_t PictureFileLimit = 64u * 1024u * 1024u;

struct BitmapHeader {
    int width = 0;
    int height = 0; // always positive; top-down bitmaps too
    int bitsPerPixel = 0;
    // How many bytes the file must hold for every row the header promises.
    std::uint64_t bytesNeeded = 0;
};

// The header of a Windows bitmap, or nothing when the bytes do not start one
// that a reader could decode (unknown header size or compression, absurd
// values). `head` is the start of the file; 64 bytes are enough.
std::optional<BitmapHeader> ParseBitmapHeader(std::string_view head);

enum class PictureVerdict {
    Usable,
    Unreadable, // missing, not a regular file, or larger than the limit
    NotABitmap,
    TooLarge,  // a side over MaxPictureSide
    Truncated, // fewer bytes than the header promises
    TooSmall,  // fewer cells than the kind needs
};

// Whether the picture is large enough for the kind: every cell of a deck
// sheet (1162 x 492), both cells of a back pattern (166 x 123). Any size
// will do for a file of neither kind.
bool HoldsEveryCell(PictureKind kind, int width, int height);

// The verdict on a whole file's bytes as a picture of that kind.
PictureVerdict CheckBitmapBytes(std::string_view bytes, PictureKind kind);

// The same for a file on disk; only regular files are opened, so a pipe or a
// device never blocks the caller.
PictureVerdict CheckBitmapFile(const std::filesystem::path& path, PictureKind kind);

} // namespace mornelle
