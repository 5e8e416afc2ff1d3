#pragma once
// The line where new customers enter: its spots are the line, cut to the level's max-guests at
// level start; a new customer is pushed in at the front while the line has room.
#include "resort/Station.h"

class SpawnStation : public Station {
public:
    explicit SpawnStation(const StationDescription& description) : Station(description) {}
};
