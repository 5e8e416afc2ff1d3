/*
 * No-input state that pays any arrival cash on entry and removes her bubble on every update.
 */
#include "resort/NoInputNoBubbleNormalhearts.h"

#include "resort/Station.h"
#include "resort/StationSpot.h"

void NoInputNoBubbleNormalhearts::Enter(const CustomerStateRequest& request) {
    NoInputState::Enter(request);
    // Zero cash pays nothing. With a spot, its station turns the request's cash into the arrival
    // amount; without one, the request's cash is paid unchanged.
    if (request.mCash == 0) return;
    const StationSpot* spot = mCustomer.GetSpot();
    mCustomer.EarnCash(spot ? spot->mStation->GetArrivalCash(request.mCash) : request.mCash, Payment::Kind::kArrival);
}

void NoInputNoBubbleNormalhearts::Update() {
    NoInputState::Update();
    mCustomer.RemoveBubbleWidgets(mCustomer.mVisual);
}
