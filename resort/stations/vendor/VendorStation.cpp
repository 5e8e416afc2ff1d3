/*
 * A vendor's counter built from script commands. Each prep-spot command adds a preparation spot
 * with its item record, and each item-spot command adds a tray. Both kinds are kept in their own
 * list and in the station's spots. A press on a prep spot gives the vendor a prepare action, and a
 * press on a tray holding an item gives the merchant a pick-up action. Finished items go to the
 * nearest free tray.
 */
#include "resort/stations/vendor/VendorStation.h"

#include <limits>

#include "anim/ScriptCommand.h"
#include "core/StrFormat.h"
#include "gamedata/DataLog.h"
#include "resort/heroine/Merchant.h"
#include "resort/heroine/PickUpItem.h"
#include "resort/heroine/PrepareVendorItem.h"
#include "resort/heroine/Vendor.h"
#include "resort/stations/vendor/VendorItemSpot.h"
#include "resort/stations/vendor/VendorPrepSpot.h"

VendorStation::VendorStation(const StationDescription& description) : Station(description) {}

const SpotDescription* VendorStation::NamedSpot(const WString& name, const char16_t* command) {
    const SpotDescription* description = FindSpotDescription(name);
    // A missing spot is logged with the station, command and spot names, and the caller then skips
    // the command.
    if (!description)
        LogDataProblem(StrFormat(u"vendor station '%s': \"%s\" names the spot '%s', which it does not define",
                                 GetName(), command, name));
    return description;
}

int VendorStation::HandleScriptCommand(const ScriptCommand& command) {
    if (command.mName == u"prep-spot") {
        const SpotDescription* description = NamedSpot(GetAttribute(u"name"), u"prep-spot");
        if (!description) return 2;
        ItemRecord item;
        item.mName = GetAttribute(u"item");
        item.mImage = GetAttribute(u"image");
        item.mActivity = GetAttribute(u"activity");
        item.mMoney = GetAttributeInt(u"money");
        // Trash money defaults to the item's money, and the heart kind defaults to 1.
        item.mTrashMoney = GetAttributeIntOr(u"money-trash", item.mMoney);
        item.mHeartKind = GetAttributeIntOr(u"heart", 1);
        auto* spot = new VendorPrepSpot(*this, *description, item, GetAttributeInt(u"prepare-time"),
                                        GetAttribute(u"animation"), GetAttribute(u"prepare-animation"));
        mPrepSpots.push_back(spot);
        // Each spot goes into its typed list and into mSpots, so code that walks the station's
        // spots sees it too.
        mSpots.push_back(spot);
        AddChild(spot);
    } else if (command.mName == u"item-spot") {
        const SpotDescription* description = NamedSpot(GetAttribute(u"name"), u"item-spot");
        if (!description) return 2;
        auto* spot = new VendorItemSpot(*this, *description, GetAttributeInt(u"x"), GetAttributeInt(u"y"));
        mItemSpots.push_back(spot);
        mSpots.push_back(spot);
        AddChild(spot);
    }
    return 2;
}

Action* VendorStation::CreateAction(StationSpot& spot, int x, int y) {
    if (auto* prep = dynamic_cast<VendorPrepSpot*>(&spot); prep && gVendor)
        return new PrepareVendorItem(gVendor, &spot, x, y, prep);
    // Only an item spot with an item has something to pick up: the heroine never takes a
    // nameless item from a preparation spot when there is no vendor, nor walks to an empty tray.
    auto* tray = dynamic_cast<VendorItemSpot*>(&spot);
    // The pick-up action starts with an empty record.
    if (gMerchant && tray && tray->IsItemReady()) return new PickUpItem(gMerchant, &spot, x, y, ItemRecord{});
    return nullptr;
}

bool VendorStation::HasFreeItemSpot() const {
    for (const VendorItemSpot* spot : mItemSpots)
        if (!spot->mItemWidget) return true;
    return false;
}

void VendorStation::PlaceItem(int x, int y, const ItemRecord& item) {
    VendorItemSpot* best = nullptr;
    // No cap on the distance: a free spot however far away still takes the finished item.
    long long bestDistance = std::numeric_limits<long long>::max();
    for (VendorItemSpot* spot : mItemSpots) {
        if (spot->mItemWidget) continue;
        const long long dx = spot->mItemX - x, dy = spot->mItemY - y;
        // The squared distance is used, so no square root is needed. From (0, 0), trays at (10, 0)
        // and (0, 20) give 100 and 400, so the first tray wins. On a tie, the earlier tray is
        // kept.
        const long long distance = dx * dx + dy * dy;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = spot;
        }
    }
    // With no free tray, the item is placed nowhere.
    if (best) best->PutItem(item);
}
