#include "resort/stations/line/QueuedStationCollisionSpot.h"

#include "resort/stations/line/QueuedStation.h"

QueuedStationCollisionSpot::QueuedStationCollisionSpot(QueuedStation& owner, const SpotDescription& description)
    : StationSpot(owner, description), mOwner(&owner) {
    mMouseVisible = false;
}

bool QueuedStationCollisionSpot::HitTest(float x, float y) {
    if (mDropDisabled || mDisabled) return false;
    return ContainsPoint(int(x), int(y));
}

StationSpot* QueuedStationCollisionSpot::GetDropSpot() { return mOwner->FindFreeSpot(); }
