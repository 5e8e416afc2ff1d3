#pragma once
// One picture on a reel of the slots machine, playing "slots_item" (its script reads "item",
// "effect", "powerup" and "index"). Spinning, it moves down at the reel's speed and wraps back
// to the top of the reel at the reel's lower edge; stopping, it lands on the next stop below
// it: a multiple of "slots-dy" offset by "slots-stop-dy".
#include "anim/AnimationWidget.h"
#include "core/Text.h"

class SlotsColumn;
class SlotsMinigame;

class SlotsItem : public AnimationWidget {
public:
    // Placed at (0, index x "slots-dy") in its column.
    SlotsItem(const WString& itemName, int effect, int index, SlotsColumn* column, SlotsMinigame* minigame);

    // The motion, the wrap and the stop.
    void UpdateF(float elapsed) override;
    // "resume" (from the power-up's script): input comes back and the reels go on.
    int HandleScriptCommand(const ScriptCommand& command) override;

    // Given by the column once it is attached.
    void SetWrap(float wrapDistance, float lowerEdge);
    // A push on "y" along SineLinear: rate 0.01, start 0, the reel's speed as its amount.
    void Spin(float speed);
    // The next stop below the item; beyond the lower edge it is wrapped to the top. With a
    // "slots-dy" of 0 or less there is no grid to stop on: the item stops where it stands.
    void StartStopping();
    // The power-up in the pay line: its time, input held, "powerup_slots_item".
    void ShowPowerUp();
    // "matched_slots_item" or "nomatch_slots_item".
    void ShowRowResult(bool matched);

    WString mItemName;
    int mEffect;
    int mIndex;
    float mWrapDistance = 0;
    float mLowerEdge = 0;
    bool mStopping = false;
    float mStopPosition = 0;

private:
    void StopHere(float y);

    SlotsColumn* mColumn;
    SlotsMinigame* mMinigame;
};
