#pragma once
// A small bitmap font for the headless demos until real fonts exist: 5 x 7 block glyphs
// (capitals, digits and a little punctuation; small letters show as capitals), each glyph
// pixel a scale x scale square.
#include "render/Font.h"

class BlockFont : public Font {
public:
    explicit BlockFont(int scale);

    int StringWidth(const WString& text) const override;
    int CharWidth(WChar c) const override;
    void DrawString(Graphics& g, int x, int y, const WString& text, const Color& color, const FRect& clip) override;
    Font* Duplicate() const override { return new BlockFont(*this); }

private:
    int mScale;
};
