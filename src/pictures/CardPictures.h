// The pictures the board shows, cut from the deck sheet and the optional
// back pattern, and the small pictures made for the window.
#pragma once

#include "game/Cards.h"
#include "game/Picture.h"
#include "pictures/PictureLoader.h"

#include <QImage>
#include <QPixmap>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace mornelle {

// A failure to load a picture: the error number and its words.
struct PictureError {
    int number = 0;
    QString description;
};

class CardPictures {
public:
    // Loads the deck sheet named by deckPath when that names an existing
    // file, otherwise the default sheet of the program's folder, and cuts
    // the 52 faces, the back and the highlight. A named sheet that exists but
    // cannot be used gives way to the default sheet, and `replaced` (when
    // given) names it so that the player can be told. False with `error` set
    // when no sheet can be used (its words in the language of `languageBase`);
    // the pictures are then left as they were.
    bool LoadCardSheet(const QString& deckPath, const QString& programFolder, int languageBase, PictureError* error,
                       QString* replaced = nullptr);
    // Cuts all pictures from a loaded deck sheet; false if it is too small.
    bool CutCardSheet(const QImage& sheet);
    // With a back pattern named and present, its back and highlight replace
    // the deck sheet's. A pattern that cannot be read or is too small is
    // passed over. Returns whether the pattern was applied.
    bool ApplyBackPattern(const QString& backPatternPath);
    // The window's own small pictures: placeholder, suit symbols, drag icon.
    void LoadWindowPictures(const QString& programFolder);

    // The pixmap a control shows for a picture (null for none).
    const QPixmap& pixmapFor(const Picture& picture) const;
    const QPixmap& suitSymbol(Suit suit) const;
    const QPixmap& dragIcon() const { return drag_; }
    bool haveFaces() const { return haveFaces_; }

private:
    std::array<QPixmap, CardCount + 1> Carte_{};
    QPixmap Recto_, tampon_, placeholder_, drag_, none_;
    std::array<QPixmap, 4> suits_{};
    bool haveFaces_ = false;
};

struct CellRect;
// Cuts one cell out of a sheet, or nothing when the cell does not lie wholly
// inside it (QImage::copy would pad it instead of failing).
std::optional<QPixmap> CutCell(const QImage& sheet, const CellRect& cell);

// The colour of a sheet's background: the one colour that the four corner
// pixels of every given cell share, when they share one.
std::optional<QRgb> SharedCornerColour(const QImage& sheet, const std::vector<CellRect>& cells);

// A cell whose corners outside the card's rounded edge, painted in the
// sheet's background colour, are made transparent, so that the board shows
// through them whatever its colour. Edge pixels blended with the background
// keep only what is not background. Without a background colour, the cell
// as it is.
QImage MaskCorners(const QImage& cell, std::optional<QRgb> background);

} // namespace mornelle
