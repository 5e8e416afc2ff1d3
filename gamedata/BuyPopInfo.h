#pragma once
// One row of the shop's upgrade pop-up ("buy_pop_information" in game.xml).
#include <cstdint>

#include "core/Text.h"

struct BuyPopInfo {
    WString mImage;
    WString mDescription;
    int32_t mFrame = 0;
};
