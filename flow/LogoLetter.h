#pragma once
// One letter of the maker's logo: it drops from above onto its place, overshoots and springs
// back; knocked by the ball it tilts, dips with the ball riding on it and comes back up.
#include "widgets/PassiveWidget.h"

class LogoLetter : public PassiveWidget {
public:
    LogoLetter(int x, int y, Image* image);

    // Falls from where it stands to the middle of the screen, with the sound "whoosh".
    void Drop();
    // Shows the tilted image, moves by (dx, dy) and dips at the velocity with the widget riding
    // on it.
    void Tilt(Image* image, int dx, int dy, double velocity, Widget* attached);
    // Set once the letter has settled on its place with nothing riding on it.
    bool IsLanded() const { return mLanded; }
    void ClearLanded() { mLanded = false; }
    double GetVelocity() const { return mVelocity; }

    void UpdateF(float dt) override;

private:
    double mPosY;
    double mVelocity = 0;
    double mRestY = 0;
    double mSpring = 0;
    bool mMovingDown = false;
    bool mLanded = false;
    Widget* mAttached = nullptr;  // the ball, a sibling that outlives the tilt
    double mAttachedOffset = 0;
};
