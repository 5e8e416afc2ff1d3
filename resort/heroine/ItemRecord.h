#pragma once
// An item by value: what a customer asks for, the picture carried, the activity it starts, the
// hearts it gives, what it earns and what throwing it away costs.
#include <cstdint>

#include "core/Text.h"

struct ItemRecord {
    WString mName;
    WString mImage;
    WString mActivity;
    int32_t mHeartKind = 0;  // 1 normal, 2 blue; 0 until decided
    int32_t mMoney = 0;
    int32_t mTrashMoney = 0;
    bool mPlaced = false;      // held by a vendor item spot
    bool mVendorItem = false;  // prepared by the vendor
};
