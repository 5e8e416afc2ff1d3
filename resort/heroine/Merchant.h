#pragma once
// The heroine, the player's avatar: she carries up to two items, walks faster and serves better
// as the player buys her upgrades, and a right-button press anywhere cancels her orders.
#include "resort/heroine/ItemRecord.h"
#include "resort/heroine/Person.h"
#include "widgets/ClickListener.h"

class CarriedItem;

class Merchant : public Person, public ClickListener {
public:
    // Becomes gMerchant.
    explicit Merchant(const PersonDescription& description);
    ~Merchant() override;

    // The widget attach, then the click listener (right presses).
    void AttachedToManager(WidgetManager* manager) override;
    // Clears gMerchant (when it is this one), stops listening to presses, then the person's detach.
    void DetachedFromManager(WidgetManager* manager) override;
    // A right press cancels her orders unless the tutorial switched "right-click" off.
    void BeforeMouseDown(int clickCode) override;
    void AfterMouseDown(int /*clickCode*/) override {}

    // ---- Her upgrades (the current profile's levels on the description's tracks) ---------------------
    float GetWalkSpeed() override;
    // Her "blueheart" upgrade, for items she did not get from the vendor.
    bool GivesBlueHearts(const ItemRecord& item) const override;
    float GetServiceBonus() const override;
    int GetSpeedLevel() const override;
    WString GetCarryAnimation() const override;
    // "bronze", "silver", "gold", "platinum", else "diamond", by her service level.
    WString GetOutfitTier() const;
    // The person's level end; the items in her hands go.
    void PlayLevelEnd(bool reached) override;
    // The tutorial's "right-click" switch.
    void SetRightClickDisabled(bool disabled) override { mRightClickDisabled = disabled; }

    // ---- Her hands --------------------------------------------------------------------------------------
    // Into the first free hand (the right one first); ignored (deleted) with both hands full.
    void AddCarriedItem(CarriedItem* item);
    // The first carried item of that name leaves her hands as a record with its hearts and money
    // decided; the empty record when she carries none. The left item moves to the right hand.
    ItemRecord TakeCarriedItem(const WString& name);
    bool IsCarrying(WStringView name) const;
    bool CarriesNothing() const { return !mFirstItem && !mSecondItem; }
    bool HasBothHandsFull() const { return mFirstItem && mSecondItem; }
    // At the trash: each item costs its trash money and goes.
    void DropCarriedItems();

    CarriedItem* mFirstItem = nullptr;   // right hand
    CarriedItem* mSecondItem = nullptr;  // left hand
    int mDropSecondItemMoneyXOffset = 0;
    int mDropSecondItemMoneyYOffset = 0;
    int mDropSecondItemMoneyDelay = 0;
    bool mRightClickDisabled = false;

private:
    void PlaceInHand(CarriedItem& item, bool rightHand, bool setY);
    void RemoveItem(CarriedItem*& item);
};

// The heroine on the running board; null without one.
extern Merchant* gMerchant;
