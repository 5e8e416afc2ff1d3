#pragma once
// The shop between levels: the resort's board showing the stations the player owns and the two
// characters, each with items that sell its next level. A hud shows the cash and the way on. A
// tutorial script ("shop_tutorial_<resort><level>") may run once per player on the board
// itself, held while the shop's screen presents an expansion; its commands switch the items
// and wait for an item's click or purchase, unless the player cannot make it.
#include <vector>

#include "resort/board/Resort.h"

class AnimationWidget;
class ShopHud;
class ShopItem;
class ShopPerson;
class ShopScreen;
class ShopStation;
struct PersonDescription;

class ShopResort : public Resort {
public:
    // The tutorial's waits.
    enum TutorialWait { kWaitClickItem = kFirstGameWait, kWaitUpgradeItem, kWaitIntro };

    // The resort's timer and its picture (shopping); screen: the screen holding the shop
    // (may be null), read for its intro and presenting flags. Becomes gCurrentShopResort.
    explicit ShopResort(const ShopScreen* screen);
    ~ShopResort() override;

    // The base attach, then Setup (once).
    void AttachedToManager(WidgetManager* manager) override;
    // Clears gCurrentShopResort when it is this shop. What was bought here stays granted for the
    // coming level: every way out of the day takes it back, and so does every save.
    void DetachedFromManager(WidgetManager* manager) override;
    // The tutorial's wait is judged on the shop as it stands (CheckTutorialWait); a held
    // tutorial starts once the screen no longer presents; else the hud shows its sign.
    void Update() override;
    // An item leaving the tree leaves the item lists.
    void RemoveChild(Widget* child) override;

    // The stations with their items, the characters' items and pictures, the tutorial, the hud.
    void Setup();
    // The station of the description, when the player owns it, with its item.
    void CreateStationItems(const StationDescription& description);
    // The character's items anew (the heroine's or the vendor's record name; others nothing).
    void CreatePersonItems(const WString& recordName);
    // Takes a station and its item off the board.
    void RemoveStationItem(Station* station, ShopItem* item);
    void RemovePersonItem(ShopItem* item);

    // ---- Tutorial ----------------------------------------------------------------------------
    int HandleScriptCommand(const ScriptCommand& command) override;
    // "tutorial-complete": the hud shows its sign.
    void OnAnimationMessage(int senderWidgetId, const WString& text) override;
    // The item opened its popup, or was bought: a tutorial waiting for that item goes on.
    void NotifyItemClicked(const ShopItem& item);
    void NotifyItemBought(const ShopItem& item);
    // The screen's intro ended: a tutorial waiting for it goes on.
    void EndIntroWait();
    // A tutorial runs and has not completed: the way out is closed.
    // Until the tutorial completes or its script ends, however it ends.
    bool IsTutorialBlocking() const { return mTutorialRunning && !mTutorialComplete; }
    const WString& GetTutorialName() const { return mTutorialName; }
    bool IsTutorialRunning() const { return mTutorialRunning; }
    bool IsTutorialComplete() const { return mTutorialComplete; }
    bool IsTutorialPending() const { return mTutorialPending; }

    // The items' and the characters' requirement rule: every dependency holds.
    static bool RequirementsMet(const std::vector<struct UpgradeDependency>& dependencies);

    const std::vector<ShopItem*>& GetItems() const { return mItems; }
    // The item whose record name is the name; none when no item has it.
    ShopItem* FindItem(WStringView name) const;
    // True while the item is on this shop's board.
    bool HasItem(const ShopItem* item) const;
    ShopHud* GetHud() const { return mHud; }
    AnimationWidget* GetTimerWidget() const { return mTimerWidget; }
    AnimationWidget* GetPicture() const { return mPicture; }
    AnimationWidget* GetCharacterPicture(int index) const { return mCharacterPictures[index]; }

private:
    void CreateCharacterPictures();
    void StartTutorial();
    // The tutorial is over: "tutorial-complete", its script's end or its skip. The hud shows.
    void EndTutorial();
    void OnScriptFinished() override;
    void SetItemsBlocked(bool blocked);
    // The item the waiting command names cannot be clicked (none) or bought (none, or too dear).
    bool IsStepOutOfReach(int wait) const;
    // Each tick: a step out of reach is passed over; the purchase's popup, once shown, closed
    // without the purchase (the player's "Not now") ends the purchase's wait as declined.
    void CheckTutorialWait();
    // The wait goes on; a purchase's wait sets the variable its "declined" names (1: the popup
    // was closed without the purchase, 0: bought or passed over).
    void GoOn(bool declined);
    // "enable" and "disable".
    void SwitchInput(bool disable);
    void Forget(Widget* widget);

    const ShopScreen* mScreen;
    std::vector<ShopItem*> mItems;
    std::vector<ShopItem*> mPersonItems[2];  // the heroine's, the vendor's
    AnimationWidget* mCharacterPictures[2] = {nullptr, nullptr};
    AnimationWidget* mTimerWidget = nullptr;
    AnimationWidget* mPicture = nullptr;
    ShopHud* mHud = nullptr;
    WString mTutorialName;
    bool mTutorialPending = false;  // held until the screen has presented its expansion
    bool mTutorialRunning = false;
    bool mTutorialComplete = false;
    bool mTutorialStepPassedOver = false;  // a step out of reach went by: seen only at the level's pass
    bool mSetUp = false;
    bool mUpgradeMenuSeen = false;  // the purchase's wait has seen its item's popup open
};

// The shop on the board; null without one.
extern ShopResort* gCurrentShopResort;
