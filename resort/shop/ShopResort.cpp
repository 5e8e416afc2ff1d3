/*
 * Builds the shop board on its first attach: a card for each station description with a current
 * level and something to sell, one card per upgrade kind for the merchant and the vendor, their
 * pictures, the tutorial and then the hud. gCurrentShopResort points here meanwhile. Cards and
 * cached widgets sit in lists that Forget clears as children go. The tutorial is a script whose
 * waits are passed by the cards (NotifyItemClicked, NotifyItemBought), by the upgrade popup
 * closing (checked each tick) or by EndIntroWait; a step the player cannot take is passed over at
 * once.
 */
#include "resort/shop/ShopResort.h"

#include <algorithm>

#include "anim/AnimationWidget.h"
#include "anim/Script.h"
#include "anim/ScriptCommand.h"
#include "core/StrFormat.h"
#include "data/Constants.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ResortState.h"
#include "gamedata/ResortDescription.h"
#include "resort/lessons/LessonsSeen.h"
#include "resort/shop/ShopHud.h"
#include "resort/shop/ShopPerson.h"
#include "resort/shop/ShopScreen.h"
#include "resort/shop/ShopStation.h"
#include "resort/stations/Station.h"
#include "widgets/WidgetFlags.h"

ShopResort* gCurrentShopResort = nullptr;

namespace {

// One upgrade kind of a character: its key, the player's level counter and the key of its
// place in the constants.
struct Kind {
    const char16_t* key;
    // Member pointer to the player's level counter of that kind, read and written through the
    // current profile.
    int32_t ProfileProgress::*level;
};
// In the two-element arrays below, index 0 is the merchant and index 1 the vendor; the vendor has
// no speed kind.
const Kind kHeroineKinds[] = {{u"service", &ProfileProgress::mMerchantServiceLevel},
                              {u"speed", &ProfileProgress::mMerchantSpeedLevel},
                              {u"blueheart", &ProfileProgress::mMerchantItemLevel}};
const Kind kVendorKinds[] = {{u"service", &ProfileProgress::mVendorServiceLevel},
                             {u"blueheart", &ProfileProgress::mVendorItemLevel}};
// The shop's position constants are keyed by the characters' data names ("mirel_...",
// "zorla_..."), whatever names the resort's records give the persons.
const char16_t* const kConstantPrefixes[2] = {u"mirel", u"zorla"};
// Priorities of the merchant's and the vendor's pictures.
const int kPictureDepths[2] = {118, 125};

AnimationWidget* MakeBackdrop(const WString& script, int levelIndex, int priority) {
    auto* widget = new AnimationWidget(script, 0, 0, false);
    widget->mPriority = priority;
    widget->mMouseVisible = false;
    widget->SetVariableInt(u"level-number", levelIndex);
    return widget;
}

void Detach(Widget* widget) {
    if (widget && widget->mParent) widget->RemoveFromParent();
}

}  // namespace

ShopResort::ShopResort(const ShopScreen* screen) : mScreen(screen) {
    // Cleared in the destructor and on detach, each only while it still points here, so an older
    // shop never unsets a newer one.
    gCurrentShopResort = this;
    mTimerWidget = MakeBackdrop(mResortName + u"_timer", mLevelIndex, -1);
    mTimerWidget->SetVariableInt(u"level-time", 10000);
    AddChild(mTimerWidget);
    mPicture = MakeBackdrop(mResortName, mLevelIndex, 0);
    mPicture->SetVariableInt(u"shopping", 1);
    AddChild(mPicture);
}

ShopResort::~ShopResort() {
    if (gCurrentShopResort == this) gCurrentShopResort = nullptr;
}

void ShopResort::AttachedToManager(WidgetManager* manager) {
    Resort::AttachedToManager(manager);
    // Setup runs on the first attach only; a later re-attach keeps the cards already built.
    if (mSetUp) return;
    mSetUp = true;
    Setup();
}

void ShopResort::DetachedFromManager(WidgetManager* manager) {
    if (gCurrentShopResort == this) gCurrentShopResort = nullptr;
    Resort::DetachedFromManager(manager);
}

// Drops the widget from every card list and nulls every cached pointer equal to it. RemoveChild
// calls it before the base removal, so a child removed there leaves no stale pointer behind.
void ShopResort::Forget(Widget* widget) {
    auto drop = [widget](std::vector<ShopItem*>& items) {
        items.erase(std::remove(items.begin(), items.end(), widget), items.end());
    };
    drop(mItems);
    drop(mPersonItems[0]);
    drop(mPersonItems[1]);
    for (AnimationWidget*& picture : mCharacterPictures)
        if (picture == widget) picture = nullptr;
    if (widget == mHud) mHud = nullptr;
    if (widget == mTimerWidget) mTimerWidget = nullptr;
    if (widget == mPicture) mPicture = nullptr;
}

void ShopResort::RemoveChild(Widget* child) {
    Forget(child);
    Resort::RemoveChild(child);
}

// ---- Building the shop -------------------------------------------------------------------------

void ShopResort::Setup() {
    if (mDescription) {
        for (const StationDescription& description : mDescription->mStations) CreateStationItems(description);
        CreatePersonItems(mDescription->mMerchant.mName);
        CreatePersonItems(mDescription->mVendor.mName);
    }
    CreateCharacterPictures();
    // The tutorial starts before the hud is built, so a running or pending tutorial gives a hud
    // without the sign.
    StartTutorial();
    mHud = new ShopHud(gCurrentProfile ? &gCurrentProfile->mCash : nullptr, !mTutorialRunning);
    AddChild(mHud);
}

void ShopResort::CreateStationItems(const StationDescription& description) {
    // A description with no current level makes neither a station nor a card.
    if (ShopStation::CurrentLevel(&description) < 0) return;
    Station* station = CreateStation(description);
    if (!station) return;
    // The station stands on the board even when its card is dropped below as unsellable.
    AddStation(station);
    auto* item = new ShopStation(*station);
    if (!item->IsSellable()) {
        delete item;
        return;
    }
    mItems.push_back(item);
    AddChild(item);
}

void ShopResort::RemoveStationItem(Station* station, ShopItem* item) {
    Forget(item);
    Detach(item);
    // The station is detached only if this board still lists it.
    if (std::find(mStations.begin(), mStations.end(), station) != mStations.end()) Detach(station);
}

void ShopResort::RemovePersonItem(ShopItem* item) {
    Forget(item);
    Detach(item);
}

bool ShopResort::RequirementsMet(const std::vector<UpgradeDependency>& dependencies) {
    const ProfileProgress* profile = gCurrentProfile;
    // Without a profile, only an empty list is met.
    if (!profile) return dependencies.empty();
    for (const UpgradeDependency& need : dependencies) {
        int32_t level = 0;
        // An unknown type, or speed for the vendor, fails the whole list. Otherwise each need
        // passes when the player's level is at least its own: a service need of 2 fails at service
        // level 1.
        if (need.mType == u"service")
            level = need.mIsMerchant ? profile->mMerchantServiceLevel : profile->mVendorServiceLevel;
        else if (need.mType == u"blueheart")
            level = need.mIsMerchant ? profile->mMerchantItemLevel : profile->mVendorItemLevel;
        else if (need.mType == u"speed" && need.mIsMerchant)
            level = profile->mMerchantSpeedLevel;
        else
            return false;
        if (level < need.mLevel) return false;
    }
    return true;
}

void ShopResort::CreatePersonItems(const WString& recordName) {
    if (!mDescription || !gCurrentProfile || recordName.empty()) return;
    int who = -1;
    if (recordName == mDescription->mMerchant.mName) who = 0;
    else if (recordName == mDescription->mVendor.mName) who = 1;
    // A name that is neither the merchant's nor the vendor's builds nothing.
    if (who < 0) return;
    const PersonDescription& record = who == 0 ? mDescription->mMerchant : mDescription->mVendor;
    // Iterates a copy, since RemovePersonItem erases from this very list through Forget.
    for (ShopItem* item : std::vector<ShopItem*>(mPersonItems[who])) RemovePersonItem(item);
    mPersonItems[who].clear();

    const Kind* kinds = who == 0 ? kHeroineKinds : kVendorKinds;
    const size_t count = who == 0 ? std::size(kHeroineKinds) : std::size(kVendorKinds);
    for (size_t k = 0; k < count; ++k) {
        auto track = record.mUpgrades.find(kinds[k].key);
        if (track == record.mUpgrades.end()) continue;
        int32_t* level = &(gCurrentProfile->*kinds[k].level);
        // Walks the entries up to the player's level. The first entry whose dependencies fail
        // stops the kind with no card, and only the entry at the level itself becomes a card. For
        // the merchant's service at level 1, entries 0 and 1 are checked, and entry 1 is placed by
        // "mirel_service_level_2_x_offset" and "_y_offset". A level at or past the track's end
        // builds nothing.
        for (size_t u = 0; u < track->second.size() && int64_t(u) <= int64_t(*level); ++u) {
            if (!RequirementsMet(track->second[u].mDependencies)) break;
            if (int64_t(u) != int64_t(*level)) continue;
            const WString key = StrFormat(u"%s_%s_level_%d", kConstantPrefixes[who], kinds[k].key, int(u) + 1);
            auto* item = new ShopPerson(record, level, kinds[k].key, gConstants.Get(key + u"_x_offset"),
                                        gConstants.Get(key + u"_y_offset"));
            if (!item->IsSellable()) {
                delete item;
                break;
            }
            mPersonItems[who].push_back(item);
            mItems.push_back(item);
            AddChild(item);
            break;
        }
    }
}

void ShopResort::CreateCharacterPictures() {
    if (!mDescription) return;
    const PersonDescription* records[2] = {&mDescription->mMerchant, &mDescription->mVendor};
    const int dx = gConstants.Get(u"image-x-offset"), dy = gConstants.Get(u"image-y-offset");
    for (int who = 0; who < 2; ++who) {
        // Earlier pictures are taken off first, so calling again does not stack them.
        Detach(mCharacterPictures[who]);
        mCharacterPictures[who] = nullptr;
        const PersonDescription& record = *records[who];
        // A character with no name gets no picture.
        if (record.mName.empty()) continue;
        auto* picture = new AnimationWidget(record.mStoreAnimation, record.mStoreX + dx, record.mStoreY + dy, false);
        picture->mPriority = kPictureDepths[who];
        picture->mMouseVisible = false;
        mCharacterPictures[who] = picture;
        AddChild(picture);
    }
}

// ---- Tutorial ----------------------------------------------------------------------------------

void ShopResort::StartTutorial() {
    // For example, resort "beach" at level index 2 gives "shop_tutorial_beach3".
    const WString name = StrFormat(u"shop_tutorial_%s%d", mResortName, mLevelIndex + 1);
    // No script, no profile, or a name already among the profile's tutorials: no tutorial.
    if (!HasScript(name) || !gCurrentProfile || gCurrentProfile->mTutorials.count(name)) return;
    mTutorialName = name;
    // Marked running even when deferred, so the hud is built without its sign.
    mTutorialRunning = true;
    if (mScreen && mScreen->IsPresenting()) {
        // While the screen presents, the script is only marked pending; Update starts it once
        // presenting ends.
        mTutorialPending = true;
        return;
    }
    Listen(this);
    PlayScriptByName(name);
}

void ShopResort::Update() {
    Resort::Update();
    // The tutorial's wait is checked every tick, even while the screen presents.
    CheckTutorialWait();
    if (mScreen && mScreen->IsPresenting()) return;
    if (mTutorialPending && mTutorialRunning) {
        mTutorialPending = false;
        Listen(this);
        PlayScriptByName(mTutorialName);
    } else if (!IsTutorialBlocking() && mHud) {
        // Repeated on every tick that is not blocking; PlayShowAnimation acts only the first time.
        mHud->PlayShowAnimation();
    }
}

void ShopResort::EndTutorial() {
    // Only a running tutorial ends, and only once.
    if (!mTutorialRunning || mTutorialComplete) return;
    mTutorialComplete = true;
    // Seen once done, whatever road the player takes from here (the level lost or left, the
    // map's code): a lesson seen is never shown again. With a step passed over it is seen only
    // once the level it was for is passed (the pending tutorial).
    if (!mTutorialStepPassedOver) LessonsSeen::SeenThrough(mTutorialName);
    if (mHud) mHud->PlayShowAnimation();
}

// A tutorial that ends without saying "tutorial-complete" must not keep the player in the shop.
void ShopResort::OnScriptFinished() {
    Resort::OnScriptFinished();
    // A pending tutorial has not played yet, so a script that finishes meanwhile does not end it.
    if (!mTutorialPending) EndTutorial();
}

void ShopResort::OnAnimationMessage(int senderWidgetId, const WString& text) {
    if (text == u"tutorial-complete") {
        EndTutorial();
        return;
    }
    Resort::OnAnimationMessage(senderWidgetId, text);
}

ShopItem* ShopResort::FindItem(WStringView name) const {
    for (ShopItem* item : mItems)
        if (item->GetName() == name) return item;
    return nullptr;
}

bool ShopResort::HasItem(const ShopItem* item) const {
    return std::find(mItems.begin(), mItems.end(), item) != mItems.end();
}

void ShopResort::SetItemsBlocked(bool blocked) {
    // Replaces the remove flags whole, so unblocking leaves an item with none.
    for (ShopItem* item : mItems) item->mWidgetFlagsMod.mRemoveFlags = blocked ? WIDGETFLAGS_MOUSE : 0;
}

void ShopResort::SwitchInput(bool disable) {
    if (HasAttribute(u"feature")) {
        // A "feature" attribute wins over "item"; an item name that matches no card changes
        // nothing.
        SetFeatureDisabled(GetAttribute(u"feature"), disable);
    } else if (HasAttribute(u"item")) {
        if (ShopItem* item = FindItem(GetAttribute(u"item")))
            item->mWidgetFlagsMod.mRemoveFlags = disable ? WIDGETFLAGS_MOUSE : 0;
    }
}

int ShopResort::HandleScriptCommand(const ScriptCommand& command) {
    const WString& name = command.mName;
    if (name == u"disable-items" || name == u"enable-items" || name == u"enable-all") {
        // "enable-all" acts the same as "enable-items"; only "disable-items" blocks.
        SetItemsBlocked(name == u"disable-items");
        return 2;
    }
    if (name == u"enable" || name == u"disable") {
        SwitchInput(name == u"disable");
        return 2;
    }
    if (name == u"wait-for-click-item" || name == u"wait-for-upgrade-item") {
        const int wait = name == u"wait-for-click-item" ? kWaitClickItem : kWaitUpgradeItem;
        // A step out of reach is marked passed over, its "declined" variable (if named) is set to
        // 0, and the script is not held.
        if (IsStepOutOfReach(wait)) {
            if (const WString* declined = FindAttribute(u"declined")) SetVariableInt(*declined, 0);
            mTutorialStepPassedOver = true;
            return 2;
        }
        SetWaitKind(wait);
        mUpgradeMenuSeen = false;
        return 1;
    }
    if (name == u"wait-for-intro") {
        // With no screen, or no intro playing, there is nothing to wait for.
        if (!mScreen || !mScreen->IsIntroPlaying()) return 2;
        SetWaitKind(kWaitIntro);
        return 1;
    }
    if (name == u"skip-tutorial-if-bench-is-upgraded") {
        // A "bench_1" already above level 0 ends the tutorial at once.
        for (Station* station : mStations)
            if (station->GetName() == u"bench_1" && station->mLevel > 0) {
                EndTutorial();
                return 1;
            }
        return 2;
    }
    return Resort::HandleScriptCommand(command);
}

// No card of that name (the station is at its top level or not owned), or a purchase the cash
// cannot pay for: a step the player cannot take, so the tutorial does not wait for it.
bool ShopResort::IsStepOutOfReach(int wait) const {
    const ShopItem* item = FindItem(GetAttribute(u"name"));
    return !item || (wait == kWaitUpgradeItem && item->IsTooExpensive());
}

// The purchase's step is half done while its popup shows: closed without the purchase, the step
// is no longer on the screen, and the lesson goes back to where its script says (the demo's asks
// for the card again). The popup opens after the click that began the wait, so only a popup seen
// open during the wait counts.
void ShopResort::CheckTutorialWait() {
    const int wait = GetWaitKind();
    if (wait != kWaitClickItem && wait != kWaitUpgradeItem) return;
    // If the card is gone or the cash falls short during the wait, the step is passed over and
    // goes on, with "declined" 0 for an upgrade wait.
    if (IsStepOutOfReach(wait)) {
        mTutorialStepPassedOver = true;
        return GoOn(false);
    }
    if (wait != kWaitUpgradeItem) return;
    // Never null here: a missing card returned above.
    const ShopItem* item = FindItem(GetAttribute(u"name"));
    // Once seen open and then found closed, the step goes on with "declined" set to 1.
    if (item->IsUpgradeMenuOpen()) mUpgradeMenuSeen = true;
    else if (mUpgradeMenuSeen) GoOn(true);
}

void ShopResort::GoOn(bool declined) {
    // "declined" is written only for an upgrade wait, and only if the command names the variable.
    if (GetWaitKind() == kWaitUpgradeItem)
        if (const WString* variable = FindAttribute(u"declined")) SetVariableInt(*variable, declined ? 1 : 0);
    mUpgradeMenuSeen = false;
    Execute(true);
}

void ShopResort::NotifyItemClicked(const ShopItem& item) {
    // A click wait passes only on a card of the awaited name; clicks on other cards are ignored.
    if (GetWaitKind() == kWaitClickItem && item.GetName() == GetAttribute(u"name")) GoOn(false);
}

void ShopResort::NotifyItemBought(const ShopItem& item) {
    // A purchase of the awaited card passes the upgrade wait with "declined" 0, against 1 when the
    // popup closes without a purchase.
    if (GetWaitKind() == kWaitUpgradeItem && item.GetName() == GetAttribute(u"name")) GoOn(false);
}

void ShopResort::EndIntroWait() {
    // Does nothing unless an intro wait is set.
    if (GetWaitKind() == kWaitIntro) Execute(true);
}
