/*
 * Runs the customer state that releases a paralysed customer. Entering plays the free sound and
 * the calm pose and clears the heart meter's upset look. Free releases the station, then reports
 * the finished service with its text and cash.
 */
#include "resort/ServiceParalizeState.h"

#include "resort/HeartMeter.h"
#include "resort/ResortHost.h"
#include "resort/Station.h"
#include "resort/StationSpot.h"

void ServiceParalizeState::Enter(const CustomerStateRequest& request) {
    ServiceState::Enter(request);
    PlayResortSound(u"free_customer");
    mCustomer.PlayCalmPose();
    if (HeartMeter* meter = mCustomer.mVisual.mHeartMeter) meter->SetUpset(false);
}

void ServiceParalizeState::Free() {
    mTimed = false;
    mDone = true;
    HoldIdle();
    DisarmFallback();
    if (StationSpot* spot = mCustomer.GetSpot()) {
        Station* station = spot->mStation;
        station->ClearBusy();
        station->mPendingEffects = 0;
        station->StationUpdate();
    }
    mCompleted = true;
    mCustomer.ServiceComplete(mText, mCash);
}

void ServiceParalizeState::OnAnimationEvent(int widgetId) {
    // Only the awaited animation counts, and 0 means none is awaited. A timed state frees the
    // customer once its timer has run out; otherwise a done state keeps idling.
    if (widgetId != mWaitFor || mWaitFor == 0) return;
    if (mTimed && mTimer <= 0) Free();
    else if (mDone) HoldIdle();
}

void ServiceParalizeState::Exit() { mCustomer.RefreshHeartTimer(); }
