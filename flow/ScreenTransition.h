#pragma once
// The cover that brings in the screens with the transition flag: the script "transition"
// animates a picture of the screen before (a copy of the last frame) away from over the new
// screen, which is shown at once beneath it. A copy, not the tree drawn anew: the title screen
// hands over to the board after its pictures are gone.
#include "anim/Transition.h"

class ScreenTransition : public Transition {
public:
    explicit ScreenTransition(Menu* screen);
};
