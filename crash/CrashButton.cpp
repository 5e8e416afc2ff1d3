/*
 * Draws a bevelled button in layers: the face, an optional default outline, the bevel edges, the
 * focus dots, then the label. Each later layer is drawn over the earlier ones.
 */
#include "crash/CrashButton.h"

#include "crash/CrashPalette.h"
#include "render/Font.h"
#include "render/Graphics.h"

CrashButton::CrashButton(const Rect& rect, const std::u16string& label, Font* font)
    : mRect(rect), mLabel(label), mFont(font) {}

bool CrashButton::Contains(int x, int y) const {
    // Half-open: the pixel at x + w is outside, and a zero width contains nothing.
    return x >= mRect.x && y >= mRect.y && x < mRect.x + mRect.w && y < mRect.y + mRect.h;
}

void CrashButton::Draw(Graphics& g) const {
    const Rect& r = mRect;
    g.SetColor(CrashPalette::Face());
    g.FillRect(r);
    const bool sunken = mPressed && mEnabled;
    int x = r.x, y = r.y, w = r.w, h = r.h;
    if (mDefault) {
        g.SetColor(CrashPalette::Frame());
        g.DrawRect(x, y, w - 1, h - 1);
        // The outline takes one pixel on each side, so the bevel is drawn inside it.
        ++x, ++y, w -= 2, h -= 2;
    }
    // Light top-left and dark bottom-right edges; the other way round while pressed.
    g.SetColor(sunken ? CrashPalette::Shadow() : CrashPalette::Light());
    g.FillRect(x, y, w, 1);
    g.FillRect(x, y, 1, h);
    g.SetColor(sunken ? CrashPalette::Light() : CrashPalette::Frame());
    g.FillRect(x, y + h - 1, w, 1);
    g.FillRect(x + w - 1, y, 1, h);
    if (!sunken) {
        g.SetColor(CrashPalette::Shadow());
        g.FillRect(x + 1, y + h - 2, w - 2, 1);
        g.FillRect(x + w - 2, y + 1, 1, h - 2);
    }
    if (mFocused && mEnabled) {
        g.SetColor(CrashPalette::Ink());
        // The dotted frame sits 4 pixels inside the full rectangle, with or without the outline,
        // and lights every second pixel.
        const int fx = r.x + 4, fy = r.y + 4, fw = r.w - 8, fh = r.h - 8;
        for (int i = 0; i < fw; i += 2) {
            g.FillRect(fx + i, fy, 1, 1);
            g.FillRect(fx + i, fy + fh - 1, 1, 1);
        }
        for (int i = 0; i < fh; i += 2) {
            g.FillRect(fx, fy + i, 1, 1);
            g.FillRect(fx + fw - 1, fy + i, 1, 1);
        }
    }
    if (!mFont) return;
    g.SetFont(mFont);
    const int textWidth = mFont->StringWidth(mLabel);
    const int shift = sunken ? 1 : 0;
    const int tx = r.x + (r.w - textWidth) / 2 + shift;
    // Baseline of vertically centred text: with h 23, height 13 and ascent 10, ty is r.y + 5 + 10
    // = r.y + 15. A pressed face moves the label one pixel right and down.
    const int ty = r.y + (r.h - mFont->GetHeight()) / 2 + mFont->GetAscent() + shift;
    if (!mEnabled) {
        // The etched look of a disabled label: white, then grey over it.
        g.SetColor(CrashPalette::Light());
        g.DrawString(mLabel, tx + 1, ty + 1);
        g.SetColor(CrashPalette::Shadow());
    } else {
        g.SetColor(CrashPalette::Ink());
    }
    g.DrawString(mLabel, tx, ty);
}
