#include "resort/stations/line/QueuedStationCollisionSpot.h"

#include "resort/stations/line/QueuedStation.h"

QueuedStationCollisionSpot::QueuedStationCollisionSpot(QueuedStation& owner, const SpotDescription& description)
    : StationSpot(owner, description), mOwner(&owner) {
    mMouseVisible = false;
}

bool QueuedStationCollisionSpot::HitTest(float x, float y) { return !mDropDisabled && StationSpot::HitTest(x, y); }

StationSpot* QueuedStationCollisionSpot::GetDropSpot() { return mOwner->FindFreeSpot(); }
