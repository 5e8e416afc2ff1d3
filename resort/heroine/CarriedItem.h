#pragma once
// An item in the heroine's hand: its picture, drawn above her, and its record.
#include "resort/heroine/ItemRecord.h"
#include "widgets/PassiveWidget.h"

class CarriedItem : public PassiveWidget {
public:
    // The record's image from the asset catalogue (none: nothing drawn), priority 500.
    explicit CarriedItem(const ItemRecord& item);

    ItemRecord mItem;
};
