#pragma once
// One change of a level's cash or tips: what made it, how much, and the guest who paid (0: none).
#include <cstdint>

struct Payment {
    enum class Kind : uint8_t { kService, kItem, kDance, kArrival, kLift, kRegister, kTip, kTrash, kCode };
    Kind kind;
    int amount;
    int guestId;
};
