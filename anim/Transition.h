#pragma once
// The cover that brings a screen in: a screen-sized menu above the others whose script animates
// a picture of what was on screen before (the named widget "screenshot") and which leaves when
// its script ends. The screen it brings in is shown as a dialog at once, under it.
#include "anim/Menu.h"

class Transition : public Menu {
public:
    // ownDrawing: the picture is the widget tree drawn anew, else a copy of the last frame.
    Transition(WStringView scriptName, Menu* screen, bool ownDrawing);

    // A script without commands has ended as soon as it starts.
    void AttachedToManager(WidgetManager* manager) override;
    void OnScriptFinished() override;
};
