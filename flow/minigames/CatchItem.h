#pragma once
// One item of the catch minigame, playing "catchable_item" (which moves it and takes it away).
// Its script reads "item", "effect" (the seconds its power-up gives) and "powerup"; clicked, it
// sets "matched" and plays "caught_item". It counts once: later presses do nothing.
#include "anim/AnimationWidget.h"
#include "core/Text.h"

class Minigame;

class CatchItem : public AnimationWidget {
public:
    // depth is the stream that made it (drawn in that order); the item leaves when its script
    // ends.
    CatchItem(const WString& itemName, int effect, int depth, Minigame* minigame);

    // A power-up adds its time; a plain item is collected for the goals.
    void MouseDown(int x, int y, int clickCode) override;

    bool IsCaught() const { return mCaught; }

    WString mItemName;
    int mEffect;

private:
    Minigame* mMinigame;
    const WidgetContainer* mMinigameNode;  // to compare with the parent
    bool mCaught = false;
};
