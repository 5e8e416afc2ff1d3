/*
 * Puts an item into a merchant's free hand. WillAct tests the same conditions that Execute tests
 * again when it runs. Execute claims a vendor item before handing it over, and OnCancel offers it
 * again.
 */
#include "resort/heroine/PickUpItem.h"

#include "resort/heroine/CarriedItem.h"
#include "resort/heroine/Merchant.h"
#include "resort/board/ResortHost.h"
#include "resort/stations/StationSpot.h"

PickUpItem::PickUpItem(Person* person, Widget* target, int x, int y, const ItemRecord& item)
    : Action(person, target, x, y), mItem(item) {}

bool PickUpItem::WillAct() const {
    const auto* merchant = dynamic_cast<const Merchant*>(mPerson);
    if (!merchant || merchant->HasBothHandsFull()) return false;
    const auto* vendorItem = dynamic_cast<const VendorItem*>(mTarget);
    return !vendorItem || (vendorItem->IsItemReady() && vendorItem->IsItemAvailable());
}

bool PickUpItem::Execute(float /*dt*/) {
    auto* merchant = dynamic_cast<Merchant*>(mPerson);
    if (!merchant || merchant->HasBothHandsFull()) return true;
    auto* spot = dynamic_cast<StationSpot*>(mTarget);
    // Cast separately from the spot, so a target that is both a spot and a vendor item gets both
    // treatments.
    auto* vendorItem = dynamic_cast<VendorItem*>(mTarget);
    if (vendorItem) {
        if (!vendorItem->IsItemReady() || !vendorItem->IsItemAvailable()) return true;
        // Claimed before the hand-over, so a second order for the same spot finds it unavailable.
        vendorItem->SetItemAvailable(false);
    }
    PlayResortSound(u"item_pick_up");
    merchant->AddCarriedItem(new CarriedItem(vendorItem ? vendorItem->GetItem() : mItem));
    if (spot) spot->OnItemTaken();
    return true;
}

void PickUpItem::OnCancel() {
    if (auto* vendorItem = dynamic_cast<VendorItem*>(mTarget)) vendorItem->SetItemAvailable(true);
}
