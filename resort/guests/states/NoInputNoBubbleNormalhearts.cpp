#include "resort/guests/states/NoInputNoBubbleNormalhearts.h"

#include "resort/stations/Station.h"
#include "resort/stations/StationSpot.h"

void NoInputNoBubbleNormalhearts::Enter(const CustomerStateRequest& request) {
    NoInputState::Enter(request);
    // Zero cash earns nothing.
    if (request.mCash == 0) return;
    const StationSpot* spot = mCustomer.GetSpot();
    // At a spot, the station turns the request's cash into the arrival payment; with no spot she
    // gets the raw amount.
    mCustomer.EarnCash(spot ? spot->mStation->GetArrivalCash(request.mCash) : request.mCash, Payment::Kind::kArrival);
}

void NoInputNoBubbleNormalhearts::Update() {
    NoInputState::Update();
    // Runs after SharedUpdate, which may show the bubble, so the bubble never stays up.
    mCustomer.RemoveBubbleWidgets(mCustomer.mVisual);
}
