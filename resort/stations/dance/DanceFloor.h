#pragma once
// A floor whose customers dance together once the heroine flips the group switch that serves it
// ("dancefloor"). Customers reach its spots through its queue spot; an item want is served on the
// spot, a service want through the group switch ("multiaction_station_switch") whose action type
// is the want's place. After dancing, each dancer waits the floor's wait time for its place.
#include <vector>

#include "resort/stations/Station.h"

class DanceFloorQueueSpot;

class DanceFloor : public Station {
public:
    explicit DanceFloor(const StationDescription& description);

    // "queue-collision" ("name"): the queue spot; "wait-time-between-actions": "value",
    // "value1", ... appended while present. Others go to the station.
    int HandleScriptCommand(const ScriptCommand& command) override;
    // The base spots; with a queue spot every other spot is disabled until the queue spot hands
    // it a customer.
    void CreateSpots() override;
    // Item wants: served here; service wants: the matching group switch's action; else a walk.
    Action* CreateAction(StationSpot& spot, int x, int y) override;

    // The wait time of the spot's place (places after the queue spot count one less); the first
    // wait time for a spot not on the floor or a place past the list; 100 without wait times.
    int LookupSlotValue(const StationSpot* spot) const;

    DanceFloorQueueSpot* mQueueSpot = nullptr;
    std::vector<int> mWaitTimes;
};

// The action type of a group switch: the "name" of its definition's "action_type" command.
WString GroupSwitchActionType(const Station& groupSwitch);
