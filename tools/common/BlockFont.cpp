/*
 * Draws text as solid blocks: each character is looked up in a fixed table of 5 by 7 bitmaps, and
 * each set bit is filled as a scale by scale square through the Graphics object. The constructor
 * derives the font's metrics from the scale. CharWidth gives each character a fixed advance, and
 * StringWidth adds those advances up. DrawString steps by the same advances, so a string's
 * measured and drawn widths agree. Characters missing from the table draw nothing but still move
 * the pen on.
 */
#include "tools/common/BlockFont.h"

#include <cstdint>

#include "render/Graphics.h"

namespace {

// One table entry: the character it stands for and its seven pixel rows, top row first.
struct Glyph {
    char c;
    uint8_t rows[7];  // five bits each, the left pixel in bit 4
};

// FindGlyph searches this table from the start, so the first entry for a character wins.
constexpr Glyph kGlyphs[] = {
    {'A', {0b01110, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}},
    {'B', {0b11110, 0b10001, 0b10001, 0b11110, 0b10001, 0b10001, 0b11110}},
    {'C', {0b01110, 0b10001, 0b10000, 0b10000, 0b10000, 0b10001, 0b01110}},
    {'D', {0b11110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b11110}},
    {'E', {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b11111}},
    {'F', {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b10000}},
    {'G', {0b01110, 0b10001, 0b10000, 0b10111, 0b10001, 0b10001, 0b01111}},
    {'H', {0b10001, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}},
    {'I', {0b01110, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}},
    {'J', {0b00111, 0b00010, 0b00010, 0b00010, 0b00010, 0b10010, 0b01100}},
    {'K', {0b10001, 0b10010, 0b10100, 0b11000, 0b10100, 0b10010, 0b10001}},
    {'L', {0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b11111}},
    {'M', {0b10001, 0b11011, 0b10101, 0b10101, 0b10001, 0b10001, 0b10001}},
    {'N', {0b10001, 0b10001, 0b11001, 0b10101, 0b10011, 0b10001, 0b10001}},
    {'O', {0b01110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
    {'P', {0b11110, 0b10001, 0b10001, 0b11110, 0b10000, 0b10000, 0b10000}},
    {'Q', {0b01110, 0b10001, 0b10001, 0b10001, 0b10101, 0b10010, 0b01101}},
    {'R', {0b11110, 0b10001, 0b10001, 0b11110, 0b10100, 0b10010, 0b10001}},
    {'S', {0b01111, 0b10000, 0b10000, 0b01110, 0b00001, 0b00001, 0b11110}},
    {'T', {0b11111, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100}},
    {'U', {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
    {'V', {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01010, 0b00100}},
    {'W', {0b10001, 0b10001, 0b10001, 0b10101, 0b10101, 0b10101, 0b01010}},
    {'X', {0b10001, 0b10001, 0b01010, 0b00100, 0b01010, 0b10001, 0b10001}},
    {'Y', {0b10001, 0b10001, 0b01010, 0b00100, 0b00100, 0b00100, 0b00100}},
    {'Z', {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b10000, 0b11111}},
    {'0', {0b01110, 0b10001, 0b10011, 0b10101, 0b11001, 0b10001, 0b01110}},
    {'1', {0b00100, 0b01100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}},
    {'2', {0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b01000, 0b11111}},
    {'3', {0b11111, 0b00010, 0b00100, 0b00010, 0b00001, 0b10001, 0b01110}},
    {'4', {0b00010, 0b00110, 0b01010, 0b10010, 0b11111, 0b00010, 0b00010}},
    {'5', {0b11111, 0b10000, 0b11110, 0b00001, 0b00001, 0b10001, 0b01110}},
    {'6', {0b00110, 0b01000, 0b10000, 0b11110, 0b10001, 0b10001, 0b01110}},
    {'7', {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b01000, 0b01000}},
    {'8', {0b01110, 0b10001, 0b10001, 0b01110, 0b10001, 0b10001, 0b01110}},
    {'9', {0b01110, 0b10001, 0b10001, 0b01111, 0b00001, 0b00010, 0b01100}},
    {':', {0b00000, 0b01100, 0b01100, 0b00000, 0b01100, 0b01100, 0b00000}},
    {'!', {0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00000, 0b00100}},
    {'-', {0b00000, 0b00000, 0b00000, 0b11111, 0b00000, 0b00000, 0b00000}},
    {'.', {0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b01100, 0b01100}},
};

// Small letters are turned into capitals before the search, so 'a' finds the 'A' entry; any
// character not in the table gives null.
const Glyph* FindGlyph(WChar c) {
    if (c >= u'a' && c <= u'z') c = WChar(c - u'a' + u'A');
    for (const Glyph& glyph : kGlyphs)
        if (WChar(glyph.c) == c) return &glyph;
    return nullptr;
}

}  // namespace

// With scale 2 the ascent is 14 (the seven glyph rows), the height 18 and the line spacing offset
// 2.
BlockFont::BlockFont(int scale) : mScale(scale) {
    mAscent = 7 * scale;
    mHeight = 9 * scale;
    mLineSpacingOffset = scale;
}

int BlockFont::CharWidth(WChar c) const {
    // A glyph is 5 units wide and gets one unit of gap, so the advance is 6; a space is 4. At
    // scale 2, "AB C" is 12 + 12 + 8 + 12 = 44 pixels.
    return c == u' ' ? 4 * mScale : 6 * mScale;
}

int BlockFont::StringWidth(const WString& text) const {
    int width = 0;
    for (WChar c : text) width += CharWidth(c);
    return width;
}

// y is the baseline, and glyph rows start mAscent above it; the clip rectangle is ignored.
void BlockFont::DrawString(Graphics& g, int x, int y, const WString& text, const Color& color, const FRect&) {
    const Color saved = g.GetColor();
    // The caller's colour is multiplied by the font's own colour, and the previous Graphics colour
    // is put back at the end.
    g.SetColor(Color::Multiply(color, mColor));
    const int top = y - mAscent;
    for (WChar c : text) {
        if (const Glyph* glyph = FindGlyph(c)) {
            // The mask 0x10 >> column picks bit 4 for the leftmost column and bit 0 for the
            // rightmost.
            for (int row = 0; row < 7; ++row)
                for (int column = 0; column < 5; ++column)
                    if (glyph->rows[row] & (0x10 >> column))
                        g.FillRect(x + column * mScale, top + row * mScale, mScale, mScale);
        }
        // The pen moves on even when no glyph was found, which keeps the drawn width equal to
        // StringWidth.
        x += CharWidth(c);
    }
    g.SetColor(saved);
}
