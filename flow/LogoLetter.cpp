/*
 * A letter falls under gravity until it passes its rest height, then a spring pulls it back. It
 * stops as soon as it comes back above that height. Drop and Tilt set up the motion, and UpdateF
 * runs it, carrying any attached widget by the same amount.
 */
#include "flow/LogoLetter.h"

#include "render/Image.h"
#include "shell/GameApp.h"

LogoLetter::LogoLetter(int x, int y, Image* image) : PassiveWidget(x, y, image, false), mPosY(y) {}

void LogoLetter::Drop() {
    if (gGameApp) gGameApp->PlaySoundByName(u"whoosh");
    // The rest height is half the app height, or 384 without an app.
    mRestY = (gGameApp ? gGameApp->GetHeight() : 768) / 2;
    mVelocity = 12.0;
    mSpring = 0.4;
    mMovingDown = true;
}

void LogoLetter::Tilt(Image* image, int dx, int dy, double velocity, Widget* attached) {
    mImage = image;
    if (image) SetBounds(mX + float(dx), mY, image->mWidth, image->mHeight);
    else SetBounds(mX + float(dx), mY, mWidth, mHeight);
    mRestY += dy;
    mVelocity = velocity;
    // This spring is a tenth of Drop's 0.4, so a tilted letter dips and returns more slowly.
    mSpring = 0.04;
    mAttached = attached;
    // The offset is kept so the attached widget stays at the same distance above the letter while
    // it moves.
    if (attached) mAttachedOffset = attached->mY - mPosY;
    mMovingDown = true;
}

void LogoLetter::UpdateF(float dt) {
    if (mVelocity == 0) return;
    RequestRedraw();
    mPosY += dt * mVelocity;
    if (mMovingDown) {
        // Still above its place: gravity; past it, the spring takes over.
        if (mPosY < mRestY) mVelocity += 0.1 * dt;
        else mMovingDown = false;
    }
    if (!mMovingDown) {
        // Landing is reported only with nothing attached. A tilted letter carrying the ball
        // therefore never triggers a further drop on the logo screen.
        if (mPosY < mRestY) {
            mPosY = mRestY;
            mVelocity = 0;
            mLanded = !mAttached;
        } else {
            mVelocity += dt * mSpring * (mRestY - mPosY);
        }
    }
    SetBounds(mX, float(mPosY), mWidth, mHeight);
    if (mAttached) mAttached->SetBounds(mAttached->mX, float(mPosY + mAttachedOffset), mAttached->mWidth, mAttached->mHeight);
}
