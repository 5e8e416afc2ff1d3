/*
 * Draws the hud's fill bar and eases its shown value toward the source value each update.
 */
#include "resort/board/Meter.h"

#include <algorithm>

#include "render/Graphics.h"
#include "render/Image.h"

Meter::Meter(int leftEdge, int rightEdge, int x, int y, Image* background, Image* fill, const double* source)
    : PassiveWidget(x, y, background ? background : fill, false),
      mFillImage(fill),
      mBackground(background),
      mShownValue(source ? *source : 0.0),
      mSource(source),
      mLeftEdge(leftEdge),
      mRightEdge(rightEdge) {}

void Meter::UpdateF(float dt) {
    PassiveWidget::UpdateF(dt);
    if (!mSource || *mSource == mShownValue) return;
    const double target = *mSource;
    // Each step is clamped at the target so the value never overshoots it. For example, shown 0.5,
    // target 0.52 and dt 1 give 0.508.
    if (target < mShownValue) mShownValue = std::max(mShownValue - 0.016 * double(dt), target);
    else mShownValue = std::min(mShownValue + 0.008 * double(dt), target);
    RequestRedraw();
}

void Meter::SplitFill(int w, int leftEdge, int rightEdge, int& left, int& right) {
    // The right cap keeps its full width and the left part gets the rest: w 100 with edges 10 and
    // 12 gives left 88 and right 12.
    left = std::max(w - rightEdge, 0);
    right = rightEdge;
    if (w < leftEdge + rightEdge) {
        // Too short for both edges: the width is shared between them in their proportion.
        const int edges = leftEdge + rightEdge;
        // For example, w 11 with edges 10 and 12 gives left 10*11/22 = 5 and right 6.
        left = edges > 0 ? leftEdge * w / edges : 0;
        right = w - left;
    }
}

void Meter::Draw(Graphics& g) {
    // A value of exactly 0 draws nothing, not even the background.
    if (mShownValue == 0) return;
    if (mBackground) g.DrawImage(mBackground, 0, 0);
    if (!mFillImage) return;
    const int w = int(double(mWidth) * mShownValue);
    int left = 0, right = 0;
    SplitFill(w, mLeftEdge, mRightEdge, left, right);
    if (left > 0) g.DrawImageSrcRect(mFillImage, 0, 0, Rect{0, 0, left, mHeight});
    // The cap is taken from the picture's right end and drawn right after the left part.
    if (right > 0) g.DrawImageSrcRect(mFillImage, left, 0, Rect{mWidth - right, 0, right, mHeight});
}
