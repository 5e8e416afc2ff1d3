#pragma once
// The logo's ball: thrown in from the lower left, it bounces twice on the letters, squashing
// at each landing, and comes to rest on its third landing.
#include "widgets/PassiveWidget.h"

class LogoBall : public PassiveWidget {
public:
    // The image "Ball": three cels side by side (round, squashed, flattest).
    explicit LogoBall(Image* image);

    // Set at each landing; the logo screen clears it when it has answered the bounce.
    bool HasBounced() const { return mBounced; }
    void ClearBounced() { mBounced = false; }
    int GetBounceCount() const { return mBounceCount; }
    double GetVelocityY() const { return mVelocityY; }
    // At rest after its last landing.
    bool HasStopped() const { return mBounceCount >= 3 && mCelCounter < 0; }

    void Update() override;
    void UpdateF(float dt) override;
    void Draw(Graphics& g) override;

private:
    double mPosX, mPosY;
    double mVelocityX = 4.41, mVelocityY = -9.6;
    int mBounceCount = 0;
    bool mBounced = false;
    int mCelCounter = -1;  // -1 while not squashing
    int mCelPeriod = 6;
    double mFloors[3];
};
