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
    bool held = false, pointedAt = false;
    for (const StationSpot* spot : mSpots) {
        const Customer* guest = spot->mOccupant;
        if (!guest) continue;
        held = held || guest->mPressed || guest->IsBeingDragged() ||
               guest->mRequests.FindPending(CustomerRequestQueue::kDragging);
        pointedAt = pointedAt || guest->mIsOver;
    }
    // A guest of the line in hand holds newcomers back, and the line rests a while after she is
    // let go. The pointer coming onto a guest starts the rest too, but one left resting there
    // holds newcomers back no longer than that.
    if (held || (pointedAt && !mPointedAt)) mRestTicks = kRestTicks;
    else if (mRestTicks > 0) --mRestTicks;
    mPointedAt = pointedAt;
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
    if (mStationAnimation && mStationAnimation->DrawsNear(screenX, screenY, kAimSlack)) return true;
    for (const StationSpot* spot : mSpots) {
        Customer* guest = spot->mOccupant;
        if (!guest) continue;
        const CustomerVisual& shown = guest->GetVisual();
        for (const Widget* picture : {static_cast<const Widget*>(shown.mBody), static_cast<const Widget*>(shown.mBubble),
                                      static_cast<const Widget*>(shown.mHeartMeter)})
            if (picture && picture->DrawsNear(screenX, screenY, kAimSlack)) return true;
    }
    return false;
}
