#pragma once
// A push button of the crash windows: a raised face with a centred label; the default button
// has a dark outline, a disabled one a grey label, a pressed one a sunken face, the one with
// the keyboard focus a dotted frame inside.
#include <string>

#include "render/Rect.h"

class Font;
class Graphics;

class CrashButton {
public:
    CrashButton(const Rect& rect, const std::u16string& label, Font* font);

    bool Contains(int x, int y) const;
    void Draw(Graphics& g) const;

    Rect mRect;
    std::u16string mLabel;
    Font* mFont;
    bool mEnabled = true;
    bool mDefault = false;
    bool mPressed = false;
    bool mFocused = false;
};
