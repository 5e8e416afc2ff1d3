#pragma once
// The vendor's counter ("vendor"): a press on a preparation spot sends the vendor to prepare its
// item, which is put on the nearest free item spot; a press on an item spot sends the heroine to
// pick the item up. The spots come from the station script's definition commands.
#include <vector>

#include "resort/stations/Station.h"

class VendorItemSpot;
class VendorPrepSpot;
struct ItemRecord;

class VendorStation : public Station {
public:
    explicit VendorStation(const StationDescription& description);

    // "prep-spot" and "item-spot" build the spots; other commands are ignored.
    int HandleScriptCommand(const ScriptCommand& command) override;
    // The spots came from the definition.
    void CreateSpots() override {}
    // The vendor prepares at a preparation spot; the heroine picks up at an item spot.
    Action* CreateAction(StationSpot& spot, int x, int y) override;

    // Some item spot holds no item.
    bool HasFreeItemSpot() const;
    // The free item spot nearest to (x, y) (the first on a tie) takes the item; nothing when
    // every item spot holds one.
    void PlaceItem(int x, int y, const ItemRecord& item);

    std::vector<VendorPrepSpot*> mPrepSpots;
    std::vector<VendorItemSpot*> mItemSpots;

private:
    // The spot description of a definition command; logged when the station lacks it.
    const SpotDescription* NamedSpot(const WString& name, const char16_t* command);
};
