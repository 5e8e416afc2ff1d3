/*
 * Holds UTF-16 text with a caret and wraps it into lines for drawing. SetText, TypeChar and
 * KeyDown change mText and clear mLaidOut. Layout rebuilds mLines only when that flag is clear,
 * and LineCount, Scroll and Draw call it before they read the lines. Each entry in mLines is a
 * start and length into mText, with line breaks and wrapping blanks left out. mTopLine is the
 * first drawn line, and ClampTop keeps it in range after each layout and scroll.
 */
#include "crash/CrashTextBox.h"

#include <algorithm>
#include <utility>

#include "crash/CrashPalette.h"
#include "core/Text.h"
#include "platform/VirtualKeys.h"
#include "render/Font.h"
#include "render/Graphics.h"

namespace {
constexpr int kPadding = 3;

// The units of the character before the caret: a line break ("\r\n") and a character beyond
// the basic plane (a pair of surrogate halves) are one step each.
size_t UnitsBefore(const std::u16string& text, size_t caret) {
    if (caret == 0) return 0;
    // Example: in "a\r\nb" with the caret at 3, the two units before it are \r\n, so 2 is returned
    // and one Backspace or Left steps over the whole break.
    if (caret >= 2 && ((text[caret - 2] == u'\r' && text[caret - 1] == u'\n') ||
                       (IsSurrogateFirstHalf(text[caret - 2]) && IsSurrogateSecondHalf(text[caret - 1]))))
        return 2;
    return 1;
}

// The units of the character after the caret, by the same rule.
size_t UnitsAfter(const std::u16string& text, size_t caret) {
    // At or past the end nothing follows, so Delete and Right do nothing there.
    if (caret >= text.size()) return 0;
    if (caret + 1 < text.size() && ((text[caret] == u'\r' && text[caret + 1] == u'\n') ||
                                    (IsSurrogateFirstHalf(text[caret]) && IsSurrogateSecondHalf(text[caret + 1]))))
        return 2;
    return 1;
}
}  // namespace

CrashTextBox::CrashTextBox(const Rect& rect, Font* font, const Style& style)
    : mRect(rect), mFont(font), mStyle(style) {}

void CrashTextBox::SetText(const std::u16string& text) {
    mText = text.substr(0, kMaxLength);
    // A pair cut at the box's length leaves no half behind.
    if (!mText.empty() && IsSurrogateFirstHalf(mText.back())) mText.pop_back();
    // A first half typed before the new text must not pair with a half typed after it.
    mPendingHalf = 0;
    // The caret goes to the end and the view back to the first line; the lines are rebuilt on next
    // use.
    mCaret = mText.size();
    mTopLine = 0;
    mLaidOut = false;
}

void CrashTextBox::TypeChar(char16_t c) {
    if (!mStyle.editable) return;
    // A character beyond the basic plane arrives as two halves: the first waits for the second,
    // and the pair goes in whole or not at all, so the box never holds half a character.
    if (IsSurrogateFirstHalf(c)) {
        mPendingHalf = c;
        return;
    }
    // Any pending first half is taken and cleared here, so it survives only if this very character
    // is its second half.
    const char16_t first = std::exchange(mPendingHalf, 0);
    std::u16string typed;
    if (IsSurrogateSecondHalf(c)) {
        // A second half with no first half before it is dropped.
        if (!first) return;
        typed = {first, c};
    } else if (c >= 0x20 && c != 0x7F) {
        typed = {c};
    }
    // A pair needs two free units: with 32766 units held a single character still fits, but a pair
    // does not.
    if (typed.empty() || mText.size() + typed.size() > kMaxLength) return;
    mText.insert(mCaret, typed);
    mCaret += typed.size();
    mLaidOut = false;
}

void CrashTextBox::KeyDown(int key) {
    if (!mStyle.editable) return;
    switch (key) {
    case platform::VK_BACK: {
        const size_t units = UnitsBefore(mText, mCaret);
        if (units == 0) return;
        // The caret moves back first, so the erase starts at the character's first unit.
        mCaret -= units;
        mText.erase(mCaret, units);
        break;
    }
    case platform::VK_DELETE: {
        const size_t units = UnitsAfter(mText, mCaret);
        if (units == 0) return;
        mText.erase(mCaret, units);
        break;
    }
    case platform::VK_RETURN:
        // The break is stored as the two units "\r\n", so it needs two free units.
        if (mText.size() + 2 > kMaxLength) return;
        mText.insert(mCaret, u"\r\n");
        mCaret += 2;
        break;
    // Caret moves leave the text unchanged, so they return without clearing mLaidOut.
    case platform::VK_LEFT: mCaret -= UnitsBefore(mText, mCaret); return;
    case platform::VK_RIGHT: mCaret += UnitsAfter(mText, mCaret); return;
    case platform::VK_HOME: mCaret = 0; return;
    case platform::VK_END: mCaret = mText.size(); return;
    default: return;
    }
    mLaidOut = false;
}

Rect CrashTextBox::TextArea() const {
    Rect area = mRect;
    // A border takes 2 pixels on each side; the text also keeps 1 pixel at the top, kPadding left
    // and right, and the bar's width at the right. Example: {8, 92, 384, 168} with border and bar
    // gives {13, 95, 358, 163}.
    const int inset = mStyle.border ? 2 : 0;
    area.x += inset + kPadding;
    area.y += inset + 1;
    area.w -= 2 * (inset + kPadding) + (mStyle.scrollBar ? kScrollBarWidth : 0);
    area.h -= 2 * inset + 1;
    return area;
}

void CrashTextBox::Layout() {
    if (mLaidOut) return;
    mLaidOut = true;
    mLines.clear();
    // Kept at least 1 pixel, so a box narrower than its padding still lays out at least one unit
    // per line.
    const int width = std::max(1, TextArea().w);
    auto widthOf = [this](size_t start, size_t length) {
        // Without a font each unit counts as one pixel wide.
        return mFont ? mFont->StringWidth(mText.substr(start, length)) : int(length);
    };
    size_t at = 0;
    // Each pass handles one paragraph up to the next \n. The <= gives empty text, or text ending
    // in a break, a last empty line where the caret can be drawn.
    while (at <= mText.size()) {
        size_t end = mText.find(u'\n', at);
        if (end == std::string::npos) end = mText.size();
        size_t paragraphEnd = end;
        // A \r just before \n is left out of the line: "ab\r\ncd" gives the lines {0, 2} and {4,
        // 2}.
        if (paragraphEnd > at && mText[paragraphEnd - 1] == u'\r') --paragraphEnd;
        // Words wrap at blanks; a word wider than the box breaks where it must.
        size_t lineStart = at;
        while (true) {
            if (widthOf(lineStart, paragraphEnd - lineStart) <= width) {
                mLines.push_back({lineStart, paragraphEnd - lineStart});
                break;
            }
            size_t fit = lineStart;
            size_t lastBlank = std::u16string::npos;
            // fit advances while the prefix through mText[fit] still fits, so it stops at the
            // first unit that does not; lastBlank is the last blank inside that prefix.
            while (fit < paragraphEnd && widthOf(lineStart, fit - lineStart + 1) <= width) {
                if (mText[fit] == u' ') lastBlank = fit;
                ++fit;
            }
            size_t next;
            // Breaking at a blank leaves the blank out of both lines; a blank at lineStart is not
            // used, so no wrapped line comes out empty.
            if (lastBlank != std::u16string::npos && lastBlank > lineStart) {
                mLines.push_back({lineStart, lastBlank - lineStart});
                next = lastBlank + 1;
            } else {
                // When not even one unit fits, one is taken anyway so the loop always advances.
                if (fit == lineStart) ++fit;
                mLines.push_back({lineStart, fit - lineStart});
                next = fit;
            }
            lineStart = next;
            if (lineStart >= paragraphEnd) break;
        }
        if (end >= mText.size()) break;
        at = end + 1;
    }
    // The text may now have fewer lines than before, so the top line is brought back into range.
    ClampTop();
}

int CrashTextBox::LineCount() {
    Layout();
    return int(mLines.size());
}

int CrashTextBox::VisibleLines() const {
    // A spacing of at least 1 keeps the division defined. Example: an area 163 high with spacing
    // 13 shows 12 lines.
    const int spacing = mFont ? std::max(1, mFont->GetLineSpacing()) : 1;
    return std::max(1, TextArea().h / spacing);
}

void CrashTextBox::ClampTop() {
    // With 30 lines and 12 visible, mTopLine is held between 0 and 18.
    const int most = std::max(0, int(mLines.size()) - VisibleLines());
    mTopLine = std::clamp(mTopLine, 0, most);
}

void CrashTextBox::Scroll(int lines) {
    Layout();
    mTopLine += lines;
    ClampTop();
}

void CrashTextBox::Wheel(int delta) {
    // One notch of 120 scrolls 3 lines, upwards for a positive delta; the division comes first, so
    // a delta under 120 scrolls nothing.
    if (mStyle.scrollBar) Scroll(-delta / 120 * 3);
}

bool CrashTextBox::Contains(int x, int y) const {
    return x >= mRect.x && y >= mRect.y && x < mRect.x + mRect.w && y < mRect.y + mRect.h;
}

void CrashTextBox::Click(int x, int y) {
    if (!mStyle.scrollBar || !Contains(x, y)) return;
    const Rect area = TextArea();
    // The bar starts kPadding past the text area's right edge, which is where Draw places it.
    const int barX = area.x + area.w + kPadding;
    if (x < barX) return;
    const int top = mRect.y + (mStyle.border ? 2 : 0);
    const int bottom = mRect.y + mRect.h - (mStyle.border ? 2 : 0);
    // The arrows are kScrollBarWidth square at each end; the rest of the track pages toward the
    // half that was clicked.
    if (y < top + kScrollBarWidth) Scroll(-1);
    else if (y >= bottom - kScrollBarWidth) Scroll(1);
    else if (y < (top + bottom) / 2) Scroll(-VisibleLines());
    else Scroll(VisibleLines());
}

void CrashTextBox::Draw(Graphics& g) {
    // Lays out first, since the thumb and the text both read mLines.
    Layout();
    const Rect& r = mRect;
    g.SetColor(mStyle.whiteField ? CrashPalette::Field() : CrashPalette::Face());
    g.FillRect(r);
    if (mStyle.border) {
        // The sunken edge of a field.
        g.SetColor(CrashPalette::Shadow());
        g.FillRect(r.x, r.y, r.w, 1);
        g.FillRect(r.x, r.y, 1, r.h);
        g.SetColor(CrashPalette::Light());
        g.FillRect(r.x, r.y + r.h - 1, r.w, 1);
        g.FillRect(r.x + r.w - 1, r.y, 1, r.h);
        g.SetColor(CrashPalette::Frame());
        g.FillRect(r.x + 1, r.y + 1, r.w - 2, 1);
        g.FillRect(r.x + 1, r.y + 1, 1, r.h - 2);
    }
    const Rect area = TextArea();
    if (mStyle.scrollBar) {
        const int inset = mStyle.border ? 2 : 0;
        const Rect bar{r.x + r.w - inset - kScrollBarWidth, r.y + inset, kScrollBarWidth, r.h - 2 * inset};
        g.SetColor(Color(232, 230, 226));
        g.FillRect(bar);
        const int lines = int(mLines.size());
        const int visible = VisibleLines();
        // Arrows, then the thumb sized by the visible part.
        for (int end = 0; end < 2; ++end) {
            const Rect arrow{bar.x, end == 0 ? bar.y : bar.y + bar.h - kScrollBarWidth, kScrollBarWidth,
                             kScrollBarWidth};
            g.SetColor(CrashPalette::Face());
            g.FillRect(arrow);
            g.SetColor(CrashPalette::Shadow());
            g.DrawRect(arrow.x, arrow.y, arrow.w - 1, arrow.h - 1);
            g.SetColor(CrashPalette::Ink());
            // Four rows of widths 1, 3, 5 and 7 are centred on column 7: pointing up in the top
            // arrow and down in the bottom one.
            for (int i = 0; i < 4; ++i) {
                const int row = end == 0 ? arrow.y + 6 + i : arrow.y + arrow.h - 7 - i;
                g.FillRect(arrow.x + 7 - i, row, 1 + 2 * i, 1);
            }
        }
        const int track = bar.h - 2 * kScrollBarWidth;
        if (lines > visible && track > 8) {
            // The thumb's height follows the visible share, at least 8 pixels, and its offset
            // follows mTopLine. Example: track 132, 30 lines, 12 visible gives a 52-pixel thumb
            // moving over 80 pixels as mTopLine goes from 0 to 18.
            const int thumb = std::max(8, track * visible / lines);
            const int y = bar.y + kScrollBarWidth + (track - thumb) * mTopLine / std::max(1, lines - visible);
            g.SetColor(CrashPalette::Face());
            g.FillRect(bar.x, y, kScrollBarWidth, thumb);
            g.SetColor(CrashPalette::Shadow());
            g.DrawRect(bar.x, y, kScrollBarWidth - 1, thumb - 1);
        }
    }
    if (!mFont) return;
    g.SetFont(mFont);
    g.SetColor(CrashPalette::Ink());
    const int spacing = std::max(1, mFont->GetLineSpacing());
    const int visible = VisibleLines();
    int caretX = -1, caretY = 0;
    for (int i = 0; i < visible && mTopLine + i < int(mLines.size()); ++i) {
        const Line& line = mLines[size_t(mTopLine + i)];
        const int y = area.y + i * spacing;
        // DrawString takes the baseline, hence the ascent added to the line's top.
        g.DrawString(mText.substr(line.start, line.length), area.x, y + mFont->GetAscent());
        // The caret goes on the first drawn line whose range, end included, holds it, so at a wrap
        // point it shows at the end of the upper line; a caret outside the shown lines is not
        // drawn.
        if (mFocused && mStyle.editable && mCaret >= line.start && mCaret <= line.start + line.length && caretX < 0) {
            caretX = area.x + mFont->StringWidth(mText.substr(line.start, mCaret - line.start));
            caretY = y;
        }
    }
    if (caretX >= 0) g.FillRect(caretX, caretY, 1, mFont->GetHeight());
}
