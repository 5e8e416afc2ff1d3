#pragma once
// A station that hands the heroine an item to carry to a customer ("item"): the item comes from
// the station script's definition commands.
#include "resort/heroine/ItemRecord.h"
#include "resort/stations/Station.h"

class ItemStation : public Station {
public:
    explicit ItemStation(const StationDescription& description);

    // Every definition command sets the item: "item" (name and picture), "heart", "money" (also
    // what throwing it away costs) and "activity".
    int HandleScriptCommand(const ScriptCommand& command) override;
    // The heroine picks the item up at the spot.
    Action* CreateAction(StationSpot& spot, int x, int y) override;
    // The base spots, each showing a hover.
    void CreateSpots() override;

    ItemRecord mItem;
};

// The base spots, each with its hover enabled (the item station and the trash).
void CreateHoverSpots(Station& station);
