/*
 * Every key and character passes through HandleKey, which edits mText, applies the length and
 * width limits, rebuilds the masked display text, clamps the positions and scrolls, and then lets
 * the listener veto the result. Widths, hit tests and drawing all measure the display text, so
 * UpdateDisplayText must run after each change of mText. Undo keeps one snapshot of text, cursor
 * and anchor, taken just before an edit that starts a new undo point. Draw paints the text once,
 * then paints it again through a clip that covers only the selection or the cursor.
 */
#include "widgets/EditWidget.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/StringUtil.h"
#include "platform/VirtualKeys.h"
#include "render/Font.h"
#include "render/Graphics.h"
#include "widgets/EditListener.h"
#include "widgets/WidgetAppHost.h"
#include "widgets/WidgetManager.h"

namespace {

constexpr WChar kCopy = 3, kPaste = 22, kCut = 24, kUndo = 26;
// Cursor numbers passed to the app host when the mouse enters and leaves the box.
constexpr int kEditCursorPointer = 0, kEditCursorText = 3;
// The text is inset 4 pixels on either side.
constexpr int kInset = 4;

// The keys that move the cursor or edit; every other key press leaves the widget alone.
bool IsEditKey(int key) {
    switch (key) {
        case platform::VK_LEFT:
        case platform::VK_RIGHT:
        case platform::VK_BACK:
        case platform::VK_DELETE:
        case platform::VK_HOME:
        case platform::VK_END:
        case platform::VK_RETURN:
            return true;
        default:
            return false;
    }
}

}  // namespace

EditWidget::EditWidget(EditListener* listener) : mListener(listener) {
    SetDefaultColors();
}

EditWidget::~EditWidget() = default;

Font* EditWidget::GetFont() {
    // The font is created lazily, once. With no host it stays null: DisplayWidth then returns 0
    // and CharFits accepts every character.
    if (!mFont)
        if (WidgetAppHost* host = GetWidgetAppHost()) mFont.reset(host->CreateSystemFont(u"Arial Unicode MS", 10));
    return mFont.get();
}

void EditWidget::UpdateDisplayText() {
    // Masking keeps the length, so indexes into mText and mDisplayText match; for example "abc"
    // with '*' becomes "***".
    mDisplayText = mMaskChar ? WString(mText.size(), mMaskChar) : mText;
}

int EditWidget::DisplayWidth(int from, int to) {
    Font* font = GetFont();
    const int length = int(mDisplayText.size());
    // Both ends are clamped and kept in order, so an out-of-range span measures less rather than
    // failing. For example, DisplayWidth(2, 10) on a 5-character text measures characters 2 to 4.
    from = std::clamp(from, 0, length);
    to = std::clamp(to, from, length);
    return font ? font->StringWidth(mDisplayText.substr(size_t(from), size_t(to - from))) : 0;
}

bool EditWidget::CharFits(WChar ch) {
    Font* font = GetFont();
    // A character the font gives no width is refused, because it could not be seen.
    return !font || font->CharWidth(ch) >= 1;
}

bool EditWidget::ListenerAllows(WChar ch) {
    return !mListener || mListener->AllowEditChar(mId, ch);
}

void EditWidget::SetAppCursor(int number) {
    if (WidgetAppHost* host = GetWidgetAppHost()) host->SetCursor(number);
}

WString EditWidget::GetSelectedText() const {
    if (!HasSelection()) return WString();
    const int length = int(mText.size());
    // Clamped because the positions can be stale after a direct change of the public text.
    const int start = std::clamp(std::min(mAnchor, mCursor), 0, length);
    const int end = std::clamp(std::max(mAnchor, mCursor), start, length);
    return mText.substr(size_t(start), size_t(end - start));
}

void EditWidget::DeleteSelection() {
    // Called only from HandleKey after its clamping, so both positions lie inside the text.
    const int start = std::min(mAnchor, mCursor), end = std::max(mAnchor, mCursor);
    mText.erase(size_t(start), size_t(end - start));
    mCursor = start;
    mAnchor = -1;
}

void EditWidget::SetFont(const Font* font, bool alsoWidthCheck) {
    // The widget owns the duplicate, which lives until the next SetFont or destruction.
    mFont.reset(font ? font->Duplicate() : nullptr);
    mWidthCheckFonts.clear();
    // The -1 limit makes ApplyLimits measure this font against mMaxPixelWidth.
    if (alsoWidthCheck && font) AddWidthCheckFont(font, -1);
    RequestRedraw();
}

void EditWidget::AddWidthCheckFont(const Font* font, int maxPixels) {
    if (font) mWidthCheckFonts.push_back(WidthCheck{std::unique_ptr<Font>(font->Duplicate()), maxPixels});
}

void EditWidget::SetMaskChar(WChar mask) {
    mMaskChar = mask;
    UpdateDisplayText();
    RequestRedraw();
}

void EditWidget::SetText(const WString& text, bool scrollHome) {
    mText = text;
    UpdateDisplayText();
    mCursor = int(mText.size());
    // Anchor 0 with the cursor at the end selects the whole text. An empty text leaves anchor
    // equal to cursor, which counts as no selection.
    mAnchor = 0;
    if (scrollHome) mScroll = 0;
    else ScrollToCursor(true);
    RequestRedraw();
}

bool EditWidget::IsWordChar(WChar ch) const {
    return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || (ch >= u'0' && ch <= u'9') || ch == u'_' ||
           ch == 0;
}

// Past the middle of a character (and 5 pixels: the inset and a little slack) puts the
// cursor after it. Left of every visible character is the first visible position.
int EditWidget::GetCharAt(int x, int /*y*/) {
    const int length = int(mDisplayText.size());
    const int scroll = std::clamp(mScroll, 0, length);
    int result = scroll;
    int before = 0;
    // Thresholds are measured from the first visible character and grow, so the result is the last
    // one passed. With 'a' and 'b' each 10 pixels wide from scroll 0, x >= 10 gives 1 and x >= 20
    // gives 2.
    for (int i = scroll; i < length; ++i) {
        const int after = DisplayWidth(scroll, i + 1);
        if (x >= (before + after) / 2 + 5) result = i + 1;
        before = after;
    }
    return result;
}

void EditWidget::Resize(float x, float y, int width, int height) {
    SetBounds(x, y, width, height);
    // Rescrolls because a narrower box may hide the cursor.
    ScrollToCursor(false);
}

// Scrolling right stops at the cursor and at the last character, so a character wider than
// the box cannot keep it scrolling.
void EditWidget::ScrollToCursor(bool bigSteps) {
    const int step = bigSteps ? 10 : 1;
    // Moving left needs no font: it steps back, never below 0, until the cursor is at or after the
    // first visible character.
    while (mCursor < mScroll) {
        mScroll = std::max(0, mScroll - step);
        RequestRedraw();
    }
    // Without a font, or with 8 pixels or less of room (the two insets), there is nothing to
    // measure against.
    if (!GetFont() || mWidth <= 8) return;
    const int limit = std::min(mCursor, std::max(0, int(mDisplayText.size()) - 1));
    // Steps while the text from the first visible character to the cursor is at least the inner
    // width. For example, with a width of 108 and the cursor 150 pixels in at scroll 0, 150 >=
    // 100, so it advances until less than 100 remains.
    while (mScroll < limit && DisplayWidth(0, mCursor) - DisplayWidth(0, mScroll) >= mWidth - 8) {
        mScroll = std::min(mScroll + step, limit);
        RequestRedraw();
    }
}

void EditWidget::SelectWord() {
    const int length = int(mText.size());
    // Nothing is selected when the cursor sits at the end of the text or outside it.
    if (mCursor < 0 || mCursor >= length) return;
    mAnchor = mCursor;
    while (mAnchor > 0 && IsWordChar(mText[size_t(mAnchor - 1)])) --mAnchor;
    while (mCursor < length - 1 && IsWordChar(mText[size_t(mCursor)])) ++mCursor;
    // The final step takes in one character past the word. For example, "abc def" with the cursor
    // at 1 selects 0 to 4, "abc ". At the end of the text the scan stops at length - 1 and this
    // step ends the selection at the length.
    if (mCursor < length) ++mCursor;
}

// Characters beyond the length limit go, then characters from the end until the text fits
// every width-check font (or the widget's own font when only a pixel limit is set).
void EditWidget::ApplyLimits() {
    // The character limit applies first. The width fit then measures the masked form, because that
    // is what is drawn.
    if (mMaxLength >= 0 && int(mText.size()) > mMaxLength) mText.resize(size_t(mMaxLength));
    auto fit = [this](const Font& font, int limit) {
        // A non-positive limit turns off the width check for that font.
        if (limit <= 0) return;
        while (!mText.empty()) {
            const WString shown = mMaskChar ? WString(mText.size(), mMaskChar) : mText;
            if (font.StringWidth(shown) <= limit) break;
            mText.pop_back();
        }
    };
    for (const WidthCheck& check : mWidthCheckFonts)
        fit(*check.mFont, check.mMaxPixels > 0 ? check.mMaxPixels : mMaxPixelWidth);
    if (mWidthCheckFonts.empty() && mMaxPixelWidth > 0)
        if (Font* font = GetFont()) fit(*font, mMaxPixelWidth);
}

void EditWidget::HandleKey(int key, WChar ch) {
    // A modifier press alone does nothing; its state is read from the manager below.
    if (key == platform::VK_SHIFT || key == platform::VK_CONTROL) return;
    // A key with no action of its own (a digit, the space bar, Z) keeps the selection, so the
    // character it types next replaces it as every other typed character does.
    if (key != 0 && !IsEditKey(key)) return;
    // The text is a public field: positions left behind by a direct change are brought inside.
    mCursor = std::clamp(mCursor, 0, int(mText.size()));
    // Only the upper bound is clamped, so -1 (no selection) survives.
    mAnchor = std::min(mAnchor, int(mText.size()));
    const bool shift = mManager && mManager->IsKeyDown(platform::VK_SHIFT);
    const bool control = mManager && mManager->IsKeyDown(platform::VK_CONTROL);
    // Shift with no selection anchors it at the cursor's position before the move.
    if (shift && mAnchor < 0) mAnchor = mCursor;

    // Snapshots for the listener's veto at the end, which restores all of these, undo state
    // included.
    const WString oldText = mText;
    const int oldCursor = mCursor, oldAnchor = mAnchor, oldScroll = mScroll;
    const WString oldUndoText = mUndoText;
    const int oldUndoCursor = mUndoCursor, oldUndoAnchor = mUndoAnchor;
    // Only when this is set does the snapshot of the text before this input become the undo state.
    bool undoPoint = false;
    // The length before this input, read by the cases below.
    const int length = int(mText.size());

    // Control characters below 32, characters the font cannot draw, and characters the listener
    // refuses are dropped. Typing right after the last typed character continues the same undo
    // step: typing "ab" at 0 sets an undo point for 'a' (-2 + 1 != 0) but not for 'b' (0 + 1 ==
    // 1).
    auto typeCharacter = [&](WChar c) {
        if (c < 32 || !CharFits(c) || !ListenerAllows(c)) return;
        if (HasSelection()) DeleteSelection();
        if (mCursor != mLastEditPos + 1) undoPoint = true;
        mLastEditPos = mCursor;
        mText.insert(size_t(mCursor), 1, c);
        ++mCursor;
        mAnchor = -1;
        UpdateDisplayText();
        ScrollToCursor(false);
    };

    if (key == 0) {
        switch (ch) {
            case kCopy:
            case kCut:
                // A masked text never leaves the widget.
                if (HasSelection() && !mMaskChar) {
                    // Copied through the host as a narrow string; without a host nothing is
                    // copied.
                    if (WidgetAppHost* host = GetWidgetAppHost()) host->CopyToClipboard(WStringToString(GetSelectedText()));
                    if (ch == kCut) {
                        DeleteSelection();
                        undoPoint = true;
                    }
                }
                break;
            case kPaste: {
                WidgetAppHost* host = GetWidgetAppHost();
                WString pasted = host ? StringToWString(host->GetClipboardText()) : WString();
                // Only the first line is pasted: everything from the first CR or LF is dropped,
                // and with neither the whole text is kept.
                pasted = pasted.substr(0, pasted.find_first_of(u"\r\n"));
                WString kept;
                for (WChar c : pasted)
                    if (CharFits(c) && ListenerAllows(c)) kept += c;
                // What survives the filter replaces any selection and marks an undo point, even
                // when it is empty.
                if (HasSelection()) DeleteSelection();
                mAnchor = -1;
                mText.insert(size_t(mCursor), kept);
                mCursor += int(kept.size());
                undoPoint = true;
                break;
            }
            case kUndo:
                // Undo is itself no undo point, so the swap keeps the replaced state as the undo
                // state, and a second undo swaps it back.
                mLastEditPos = -1;
                std::swap(mText, mUndoText);
                std::swap(mCursor, mUndoCursor);
                std::swap(mAnchor, mUndoAnchor);
                break;
            default:
                typeCharacter(ch);
                break;
        }
    } else {
        switch (key) {
            case platform::VK_LEFT:
                // Ctrl+Left first skips the separators left of the cursor, then the word, landing
                // at the word's start.
                if (control) {
                    while (mCursor > 0 && !IsWordChar(mText[size_t(mCursor - 1)])) --mCursor;
                    while (mCursor > 0 && IsWordChar(mText[size_t(mCursor - 1)])) --mCursor;
                } else if (!shift && mAnchor >= 0) {
                    // Without Shift, Left on a selection jumps to its left end instead of moving.
                    mCursor = std::min(mAnchor, mCursor);
                } else {
                    // This may reach -1; it is clamped after the switch.
                    --mCursor;
                }
                break;
            case platform::VK_RIGHT:
                if (control) {
                    while (mCursor < length - 1 && IsWordChar(mText[size_t(mCursor + 1)])) ++mCursor;
                    while (mCursor < length - 1 && !IsWordChar(mText[size_t(mCursor + 1)])) ++mCursor;
                }
                // Without Shift a selection collapses to its right end; otherwise the cursor steps
                // right, and stepping past the end is clamped later.
                if (!shift && mAnchor >= 0) mCursor = std::max(mAnchor, mCursor);
                else ++mCursor;
                break;
            case platform::VK_BACK:
            case platform::VK_DELETE: {
                // Nothing before the start nor after the end is ever erased.
                const int at = mCursor;
                bool erased = false;
                if (HasSelection()) {
                    DeleteSelection();
                    erased = true;
                } else if (key == platform::VK_BACK && mCursor > 0) {
                    mText.erase(size_t(mCursor - 1), 1);
                    --mCursor;
                    erased = true;
                } else if (key == platform::VK_DELETE && mCursor < length) {
                    mText.erase(size_t(mCursor), 1);
                    erased = true;
                }
                if (!erased) break;
                mAnchor = -1;
                // Runs of Backspace or Delete are one undo step.
                if (at != mLastEditPos) undoPoint = true;
                // Backspace at 5 records 4, so a following Backspace (at 4) continues the run.
                // Delete at 5 records 5, which the next Delete matches.
                mLastEditPos = key == platform::VK_BACK ? at - 1 : at;
                break;
            }
            case platform::VK_HOME: mCursor = 0; break;
            case platform::VK_END: mCursor = length; break;
            case platform::VK_RETURN:
                // Enter reports the text and does not change it.
                if (mListener) mListener->OnEditEnter(mId, mText);
                break;
            default:
                break;
        }
    }

    // Runs after every input, undo and plain moves included, so anything that grows the text past
    // a limit is trimmed from the end.
    ApplyLimits();
    UpdateDisplayText();
    const int newLength = int(mText.size());
    mCursor = std::clamp(mCursor, 0, newLength);
    if (mAnchor > newLength) mAnchor = newLength;
    // Any cursor move restarts the blink with the cursor shown.
    if (mCursor != oldCursor) {
        mBlinkCounter = 0;
        mCursorVisible = true;
    }
    ScrollToCursor(true);
    // Copy keeps its selection; anything else without Shift ends it.
    if ((!shift && !(key == 0 && ch == kCopy)) || mAnchor == mCursor) mAnchor = -1;

    // A veto restores the whole snapshot, undo state included. Otherwise, an undo point makes the
    // pre-input state the undo state.
    if (mListener && !mListener->AllowEditText(mId, mText)) {
        mText = oldText;
        mCursor = oldCursor;
        mAnchor = oldAnchor;
        mScroll = oldScroll;
        mUndoText = oldUndoText;
        mUndoCursor = oldUndoCursor;
        mUndoAnchor = oldUndoAnchor;
        UpdateDisplayText();
    } else if (undoPoint) {
        mUndoText = oldText;
        mUndoCursor = oldCursor;
        mUndoAnchor = oldAnchor;
    }
    RequestRedraw();
}

void EditWidget::KeyChar(WChar ch) {
    HandleKey(0, ch);
}

// The letters A to Y arrive as characters; every other key is handled as a key.
void EditWidget::KeyPressed(int key) {
    // A key the listener refuses is not handled here, but it still goes to the base class.
    if ((key < 'A' || key > 'Y') && (!mListener || mListener->AllowEditKey(mId, key))) HandleKey(key, 0);
    ColorWidget::KeyPressed(key);
}

void EditWidget::MouseEnter() {
    SetAppCursor(kEditCursorText);
}

void EditWidget::MouseLeave() {
    SetAppCursor(kEditCursorPointer);
}

// A press clears the selection and places the cursor. A double click also selects the word and
// flags the release to select it again.
void EditWidget::MousePressed(int x, int y, int /*button*/, int clicks) {
    mAnchor = -1;
    mCursor = GetCharAt(x, y);
    if (clicks > 1) {
        mWordSelectPending = true;
        SelectWord();
    }
    RequestRedraw();
    ScrollToCursor(false);
}

void EditWidget::MouseDrag(int x, int y) {
    // The first drag move anchors the selection at the press position.
    if (mAnchor < 0) mAnchor = mCursor;
    mCursor = GetCharAt(x, y);
    RequestRedraw();
    ScrollToCursor(false);
}

void EditWidget::MouseReleased(int x, int y, int /*button*/, int /*clicks*/) {
    // A drag that ends where it started leaves no selection.
    if (mAnchor == mCursor) mAnchor = -1;
    // After a double click, the word around the release point is selected.
    if (mWordSelectPending) {
        mAnchor = -1;
        mCursor = GetCharAt(x, y);
        mWordSelectPending = false;
        SelectWord();
    }
    RequestRedraw();
}

void EditWidget::FocusGained() {
    ColorWidget::FocusGained();
    mCursorVisible = true;
    mBlinkCounter = 0;
    RequestRedraw();
}

void EditWidget::FocusLost() {
    ColorWidget::FocusLost();
    mCursorVisible = false;
    RequestRedraw();
}

void EditWidget::UpdateChecked() {
    ColorWidget::UpdateChecked();
    if (!mHasFocus) return;
    // The counter must exceed the period, so with the default of 40 the cursor toggles every 41
    // calls.
    if (++mBlinkCounter > mBlinkPeriod) {
        mCursorVisible = !mCursorVisible;
        mBlinkCounter = 0;
        RequestRedraw();
    }
}

void EditWidget::Draw(Graphics& g) {
    Font* font = GetFont();
    g.SetColor(GetColor(COLOR_BACKGROUND));
    g.FillRect(0, 0, mWidth, mHeight);
    if (font) {
        // The text is centred vertically, with the baseline one ascent below that top.
        const int top = (mHeight - font->GetHeight()) / 2;
        const int baseline = font->GetAscent() + top;
        const int length = int(mDisplayText.size());
        // Only text from the first visible character on is drawn; the clip hides whatever passes
        // the inner width.
        const WString shown = mDisplayText.substr(size_t(std::clamp(mScroll, 0, length)));
        const int inner = std::max(0, mWidth - 2 * kInset);

        Graphics text(g);
        text.ClipRect(float(kInset), 0, float(inner), float(mHeight));
        text.SetFont(font);
        text.SetColor(GetColor(COLOR_TEXT));
        text.DrawString(shown, kInset, baseline);

        // The selection, or the 2-pixel cursor, drawn over the text again.
        const int scrolled = DisplayWidth(0, mScroll);
        // Offsets are pixels from the first visible character. With 30 pixels scrolled and the
        // cursor 50 pixels in, left is 20 and, without a selection, right is 22.
        int left = DisplayWidth(0, mCursor) - scrolled;
        int right = HasSelection() ? DisplayWidth(0, mAnchor) - scrolled : left + 2;
        // A hidden cursor's 2-pixel strip shrinks to nothing because left equals right. A
        // selection instead loses 2 pixels at its cursor end.
        if (!mCursorVisible) left += 2;
        left = std::clamp(left, 0, inner);
        right = std::clamp(right, 0, inner);
        // Drawing the text again through this clip shows the marked part in the selection colours.
        // Without focus it is drawn in the plain text colour over the same text, so nothing shows.
        Graphics mark(g);
        mark.ClipRect(float(std::min(left, right) + kInset), float(top), float(std::abs(right - left)),
                      float(font->GetHeight()));
        mark.SetFont(font);
        if (mHasFocus || mShowSelectionWithoutFocus) {
            mark.SetColor(GetColor(COLOR_SELECTION));
            mark.FillRect(0, 0, mWidth, mHeight);
            mark.SetColor(GetColor(COLOR_SELECTED_TEXT));
        } else {
            mark.SetColor(GetColor(COLOR_TEXT));
        }
        mark.DrawString(shown, kInset, baseline);
    }
    g.SetColor(GetColor(COLOR_OUTLINE));
    // The outline is skipped for a box with no width or height.
    if (mWidth > 0 && mHeight > 0) g.DrawRect(0, 0, mWidth - 1, mHeight - 1);
}
