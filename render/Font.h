#pragma once
// The abstract font that Graphics measures and draws text with. Image fonts and system fonts
// derive from it; the base measures nothing and draws nothing.
#include "render/Color.h"
#include "render/Rect.h"
#include "core/Text.h"

class Graphics;

class Font {
public:
    Font() = default;
    Font(const Font&) = default;
    Font& operator=(const Font&) = default;
    virtual ~Font() = default;

    virtual int GetAscent() const { return mAscent; }
    virtual int GetAscentPadding() const { return mAscentPadding; }
    virtual int GetDescent() const { return mHeight - mAscent; }
    virtual int GetHeight() const { return mHeight; }
    virtual int GetLineSpacingOffset() const { return mLineSpacingOffset; }
    virtual int GetLineSpacing() const { return mHeight + mLineSpacingOffset; }
    virtual int StringWidth(const WString& text) const;
    virtual int CharWidth(WChar c) const { return StringWidth(WString(1, c)); }
    virtual int CharWidthKern(WChar c, WChar /*previous*/) const { return CharWidth(c); }
    // Draws at x and baseline y; the font adds the context's translation.
    virtual void DrawString(Graphics& g, int x, int y, const WString& text, const Color& color, const FRect& clip);
    // A copy of the same kind that the caller owns.
    virtual Font* Duplicate() const = 0;

    int mAscent = 0;
    int mAscentPadding = 0;
    int mHeight = 0;
    int mLineSpacingOffset = 0;
    Color mColor = gColorWhite;  // multiplied into every colour the font draws with
    bool mBatch = false;         // text layout switches the context's batching on
};

// The width text layout gives the character at text[at] after `previous` (0 at a line's start),
// with the number of code units it takes in `units`. A surrogate pair is one character, as wide
// as the font makes the pair in a string: measuring its halves apart would disagree with the
// line's own width and break the line where nothing breaks it.
int LayoutCharWidth(const Font& font, const WString& text, size_t at, WChar previous, int& units);
