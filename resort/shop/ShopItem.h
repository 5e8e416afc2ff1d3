#pragma once
// A buyable item of the shop: a picture on the shop board that sells the next level of a
// station (ShopStation) or of a character's upgrade (ShopPerson). Its frames show the state
// (affordable, not affordable, a third state kept across clicks) and the hover; a click opens
// the upgrade popup; a price tag shows the price. Buying is refused while the cash is short.
#include <cstdint>
#include <vector>

#include "anim/DynamicWidget.h"
#include "core/Text.h"
#include "widgets/WidgetRef.h"

class AnimationWidget;
struct BuyPopInfo;

class ShopItem : public DynamicWidget {
public:
    enum State { kAffordable = 0, kNotAffordable = 1, kKept = 2 };

    ShopItem(int x, int y, Image* image);

    // A single click sets the state from the cash (unless it is kKept) and opens the popup.
    void MouseDown(int x, int y, int clickCode) override;
    // "Highlight", then the hover frame; leaving shows the plain frame.
    void MouseEnter() override;
    void MouseLeave() override;

    // Tells the shop's tutorial; the subclasses pay and raise the level. False (nothing done)
    // when the cash is below the price.
    virtual bool Purchase();
    // Tells the shop's tutorial, then opens the upgrade popup for this item.
    virtual void OpenUpgradeMenu();
    // The popup shown for this item (it tells the item itself); open while it is on screen.
    void SetUpgradeMenu(Widget* menu) { mUpgradeMenu = menu; }
    bool IsUpgradeMenuOpen() const;
    virtual void OnUnaffordableClick() { OpenUpgradeMenu(); }
    virtual void OnKeptStateClick() { OpenUpgradeMenu(); }
    // The record's name (the station's or the character's), what the tutorial names.
    virtual WString GetName() const = 0;
    // The popup's rows.
    virtual const std::vector<BuyPopInfo>& GetPopInfo() const = 0;
    virtual WString GetImageName() const = 0;
    // The popup's "type": the station's name or the upgrade kind.
    virtual WString GetTypeName() const = 0;

    // The price tag "store_money_over_lay" at (x, y) on the item, replacing an earlier one.
    void ShowMoneyOverlay(float price, int x, int y);
    // Cash below the price.
    bool IsTooExpensive() const;

    int GetState() const { return mState; }
    void SetState(int state) { mState = state; }
    float GetPrice() const { return mPrice; }
    int GetLevel() const { return mLevel; }
    AnimationWidget* GetPriceTag() const { return mPriceTag; }

    // The current player's cash; 0 without a player.
    static int32_t Cash();

protected:
    // The frame for the state and the hover, by the number of cels of the picture.
    int HoverFrame(bool entering) const;
    // The tag once, the first time the cash is below the price.
    void ShowTagWhenShort(int x, int y);

    int mState = kAffordable;
    float mHoverLift = 20.0f;
    float mPrice = 0;
    int mLevel = 0;
    AnimationWidget* mPriceTag = nullptr;
    bool mPriceTagShown = false;
    WidgetRef<Widget> mUpgradeMenu;
};
