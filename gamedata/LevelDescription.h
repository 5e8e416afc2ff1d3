#pragma once
// A level of a resort: its goals, length, spawn table and the expansions it offers.
#include <cstdint>
#include <map>
#include <vector>

#include "core/Text.h"

// "step" inside a customer spawn: one place the customer wants, in order.
struct WantStep {
    WString mName;
    WString mType;  // default "station"
    bool operator==(const WantStep&) const = default;
};

// "customer" or "disaster" inside a level.
struct SpawnRecord {
    int32_t mTime = 0;  // ticks to wait before this entry
    bool mIsCustomer = false;
    WString mCustomerType;
    std::vector<WantStep> mWants;
    WString mDisasterName;
    // A disaster's attributes other than "name" and "time"; empty for a customer.
    std::map<WString, WString, std::less<>> mParameters;
};

// What an expansion grants: "station" (by station name), or "speed", "service" or
// "blueheart" (a level of the merchant's or the vendor's track, by the person's name).
struct ExpansionData {
    WString mImage;
    WString mType;
    WString mName;
    bool operator==(const ExpansionData&) const = default;
};

struct ExpansionDescription {
    std::vector<ExpansionData> mData;
    WString mMinigame;
    // The name its screens and texts go by: its first item's image ("expansion_cabana"); empty
    // without items.
    WString GetName() const { return mData.empty() ? WString() : mData.front().mImage; }
    bool operator==(const ExpansionDescription&) const = default;
};

struct LevelDescription {
    int32_t mMaxGuests = 3;
    int32_t mGoal = 0;
    int32_t mExpertGoal = 0;
    int32_t mLength = 0;  // ticks
    std::vector<SpawnRecord> mSpawns;
    std::vector<ExpansionDescription> mExpansions;
};
