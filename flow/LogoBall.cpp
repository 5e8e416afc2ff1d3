/*
 * A ball that flies under gravity in its own double-precision position and squashes at each
 * landing. UpdateF moves it and detects a landing on the next of three floor heights. Update runs
 * the squash frames and relaunches the ball when they end. Draw picks the cel from the squash
 * counter. The logo screen polls HasBounced to answer each landing.
 */
#include "flow/LogoBall.h"

#include "render/Graphics.h"
#include "render/Image.h"
#include "shell/GameApp.h"

namespace {
// Frames per cel of the squash at each of the three landings; a squash lasts three periods.
constexpr int kCelPeriods[3] = {6, 7, 5};
constexpr const char16_t* kLandingSounds[3] = {u"bounce", u"bounce", u"land"};

int AppWidth() { return gGameApp ? gGameApp->GetWidth() : 1024; }
int AppHeight() { return gGameApp ? gGameApp->GetHeight() : 768; }
}  // namespace

// The ball starts far left and low. Its bounds take one cel's width of the three-cel strip.
LogoBall::LogoBall(Image* image)
    : PassiveWidget(AppWidth() / 2 - 740, AppHeight() / 2 + 350, image, false),
      mPosX(mX),
      mPosY(mY),
      mFloors{AppHeight() / 2 - 101.0, AppHeight() / 2 - 102.0, AppHeight() / 2 + 4.0} {
    if (image) SetBounds(mX, mY, image->mWidth / 3, image->mHeight);
}

void LogoBall::UpdateF(float dt) {
    if (mVelocityX == 0) return;
    RequestRedraw();
    const bool squashing = mCelCounter >= 0;
    // While it squashes it rides on the letter it hit, which moves it up and down.
    if (squashing) mPosY = mY;
    mPosX += dt * mVelocityX * (squashing ? 0.5 : 1.0);
    if (!squashing) {
        mPosY += dt * mVelocityY;
        mVelocityY += 0.1 * dt;
        // Only a falling ball lands, and only on the floor of its next landing; the first floor is
        // half the height minus 101.
        if (mVelocityY > 0 && mBounceCount < 3 && mPosY >= mFloors[mBounceCount]) {
            mCelCounter = 0;
            mBounced = true;
            mCelPeriod = kCelPeriods[mBounceCount];
            // The third landing pins the ball to the last floor. With its horizontal speed at 0,
            // UpdateF returns at once from then on.
            if (mBounceCount == 2) {
                mPosY = mFloors[2];
                mVelocityX = 0;
                mVelocityY = 0;
            }
            if (gGameApp) gGameApp->PlaySoundByName(kLandingSounds[mBounceCount]);
            ++mBounceCount;
        }
    }
    SetBounds(float(mPosX), float(mPosY), mWidth, mHeight);
}

void LogoBall::Update() {
    if (mCelCounter < 0) return;
    ++mCelCounter;
    if (mCelCounter % mCelPeriod == 0) RequestRedraw();
    // With period 6 the squash ends after 18 frames, and the ball is thrown up again with the
    // speeds for its next flight. After the third landing no relaunch follows.
    if (mCelCounter < 3 * mCelPeriod) return;
    mCelCounter = -1;
    RequestRedraw();
    if (mBounceCount == 1) {
        mVelocityX = 2.76;
        mVelocityY = -2.8;
    } else if (mBounceCount == 2) {
        mVelocityX = 1.98;
        mVelocityY = -3.4;
    }
}

void LogoBall::Draw(Graphics& g) {
    if (!mImage) return;
    // With period 6, counter 0–5 gives cel 1, 6–11 cel 2 and 12–17 cel 1 again; cel 0 is shown
    // when the ball is not squashing.
    const int cel = mCelCounter < 0 ? 0 : 1 + (mCelCounter / mCelPeriod) % 2;
    const int celWidth = mImage->mWidth / 3;
    g.DrawImage(mImage, 0, 0, Rect{cel * celWidth, 0, celWidth, mImage->mHeight});
}
