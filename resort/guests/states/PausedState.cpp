/*
 * Waits inside a moving station; Enter arms the fallback, and Exit refreshes the heart timer
 * whatever ended the wait.
 */
#include "resort/guests/states/PausedState.h"

#include "resort/stations/Station.h"
#include "resort/stations/StationSpot.h"

void PausedState::Enter(const CustomerStateRequest& request) {
    mText = request.mText;
    ArmFallback();
}

void PausedState::Exit() { mCustomer.RefreshHeartTimer(); }

void PausedState::OnFallback() {
    StationSpot* spot = mCustomer.GetSpot();
    // With a station, the station itself releases her; without one she goes straight to idle.
    if (spot && spot->mStation) spot->mStation->ReleaseRider(mCustomer);
    else mCustomer.QueueState(CustomerStateRequest::Make(CustomerRequestQueue::kIdle));
}
