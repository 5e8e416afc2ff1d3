#pragma once
// A multi-line text box of the crash windows: words wrap at the box's width, a line break is
// "\r\n" or "\n". Read-only boxes show a text (the headers, the crash text); an editable one
// takes typed characters at its caret. With a scroll bar the lines scroll by the wheel, the
// bar's arrows and its track.
#include <string>
#include <vector>

#include "render/Rect.h"

class Font;
class Graphics;

class CrashTextBox {
public:
    static constexpr int kScrollBarWidth = 16;
    static constexpr size_t kMaxLength = 32767;  // what the box holds; readers may cut shorter

    struct Style {
        bool border = false;
        bool scrollBar = false;
        bool editable = false;
        bool whiteField = false;  // the field colour instead of the face
    };

    CrashTextBox(const Rect& rect, Font* font, const Style& style);

    // Cut at kMaxLength, never between the halves of a pair.
    void SetText(const std::u16string& text);
    const std::u16string& Text() const { return mText; }

    // Editing (editable boxes only): a character at the caret, or a key (backspace, delete,
    // return, the arrows left and right, home, end). A pair of surrogate halves typed one after
    // the other goes in whole or not at all; a lone half is dropped. Keys move over and delete
    // whole characters: a line break and a pair of surrogate halves are one step.
    void TypeChar(char16_t c);
    void KeyDown(int key);
    size_t Caret() const { return mCaret; }

    // Scrolling, in lines.
    void Scroll(int lines);
    void Wheel(int delta);
    // A press inside the box: the scroll bar's arrows scroll a line, its track a page.
    void Click(int x, int y);
    int TopLine() const { return mTopLine; }
    int LineCount();
    int VisibleLines() const;

    bool Contains(int x, int y) const;
    void Draw(Graphics& g);

    Rect mRect;
    Font* mFont;
    Style mStyle;
    bool mFocused = false;

private:
    struct Line {
        size_t start, length;
    };
    void Layout();
    Rect TextArea() const;
    void ClampTop();

    std::u16string mText;
    char16_t mPendingHalf = 0;  // the first half of a typed pair, until its second arrives
    size_t mCaret = 0;
    int mTopLine = 0;
    bool mLaidOut = false;
    std::vector<Line> mLines;
};
