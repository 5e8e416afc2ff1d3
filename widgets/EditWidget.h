#pragma once
// The single-line text entry: a scrolling line of text with a blinking cursor, mouse and
// keyboard selection, word selection by double click, clipboard cut, copy and paste (Ctrl+X,
// Ctrl+C, Ctrl+V arrive as the characters 24, 3 and 22), one level of undo (Ctrl+Z, character
// 26; a second undo redoes), limits on length and pixel width, an optional mask character, and
// a listener that vets each key, character and resulting text.
//
// Positions are character indexes: the cursor and the selection anchor lie between characters
// (0 before the first, the length after the last); an anchor of -1 means no selection.
#include <memory>
#include <vector>

#include "core/Text.h"
#include "widgets/ColorWidget.h"

class EditListener;
class Font;

class EditWidget : public ColorWidget {
public:
    // Palette roles.
    enum { COLOR_BACKGROUND = 0, COLOR_OUTLINE = 1, COLOR_TEXT = 2, COLOR_SELECTION = 3, COLOR_SELECTED_TEXT = 4 };
    static constexpr int kDefaultBlinkPeriod = 40;

    explicit EditWidget(EditListener* listener = nullptr);
    ~EditWidget() override;

    // key: a virtual-key code or 0; ch: a typed character or 0.
    virtual void HandleKey(int key, WChar ch);
    // Spans the word around the cursor with the anchor and the cursor.
    virtual void SelectWord();
    // A copy of the font (null clears it); the width-check fonts are replaced by a copy of it
    // under the widget's pixel limit when alsoWidthCheck is set, else emptied.
    virtual void SetFont(const Font* font, bool alsoWidthCheck);
    // The cursor goes to the end with the whole text selected.
    virtual void SetText(const WString& text, bool scrollHome);
    // Letters, digits, underscore and NUL.
    virtual bool IsWordChar(WChar ch) const;
    // The cursor position nearest to a point of the widget.
    virtual int GetCharAt(int x, int y);
    virtual void Resize(float x, float y, int width, int height);
    // Scrolls until the cursor is in view, in steps of 10 characters or 1.
    virtual void ScrollToCursor(bool bigSteps);

    // Another font the text must fit in: within maxPixels when positive, else within the
    // widget's pixel limit.
    void AddWidthCheckFont(const Font* font, int maxPixels);
    // Shows every character as the mask (0: none).
    void SetMaskChar(WChar mask);
    const WString& GetText() const { return mText; }
    const WString& GetDisplayText() const { return mDisplayText; }
    bool HasSelection() const { return mAnchor >= 0 && mAnchor != mCursor; }
    WString GetSelectedText() const;
    // The font drawn with: the one set, else a system font made on first use.
    Font* GetFont();

    void Draw(Graphics& g) override;
    // Blinks the cursor while the widget has the focus, also while updates are suspended.
    void UpdateChecked() override;
    void FocusGained() override;
    void FocusLost() override;
    void KeyChar(WChar ch) override;
    void KeyPressed(int key) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MousePressed(int x, int y, int button, int clicks) override;
    void MouseDrag(int x, int y) override;
    void MouseReleased(int x, int y, int button, int clicks) override;

    struct WidthCheck {
        std::unique_ptr<Font> mFont;
        int mMaxPixels = -1;  // -1: the widget's limit
    };

    WString mText;
    WString mDisplayText;
    std::unique_ptr<Font> mFont;
    std::vector<WidthCheck> mWidthCheckFonts;
    EditListener* mListener;
    bool mCursorVisible = false;
    bool mShowSelectionWithoutFocus = false;
    bool mWordSelectPending = false;
    int mCursor = 0;
    int mAnchor = -1;
    int mBlinkCounter = 0;
    int mBlinkPeriod = kDefaultBlinkPeriod;
    int mScroll = 0;
    int mMaxLength = -1;      // characters; -1: none
    int mMaxPixelWidth = -1;  // -1: none
    WChar mMaskChar = 0;
    WString mUndoText;
    int mUndoCursor = 0;
    int mUndoAnchor = -1;
    // Where the last edit was; runs of typing, Backspace or Delete next to it share one undo
    // point. It starts where no edit can follow, so the first edit always takes one.
    int mLastEditPos = -2;

private:
    void UpdateDisplayText();
    // Width of the display text's characters [from, to).
    int DisplayWidth(int from, int to);
    // The font can draw the character (or there is no font to ask).
    bool CharFits(WChar ch);
    bool ListenerAllows(WChar ch);
    // Deletes the selected characters; the cursor goes to where they were.
    void DeleteSelection();
    void ApplyLimits();
    void SetAppCursor(int number);
};
