#pragma once
// The row of hearts shown beside a customer: one "customer_heart" animation per heart and per
// empty slot, kept in step with the counting model (HeartCount). It tells its customer when a
// heart is lost and when the last one goes. A heart that is lost plays "customer_lose_heart"
// and leaves the meter when that animation ends.
#include <deque>
#include <vector>

#include "anim/DynamicWidget.h"
#include "resort/guests/HeartCount.h"

class AnimationWidget;
class Customer;

class HeartMeter final : public DynamicWidget, private HeartCount::View {
public:
    // Initial normal hearts, empty slots up to the maximum, the timer; the warning threshold is
    // the constant "heart-meter-warning".
    HeartMeter(Customer* customer, int initialHearts, int maximumHearts, int heartTime);
    // The dragged figure's meter: the same counts with hearts of its own.
    HeartMeter(const HeartMeter& other);
    ~HeartMeter() override;

    void AddHeart(int type) { mCount.AddHeart(type); }
    void FillHearts(int type) { mCount.FillHearts(type); }
    void FillToMax() { mCount.FillToMax(); }
    void ConvertHeart(int type) { mCount.ConvertHeart(type); }
    void ConvertHeartAlt(int type) { mCount.ConvertHeartAlt(type); }
    // The last heart goes; the customer hears of it (the last one: out of hearts; with upset: a
    // scare of 100 ticks; otherwise its heart-lost reaction); then the timer is recomputed.
    void LoseHeart(bool upset);
    // One tick while the board's "heart-timer" feature is on; true when a heart was lost.
    bool TickHeartTimer();
    void RecomputeTimer() { mCount.RecomputeTimer(); }
    void Refresh() { mCount.Refresh(); }
    void SetWarningSuppressed(bool forced) { mCount.SetWarningSuppressed(forced); }
    void SetUpset(bool upset) { mCount.SetUpset(upset); }
    // The last heart plays "customer_stopped_heart" (while dragged, at checkout).
    void PlayStoppedHeart();
    // The last heart plays "customer_fast_main_heart".
    void PlayFastHeart();

    const HeartCount& GetCount() const { return mCount; }
    bool IsWarning() const { return mCount.IsWarning(); }
    // Widgets being played out after a loss (they leave when their animation ends).
    int GetLosingCount() const;
    const std::vector<AnimationWidget*>& GetHeartWidgets() const { return mHearts; }

    void OnAnimationEvent(int widgetId) override;
    void OnAnimationMessage(int senderWidgetId, const WString& text) override;

    Customer* mCustomer;

private:
    void OnHeartAdded(int index, int type) override;
    void OnHeartRemoved(int index, bool lost) override;
    void OnHeartConverted(int index, int type) override;
    void OnSlotAdded(bool atFront, int index) override;
    void OnFirstSlotRemoved() override;
    void OnBecameFull(const std::vector<int>& oldTypes) override;
    void OnRefresh(bool warning) override;

    AnimationWidget* MakeHeart(const WString& script, int index, int typeValue, int fullValue);

    HeartCount mCount;
    std::vector<AnimationWidget*> mHearts;  // parallel to the model's hearts
    std::deque<AnimationWidget*> mSlots;
    std::vector<int> mLosing;  // widget ids: a heart may go while no one listens
};
