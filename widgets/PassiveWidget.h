#pragma once
// The plain image widget under the scripted widgets and simple game widgets: one cel of an
// image, and a listener of buttons and animations for the widgets built on it.
#include "widgets/AnimationListener.h"
#include "widgets/ButtonListener.h"
#include "widgets/Widget.h"

class Image;

class PassiveWidget : public Widget, public ButtonListener, public AnimationListener {
public:
    // Sized to one cel of the image; 0 x 0 without one.
    PassiveWidget(int x, int y, Image* image, bool mouseVisible);

    // Cel 0 at the origin.
    void Draw(Graphics& g) override;

    Image* mImage;  // not owned
};
