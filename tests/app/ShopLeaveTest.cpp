// What the shop leaves in the saved profile, whatever the way out of it: the juice bar's lanterns
// and "Quick feet" are bought before the island's fourth level, then the player leaves by each of
// the menus' ways, by closing the window or by a kill. The file and the next run hold one state:
// what was bought for a level not played is taken back with its money refunded, never the
// money kept without the purchase.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GameTestUtil.h"
#include "anim/AnimationWidget.h"
#include "anim/ConfirmMenu.h"
#include "anim/LiveValueRegistry.h"
#include "anim/Script.h"
#include "core/StrFormat.h"
#include "data/Localization.h"
#include "flow/LevelCompleteMenu.h"
#include "flow/LevelStartMenu.h"
#include "flow/LoadingMenu.h"
#include "flow/MapMenu.h"
#include "flow/OpenScreen.h"
#include "flow/OptionsMenu.h"
#include "flow/PauseMenu.h"
#include "flow/PlayLevelMenu.h"
#include "flow/ShoppingMenu.h"
#include "flow/UpgradeStationMenu.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ProfileManager.h"
#include "gamedata/ResortDescription.h"
#include "gamedata/ResortState.h"
#include "platform/Utf.h"
#include "resort/board/Hud.h"
#include "resort/board/PlayResort.h"
#include "resort/shop/ShopHud.h"
#include "resort/shop/ShopItem.h"
#include "resort/shop/ShopPerson.h"
#include "resort/shop/ShopResort.h"
#include "widgets/WidgetManager.h"

namespace {

constexpr int kCash = 681;
constexpr int kLanterns = 350, kQuickFeet = 300;

class ShopLeaveTest;

struct ShopWayOut {
    const char* name;
    // From the shop with both purchases made, to the end of the run (or to where the window
    // is closed).
    std::function<void(ShopLeaveTest&)> leave;
};

void PrintTo(const ShopWayOut& way, std::ostream* os) { *os << way.name; }

class ShopLeaveTest : public GameRunTest, public ::testing::WithParamInterface<ShopWayOut> {
public:
    using GameRunTest::mApp;
    using GameRunTest::Find;
    using GameRunTest::Button;
    using GameRunTest::ClickOn;
    using GameRunTest::ReachedMainMenu;
    using GameRunTest::TickUntil;

    // The active screen of that kind, once its transition or intro is over.
    template <class T>
    T* Active(int limit = 400) {
        TickUntil([&] { return Find<T>() && mApp->GetActiveMenu() == Find<T>(); }, limit);
        return Find<T>() && mApp->GetActiveMenu() == Find<T>() ? Find<T>() : nullptr;
    }
    void Press(Animator& screen, const char16_t* button) {
        ButtonWidget* found = Button(screen, button);
        ASSERT_NE(found, nullptr) << platform::Utf16ToUtf8(button);
        ClickOn(*found);
    }
    // The confirmation's "ok", once it has come in and takes the mouse.
    void Confirm() { Answer(u"ok"); }
    // Its button of that name ("ok" or "close"), once it has come in and takes the mouse.
    void Answer(const char16_t* button) {
        ConfirmMenu* confirm = Active<ConfirmMenu>();
        ASSERT_NE(confirm, nullptr);
        ButtonWidget* ok = Button(*confirm, button);
        ASSERT_NE(ok, nullptr);
        float x = ok->mWidth / 2.0f, y = ok->mHeight / 2.0f;
        ok->ToScreenCoords(x, y);
        ASSERT_TRUE(TickUntil([&] { return mApp->mWidgetManager->GetWidgetAt(int(x), int(y)) == ok; }, 200));
        ClickOn(*ok);
    }
    // The question says what leaving the shop does, under the way's title: its purchases are
    // taken back with their money (the test then reads the file for it) and the shop opens again,
    // not that a day is lost.
    void ExpectTheShopsQuestion(const char16_t* title = u"leave_main_menu") {
        ConfirmMenu* question = Active<ConfirmMenu>();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->GetVariable(u"title"), gLocalizedTexts.Get(title));
        const WString refunded =
            StrFormat(gLocalizedTexts.Get(u"purchases_refunded"), LevelCompleteMenu::FormatMoney(kLanterns + kQuickFeet));
        EXPECT_EQ(question->GetVariable(u"text"), refunded + u"\n" + gLocalizedTexts.Get(u"leave_shop_again"));
    }
    void ExpectTheShopsRestartQuestion() { ExpectTheShopsQuestion(u"leave_restart"); }
    // What the question said is so the moment the player has left: the purchases are taken back
    // and the money is hers again, before any save.
    void ExpectRefundedAtOnce() {
        ASSERT_NE(gCurrentProfile, nullptr);
        EXPECT_EQ(gCurrentProfile->mCash, kCash);
        EXPECT_EQ(gCurrentProfile->mMerchantSpeedLevel, 0);
        EXPECT_EQ(PlayerProfile::GetResortState(*gCurrentProfile, u"island").GetStationLevel(u"juicebar"), 0);
        EXPECT_TRUE(PlayerProfile::GetResortState(*gCurrentProfile, u"island").mGrantedItems.empty());
    }
    void CloseWindow() {
        platform::MessageRecord record;
        record.kind = platform::MessageKind::Close;
        mGame->Inject(record);
        EXPECT_FALSE(mGame->Tick(5)) << "the window's close ends the run";
    }
    // The main menu's Quit, confirmed: the run ends.
    void QuitFromMainMenu() {
        MainMenu* menu = ReachedMainMenu();
        ASSERT_NE(menu, nullptr);
        Press(*menu, u"quit");
        Confirm();
        EXPECT_FALSE(mGame->Tick(5)) << "Quit ends the run";
    }
    ShopHud* Hud() {
        ShoppingMenu* shopping = Find<ShoppingMenu>();
        return shopping && shopping->GetShop() ? shopping->GetShop()->GetHud() : nullptr;
    }

protected:
    // A new player with the resort's levels before the last record passed and the cash (by
    // default for both upgrades) and station levels given, saved as the level's end saves it;
    // from the map to the shop before the next level. By default the island's first three levels.
    ShoppingMenu* ReachShop(const WString& resort = u"island",
                            std::vector<LevelRecord> levels = {{1, 150}, {1, 300}, {1, 400}, {0, 0}},
                            int cash = kCash, const std::map<WString, int>& stations = {}) {
        if (!ReachMainMenuAsNewPlayer(u"Mirel")) return nullptr;
        ProfileProgress& profile = *gCurrentProfile;
        if (resort != profile.mMaxResort) PlayerProfile::UnlockResort(profile, resort);
        PlayerProfile::SetCurrentResort(profile, resort);
        ResortState& state = PlayerProfile::GetResortState(profile, resort);
        state.mLevels = levels;
        state.mExpansions.clear();
        const int next = int(levels.size()) - 1;
        profile.mMaxLevel = profile.mCurrentLevel = next;
        profile.mCash = cash;
        for (const auto& [station, level] : stations) state.SetStationLevel(station, level);
        profile.mPlayTime.mStarted = 1;  // the story's opening seen
        if (!SaveProfiles()) return nullptr;
        SwapToScreen(new MapMenu());
        MapMenu* map = Active<MapMenu>();
        if (!map || map->GetSelectedLevel() != next) return nullptr;
        ClickOn(*Button(*map, u"play"));
        if (LoadingMenu* loading = Find<LoadingMenu>()) loading->WaitUntilDone();
        return Active<ShoppingMenu>();
    }
    // In the shop before island level 4: the juice bar's lanterns and Mirel's quick feet bought.
    void BuyLanternsAndQuickFeet() {
        ShoppingMenu* shopping = ReachShop();
        ASSERT_NE(shopping, nullptr);
        ShopResort* shop = shopping->GetShop();
        ASSERT_NE(shop, nullptr);
        Buy(*shop, u"juicebar", kLanterns);
        Buy(*shop, u"mirel", kQuickFeet);
    }
    // From the shop, once its "done" sign has come in: on into the level and its start.
    void GoOnIntoTheLevel() {
        ShopHud* hud = Hud();
        ASSERT_NE(hud, nullptr);
        ButtonWidget* done = Button(*hud, u"done");
        ASSERT_NE(done, nullptr);
        ASSERT_TRUE(TickUntil([&] { return int(done->mY) == 640; }, 300));
        ClickOn(*done);
        LevelStartMenu* start = Active<LevelStartMenu>();
        ASSERT_NE(start, nullptr);
        Press(*start, u"done");
        ASSERT_TRUE(TickUntil([&] { return gCurrentPlayResort != nullptr; }, 300));
    }
    void Buy(ShopResort& shop, const char16_t* item, int price) {
        ShopItem* card = shop.FindItem(item);
        ASSERT_NE(card, nullptr) << platform::Utf16ToUtf8(item);
        ASSERT_EQ(int(card->GetPrice()), price);
        Buy(*card);
    }
    // Through the card's popup.
    void Buy(ShopItem& card) {
        ClickOn(card);
        UpgradeStationMenu* popup = Active<UpgradeStationMenu>(100);
        ASSERT_NE(popup, nullptr);
        Press(*popup, u"buy");
        ASSERT_TRUE(TickUntil([&] { return Find<UpgradeStationMenu>() == nullptr; }, 200));
    }
    // The saved state of the first player, as the file has it.
    WString SavedState() const {
        const WString saved = SavedProfiles();
        const size_t from = saved.find(u"<profile name=\"Mirel\">");
        const size_t to = saved.find(u"</profile>", from);
        return from == WString::npos || to == WString::npos ? WString() : saved.substr(from, to - from);
    }
};

TEST_P(ShopLeaveTest, ThePurchasesForALevelNotPlayedAreTakenBackWithTheirMoney) {
    StartRun();
    BuyLanternsAndQuickFeet();
    if (HasFatalFailure()) return;
    ASSERT_EQ(gCurrentProfile->mCash, kCash - kLanterns - kQuickFeet);
    ASSERT_EQ(gCurrentResortState->GetStationLevel(u"juicebar"), 1);
    ASSERT_EQ(gCurrentProfile->mMerchantSpeedLevel, 1);

    GetParam().leave(*this);
    if (HasFatalFailure()) return;
    EXPECT_EQ(EndRun(), 0);

    // One state in the file: the cash refunded with the lanterns and the feet taken back.
    const WString state = SavedState();
    const std::string text = platform::Utf16ToUtf8(state);
    EXPECT_NE(state.find(u"<state cash=\"681\""), WString::npos) << text;
    EXPECT_NE(state.find(u"merchant-speed-level=\"0\""), WString::npos) << text;
    EXPECT_NE(state.find(u"<station name=\"juicebar\" level=\"0\"/>"), WString::npos) << text;

    // And the next run reads it so: the shop offers both again, for the cash it had.
    StartRun();
    ASSERT_NE(ReachTitle(), nullptr);
    ASSERT_NE(gCurrentProfile, nullptr);
    EXPECT_EQ(gCurrentProfile->mCash, kCash);
    EXPECT_EQ(gCurrentProfile->mMerchantSpeedLevel, 0);
    EXPECT_EQ(PlayerProfile::GetResortState(*gCurrentProfile, u"island").GetStationLevel(u"juicebar"), 0);
    EXPECT_EQ(EndRun(), 0);
}

// The slopes' shop keeps the same rule for its own upgrades: the heated chairs and "Quick feet"
// bought before the slopes' second level, then the window closed.
class SlopesShopLeaveTest : public ShopLeaveTest {};

TEST_F(SlopesShopLeaveTest, ItsPurchasesForALevelNotPlayedAreTakenBackWithTheirMoney) {
    constexpr int kHeatedChairs = 250;
    StartRun();
    ShoppingMenu* shopping = ReachShop(u"slopes", {{1, 200}, {0, 0}});
    ASSERT_NE(shopping, nullptr);
    ShopResort* shop = shopping->GetShop();
    ASSERT_NE(shop, nullptr);
    Buy(*shop, u"skilift", kHeatedChairs);
    Buy(*shop, u"mirel", kQuickFeet);
    ASSERT_EQ(gCurrentProfile->mCash, kCash - kHeatedChairs - kQuickFeet);
    ASSERT_EQ(gCurrentResortState->GetStationLevel(u"skilift"), 1);
    ASSERT_EQ(gCurrentProfile->mMerchantSpeedLevel, 1);
    CloseWindow();
    if (HasFatalFailure()) return;
    EXPECT_EQ(EndRun(), 0);

    const WString state = SavedState();
    const std::string text = platform::Utf16ToUtf8(state);
    EXPECT_NE(state.find(u"<state cash=\"681\""), WString::npos) << text;
    EXPECT_NE(state.find(u"merchant-speed-level=\"0\""), WString::npos) << text;
    EXPECT_NE(state.find(u"<station name=\"skilift\" level=\"0\"/>"), WString::npos) << text;

    StartRun();
    ASSERT_NE(ReachTitle(), nullptr);
    ASSERT_NE(gCurrentProfile, nullptr);
    EXPECT_EQ(gCurrentProfile->mCash, kCash);
    EXPECT_EQ(PlayerProfile::GetResortState(*gCurrentProfile, u"slopes").GetStationLevel(u"skilift"), 0);
    EXPECT_EQ(EndRun(), 0);
}

// The shop's lesson before the island's second level asks for the massage deck's card, then its
// purchase. A player who bought the deck before (in the shop before playing the first level
// again) or has too little cash for it still gets the sign to open up, and leaves; one who can
// buy it is kept until she has.
class ShopLessonTest : public ShopLeaveTest {
public:
    // The hud's "done" once its sign has come down (within the limit); null when it did not. The
    // hud has no sign while the lesson keeps the player in.
    ButtonWidget* Sign(int limit) {
        ButtonWidget* done = nullptr;
        const bool down = TickUntil(
            [&] {
                const ButtonRecord* record = Hud() ? Hud()->FindButton(u"done") : nullptr;
                done = record ? dynamic_cast<ButtonWidget*>(record->mWidget.Get()) : nullptr;
                return done && int(done->mY) == 640;
            },
            limit);
        return down ? done : nullptr;
    }
};

TEST_F(ShopLessonTest, AStepThePlayerCannotTakeIsPassedOver) {
    constexpr int kDeck = 100;
    const struct {
        const char* name;
        int deckLevel;
        int cash;
        bool blocks;  // until the deck is bought
    } rows[] = {
        {"the deck at its top level", 1, 681, false},
        {"too little cash for the deck", 0, kDeck - 1, false},
        {"the road the lesson expects", 0, 681, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row a new player.
        std::filesystem::remove(mFolders.dir / "data/Velnor/Palmoria/profiles.xml");
        StartRun();
        ShoppingMenu* shopping = ReachShop(u"island", {{1, 150}, {0, 0}}, row.cash, {{u"massage", row.deckLevel}});
        ASSERT_NE(shopping, nullptr);
        ShopResort* shop = shopping->GetShop();
        ASSERT_NE(shop, nullptr);
        ASSERT_EQ(shop->GetTutorialName(), u"shop_tutorial_island2");
        if (row.deckLevel == 0 && row.cash < kDeck) {
            // The note asks for the card: its popup says the cash is short and is closed.
            ShopItem* card = shop->FindItem(u"massage");
            ASSERT_NE(card, nullptr);
            ASSERT_TRUE(TickUntil([&] { return shop->GetWaitKind() == ShopResort::kWaitClickItem; }, 600));
            ClickOn(*card);
            UpgradeStationMenu* popup = Active<UpgradeStationMenu>(100);
            ASSERT_NE(popup, nullptr);
            Press(*popup, u"close");
        }
        ButtonWidget* done = Sign(1200);
        EXPECT_EQ(done == nullptr, row.blocks);
        if (row.blocks) {
            EXPECT_TRUE(shop->IsTutorialBlocking());
            Buy(*shop, u"massage", kDeck);
            done = Sign(600);
        }
        ASSERT_NE(done, nullptr);
        EXPECT_FALSE(shop->IsTutorialBlocking());
        // Seen only once seen through: a step passed over leaves it to the level's pass.
        ASSERT_NE(gCurrentProfile, nullptr);
        EXPECT_EQ(gCurrentProfile->mTutorials.count(u"shop_tutorial_island2"), row.blocks ? 1u : 0u);
        ClickOn(*done);
        ASSERT_NE(Active<LevelStartMenu>(), nullptr);
        EXPECT_EQ(EndRun(), 0);
    }
}

// The deck's card opened while the lesson asks, then "Not now": the step is no longer on the
// screen, so the lesson asks for the card again, its note and its arrow over the card, and the
// card bought on the second try ends the lesson as the first would have.
TEST_F(ShopLessonTest, NotNowAsksForTheCardAgain) {
    StartRun();
    ShoppingMenu* shopping = ReachShop(u"island", {{1, 150}, {0, 0}}, 681);
    ASSERT_NE(shopping, nullptr);
    ShopResort* shop = shopping->GetShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->GetTutorialName(), u"shop_tutorial_island2");
    auto arrowShown = [&] {
        const Widget* arrow = shop->FindNamedWidget(u"arrow");
        return arrow && arrow->mVisible && arrow->mParent;
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("Not now, " + std::to_string(round + 1) + " time(s)");
        ASSERT_TRUE(TickUntil([&] { return shop->GetWaitKind() == ShopResort::kWaitClickItem; }, 900));
        EXPECT_EQ(shop->GetVariable(u"text"), u"shop_tutorial_2") << "the note asks for the card";
        EXPECT_TRUE(arrowShown()) << "the arrow shows the card";
        ShopItem* card = shop->FindItem(u"massage");
        ASSERT_NE(card, nullptr);
        ClickOn(*card);
        UpgradeStationMenu* popup = Active<UpgradeStationMenu>(100);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(shop->GetWaitKind(), ShopResort::kWaitUpgradeItem);
        EXPECT_EQ(shop->GetVariable(u"text"), u"shop_tutorial_3");
        Press(*popup, u"close");
        ASSERT_TRUE(TickUntil([&] { return Find<UpgradeStationMenu>() == nullptr; }, 200));
    }
    ASSERT_TRUE(TickUntil([&] { return shop->GetWaitKind() == ShopResort::kWaitClickItem; }, 10));
    EXPECT_TRUE(arrowShown());
    EXPECT_EQ(Sign(100), nullptr) << "the lesson still keeps the player in";
    Buy(*shop, u"massage", 100);
    EXPECT_EQ(shop->GetVariable(u"text"), u"shop_tutorial_4");
    ButtonWidget* done = Sign(600);
    ASSERT_NE(done, nullptr);
    EXPECT_FALSE(shop->IsTutorialBlocking());
    EXPECT_EQ(EndRun(), 0);
}

// The shop's lesson, seen to its end, is never shown again for that player, whatever road leads
// back to the shop before the island's second level: the map (and its code that opens levels),
// the level lost and played again, the main menu.
class ShopLessonSeenTest : public ShopLessonTest {
public:
    using GameRunTest::Type;
    // "Open up!" and the level start's doors: the second level in play.
    void PlayTheLevel() {
        ButtonWidget* done = Sign(600);
        ASSERT_NE(done, nullptr);
        ClickOn(*done);
        LevelStartMenu* start = Active<LevelStartMenu>();
        ASSERT_NE(start, nullptr);
        Press(*start, u"done");
        ASSERT_NE(Active<PlayLevelMenu>(), nullptr);
    }
    // The map's "Play" on the island's second level.
    void PlayTheSecondLevelFromTheMap() {
        MapMenu* map = Active<MapMenu>();
        ASSERT_NE(map, nullptr);
        for (const MapMenu::ResortEntry& resort : map->GetResorts())
            if (resort.mName == u"island") ClickOn(*resort.mButton);
        ASSERT_GE(map->GetLevels().size(), 2u);
        ClickOn(*map->GetLevels()[1].mButton);
        ASSERT_EQ(map->GetSelectedLevel(), 1);
        Press(*map, u"play");
        if (LoadingMenu* loading = Find<LoadingMenu>()) loading->WaitUntilDone();
    }
};

struct RoadBack {
    const char* name;
    // From the shop whose lesson is done to the same shop again.
    std::function<void(ShopLessonSeenTest&)> take;
};

const RoadBack kRoadsBack[] = {
    {"PauseMapAndTheMapsCode",
     [](ShopLessonSeenTest& t) {
         t.Press(*t.Hud(), u"pause");
         PauseMenu* pause = t.Active<PauseMenu>();
         ASSERT_NE(pause, nullptr);
         t.Press(*pause, u"map-screen");
         t.Confirm();
         ASSERT_NE(t.Active<MapMenu>(), nullptr);
         t.Type(u"mibretal");
         t.PlayTheSecondLevelFromTheMap();
     }},
    {"TheLevelLostAndPlayedAgain",
     [](ShopLessonSeenTest& t) {
         t.PlayTheLevel();
         if (t.HasFatalFailure()) return;
         t.Type(u"hutrevok");
         LevelCompleteMenu* results = t.Active<LevelCompleteMenu>();
         ASSERT_NE(results, nullptr);
         t.Press(*results, u"retry");
     }},
    {"TheLevelLeftForTheMainMenu",
     [](ShopLessonSeenTest& t) {
         t.PlayTheLevel();
         if (t.HasFatalFailure()) return;
         ASSERT_NE(gCurrentPlayResort, nullptr);
         t.Press(*gCurrentPlayResort->GetHud(), u"options");
         PauseMenu* pause = t.Active<PauseMenu>();
         ASSERT_NE(pause, nullptr);
         t.Press(*pause, u"quit");
         t.Confirm();
         MainMenu* menu = t.ReachedMainMenu();
         ASSERT_NE(menu, nullptr);
         t.Press(*menu, u"play");
         t.PlayTheSecondLevelFromTheMap();
     }},
};

TEST_F(ShopLessonSeenTest, ItsLessonSeenDoesNotComeAgainOnAnyRoad) {
    for (const RoadBack& road : kRoadsBack) {
        SCOPED_TRACE(road.name);
        // Each road a new player.
        std::filesystem::remove(mFolders.dir / "data/Velnor/Palmoria/profiles.xml");
        StartRun();
        ShoppingMenu* shopping = ReachShop(u"island", {{1, 150}, {0, 0}}, 681);
        ASSERT_NE(shopping, nullptr);
        ShopResort* shop = shopping->GetShop();
        ASSERT_NE(shop, nullptr);
        ASSERT_EQ(shop->GetTutorialName(), u"shop_tutorial_island2");
        // The lesson to its end: its words read, the deck's card opened and bought.
        ASSERT_TRUE(TickUntil([&] { return shop->GetWaitKind() == ShopResort::kWaitClickItem; }, 900));
        Buy(*shop, u"massage", 100);
        ASSERT_NE(Sign(600), nullptr);
        road.take(*this);
        if (HasFatalFailure()) return;
        ShoppingMenu* again = Active<ShoppingMenu>(600);
        ASSERT_NE(again, nullptr);
        ASSERT_NE(again->GetShop(), nullptr);
        mGame->Tick(200);
        EXPECT_TRUE(again->GetShop()->GetTutorialName().empty()) << "the lesson came again";
        EXPECT_FALSE(again->GetShop()->IsTutorialBlocking());
        EXPECT_EQ(EndRun(), 0);
    }
}

// Bought for a level that is then lost: the purchases are taken back with their money, and the
// results say so with the amount.
class ShopThenLostLevelTest : public ShopLeaveTest {};

TEST_F(ShopThenLostLevelTest, TheResultsSayThePurchasesAreRefunded) {
    StartRun();
    BuyLanternsAndQuickFeet();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(GoOnIntoTheLevel());
    Type(u"hutrevok");  // the level ends short of its goal
    LevelCompleteMenu* results = Active<LevelCompleteMenu>();
    ASSERT_NE(results, nullptr);
    ASSERT_EQ(results->GetResults().mResult, 0);
    EXPECT_EQ(gCurrentProfile->mCash, kCash);
    EXPECT_EQ(results->GetResults().mRefunded, kLanterns + kQuickFeet);
    EXPECT_EQ(results->GetVariable(u"purchases-refunded"), u"1");
    EXPECT_NE(results->FindNamedWidget(u"refunded"), nullptr) << "the page says it";
    EXPECT_NE(results->GetVariable(u"refund-text").find(LevelCompleteMenu::FormatMoney(kLanterns + kQuickFeet)),
              WString::npos)
        << platform::Utf16ToUtf8(results->GetVariable(u"refund-text"));
    EXPECT_EQ(EndRun(), 0);
}

// The island's fourth level played again with the slopes open: "Quick feet" bought in the
// island's shop, the level left for the map. The money is back at once, on the map and in the
// slopes' shop; the heroine's speed bought there for a level then won stays bought in the file,
// with the money paid for it: nothing left over from the island's day takes it back later.
class ReplayLeaveTest : public ShopLeaveTest {
public:
    using GameRunTest::Type;
    // The rule's screen after the resort's load: the shop.
    ShopResort* ShopAfterLoading(const WString& resort, int level) {
        gCurrentProfile->mCurrentLevel = level;
        LoadResort(resort);
        ShoppingMenu* shopping = Active<ShoppingMenu>();
        return shopping ? shopping->GetShop() : nullptr;
    }
};

TEST_F(ReplayLeaveTest, LeavingAReplayedLevelRefundsAtOnceAndALaterPurchaseStaysBought) {
    constexpr int kSavings = 2000;
    StartRun();
    ASSERT_NE(ReachMainMenuAsNewPlayer(u"Mirel"), nullptr);
    ProfileProgress& profile = *gCurrentProfile;
    profile.mPlayTime.mStarted = 1;
    ResortState& island = PlayerProfile::GetResortState(profile, u"island");
    island.mLevels.assign(FindResortDescription(u"island")->mLevels.size(), LevelRecord{1, 100});
    island.mExpansions.clear();
    PlayerProfile::UnlockResort(profile, u"slopes");
    ResortState& slopes = PlayerProfile::GetResortState(profile, u"slopes");
    slopes.mLevels = {{1, 200}, {0, 0}};
    slopes.mExpansions.clear();
    profile.mMaxLevel = 1;
    profile.mCash = kSavings;
    profile.mTutorials.insert({u"shop_tutorial_island4", u"shop_tutorial_slopes2"});

    ShopResort* shop = ShopAfterLoading(u"island", 3);
    ASSERT_NE(shop, nullptr);
    Buy(*shop, u"mirel", kQuickFeet);
    ASSERT_EQ(profile.mMerchantSpeedLevel, 1);
    ASSERT_NO_FATAL_FAILURE(GoOnIntoTheLevel());
    Press(*gCurrentPlayResort->GetHud(), u"options");
    PauseMenu* pause = Active<PauseMenu>();
    ASSERT_NE(pause, nullptr);
    Press(*pause, u"map-screen");
    Confirm();
    ASSERT_NE(Active<MapMenu>(), nullptr);
    EXPECT_EQ(profile.mCash, kSavings) << "the map shows the money back";
    EXPECT_EQ(profile.mMerchantSpeedLevel, 0);

    shop = ShopAfterLoading(u"slopes", 1);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(LiveValueRegistry::Get().ReadInt(std::stoi(platform::Utf16ToUtf8(shop->GetHud()->GetVariable(u"cash-ptr")))),
              kSavings)
        << "the slopes' shop shows the money back";
    ShopPerson* speed = nullptr;
    for (ShopItem* item : shop->GetItems())
        if (auto* person = dynamic_cast<ShopPerson*>(item); person && person->GetKind() == u"speed") speed = person;
    ASSERT_NE(speed, nullptr);
    const int level = speed->GetLevel();
    Buy(*speed);
    ASSERT_NO_FATAL_FAILURE(GoOnIntoTheLevel());
    Type(u"zelmacor");  // won
    ASSERT_NE(Active<LevelCompleteMenu>(), nullptr);
    EXPECT_EQ(profile.mMerchantSpeedLevel, level + 1);
    const WString state = SavedState();
    EXPECT_NE(state.find(StrFormat(u"<state cash=\"%d\"", profile.mCash)), WString::npos) << platform::Utf16ToUtf8(state);
    EXPECT_NE(state.find(StrFormat(u"merchant-speed-level=\"%d\"", level + 1)), WString::npos) << platform::Utf16ToUtf8(state);
    EXPECT_EQ(EndRun(), 0);
}

const ShopWayOut kWaysOut[] = {
    {"PauseQuitThenMainMenuQuit",
     [](ShopLeaveTest& t) {
         ShopHud* hud = t.Hud();
         ASSERT_NE(hud, nullptr);
         t.Press(*hud, u"pause");
         PauseMenu* pause = t.Active<PauseMenu>();
         ASSERT_NE(pause, nullptr);
         t.Press(*pause, u"quit");
         t.ExpectTheShopsQuestion();
         t.Confirm();
         ASSERT_NE(t.ReachedMainMenu(), nullptr);
         t.ExpectRefundedAtOnce();
         t.QuitFromMainMenu();
     }},
    {"OptionsMainMenuThenCloseTheWindow",
     [](ShopLeaveTest& t) {
         ShopHud* hud = t.Hud();
         ASSERT_NE(hud, nullptr);
         t.Press(*hud, u"options");
         OptionsMenu* options = t.Active<OptionsMenu>();
         ASSERT_NE(options, nullptr);
         t.Press(*options, u"main-menu");
         t.ExpectTheShopsQuestion();
         t.Confirm();
         ASSERT_NE(t.ReachedMainMenu(), nullptr);
         t.ExpectRefundedAtOnce();
         t.CloseWindow();
     }},
    {"CloseTheWindowInTheShop", [](ShopLeaveTest& t) { t.CloseWindow(); }},
    {"PauseMapThenCloseTheWindow",
     [](ShopLeaveTest& t) {
         ShopHud* hud = t.Hud();
         ASSERT_NE(hud, nullptr);
         t.Press(*hud, u"pause");
         PauseMenu* pause = t.Active<PauseMenu>();
         ASSERT_NE(pause, nullptr);
         t.Press(*pause, u"map-screen");
         // It asks first, as the way to the main menu does.
         t.ExpectTheShopsQuestion(u"leave_map");
         EXPECT_EQ(gCurrentProfile->mCash, kCash - kLanterns - kQuickFeet);
         t.Confirm();
         ASSERT_TRUE(t.TickUntil([&] { return t.Active<MapMenu>() != nullptr; }, 300));
         t.ExpectRefundedAtOnce();
         t.CloseWindow();
     }},
    {"PauseRestartThenCloseTheWindow",
     [](ShopLeaveTest& t) {
         ShopHud* hud = t.Hud();
         ASSERT_NE(hud, nullptr);
         t.Press(*hud, u"pause");
         PauseMenu* pause = t.Active<PauseMenu>();
         ASSERT_NE(pause, nullptr);
         ShoppingMenu* before = t.Find<ShoppingMenu>();
         t.Press(*pause, u"restart");
         // It asks first, as the way to the main menu does.
         t.ExpectTheShopsRestartQuestion();
         EXPECT_EQ(t.Find<ShoppingMenu>(), before);
         EXPECT_EQ(gCurrentProfile->mCash, kCash - kLanterns - kQuickFeet);
         t.Confirm();
         // The shop again, the purchases taken back and paid back at once.
         ASSERT_TRUE(t.TickUntil([&] { return t.Find<ShoppingMenu>() && t.Find<ShoppingMenu>() != before; }, 300));
         ASSERT_NE(t.Active<ShoppingMenu>(), nullptr);
         t.ExpectRefundedAtOnce();
         t.CloseWindow();
     }},
    // "Stay" keeps the player in the shop with what she bought.
    {"PauseRestartStayThenCloseTheWindow",
     [](ShopLeaveTest& t) {
         ShopHud* hud = t.Hud();
         ASSERT_NE(hud, nullptr);
         ShoppingMenu* before = t.Find<ShoppingMenu>();
         t.Press(*hud, u"pause");
         PauseMenu* pause = t.Active<PauseMenu>();
         ASSERT_NE(pause, nullptr);
         t.Press(*pause, u"restart");
         t.ExpectTheShopsRestartQuestion();
         t.Answer(u"close");
         ASSERT_TRUE(t.TickUntil([&] { return t.Find<ConfirmMenu>() == nullptr; }, 300));
         EXPECT_EQ(t.Find<ShoppingMenu>(), before);
         EXPECT_EQ(gCurrentProfile->mCash, kCash - kLanterns - kQuickFeet);
         EXPECT_EQ(gCurrentResortState->GetStationLevel(u"juicebar"), 1);
         t.CloseWindow();
     }},
    {"OpenUpThenCloseTheWindowBeforeTheLevel",
     [](ShopLeaveTest& t) {
         ShopHud* hud = t.Hud();
         ASSERT_NE(hud, nullptr);
         ButtonWidget* done = t.Button(*hud, u"done");
         ASSERT_NE(done, nullptr);
         ASSERT_TRUE(t.TickUntil([&] { return int(done->mY) == 640; }, 300)) << "the sign comes down";
         t.ClickOn(*done);
         ASSERT_NE(t.Active<LevelStartMenu>(), nullptr);
         t.CloseWindow();
     }},
    // Killed in the shop: nothing is written after the purchases, the file holds the level's
    // end as it was saved.
    {"KilledInTheShop", [](ShopLeaveTest& t) { t.mApp->mSaveProfilesOnExit = false; }},
};

INSTANTIATE_TEST_SUITE_P(WaysOut, ShopLeaveTest, ::testing::ValuesIn(kWaysOut),
                         [](const auto& info) { return std::string(info.param.name); });

// The shop before the island's fourth level shows the heart clouds' big cloud alone, as on the
// first visit, after the level is restarted from its pause menu too (the level's small clouds
// came along into the shop the restart opens).
TEST_F(ShopLeaveTest, TheShopAfterARestartShowsNoneOfTheLevelsSmallClouds) {
    StartRun();
    auto smallClouds = [](const ShopResort& shop) {
        int clouds = 0;
        for (const Widget* child : shop.GetChildren())
            if (const auto* cloud = dynamic_cast<const AnimationWidget*>(child);
                cloud && cloud->GetScript() && cloud->GetScript()->mName.starts_with(u"heart_cloud_small"))
                ++clouds;
        return clouds;
    };
    ShoppingMenu* shopping = ReachShop();
    ASSERT_NE(shopping, nullptr);
    ASSERT_NE(shopping->GetShop(), nullptr);
    ASSERT_NE(shopping->GetShop()->FindStation(u"heartcloud"), nullptr);
    EXPECT_EQ(smallClouds(*shopping->GetShop()), 0) << "the first visit";
    ASSERT_NO_FATAL_FAILURE(GoOnIntoTheLevel());
    Press(*gCurrentPlayResort->GetHud(), u"options");
    PauseMenu* pause = Active<PauseMenu>();
    ASSERT_NE(pause, nullptr);
    Press(*pause, u"restart");
    Confirm();
    shopping = Active<ShoppingMenu>();
    ASSERT_NE(shopping, nullptr);
    ASSERT_NE(shopping->GetShop(), nullptr);
    ASSERT_NE(shopping->GetShop()->FindStation(u"heartcloud"), nullptr);
    mGame->Tick(5);
    EXPECT_EQ(smallClouds(*shopping->GetShop()), 0) << "after the restart";
    EXPECT_EQ(EndRun(), 0);
}
}  // namespace

// "Restart" from the shop's menu, again and again: each time the purchases are taken back with
// their money, and the new shop's counter shows the cash a new purchase leaves (the old shop's
// counter went with the old shop, after the new one had taken the same cash).
TEST_F(ShopLeaveTest, EachRestartOfTheShopRefundsAndItsCounterShowsTheCash) {
    StartRun();
    ASSERT_NE(ReachShop(u"island", {{1, 148}, {0, 0}}, 148), nullptr);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("restart " + std::to_string(round));
        ShoppingMenu* shopping = Active<ShoppingMenu>(300);
        ASSERT_NE(shopping, nullptr);
        ShopResort* shop = shopping->GetShop();
        // The lesson asks for the card the first time; done then, it is seen.
        if (round == 0) ASSERT_TRUE(TickUntil([&] { return shop->GetWaitKind() == ShopResort::kWaitClickItem; }, 900));
        else EXPECT_TRUE(shop->GetTutorialName().empty());
        EXPECT_EQ(gCurrentProfile->mCash, 148);
        Buy(*shop, u"massage", 100);
        EXPECT_EQ(gCurrentProfile->mCash, 48);
        ShopHud* hud = Hud();
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(LiveValueRegistry::Get().ReadInt(std::stoi(platform::Utf16ToUtf8(hud->GetVariable(u"cash-ptr")))), 48) << "the counter's value";
        ClickOn(*Button(*hud, u"pause"));
        PauseMenu* pause = Active<PauseMenu>(200);
        ASSERT_NE(pause, nullptr);
        ClickOn(*Button(*pause, u"restart"));
        Confirm();
        ASSERT_TRUE(TickUntil([&] { return Find<PauseMenu>() == nullptr && Find<ShoppingMenu>() != shopping; }, 300));
        EXPECT_EQ(gCurrentResortState->GetStationLevel(u"massage"), 0);
    }
    EXPECT_EQ(EndRun(), 0);
}
