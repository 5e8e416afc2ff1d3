#pragma once
// The heroine takes an item into her hands: from an item station (the action's own record) or
// from a vendor item spot (the item the vendor placed there, once it is ready).
#include "resort/heroine/Action.h"
#include "resort/heroine/ItemRecord.h"

class PickUpItem : public Action {
public:
    // What the action needs of a vendor item spot.
    class VendorItem {
    public:
        virtual ~VendorItem() = default;
        virtual bool IsItemReady() const = 0;
        // Whether no other order has claimed the item.
        virtual bool IsItemAvailable() const = 0;
        virtual void SetItemAvailable(bool available) = 0;
        virtual const ItemRecord& GetItem() const = 0;
    };

    PickUpItem(Person* person, Widget* target, int x, int y, const ItemRecord& item);

    // With both hands full nothing is taken. Done at once in every case.
    bool Execute(float dt) override;
    // A free hand, and (at a vendor item spot) an item ready there that no other order claimed.
    bool WillAct() const override;
    // A vendor item is offered again.
    void OnCancel() override;

    ItemRecord mItem;
};
