#pragma once
// The cover that brings in the screens with the transition flag: the script "transition"
// animates a picture of the screen before (drawn anew from the widget tree) away from over the
// new screen, which is shown at once beneath it.
#include "anim/Transition.h"

class ScreenTransition : public Transition {
public:
    explicit ScreenTransition(Menu* screen);
};
