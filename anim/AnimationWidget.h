#pragma once
// The scripted widget of the game: a DynamicWidget running its own animation script. Every
// screen, station, customer and most game objects derive from it; the interpreter makes one for
// each scripted element a script adds. It knows itself as "self" in its script's widget table.
#include "anim/Animation.h"
#include "anim/DynamicWidget.h"

class AnimationWidget : public Animation<DynamicWidget> {
public:
    // Plays the named script once attached, placed at (x, y) at once. With removeWhenFinished the
    // widget leaves its parent when its script ends.
    AnimationWidget(WStringView scriptName, int x, int y, bool removeWhenFinished);

    // Removes the widget from its parent when it was made to go with its script.
    void OnScriptFinished() override;

    bool mRemoveWhenFinished;
};
