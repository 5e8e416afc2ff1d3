/*
 * Paused state. On entry it keeps the request text and arms a fallback. When the fallback fires,
 * her spot's station releases her; with no spot or station, she is queued back to idle. Leaving
 * refreshes her heart timer.
 */
#include "resort/PausedState.h"

#include "resort/Station.h"
#include "resort/StationSpot.h"

void PausedState::Enter(const CustomerStateRequest& request) {
    mText = request.mText;
    ArmFallback();
}

void PausedState::Exit() { mCustomer.RefreshHeartTimer(); }

void PausedState::OnFallback() {
    StationSpot* spot = mCustomer.GetSpot();
    if (spot && spot->mStation) spot->mStation->ReleaseRider(mCustomer);
    else mCustomer.QueueState(CustomerStateRequest::Make(CustomerRequestQueue::kIdle));
}
