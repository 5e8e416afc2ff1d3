#pragma once
// A place of the line where guests enter and leave. Dropped on a free place a guest takes it;
// anywhere else on the line, the line's first free place.
#include "resort/stations/StationSpot.h"

class SpawnStation;

class SpawnLineSpot : public StationSpot {
public:
    SpawnLineSpot(SpawnStation& owner, const SpotDescription& description);

    // The whole line (spot coordinates), as SpawnStation::ShowsLineAt.
    bool ContainsPoint(int x, int y) override;
    // The place itself while free, else the line's first free place; null while the line is full.
    StationSpot* GetDropSpot() override;
    // Where the line takes a guest carried to it (spot coordinates), as SpawnStation::TakesDropAt.
    bool TakesDropAt(int x, int y) override;

    SpawnStation* mOwner;
};
