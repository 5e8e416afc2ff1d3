// The shop board on the harness's island: which items it sells, at what price and whether the
// player can pay; buying and taking back (refunds into the profile); a purchase refused while
// the cash is short; the tutorial's waits; the hud's cash as a live value.
#include <gtest/gtest.h>

#include "tests/resort/ResortHarness.h"
#include "anim/LiveValueRegistry.h"
#include "render/Image.h"
#include "resort/shop/ShopHost.h"
#include "resort/shop/ShopHud.h"
#include "resort/shop/ShopItem.h"
#include "resort/shop/ShopResort.h"
#include "resort/shop/ShopScreen.h"
#include "resort/shop/ShopStation.h"
#include "widgets/WidgetFlags.h"

namespace {

using namespace resort_test;

// Registers itself as the shop host when built and clears that registration when destroyed, so
// every call the shop makes to its host during a test lands here; each override only appends the
// name or source it was given (or counts a leave), which lets tests compare the exact sequence of
// menus, sounds and exits.
class RecordingShopHost : public ShopHost {
public:
    RecordingShopHost() { SetShopHost(this); }
    ~RecordingShopHost() override { SetShopHost(nullptr); }
    void ShowUpgradeMenu(ShopItem& item) override { mMenus.push_back(item.GetName()); }
    void LeaveShop() override { ++mLeaves; }
    void ShowOptionsMenu(const WString& source) override { mOptions.push_back(source); }
    void ShowPauseMenu(const WString& source, int) override { mPauses.push_back(source); }
    void PlaySoundByName(const WString& name) override { mSounds.push_back(name); }
    std::vector<WString> mMenus, mOptions, mPauses, mSounds;
    int mLeaves = 0;
};

// Both flags are plain fields that a test sets directly; the tutorial test raises mPresenting
// before opening the shop to hold the tutorial back, then lowers it and ticks to let it start.
class FakeScreen : public ShopScreen {
public:
    bool IsIntroPlaying() const override { return mIntro; }
    bool IsPresenting() const override { return mPresenting; }
    bool mIntro = false, mPresenting = false;
};

class ShopTest : public ::testing::Test {
protected:
    ShopTest() {
        h.BuildIsland();
        // The massage table sells two more levels; the register none.
        StationDescription& massage = h.mResort.mStations[1];
        // Each added level copies level 0 and overrides only price, image and position, so the
        // massage table's levels become [level 0, 400, 700]. An owned table at level 0 therefore
        // sells level 1 for 400, then level 2 for 700, and then nothing.
        for (int price : {400, 700}) {
            StationLevelDescription level = massage.mLevels[0];
            level.mMoney = price;
            level.mImage = u"card";
            level.mX = 40;
            level.mY = 50;
            massage.mLevels.push_back(level);
        }
        massage.mLevels[1].mPopInfo = {{u"a", u"one", 0}, {u"b", u"two", 1}, {u"c", u"three", 2}};
        // Mirel's speed, then her service once her speed is 1; Pip's blue hearts.
        UpgradeLevel speed;
        speed.mMoney = 300;
        speed.mIcon = u"card";
        UpgradeLevel service = speed;
        service.mMoney = 250;
        // Service lists speed at level 1 as its dependency, which is why a fresh board shows
        // mirel:0 (speed) but no service item until a speed level is bought.
        service.mDependencies = {{u"speed", true, 1}};
        // Speed has two levels, so buying the first leaves a mirel:1 on the board; Pip's blueheart
        // has only one, so buying it leaves nothing of Pip to sell.
        h.mResort.mMerchant.mUpgrades[u"speed"] = {speed, speed};
        h.mResort.mMerchant.mUpgrades[u"service"] = {service};
        h.mResort.mVendor.mName = u"pip";
        h.mResort.mVendor.mUpgrades[u"blueheart"] = {speed};
        // Open marks this tutorial as seen unless asked not to. Only the tutorial tests let it
        // run; its steps are disable the items, wait for a click on massage, wait for massage's
        // upgrade, then signal completion.
        h.LoadScripts(R"(<animation name="shop_tutorial_island1">
                           <disable-items/>
                           <wait-for-click-item name="massage"/>
                           <wait-for-upgrade-item name="massage"/>
                           <signal message="tutorial-complete"/>
                         </animation>)");
        // A 200×100 all-white image split into a 2×2 grid, registered under "card", the name the
        // new levels use as their image and the upgrades use as their icon. mCard owns it; the
        // app's image map holds only the raw pointer, so the fixture must outlive any use of it.
        auto image = std::make_unique<Image>(nullptr);
        std::vector<uint32_t> pixels(200 * 100, 0xFFFFFFFFu);
        image->SetBits(200, 100, false, pixels.data());
        image->mNumCols = 2;
        image->mNumRows = 2;
        mCard = std::move(image);
        h.mApp.mImages[u"card"] = mCard.get();
    }
    // The profile's cash and tutorial mark are set before the shop is constructed, and one Tick
    // follows before the shop is returned. The manager holds the shop as a child; tests that call
    // Open more than once remove it and run DeletePending first, so each round starts with a fresh
    // shop and mShop is simply overwritten.
    ShopResort& Open(int cash, bool seenTutorial = true) {
        h.Publish();
        h.mProgress->mCash = cash;
        if (seenTutorial) h.mProgress->mTutorials.insert(u"shop_tutorial_island1");
        mShop = new ShopResort(&mScreen);
        h.mManager->AddChild(mShop);
        h.Tick();
        return *mShop;
    }
    // The items' names in board order.
    std::vector<std::string> Items() const {
        std::vector<std::string> names;
        // The level shown is the one the item sells: an owned massage table at level 0 appears as
        // "massage:1", while Mirel's first speed level appears as "mirel:0".
        for (ShopItem* item : mShop->GetItems()) names.push_back(Narrow(item->GetName()) + ":" + std::to_string(item->GetLevel()));
        return names;
    }

    ResortHarness h;
    RecordingShopHost mHost;
    FakeScreen mScreen;
    std::unique_ptr<Image> mCard;
    ShopResort* mShop = nullptr;
};

TEST_F(ShopTest, SellsTheNextLevelOfOwnedStationsAndTheCharactersOpenUpgrades) {
    ShopResort& shop = Open(1000);
    // The register has no next level; Mirel's service waits for her speed.
    EXPECT_EQ(Items(), (std::vector<std::string>{"massage:1", "mirel:0", "pip:0"}));
    EXPECT_NE(shop.FindStation(u"register"), nullptr) << "owned stations stand in the shop";
    EXPECT_EQ(shop.GetTimerWidget()->GetVariable(u"level-time"), u"10000");
    EXPECT_EQ(shop.GetPicture()->GetVariable(u"shopping"), u"1");
}

TEST_F(ShopTest, PriceAndAffordability) {
    // The boundary sits at the price itself: 399 is one short of the 400 massage level and is not
    // affordable, 400 already affords it, and 1000 shows that extra cash changes nothing. The
    // hover frame and the price tag's too-expensive flag both follow the state.
    struct Case {
        int cash;
        int state;
        int frameOnHover;
        const char16_t* tagFlag;
    } cases[] = {{399, ShopItem::kNotAffordable, 3, u"1"}, {400, ShopItem::kAffordable, 1, u"0"},
                 {1000, ShopItem::kAffordable, 1, u"0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cash);
        ShopResort& shop = Open(c.cash);
        ShopItem* item = shop.FindItem(u"massage");
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetPrice(), 400.0f);
        EXPECT_EQ(item->GetState(), c.state);
        ASSERT_NE(item->GetPriceTag(), nullptr);
        EXPECT_EQ(item->GetPriceTag()->GetVariable(u"cash"), u"400");
        EXPECT_EQ(item->GetPriceTag()->GetVariable(u"too-expensive"), c.tagFlag);
        mHost.mSounds.clear();
        // Hovering both picks the frame for the item's state and asks the host to play the
        // highlight sound, so the sound list is cleared just before it.
        item->MouseEnter();
        EXPECT_EQ(item->mFrame, c.frameOnHover);
        EXPECT_EQ(mHost.mSounds, std::vector<WString>{u"Highlight"});
        // A click opens the popup, affordable or not.
        mHost.mMenus.clear();
        item->MouseDown(0, 0, 1);
        EXPECT_EQ(mHost.mMenus, std::vector<WString>{u"massage"});
        mShop->RemoveFromParent();
        h.mApp.DeletePending();
    }
}

TEST_F(ShopTest, PurchaseAndTakeBackRoundTripIntoTheProfile) {
    // Items() afterwards shows a bought item leaving its place and its next level, if any,
    // appended at the end, while untouched items keep their order. Pip has one level, so nothing
    // of Pip is appended.
    struct Case {
        const char16_t* item;
        int price;
        std::vector<std::string> after;  // the items once bought
    } cases[] = {
        {u"massage", 400, {"mirel:0", "pip:0", "massage:2"}},
        // Speed bought: the service it opens (service comes first), and the next speed level.
        {u"mirel", 300, {"massage:1", "pip:0", "mirel:0", "mirel:1"}},
        {u"pip", 300, {"massage:1", "mirel:0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.item));
        ShopResort& shop = Open(1000);
        ProfileProgress& profile = *h.mProgress;
        // A copy taken before buying, so the merchant and vendor levels can be compared with their
        // values after the purchase is taken back.
        const ProfileProgress before = profile;
        ASSERT_TRUE(shop.FindItem(c.item)->Purchase());
        h.Tick();
        EXPECT_EQ(profile.mCash, 1000 - c.price);
        EXPECT_EQ(Items(), c.after);
        // Each purchase here leaves exactly one granted record carrying the price paid; after
        // RevertExpansionItems the cash reads 1000 again for every case.
        ASSERT_EQ(gCurrentResortState->mGrantedItems.size(), 1u);
        EXPECT_EQ(gCurrentResortState->mGrantedItems[0].mMoney, c.price);
        // Taken back (as before a save or another level's menu): cash and levels as before.
        gCurrentResortState->RevertExpansionItems();
        EXPECT_EQ(profile.mCash, 1000);
        // Checked in every case, including the ones that bought no massage level, so a revert
        // never leaves the table above level 0.
        EXPECT_EQ(gCurrentResortState->GetStationLevel(u"massage"), 0);
        EXPECT_EQ(profile.mMerchantSpeedLevel, before.mMerchantSpeedLevel);
        EXPECT_EQ(profile.mVendorItemLevel, before.mVendorItemLevel);
        mShop->RemoveFromParent();
        h.mApp.DeletePending();
    }
}

TEST_F(ShopTest, TwoLevelsInARowAndTheTopLevelSellsNothing) {
    // 2000 covers both levels: 2000 − 400 − 700 leaves 900. The item is looked up again after each
    // purchase because the board then lists the next level.
    ShopResort& shop = Open(2000);
    ASSERT_TRUE(shop.FindItem(u"massage")->Purchase());
    ShopItem* second = shop.FindItem(u"massage");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetLevel(), 2);
    EXPECT_EQ(second->GetPrice(), 700.0f);
    ASSERT_TRUE(second->Purchase());
    EXPECT_EQ(shop.FindItem(u"massage"), nullptr) << "the top level sells nothing";
    EXPECT_EQ(h.mProgress->mCash, 2000 - 400 - 700);
    EXPECT_EQ(shop.FindStation(u"massage")->mLevel, 2);
}

// Whatever opened it, a purchase the cash cannot pay for changes nothing.
TEST_F(ShopTest, APurchaseIsRefusedWhileTheCashIsShort) {
    // 299 is below both the massage level (400) and Mirel's speed (300), so each purchase must be
    // refused and the same item object must stay on the board.
    for (const char16_t* name : {u"massage", u"mirel"}) {
        ShopResort& shop = Open(299);
        ShopItem* item = shop.FindItem(name);
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->Purchase());
        EXPECT_EQ(h.mProgress->mCash, 299);
        EXPECT_TRUE(gCurrentResortState->mGrantedItems.empty());
        EXPECT_EQ(shop.FindItem(name), item);
        mShop->RemoveFromParent();
        h.mApp.DeletePending();
    }
}

TEST_F(ShopTest, TheTutorialWaitsForItsItemAndHoldsTheWayOut) {
    // Set before Open, with the tutorial left unseen, so the shop starts with the tutorial pending
    // and the hud hidden until the screen stops presenting.
    mScreen.mPresenting = true;
    ShopResort& shop = Open(1000, false);
    EXPECT_TRUE(shop.IsTutorialPending()) << "held while the screen presents";
    EXPECT_FALSE(shop.GetHud()->IsShown());
    mScreen.mPresenting = false;
    h.Tick();
    EXPECT_FALSE(shop.IsTutorialPending());
    ShopItem* massage = shop.FindItem(u"massage");
    // The script's disable-items step shows as the mouse flag in each item's remove-flags.
    EXPECT_EQ(massage->mWidgetFlagsMod.mRemoveFlags, WIDGETFLAGS_MOUSE) << "disable-items";
    // "done" is ignored until the tutorial completes.
    shop.GetHud()->OnScriptEvent(u"done", u"", 0);
    EXPECT_EQ(mHost.mLeaves, 0);
    // Another item's click does not resume it; the named one does.
    shop.NotifyItemClicked(*shop.FindItem(u"pip"));
    EXPECT_EQ(shop.GetWaitKind(), ShopResort::kWaitClickItem);
    massage->OpenUpgradeMenu();
    EXPECT_EQ(shop.GetWaitKind(), ShopResort::kWaitUpgradeItem);
    ASSERT_TRUE(massage->Purchase());
    EXPECT_TRUE(shop.IsTutorialComplete());
    EXPECT_TRUE(shop.GetHud()->IsShown());
    shop.GetHud()->OnScriptEvent(u"done", u"", 0);
    EXPECT_EQ(mHost.mLeaves, 1);
    // Completion leaves the tutorial's name as the profile's pending tutorial once the player
    // leaves.
    EXPECT_EQ(h.mProgress->mPendingTutorial, u"shop_tutorial_island1");
}

// A tutorial that ends without saying "tutorial-complete" (its script runs out, or it skips
// itself because the bench is upgraded) must not keep the way out shut.
struct EndCase {
    // name labels the instance in both PrintTo and the generated test name; script is the body
    // placed inside the tutorial's animation; benchUpgraded renames station 1 to bench_1 and sets
    // it to level 1 after publishing.
    const char* name;
    const char* script;
    bool benchUpgraded;
};

// Lets gtest print a case by its name instead of dumping its raw bytes in failure output.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class TutorialEnd : public ShopTest, public ::testing::WithParamInterface<EndCase> {};

// Builds the shop without Open, so the tutorial is not marked seen and its script runs. Five ticks
// are given for the script to run out or skip itself before the way out is checked.
TEST_P(TutorialEnd, LetsThePlayerLeave) {
    h.LoadScripts(std::string(R"(<animation name="shop_tutorial_island1">)") + GetParam().script + "</animation>");
    if (GetParam().benchUpgraded) h.mResort.mStations[1].mName = u"bench_1";
    h.Publish();
    if (GetParam().benchUpgraded) gCurrentResortState->SetStationLevel(u"bench_1", 1);
    mShop = new ShopResort(&mScreen);
    h.mManager->AddChild(mShop);
    ShopResort& shop = *mShop;
    h.Tick(5);
    EXPECT_FALSE(shop.IsTutorialBlocking());
    EXPECT_TRUE(shop.GetHud()->IsShown());
    shop.GetHud()->OnScriptEvent(u"done", u"", 0);
    EXPECT_EQ(mHost.mLeaves, 1);
}

// The name generator uses each case's name as the test suffix, so those names must stay plain
// identifiers, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Shop, TutorialEnd,
                         ::testing::Values(EndCase{"ItsScriptRunsOut", "<disable-items/><pause time=\"2\"/>", false},
                                           EndCase{"ItSkipsForAnUpgradedBench",
                                                   "<skip-tutorial-if-bench-is-upgraded/>"
                                                   "<wait-for-click-item name=\"massage\"/>",
                                                   true}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// The hud's counter reads the cash through a handle of the live values, never an address; the
// handle goes with the hud.
TEST_F(ShopTest, TheHudWatchesTheCashThroughALiveValueHandle) {
    ShopResort& shop = Open(1234);
    // The hud publishes the handle as a decimal string; reading through the registry follows later
    // changes to the profile, as the change to 77 shows.
    const int handle = std::stoi(Narrow(shop.GetHud()->GetVariable(u"cash-ptr")));
    EXPECT_EQ(LiveValueRegistry::Get().ReadInt(handle), 1234);
    h.mProgress->mCash = 77;
    EXPECT_EQ(LiveValueRegistry::Get().ReadInt(handle), 77);
    // Pause and options are passed on to the host with distinct sources, "shop" and "shophud",
    // which the recorders confirm.
    shop.GetHud()->OnScriptEvent(u"pause", u"", 0);
    shop.GetHud()->OnScriptEvent(u"options", u"", 0);
    EXPECT_EQ(mHost.mPauses, std::vector<WString>{u"shop"});
    EXPECT_EQ(mHost.mOptions, std::vector<WString>{u"shophud"});
    mShop->RemoveFromParent();
    h.mApp.DeletePending();
    // Deleting the shop must release the handle and clear the global shop pointer; both are
    // checked only after DeletePending has run.
    EXPECT_FALSE(LiveValueRegistry::Get().Has(handle));
    EXPECT_EQ(gCurrentShopResort, nullptr);
}

}  // namespace
