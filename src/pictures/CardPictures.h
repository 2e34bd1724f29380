// The pictures the board shows, cut from the deck sheet and the optional
// back pattern, and the small pictures made for the window.
#pragma once

#include "game/Picture.h"
#include "pictures/PictureLoader.h"
#include "rules/Cards.h"

#include <QImage>
#include <QPixmap>
#include <QString>

class QPainter;
#include <array>
#include <functional>
#include <optional>
#include <span>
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

    // The size the board draws its pictures at: `scale` times their own size,
    // on a screen of `devicePixelRatio` device pixels to a pixel. At 1 and 1
    // the pictures are the ones cut from the files, to the pixel. Otherwise
    // each is made at the exact device size when first asked for: the
    // standard deck and the window's own small pictures are painted again at
    // that size, a sheet or pattern of the player's is scaled smoothly. The
    // pictures of the last few sizes are kept.
    void setDrawScale(double scale, qreal devicePixelRatio = 1.0);
    double drawScale() const { return scale_; }
    // Whether the pictures of a size have been made (some of them at least).
    bool hasDrawn(double scale, qreal devicePixelRatio) const;
    qreal devicePixelRatio() const { return dpr_; }
    // Makes the pictures of the current size that are not made yet, two at a
    // time on two threads: a paint that needs many new ones calls it first.
    void prepare(std::span<const Picture> pictures) const;
    // Makes every picture of the current size now, and forgets every size
    // made so far (benchmarks, tests).
    void prepare() const;
    void forgetDrawn() const { drawn_.clear(); }
    // Whether the loaded deck sheet is the standard one the program comes
    // with, so that its cards are painted rather than scaled.
    bool isStandardDeck() const;

    // The pixmap a control shows for a picture (null for none), at the
    // drawing size; its size in pixels is its device size over the ratio.
    const QPixmap& pixmapFor(const Picture& picture) const;
    const QPixmap& suitSymbol(Suit suit) const;
    const QPixmap& dragIcon() const;
    bool haveFaces() const { return haveFaces_; }

private:
    // The pictures of one drawing size, each made when first needed.
    struct Drawn {
        double scale = 1;
        qreal dpr = 1;
        std::array<QPixmap, CardCount + 1> faces{};
        QPixmap back, highlight, placeholder, drag;
        std::array<QPixmap, 4> suits{};
    };
    bool atOwnSize() const { return scale_ == 1.0 && dpr_ == 1.0; }
    Drawn& drawnNow() const;
    QImage made(const QImage& own, QSize units, const std::function<void(QPainter&, const QRectF&)>& paint) const;
    QImage imageFor(const Picture& picture, bool standardDeck) const;
    QPixmap pixmapOf(const QImage& image) const;
    QPixmap* keptFor(const Picture& picture) const;
    const QPixmap& ownFace(CardId card) const;

    // The faces at their own size: for the standard deck, each is made the
    // first time it is shown (see ownFace); for any other sheet, cut at the load.
    mutable std::array<QPixmap, CardCount + 1> Carte_{};
    QPixmap Recto_, tampon_, placeholder_, drag_, none_;
    std::array<QPixmap, 4> suits_{};
    bool haveFaces_ = false;

    // What the pictures at other sizes are made from: the cells as cut (the
    // corners already see-through), the window's pictures as read, and
    // whether each of those is the program's own drawing.
    mutable std::array<QImage, CardCount + 1> faceCells_{};
    QImage backCell_, highlightCell_, placeholderImage_, dragImage_;
    std::array<QImage, 4> suitImages_{};
    bool standardDeck_ = false;
    bool patternApplied_ = false;
    void knowWindowPictures() const;
    mutable bool windowPicturesKnown_ = false;
    mutable bool standardPlaceholder_ = false, standardDrag_ = false;
    mutable std::array<bool, 4> standardSuits_{};

    double scale_ = 1;
    qreal dpr_ = 1;
    mutable std::vector<Drawn> drawn_; // the latest size first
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
QImage MaskCorners(QImage cell, std::optional<QRgb> background);

} // namespace mornelle
