#pragma once
// A font with fixed metrics for layout tests: every character is 10 pixels wide (a space 5),
// ascent 8, ascent padding 1, height 12, line spacing 14. It records what it draws.
#include "core/IntRange.h"
#include "render/Font.h"
#include "render/Graphics.h"

#include <string>
#include <vector>

class TestFont : public Font {
public:
    struct Drawn {
        WString text;
        int x, y;  // translated
        Color color;
    };
    TestFont() {
        mAscent = 8;
        mAscentPadding = 1;
        mHeight = 12;
        mLineSpacingOffset = 2;
    }
    int StringWidth(const WString& text) const override {
        int w = 0;
        for (WChar c : text) w += CharWidth(c);
        return w;
    }
    int CharWidth(WChar c) const override { return c == u' ' ? 5 : 10; }
    void DrawString(Graphics& g, int x, int y, const WString& text, const Color& color, const FRect&) override {
        drawn.push_back(Drawn{text, SaturateToInt(int64_t(TruncateToInt(g.mTransX)) + x),
                             SaturateToInt(int64_t(TruncateToInt(g.mTransY)) + y), color});
    }
    Font* Duplicate() const override { return new TestFont(*this); }

    std::vector<Drawn> drawn;
};
