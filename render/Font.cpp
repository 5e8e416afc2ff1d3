/*
 * Gives the base font's empty measuring and drawing, and measures one layout character, treating a
 * well-formed surrogate pair as a single unit.
 */
#include "render/Font.h"

int Font::StringWidth(const WString&) const { return 0; }

void Font::DrawString(Graphics&, int, int, const WString&, const Color&, const FRect&) {}

int LayoutCharWidth(const Font& font, const WString& text, size_t at, WChar previous, int& units) {
    const WChar c = text[at];
    const bool pair = IsSurrogateFirstHalf(c) && at + 1 < text.size() && IsSurrogateSecondHalf(text[at + 1]);
    units = pair ? 2 : 1;
    return pair ? font.StringWidth(text.substr(at, 2)) : font.CharWidthKern(c, previous);
}
