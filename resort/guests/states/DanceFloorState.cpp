/*
 * Plays the dance pose and waits for its body animation; its event, its finish or the fallback
 * queues idle, with mDone letting only the first one count, and Exit then sets the customer's
 * heart delay and advances the want.
 */
#include "resort/guests/states/DanceFloorState.h"

#include "anim/AnimationWidget.h"
#include "resort/stations/dance/DanceFloor.h"
#include "resort/stations/Station.h"
#include "resort/stations/StationSpot.h"

void DanceFloorState::Enter(const CustomerStateRequest& request) {
    Customer& c = mCustomer;
    mPose = request.mText;
    PlayPose(c.mVisual, mPose, 1, -1, false, true);
    c.AddBody(c.mVisual);
    // Without a body the id is -1, which no animation id is expected to match, so only the
    // fallback finishes.
    mWaitFor = c.mVisual.mBody ? c.mVisual.mBody->GetId() : -1;
    // A record played without the heroine's bonus pays nothing, and nothing rises for it.
    if (request.mCash > 0) c.EarnCash(request.mCash, Payment::Kind::kDance);
    c.KillBubbles();
    ArmFallback();
}

void DanceFloorState::Finish() {
    if (mDone) return;
    // The fallback is disarmed before idle is queued, so it cannot finish a second time.
    DisarmFallback();
    mCustomer.QueueState(CustomerStateRequest::Make(CustomerRequestQueue::kIdle));
    mDone = true;
}

void DanceFloorState::OnAnimationEvent(int widgetId) {
    if (widgetId != mWaitFor || mDone || mSecond) return;
    mCustomer.PlayCalmPose();
    Finish();
}

void DanceFloorState::OnAnimationFinished(int widgetId, const WString& /*message*/) {
    if (widgetId == mWaitFor) Finish();
}

void DanceFloorState::Exit() {
    Customer& c = mCustomer;
    if (const StationSpot* spot = c.GetSpot()) {
        // A dancer waits the floor's time for its place.
        const auto* floor = dynamic_cast<const DanceFloor*>(spot->mStation);
        // A dance floor takes the delay from its slot value for this spot; any other station gives
        // its heart delay for the customer.
        c.mHeartDelay = floor ? floor->LookupSlotValue(spot) : spot->mStation->GetHeartDelay(c);
    }
    c.AdvanceWant();
}
