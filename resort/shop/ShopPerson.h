#pragma once
// The shop's item for a character's upgrade kind ("service", "speed", "blueheart"): it sells
// the track's entry at the player's level of that kind. Buying pays, grants the purchase as a
// refundable item, raises the player's level and shows the character's items anew.
#include <cstdint>

#include "resort/shop/ShopItem.h"

struct PersonDescription;
struct UpgradeLevel;

class ShopPerson : public ShopItem {
public:
    // The entry at *levelCounter of the record's track of that kind, at (x, y). Without such an
    // entry the item sells nothing (IsSellable is false).
    ShopPerson(const PersonDescription& record, int32_t* levelCounter, const WString& kind, int x, int y);

    bool IsSellable() const { return mEntry != nullptr; }

    // The price tag, once, when the cash falls below the price.
    void Update() override;
    bool Purchase() override;
    WString GetName() const override;
    const std::vector<BuyPopInfo>& GetPopInfo() const override;
    // The entry's icon.
    WString GetImageName() const override;
    WString GetTypeName() const override { return mKind; }

    const WString& GetKind() const { return mKind; }
    const UpgradeLevel* GetEntry() const { return mEntry; }

private:
    const PersonDescription* mRecord;
    int32_t* mLevelCounter;
    WString mKind;
    const UpgradeLevel* mEntry = nullptr;
};
