/*
 * Implements a push button. It picks its images from the mouse flags, switches its font by state,
 * and fades a highlight between the normal and over images. It reports presses, clicks, holds,
 * hovers and moves to a ButtonListener by its id. If no listener is given, the button adopts its
 * parent on being added, when the parent is one. Widgets queued with AddPendingChild move to that
 * parent at the same time. Sounds come from the host's catalogue at construction and play only
 * while the button is enabled and mPlaySounds is set.
 */
#include "widgets/ButtonWidget.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/IntRange.h"
#include "data/Constants.h"
#include "data/Localization.h"
#include "render/Font.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/ButtonListener.h"
#include "widgets/WidgetAppHost.h"
#include "widgets/WidgetManager.h"

namespace {

// -1 (nothing to play) for a name the catalogue lacks.
int LookUpSound(const WString& name) {
    WidgetAppHost* host = GetWidgetAppHost();
    // Without a host, no sound.
    return host ? host->GetSoundId(name) : -1;
}

void PlaySound(int soundId) {
    if (soundId < 0) return;
    if (WidgetAppHost* host = GetWidgetAppHost()) host->PlaySoundDefault(soundId);
}

}  // namespace

// The fade steps and sounds are read once, here, so the constants and the host must be ready
// before any button is built.
ButtonWidget::ButtonWidget(ButtonListener* listener)
    : mListener(listener),
      mFadeOutStep(gConstantReals.Get(u"button_fade_out")),
      mFadeInStep(gConstantReals.Get(u"button_fade_in")),
      mHoverSound(LookUpSound(u"Highlight")),
      mPressSound(LookUpSound(u"Button")) {
    mHasHandCursor = true;
}

ButtonWidget::ButtonWidget(const WString& label, int x, int y, Image* normal, Image* down, Image* over,
                           Image* disabled)
    : ButtonWidget(nullptr) {
    // The host's "button" font is duplicated and owned in mNormalFont. Without it, mFont stays
    // null and Draw falls back to a system font.
    if (WidgetAppHost* host = GetWidgetAppHost()) {
        if (Font* font = host->GetFont(u"button")) {
            mNormalFont.reset(font->Duplicate());
            mFont = mNormalFont.get();
        }
    }
    mLabel = label;
    mNormalImage = normal;
    mOverImage = over;
    mDownImage = down;
    mDisabledImage = disabled;
    int width = 0, height = 0;
    // The size comes from the first image present, else from the label's measure, else 0x0.
    if (Image* image = FirstImage()) {
        width = image->mWidth;
        height = image->mHeight;
    } else if (mFont) {
        width = mFont->StringWidth(mLabel);
        height = mFont->GetHeight();
    }
    // x names the centre: x = 320 with a width of 180 gives a left edge of 230. The subtraction is
    // done in 64 bits.
    SetBounds(float(int64_t(x) - width / 2), float(y), width, height);
}

namespace {
Image* LookUpImage(const WString& name) {
    WidgetAppHost* host = GetWidgetAppHost();
    return host ? host->GetImage(name) : nullptr;
}
}  // namespace

// The four images are looked up as the base name plus "Up", "Down", "Over" and "Disabled". The
// label is localised when asked.
ButtonWidget::ButtonWidget(int x, int y, const WString& imageBase, const WString& label, bool localize)
    : ButtonWidget(localize ? gLocalizedTexts.Get(label) : label, x, y, LookUpImage(imageBase + u"Up"),
                   LookUpImage(imageBase + u"Down"), LookUpImage(imageBase + u"Over"),
                   LookUpImage(imageBase + u"Disabled")) {}

ButtonWidget::~ButtonWidget() {
    // Children still queued here never reached a parent, so the button deletes them.
    for (Widget* child : mPendingChildren) delete child;
}

Image* ButtonWidget::FirstImage() const {
    // Images are tried in the order normal, over, down, disabled.
    for (Image* image : {mNormalImage, mOverImage, mDownImage, mDisabledImage})
        if (image) return image;
    return nullptr;
}

Font* ButtonWidget::GetStateFont(int state) const {
    switch (state) {
        case STATE_NORMAL: return mNormalFont.get();
        case STATE_OVER: return mOverFont.get();
        case STATE_DOWN: return mDownFont.get();
        case STATE_DISABLED: return mDisabledFont.get();
        default: return nullptr;
    }
}

void ButtonWidget::SetStateFont(const Font* font, int state) {
    std::unique_ptr<Font>* slot = nullptr;
    switch (state) {
        case STATE_NORMAL: slot = &mNormalFont; break;
        case STATE_OVER: slot = &mOverFont; break;
        case STATE_DOWN: slot = &mDownFont; break;
        case STATE_DISABLED: slot = &mDisabledFont; break;
        default: return;
    }
    // Stores a duplicate, and null empties the slot. When the state is the current one, the font
    // changes at once. EvaluateState may then move to a state that has just gained a font.
    slot->reset(font ? font->Duplicate() : nullptr);
    if (state == mState) {
        mFont = slot->get();
        RequestRedraw();
    }
    EvaluateState();
}

// A state is taken only when it has a font; the images follow the mouse flags directly.
void ButtonWidget::EvaluateState() {
    int target = STATE_NORMAL;
    if (mDisabled) target = STATE_DISABLED;
    else if (mIsOver) target = mIsDown ? STATE_DOWN : STATE_OVER;
    if (target == mState) return;
    Font* font = GetStateFont(target);
    // A target state without a font keeps the current state and font, so a button with only a
    // normal font never leaves STATE_NORMAL.
    if (!font) return;
    mState = target;
    mFont = font;
    RequestRedraw();
}

void ButtonWidget::AddPendingChild(Widget* child) {
    if (child) mPendingChildren.push_back(child);
}

void ButtonWidget::SetDisabled(bool disabled) {
    Widget::SetDisabled(disabled);
    EvaluateState();
}

void ButtonWidget::MouseEnter() {
    if (!mDisabled && mPlaySounds) PlaySound(mHoverSound);
    // With no fade-in step, the level resets so that Draw shows the over image directly instead of
    // a cross-fade.
    if (mFadeInStep == 0) mHighlightLevel = 0;
    EvaluateState();
    // A redraw is needed only when the look changes: while pressed, or when there is an over image
    // to show.
    if (mIsDown || mOverImage) RequestRedraw();
    if (mListener) mListener->OnButtonEnter(mId);
}

void ButtonWidget::MouseLeave() {
    if (mFadeOutStep == 0) mHighlightLevel = 0;
    EvaluateState();
    if (mIsDown || mOverImage) RequestRedraw();
    if (mListener) mListener->OnButtonLeave(mId);
}

void ButtonWidget::MouseMove(int x, int y) {
    if (mListener) mListener->OnButtonMouseMove(mId, x, y);
}

void ButtonWidget::MousePressed(int /*x*/, int /*y*/, int button, int clicks) {
    // Any button other than 0 clears mIsDown and reports nothing.
    if (button != 0) {
        mIsDown = false;
        return;
    }
    if (!mDisabled && mPlaySounds) PlaySound(mPressSound);
    if (mListener) mListener->OnButtonDown(mId, clicks);
    EvaluateState();
    RequestRedraw();
}

void ButtonWidget::MouseReleased(int /*x*/, int /*y*/, int button, int /*clicks*/) {
    // A click needs a button-0 release with the pointer still over the button, a manager with app
    // focus, and a listener.
    if (button == 0 && mIsOver && mManager && mManager->HasAppFocus() && mListener)
        mListener->OnButtonClicked(mId);
    EvaluateState();
    RequestRedraw();
}

// Runs while updates are suspended too: the highlight keeps fading.
void ButtonWidget::UpdateChecked() {
    Widget::UpdateChecked();
    // Sent on every update for as long as the button is held with the pointer over it.
    if (mIsDown && mIsOver && mListener) mListener->OnButtonHeld(mId);
    if (!mIsDown && !mIsOver && mHighlightLevel > 0) {
        // A step of 0.05 takes the level 1 → 0.95 → … → 0 in 20 updates. A step of zero or less
        // drops it to 0 at once.
        mHighlightLevel = mFadeOutStep <= 0 ? 0 : std::max(0.0, mHighlightLevel - mFadeOutStep);
        RequestRedraw();
    }
    if (mIsOver && mFadeInStep > 0 && mHighlightLevel < 1) {
        // Clamped at 1: a step of 0.1 fills the level from 0 in 10 updates.
        mHighlightLevel = std::min(1.0, mHighlightLevel + mFadeInStep);
        RequestRedraw();
    }
}

int ButtonWidget::GetOpacityThreshold() {
    // Kept only once read from the table: the mouse can reach a button (the logo's) before
    // "constants.xml" is, and 0 would then hold for the whole run.
    constexpr int64_t kUnknown = std::numeric_limits<int64_t>::min();
    // One cache shared by all buttons. The int64 minimum marks "not read yet", since no int32
    // threshold can equal it.
    static std::atomic<int64_t> kept{kUnknown};
    const int64_t known = kept.load(std::memory_order_relaxed);
    if (known != kUnknown) return int(known);
    const std::optional<int32_t> threshold = gConstants.Find(u"opacity_threshold");
    // While the key is absent, 0 is returned and nothing is cached, so the table is asked again
    // next time.
    if (!threshold) return 0;
    kept.store(*threshold, std::memory_order_relaxed);
    return *threshold;
}

// Outside the image (a button larger than its picture) is a miss, and so is an image whose
// pixels cannot be read.
bool ButtonWidget::HitTest(float x, float y) {
    if (!Widget::HitTest(x, y)) return false;
    // Without per-pixel hits, the whole rectangle counts.
    if (!mPerPixelHit) return true;
    Image* image = FirstImage();
    if (!image) return true;
    const int alpha = image->AlphaAt(int(x), int(y));
    // A negative alpha is a miss. Otherwise the alpha must exceed the threshold, so a threshold of
    // 0 lets any non-zero alpha hit.
    return alpha >= 0 && alpha > GetOpacityThreshold();
}

void ButtonWidget::DrawCrossFade(Graphics& g, int x, int y) {
    // Drawing goes through a copy, so the colourising and the colours set here do not reach the
    // caller's Graphics.
    Graphics fade(g);
    fade.SetColorizeImages(true);
    if (mNormalImage) {
        // The two alphas sum to about full: at level 0.6, the normal image is drawn at int(0.4 ×
        // 255) = 102 and the over image at int(0.6 × 255) = 153.
        fade.SetColor(Color(255, 255, 255, int((1 - mHighlightLevel) * 255)));
        fade.DrawImage(mNormalImage, x, y);
    }
    fade.SetColor(Color(255, 255, 255, int(mHighlightLevel * 255)));
    fade.DrawImage(mOverImage, x, y);
}

void ButtonWidget::Draw(Graphics& g) {
    if (!mFont && !mLabel.empty()) {
        WidgetAppHost* host = GetWidgetAppHost();
        // The system font is created once and kept for the button's life.
        if (!mSystemFont && host) mSystemFont.reset(host->CreateSystemFont(u"Arial Unicode MS", 10));
        mFont = mSystemFont.get();
    }
    const bool hasLabel = mFont && !mLabel.empty();
    // A wrap width of 0 means the button's width, a negative one means 4096, and anything else is
    // used as given.
    const int wrapWidth = mLabelWrapWidth == 0 ? mWidth : (mLabelWrapWidth < 0 ? 4096 : mLabelWrapWidth);
    // In 64 bits: the script's offsets and sizes may take the label past the int range.
    int64_t labelX = 0, labelY = 0;
    if (hasLabel) {
        g.SetFont(mFont);
        // Justification 0 centres the wrap box on the button and 1 aligns it right; any other
        // value leaves it at 0. With a width of 180 and a wrap width of 180, the centred box
        // starts at 0.
        if (mJustification == 0) labelX = (int64_t(mWidth) - wrapWidth) / 2;
        else if (mJustification == 1) labelX = int64_t(mWidth) - wrapWidth;
        const int textHeight = g.GetWordWrappedHeight(wrapWidth, mLabel);
        const int ascent = mFont->GetAscent();
        // The label is centred vertically. With ascent 14, height 44, no padding and one line as
        // tall as the font, the result is (14 + 44 − 2 − 1) / 2 = 27, plus the script's offset.
        labelY = (ascent + (int64_t(mHeight) - ascent / 6 - 1)) / 2 + mLabelOffsetY -
                 (int64_t(mFont->GetAscentPadding()) + textHeight - mFont->GetHeight()) / 2;
        labelX += mLabelOffsetX;
    }

    // The pressed look needs the button to be down, hovered and enabled. The down image sits at
    // 0,0, while the fallbacks shift by the pressed offset.
    if (mIsDown && mIsOver && !mDisabled) {
        const int offset = mPressedImageOffset;
        if (mDownImage) {
            g.DrawImage(mDownImage, 0, 0);
        } else if (mOverImage) {
            if (mHighlightLevel > 0 && mHighlightLevel < 1) DrawCrossFade(g, offset, offset);
            else g.DrawImage(mOverImage, offset, offset);
        } else if (mNormalImage) {
            g.DrawImage(mNormalImage, offset, offset);
        }
        labelX += mPressedLabelShiftX;
        labelY += mPressedLabelShiftY;
    } else if (mDisabled && mDisabledImage) {
        g.DrawImage(mDisabledImage, 0, 0);
    } else if (mOverImage && (mHighlightLevel > 0 || (mIsOver && mFadeInStep != 0))) {
        if (mHighlightLevel >= 1) g.DrawImage(mOverImage, 0, 0);
        else DrawCrossFade(g, 0, 0);
    } else if ((mIsOver || mIsDown) && mOverImage) {
        g.DrawImage(mOverImage, 0, 0);
    } else if (mNormalImage) {
        g.DrawImage(mNormalImage, 0, 0);
    }

    if (hasLabel) {
        g.SetColor(gColorWhite);
        g.SetFont(mFont);
        // SaturateToInt clamps the 64-bit position into the int range.
        g.DrawStringWordWrapped(mLabel, SaturateToInt(labelX), SaturateToInt(labelY), wrapWidth, mJustification);
    }
}

void ButtonWidget::AddedToParent(WidgetContainer* parent) {
    // The parent is adopted as listener only when it is a ButtonListener and none was set.
    if (!mListener) mListener = dynamic_cast<ButtonListener*>(parent);
    // Queued children join the parent in the order they were queued.
    while (!mPendingChildren.empty()) {
        Widget* child = mPendingChildren.front();
        mPendingChildren.pop_front();
        parent->AddChild(child);
    }
}

void ButtonWidget::RemovedFromParent(WidgetContainer* parent) {
    NotifyRemoved(mId);
    // The listener is dropped, so a button added to another parent adopts that parent instead.
    mListener = nullptr;
    Widget::RemovedFromParent(parent);
}
