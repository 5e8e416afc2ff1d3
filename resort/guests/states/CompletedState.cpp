/*
 * Plays the customer's final pose, chosen by the heart meter, and leaves when an animation
 * finishes or the countdown runs out.
 */
#include "resort/guests/states/CompletedState.h"

#include "resort/guests/HeartMeter.h"

void CompletedState::Enter(const CustomerStateRequest& /*request*/) {
    Customer& c = mCustomer;
    c.RemoveBody(c.mVisual);
    c.RemoveBubbleWidgets(c.mVisual);
    const HeartMeter* meter = c.mVisual.mHeartMeter;
    // At most one heart left or an upset count gives the upset pose; no meter gives "done".
    const bool upset = meter && (meter->GetCount().GetHeartCount() <= 1 || meter->GetCount().IsUpset());
    PlayPose(c.mVisual, upset ? u"upset_idle_done" : u"done", 1, -1, false, true);
    c.AddBody(c.mVisual);
    c.RemoveBubbleWidgets(c.mVisual);
}

void CompletedState::Update() {
    // The countdown stops at zero, so the timer calls Leave only once.
    if (mCountdown > 0 && --mCountdown == 0) mCustomer.Leave();
}

void CompletedState::OnAnimationFinished(int /*widgetId*/, const WString& /*message*/) { mCustomer.Leave(); }
