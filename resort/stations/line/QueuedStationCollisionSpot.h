#pragma once
// Where the player drops customers on a queued station: a customer dropped here goes to the
// station's free queue spot.
#include "resort/stations/StationSpot.h"

class QueuedStation;

class QueuedStationCollisionSpot : public StationSpot {
public:
    QueuedStationCollisionSpot(QueuedStation& owner, const SpotDescription& description);

    // Refused while the line is full; else as any spot.
    bool HitTest(float x, float y) override;
    // The queued station's free spot; null when it has none.
    StationSpot* GetDropSpot() override;
    // Set while the line is full.
    void SetDropDisabled(bool disabled) { mDropDisabled = disabled; }
    bool IsDropDisabled() const { return mDropDisabled; }

    QueuedStation* mOwner;

private:
    bool mDropDisabled = false;
};
