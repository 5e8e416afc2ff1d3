/*
 * Maps a 0-to-1 value onto the thumb's place along the track and turns presses, drags and releases
 * into listener notices. A press on the thumb records where it was grabbed, so a drag keeps that
 * point under the mouse. A press elsewhere jumps the value and reports a change and a release at
 * once. A drag reports each change. The release reports the value again, and adds SliderReleased
 * only when the drag changed the value.
 */
#include "widgets/Slider.h"

#include <algorithm>

#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/SliderListener.h"
#include "widgets/WidgetAppHost.h"

namespace {
constexpr int kSliderCursorPointer = 0, kSliderCursorGrab = 2;
}

Slider::Slider(Image* trackImage, Image* thumbImage, SliderListener* listener)
    : mListener(listener), mTrackImage(trackImage), mThumbImage(thumbImage) {}

void Slider::SetValue(double value) {
    if (!(value >= 0)) value = 0;  // below 0, or not a number
    if (value > 1) value = 1;
    mValue = value;
    RequestRedraw();
}

int Slider::ThumbLength() const {
    if (!mThumbImage) return 0;
    return mHorizontal ? mThumbImage->mWidth : mThumbImage->mHeight;
}

int Slider::GetThumbX() const {
    const int thumbWidth = mThumbImage ? mThumbImage->mWidth : 0;
    // For example, width 200, a 20-wide thumb and value 0.5 give x = int(0.5 * 180) = 90; on the
    // cross axis the thumb is centred.
    return mHorizontal ? int(mValue * (mWidth - thumbWidth)) : (mWidth - thumbWidth) / 2;
}

int Slider::GetThumbY() const {
    const int thumbHeight = mThumbImage ? mThumbImage->mHeight : 0;
    return mHorizontal ? (mHeight - thumbHeight) / 2 : int(mValue * (mHeight - thumbHeight));
}

bool Slider::OnThumb(int x, int y) const {
    const int along = Along(x, y), thumb = ThumbAlong();
    return along >= thumb && along < thumb + ThumbLength();
}

void Slider::SetCursor(int number) {
    if (WidgetAppHost* host = GetWidgetAppHost()) host->SetCursor(number);
}

void Slider::Draw(Graphics& g) {
    if (mTrackImage)
        g.DrawImage(mTrackImage, (mWidth - mTrackImage->mWidth) / 2, (mHeight - mTrackImage->mHeight) / 2);
    if (mThumbImage) g.DrawImage(mThumbImage, GetThumbX(), GetThumbY());
}

// Any button: a press on the thumb grabs it, one elsewhere jumps the value there.
void Slider::MouseDown(int x, int y, int /*clickCode*/) {
    if (OnThumb(x, y)) {
        SetCursor(kSliderCursorGrab);
        mGrabOffsetX = x - GetThumbX();
        mGrabOffsetY = y - GetThumbY();
        mDragging = true;
    } else if (mClickJumps) {
        // A slider without length has no place to jump to.
        if (Length() > 0) SetValue(double(Along(x, y)) / double(Length()));
        if (mListener) {
            mListener->SliderValueChanged(mId, mValue);
            mListener->SliderReleased(mId, mValue);
        }
    }
    // Cleared on every press, so a release sends SliderReleased only after a drag that changed the
    // value.
    mMovedWhileDragging = false;
}

void Slider::MouseDrag(int x, int y) {
    if (!mDragging) return;
    // A thumb as long as the track (or longer) has no room to travel: the value stays.
    const int travel = Length() - ThumbLength();
    if (travel <= 0) return;
    const int grab = mHorizontal ? mGrabOffsetX : mGrabOffsetY;
    // For example, travel 180, a grab offset of 10 and the mouse at 100 give (100 - 10) / 180 =
    // 0.5.
    const double value = std::clamp(double(Along(x, y) - grab) / double(travel), 0.0, 1.0);
    // An unchanged value sends no notice and leaves the moved flag as it was.
    if (value == mValue) return;
    mValue = value;
    if (mListener) mListener->SliderValueChanged(mId, mValue);
    mMovedWhileDragging = true;
    RequestRedraw();
}

void Slider::MouseReleasedAt(int /*x*/, int /*y*/) {
    mDragging = false;
    SetCursor(kSliderCursorPointer);
    if (!mListener) return;
    mListener->SliderValueChanged(mId, mValue);
    if (mMovedWhileDragging) mListener->SliderReleased(mId, mValue);
}

void Slider::MouseMove(int x, int y) {
    SetCursor(OnThumb(x, y) ? kSliderCursorGrab : kSliderCursorPointer);
}

void Slider::MouseLeave() {
    if (!mDragging) SetCursor(kSliderCursorPointer);
}
