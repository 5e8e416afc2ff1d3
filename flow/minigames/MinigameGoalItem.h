#pragma once
// One goal of a minigame: the picture of the wanted item ("dialog_" + the item's name) with
// the number still wanted drawn beside it. A goal is open while that number is not 0.
#include "anim/AnimationWidget.h"
#include "core/Text.h"

class MinigameGoalItem : public AnimationWidget {
public:
    MinigameGoalItem(const WString& itemName, int count);

    // One fewer wanted; plays "minigame_item_complete" at the last, else "minigame_item_matched".
    void CountDown();
    // The picture, then the count (when 1 or more) in the font "small" at (text x, text y), in
    // the constant colour "minigame-goal-count" (white when the constants lack it).
    void Draw(Graphics& g) override;

    bool IsOpen() const { return mCount != 0; }

    WString mItemName;
    int mCount;
    int mTextX = 0;
    int mTextY = 0;
};
