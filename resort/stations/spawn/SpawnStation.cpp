#include "resort/stations/spawn/SpawnStation.h"

#include <algorithm>

#include "anim/AnimationWidget.h"
#include "gamedata/StationDescription.h"
#include "resort/guests/Customer.h"
#include "resort/guests/HeartMeter.h"
#include "resort/stations/spawn/SpawnLineSpot.h"

StationSpot* SpawnStation::MakeSpot(const SpotDescription& description) { return new SpawnLineSpot(*this, description); }

void SpawnStation::Update() {
    Station::Update();
    bool worked = false;
    for (const StationSpot* spot : mSpots) {
        const Customer* guest = spot->mOccupant;
        if (guest && (guest->mIsOver || guest->mPressed || guest->IsBeingDragged() ||
                      guest->mRequests.FindPending(CustomerRequestQueue::kDragging)))
            worked = true;
    }
    // The rest starts again when the player's work on the line begins or ends, and runs out
    // whatever the pointer does meanwhile: one left on a guest holds newcomers back no longer.
    if (worked != mWorked) mRestTicks = kRestTicks;
    else if (mRestTicks > 0) --mRestTicks;
    mWorked = worked;
}

StationSpot* SpawnStation::FirstFreeSpot() const {
    for (StationSpot* spot : mSpots)
        if (!spot->IsOccupied()) return spot;
    return nullptr;
}

// The places' band (their press rectangles on the screen), grown by the margin.
bool SpawnStation::NearPlaces(float screenX, float screenY, float margin) const {
    if (mSpots.empty()) return false;
    float left = 0, top = 0, right = 0, bottom = 0;
    bool first = true;
    for (const StationSpot* spot : mSpots) {
        const SpotDescription& d = *spot->mDescription;
        float x = float(d.mClickX), y = float(d.mClickY);
        spot->ToScreenCoords(x, y);
        const float r = x + float(d.mClickWidth), b = y + float(d.mClickHeight);
        left = first ? x : std::min(left, x);
        top = first ? y : std::min(top, y);
        right = first ? r : std::max(right, r);
        bottom = first ? b : std::max(bottom, b);
        first = false;
    }
    return screenX >= left - margin && screenX < right + margin && screenY >= top - margin && screenY < bottom + margin;
}

bool SpawnStation::TakesDropAt(float screenX, float screenY) const {
    return NearPlaces(screenX, screenY, float(kDropMargin)) || ShowsLineAt(screenX, screenY);
}

bool SpawnStation::ShowsLineAt(float screenX, float screenY) const {
    if (mSpots.empty()) return false;
    if (NearPlaces(screenX, screenY, float(kNearLine))) return true;
    if (mStationAnimation && mStationAnimation->DrawsAt(screenX, screenY)) return true;
    for (const StationSpot* spot : mSpots) {
        Customer* guest = spot->mOccupant;
        if (!guest) continue;
        const CustomerVisual& shown = guest->GetVisual();
        for (const Widget* picture : {static_cast<const Widget*>(shown.mBody), static_cast<const Widget*>(shown.mBubble),
                                      static_cast<const Widget*>(shown.mHeartMeter)})
            if (picture && picture->DrawsAt(screenX, screenY)) return true;
    }
    return false;
}
