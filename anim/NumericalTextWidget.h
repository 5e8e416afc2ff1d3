#pragma once
// A number on screen that counts toward a live value: each tick the shown value moves toward
// the watched value by at most the step (a step of 0 or less jumps), and the text is the format
// filled with the shown value. The value is watched through its handle in the live-value
// registry; while the handle reads nothing the counter stands still.
#include "anim/DynamicWidget.h"
#include "core/Text.h"

class NumericalTextWidget : public DynamicWidget {
public:
    // justification: -1 left, 0 centred, 1 right, as the string drawing takes it. The widget is
    // as tall as the font.
    NumericalTextWidget(int x, int y, int justification, const WString& fontName, const WString& format,
                        int valueHandle, int step);

    void Update() override;
    // The text in the font, white, faded by the opacity; nothing at opacity 0.
    void Draw(Graphics& g) override;

    int GetShownValue() const { return mShownValue; }
    const WString& GetText() const { return mText; }
    // The shown value differed from the watched one at the last tick.
    bool HasChanged() const { return mChanged; }

    WString mFormat;
    WString mFontName;
    int mJustification;
    int mValueHandle;
    int mShownValue = 0;
    int mStep;
    WString mText;
    bool mChanged = false;

private:
    void Reformat();
};
