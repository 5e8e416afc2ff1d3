/*
 * Widget side of the heart row: the meter is its own HeartCount's view, so each model change
 * arrives through the On callbacks and creates, replays or removes child animations, with mHearts
 * kept parallel to the model's hearts and mSlots ordered like its slots. Losses go through
 * LoseHeart, which tells the customer before the timer is recomputed. A lost heart stays a child,
 * tracked by widget id in mLosing, until its animation event removes it.
 */
#include "resort/guests/HeartMeter.h"

#include <algorithm>

#include "anim/AnimationWidget.h"
#include "data/Constants.h"
#include "resort/guests/Customer.h"
#include "resort/board/Resort.h"

HeartMeter::HeartMeter(Customer* customer, int initialHearts, int maximumHearts, int heartTime)
    : DynamicWidget(0, 0, nullptr, 1.0f),
      mCustomer(customer),
      mCount(maximumHearts, heartTime, gConstants.Get(u"heart-meter-warning")) {
    TakeNoMouse();
    // The view is set before Init so the initial hearts and slots get widgets.
    mCount.SetView(this);
    mCount.Init(initialHearts);
}

HeartMeter::HeartMeter(const HeartMeter& other)
    : DynamicWidget(0, 0, nullptr, 1.0f),
      mCustomer(other.mCustomer),
      mCount(other.mCount.GetMaximum(), other.mCount.GetHeartTime(), other.mCount.GetWarningThreshold()) {
    TakeNoMouse();
    mCount.SetView(this);
    mCount.CopyFrom(other.mCount);
}

HeartMeter::~HeartMeter() = default;

AnimationWidget* HeartMeter::MakeHeart(const WString& script, int index, int typeValue, int fullValue) {
    auto* heart = new AnimationWidget(script, 0, 0, false);
    heart->TakeNoMouse();
    // The script reads index, type and full; types are passed as model type minus one, so normal
    // is 0 and blue 1.
    heart->SetVariableInt(u"index", index);
    heart->SetVariableInt(u"type", typeValue);
    heart->SetVariableInt(u"full", fullValue);
    Listen(heart);
    AddChild(heart);
    return heart;
}

void HeartMeter::OnHeartAdded(int index, int type) {
    mHearts.push_back(MakeHeart(u"customer_heart", index, type - 1, 0));
}

void HeartMeter::OnHeartRemoved(int index, bool lost) {
    // An index outside the widget list is ignored.
    if (index < 0 || size_t(index) >= mHearts.size()) return;
    AnimationWidget* heart = mHearts[index];
    mHearts.erase(mHearts.begin() + index);
    if (!lost) {
        heart->RemoveFromParent();
        return;
    }
    // It stays to play its loss; its script's end (or its "complete") takes it away, so a
    // missing script takes it away at once.
    const int id = heart->GetId();
    // The id is recorded before the script plays so OnAnimationEvent can find and remove the heart
    // later.
    mLosing.push_back(id);
    heart->mRemoveWhenFinished = true;
    heart->PlayScriptByName(u"customer_lose_heart");
    // A script with nothing to play (none of that name) has already ended.
    if (heart->mParent == this && heart->IsScriptFinished()) {
        if (auto it = std::find(mLosing.begin(), mLosing.end(), id); it != mLosing.end()) mLosing.erase(it);
        RemoveChild(heart);
    }
}

void HeartMeter::OnHeartConverted(int index, int type) {
    if (index < 0 || size_t(index) >= mHearts.size()) return;
    // The heart replays its script with the new type.
    mHearts[index]->SetVariableInt(u"type", type - 1);
    mHearts[index]->PlayScriptByName(u"customer_heart");
}

void HeartMeter::OnSlotAdded(bool atFront, int index) {
    // A slot is a heart widget with type 0 and full 2, placed at the same end of mSlots as the
    // model's slot.
    AnimationWidget* slot = MakeHeart(u"customer_heart", index, 0, 2);
    if (atFront) mSlots.push_front(slot);
    else mSlots.push_back(slot);
}

void HeartMeter::OnFirstSlotRemoved() {
    if (mSlots.empty()) return;
    AnimationWidget* slot = mSlots.front();
    mSlots.pop_front();
    slot->RemoveFromParent();
}

void HeartMeter::OnBecameFull(const std::vector<int>& oldTypes) {
    // Every heart and slot widget goes, then one indestructible heart per old type, each
    // remembering it as old-type.
    for (AnimationWidget* heart : mHearts) heart->RemoveFromParent();
    for (AnimationWidget* slot : mSlots) slot->RemoveFromParent();
    mHearts.clear();
    mSlots.clear();
    for (size_t i = 0; i < oldTypes.size(); ++i) {
        AnimationWidget* heart = MakeHeart(u"customer_indestructible_heart", int(i), HeartCount::kIndestructible - 1, 0);
        heart->SetVariableInt(u"old-type", oldTypes[i] - 1);
        mHearts.push_back(heart);
    }
}

void HeartMeter::OnRefresh(bool warning) {
    if (mHearts.empty()) return;
    AnimationWidget* last = mHearts.back();
    // Only the last heart beats; "done" is set before its script starts, and an empty row shows
    // nothing.
    last->SetVariable(u"done", u"1");
    last->PlayScriptByName(warning ? u"customer_fast_main_heart" : u"customer_main_heart");
}

void HeartMeter::PlayStoppedHeart() {
    if (!mHearts.empty()) mHearts.back()->PlayScriptByName(u"customer_stopped_heart");
}

void HeartMeter::PlayFastHeart() {
    if (!mHearts.empty()) mHearts.back()->PlayScriptByName(u"customer_fast_main_heart");
}

void HeartMeter::LoseHeart(bool upset) {
    // The model changes first so the customer sees the new count; the timer is recomputed only
    // after the customer has reacted.
    const HeartCount::Loss loss = mCount.LoseHeart();
    if (loss == HeartCount::Loss::kNone) return;
    if (mCustomer) {
        if (loss == HeartCount::Loss::kLostLast) mCustomer->OnOutOfHearts();
        else if (upset) mCustomer->RequestScared(100, u"upset");
        else mCustomer->OnHeartLost();
    }
    mCount.RecomputeTimer();
}

bool HeartMeter::TickHeartTimer() {
    // With no current resort the timer always runs.
    const bool timerOn = !gCurrentResort || gCurrentResort->IsFeatureEnabled(u"heart-timer");
    if (!mCount.Tick(timerOn)) return false;
    LoseHeart(false);
    return true;
}

int HeartMeter::GetLosingCount() const {
    int count = 0;
    // Counts only children still listed in mLosing, so ids of hearts already gone from the
    // children are not counted.
    for (const Widget* child : mChildren)
        if (std::find(mLosing.begin(), mLosing.end(), child->GetId()) != mLosing.end()) ++count;
    return count;
}

void HeartMeter::OnAnimationEvent(int widgetId) {
    auto it = std::find(mLosing.begin(), mLosing.end(), widgetId);
    // Events from any widget not being played out after a loss are ignored.
    if (it == mLosing.end()) return;
    mLosing.erase(it);
    for (Widget* child : mChildren) {
        if (child->GetId() != widgetId) continue;
        RemoveChild(child);
        return;
    }
}

void HeartMeter::OnAnimationMessage(int senderWidgetId, const WString& text) {
    // Only the current last heart's message counts; the next Tick then refreshes it.
    if (text == u"heart-setup-done" && !mHearts.empty() && mHearts.back()->GetId() == senderWidgetId)
        mCount.SetRefreshNeeded();
}
