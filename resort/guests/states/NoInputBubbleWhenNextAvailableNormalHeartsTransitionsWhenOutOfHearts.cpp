#include "resort/guests/states/NoInputBubbleWhenNextAvailableNormalHeartsTransitionsWhenOutOfHearts.h"

#include "resort/board/PlayResort.h"
#include "resort/stations/Station.h"
#include "resort/stations/StationSpot.h"

// Runs the idle tick and queues idle once the hearts run out. The bubble shows only while a
// station of the wanted place has an enabled, mouse-visible spot; with no station of that place,
// stations of the want target are searched instead.
void NoInputBubbleWhenNextAvailableNormalHeartsTransitionsWhenOutOfHearts::Update() {
    IdleState::Update();
    Customer& c = mCustomer;
    // The request is queued, but the rest of this tick still runs.
    if (c.HasNoHearts()) c.QueueState(CustomerStateRequest::Make(CustomerRequestQueue::kIdle));
    bool available = false;
    if (gCurrentPlayResort) {
        std::vector<Station*> stations = gCurrentPlayResort->FindStations(c.GetWantPlace());
        if (stations.empty()) stations = gCurrentPlayResort->FindStations(c.GetWantTarget());
        for (const Station* station : stations)
            for (const StationSpot* spot : station->mSpots)
                if (!spot->mDisabled && spot->mMouseVisible) available = true;
    }
    if (!available) c.RemoveBubbleWidgets(c.mVisual);
    else if (!c.mVisual.mBubble) c.ShowWantBubble();
}
