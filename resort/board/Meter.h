#pragma once
// The hud's fill bar: a fill picture drawn as wide as its shown value, over an optional
// background. The shown value follows a source value (draining twice as fast as it fills); the
// fill's right edge is kept as a cap at the end of the drawn part.
#include "widgets/PassiveWidget.h"

class Image;

class Meter : public PassiveWidget {
public:
    // As large as the background, or as the fill without one. Shows the source's value at once.
    Meter(int leftEdge, int rightEdge, int x, int y, Image* background, Image* fill, const double* source);

    // The shown value moves towards the source: down by 0.016 x dt, up by 0.008 x dt.
    void UpdateF(float dt) override;
    // The background whole, then the fill's left part and its right cap; nothing at value 0.
    void Draw(Graphics& g) override;

    // The fill's left part and right cap for a drawn width w.
    static void SplitFill(int w, int leftEdge, int rightEdge, int& left, int& right);

    Image* mFillImage;
    Image* mBackground;
    double mShownValue;
    const double* mSource;
    int mLeftEdge;
    int mRightEdge;
};
