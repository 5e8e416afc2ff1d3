#pragma once
// The push button: an image per state (normal, over, down, disabled) with a highlight that
// fades in and out, a word-wrapped label, a sound on hover and on press, an optional per-pixel
// hit test, and a listener told of every interaction by the button's widget id.
#include <deque>
#include <memory>

#include "core/Text.h"
#include "widgets/RemovalWidget.h"
#include "widgets/Widget.h"

class ButtonListener;
class Font;
class Image;

class ButtonWidget : public Widget, public RemovalWidget {
public:
    enum State { STATE_NORMAL = 0, STATE_OVER = 1, STATE_DOWN = 2, STATE_DISABLED = 3 };

    explicit ButtonWidget(ButtonListener* listener = nullptr);
    // x is the horizontal centre and y the top. The size is the first existing image's among
    // normal, over, down and disabled, else the label's in the "button" font.
    ButtonWidget(const WString& label, int x, int y, Image* normal, Image* down, Image* over, Image* disabled);
    // The images named imageBase + "Up", "Over", "Down" and "Disabled"; with localize the label
    // is a localization key.
    ButtonWidget(int x, int y, const WString& imageBase, const WString& label, bool localize);
    // Deletes its state fonts and any children still pending.
    ~ButtonWidget() override;

    // Stores a copy of the font (null clears it) as the state's font.
    void SetStateFont(const Font* font, int state);
    virtual void SetNormalFont(const Font* font) { SetStateFont(font, STATE_NORMAL); }
    // Down, over and not disabled.
    virtual bool IsPressed() { return mIsDown && mIsOver && !mDisabled; }
    // A widget added to the parent as soon as the button gets one (owned until then).
    void AddPendingChild(Widget* child);
    // The alpha a pixel must exceed to be hit by a per-pixel hit test: the constant
    // "opacity_threshold", kept for the rest of the process once the constants table has it (0
    // until then).
    static int GetOpacityThreshold();

    void SetDisabled(bool disabled) override;
    void UpdateChecked() override;
    void Draw(Graphics& g) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    void MousePressed(int x, int y, int button, int clicks) override;
    void MouseReleased(int x, int y, int button, int clicks) override;
    bool HitTest(float x, float y) override;
    void AddedToParent(WidgetContainer* parent) override;
    void RemovedFromParent(WidgetContainer* parent) override;

    Font* GetStateFont(int state) const;
    int GetState() const { return mState; }

    WString mLabel;
    Font* mFont = nullptr;  // the current state's font (or the default system font)
    int mJustification = 0;  // 0 centred, 1 right, other values left
    std::unique_ptr<Font> mNormalFont, mOverFont, mDownFont, mDisabledFont;
    Image* mNormalImage = nullptr;  // the images are not owned
    Image* mOverImage = nullptr;
    Image* mDownImage = nullptr;
    Image* mDisabledImage = nullptr;
    ButtonListener* mListener = nullptr;
    double mHighlightLevel = 0;  // 0..1
    double mFadeOutStep = 0, mFadeInStep = 0;
    bool mPlaySounds = true;
    int mHoverSound = -1, mPressSound = -1;  // -1: none
    int mLabelWrapWidth = 0;  // 0: the button's width; negative: 4096
    int mLabelOffsetX = 0, mLabelOffsetY = 0;
    int mPressedLabelShiftX = 1, mPressedLabelShiftY = 1;
    int mPressedImageOffset = 1;
    bool mPerPixelHit = false;

private:
    void EvaluateState();
    void DrawCrossFade(Graphics& g, int x, int y);
    Image* FirstImage() const;

    int mState = STATE_NORMAL;
    std::unique_ptr<Font> mSystemFont;  // made on first draw when no state font is current
    std::deque<Widget*> mPendingChildren;
};
