// What a picture control of the window shows. The window paints from this.
#pragma once

#include "rules/Cards.h"

namespace mornelle {

struct Picture {
    enum Kind : unsigned char { None, Back, Highlight, Face, Placeholder };
    Kind kind = None;
    CardId card = NoCard; // for Face only

    static constexpr Picture none() { return {None, NoCard}; }
    static constexpr Picture back() { return {Back, NoCard}; }
    static constexpr Picture highlight() { return {Highlight, NoCard}; }
    static constexpr Picture placeholder() { return {Placeholder, NoCard}; }
    static constexpr Picture face(CardId c) { return {Face, c}; }

    constexpr bool operator==(const Picture&) const = default;
};

} // namespace mornelle
