#pragma once
// An item spot of the vendor's counter: holds one prepared item until the heroine takes it.
#include "resort/heroine/ItemRecord.h"
#include "resort/heroine/PickUpItem.h"
#include "resort/stations/StationSpot.h"

class VendorStation;

class VendorItemSpot : public StationSpot, public PickUpItem::VendorItem {
public:
    // (x, y): where the item is drawn on the board.
    VendorItemSpot(VendorStation& owner, const SpotDescription& description, int x, int y);

    // The item lies here: its picture's script centred on the drawing point, on the board.
    void PutItem(const ItemRecord& item);
    // The heroine took it: the picture goes, the tutorial hears of it.
    void OnItemTaken() override;
    void OnWidgetRemoved(int widgetId) override;
    // Nothing lies there: no hover, no press.
    void Empty();

    bool IsItemReady() const override { return mItemWidget != nullptr; }
    bool IsItemAvailable() const override { return mAvailable; }
    void SetItemAvailable(bool available) override { mAvailable = available; }
    const ItemRecord& GetItem() const override { return mItem; }

    VendorStation* mOwner;
    ItemRecord mItem;
    AnimationWidget* mItemWidget = nullptr;
    int mItemX, mItemY;
    bool mAvailable = false;
};
