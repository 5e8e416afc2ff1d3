#pragma once
// A preparation spot of the vendor's counter: its own animation shows the item; while the vendor
// prepares, it plays the prepare animation for the preparation time.
#include "resort/heroine/ItemRecord.h"
#include "resort/heroine/PrepareVendorItem.h"
#include "resort/stations/StationSpot.h"

class VendorStation;

class VendorPrepSpot : public StationSpot, public PrepareVendorItem::PrepSpot {
public:
    // item: what the spot prepares (flagged as a vendor item here).
    VendorPrepSpot(VendorStation& owner, const SpotDescription& description, const ItemRecord& item, int prepareTime,
                   const WString& animation, const WString& prepareAnimation);

    // The owner has a free item spot.
    bool CanPrepare() const override;
    // "prep-time" on the spot widget, the prepare animation; the preparation time.
    float StartPrepare() override;
    // The item goes to the free item spot nearest the centre of this spot.
    void FinishPrepare() override;

    VendorStation* mOwner;
    ItemRecord mItem;
    int mPrepareTime;
    WString mPrepareAnimation;
    AnimationWidget* mSpotWidget;
};
