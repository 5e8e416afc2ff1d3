#pragma once
// The shop's item for a station the player owns: it sells the station's next level, at that
// level record's place, picture and price. Buying pays, raises the station's level in the
// resort state, grants the purchase as a refundable item and shows the station anew.
#include "resort/shop/ShopItem.h"

class Station;
struct StationDescription;
struct StationLevelDescription;

class ShopStation : public ShopItem {
public:
    // Sells the level after the station's level in the current resort state; without a next
    // level, or one without a picture, the item sells nothing (IsSellable is false) and is not
    // put on the board.
    explicit ShopStation(Station& station);

    bool IsSellable() const { return mRecord != nullptr; }

    // The price tag, once, when the cash falls below the price.
    void Update() override;
    bool Purchase() override;
    WString GetName() const override;
    const std::vector<BuyPopInfo>& GetPopInfo() const override;
    // "<station>_<level sold>".
    WString GetImageName() const override;
    WString GetTypeName() const override { return GetName(); }

    Station* GetStation() const { return mStation; }
    const StationLevelDescription* GetRecord() const { return mRecord; }

    // The station's level in the current resort state (-10 without a description); for the
    // heart clouds the larger of it and the player's heart-cloud level, written to both.
    static int CurrentLevel(const StationDescription* description);

private:
    Station* mStation;
    const StationDescription* mStationDescription;
    const StationLevelDescription* mRecord = nullptr;  // the level sold; none when nothing is
};
