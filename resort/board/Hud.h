#pragma once
// The top bar of a running level: the script "game_hud" with the level label, the money earned
// against the shown goal (live values the script's counters watch), the level timer and a
// score meter that fills towards the goal, then towards the expert goal. It reads the board's
// cash and tips every tick.
#include <cstdint>

#include "anim/Animation.h"
#include "anim/DynamicWidget.h"
#include "widgets/WidgetRef.h"

class AnimationWidget;
class Meter;

class Hud : public Animation<DynamicWidget> {
public:
    enum Stage { kTowardsGoal = 0, kTowardsExpertGoal = 1, kExpertGoalReached = 2 };

    // The sources stay the board's; the level index is 0-based.
    Hud(const int32_t* cash, const int32_t* tips, int levelTime, int levelIndex, int goal, int expertGoal);
    ~Hud() override;

    // Totals the money and moves the stage on.
    void Update() override;
    // "score-meter" builds the meter.
    int HandleScriptCommand(const ScriptCommand& command) override;
    // "options" opens the pause menu.
    void OnScriptEvent(const WString& action, const WString& parameter, int object) override;

    void UpdateGoal();
    void UpdateExpertGoal();

    AnimationWidget* GetTimerWidget() const { return mTimerWidget; }
    Meter* GetMeter() const { return mMeter; }
    int GetStage() const { return mStage; }
    double GetFill() const { return mFill; }
    int32_t GetTotal() const { return mTotal; }
    int32_t GetShownGoal() const { return mShownGoal; }

    // The fill of a meter running from `from` to `to` at `value`, within 0..1. A range of 0 or
    // less is full once the value reaches its end, else empty.
    static double FillBetween(int32_t value, int32_t from, int32_t to);

private:
    AnimationWidget* mTimerWidget = nullptr;
    Meter* mMeter = nullptr;
    int mStage = kTowardsGoal;
    const int32_t* mCashSource;
    const int32_t* mTipsSource;
    int32_t mShownGoal;
    int32_t mTotal = 0;
    int32_t mGoal;
    int32_t mExpertGoal;
    double mFill = 0;
    WidgetRef<AnimationWidget> mGoalBanner;  // while the goal's banner shows
    bool mExpertBannerDue = false;
};
