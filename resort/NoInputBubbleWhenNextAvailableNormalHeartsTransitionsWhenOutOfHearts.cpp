/*
 * Idle variant whose bubble shows only while some station for her want has a spot that is enabled
 * and mouse visible. When she is out of hearts, she is queued back to idle.
 */
#include "resort/NoInputBubbleWhenNextAvailableNormalHeartsTransitionsWhenOutOfHearts.h"

#include "resort/PlayResort.h"
#include "resort/Station.h"
#include "resort/StationSpot.h"

void NoInputBubbleWhenNextAvailableNormalHeartsTransitionsWhenOutOfHearts::Update() {
    IdleState::Update();
    Customer& c = mCustomer;
    if (c.HasNoHearts()) c.QueueState(CustomerStateRequest::Make(CustomerRequestQueue::kIdle));
    bool available = false;
    if (gCurrentPlayResort) {
        // Stations are found by her want place first, and by her want target only when no station
        // matches the place.
        std::vector<Station*> stations = gCurrentPlayResort->FindStations(c.GetWantPlace());
        if (stations.empty()) stations = gCurrentPlayResort->FindStations(c.GetWantTarget());
        for (const Station* station : stations)
            for (const StationSpot* spot : station->mSpots)
                if (!spot->mDisabled && spot->mMouseVisible) available = true;
    }
    if (!available) c.RemoveBubbleWidgets(c.mVisual);
    else if (!c.mVisual.mBubble) c.ShowWantBubble();
}
