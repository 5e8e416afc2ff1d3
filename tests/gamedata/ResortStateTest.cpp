/*
 * Tests how a resort's state is built from the loaded game description, how expansion items are
 * granted and taken back with refunds, when shopping or an expansion is due, and how the resort is
 * written out. Every fixture test loads the same two-resort game, so station names, starting
 * levels and obscuring links come from kResortGame. MakeCurrent points gCurrentResortState into a
 * profile's resort map, and later calls such as ApplyExpansion, RevertExpansionItems and
 * ShowMenuAfterLevel act through it. The fixture clears the current profile after each test, so no
 * test sees a pointer into another test's progress.
 */
#include <gtest/gtest.h>

#include "data/Constants.h"
#include "gamedata/LevelMenus.h"
#include "tests/gamedata/GameDataTestUtil.h"

namespace {
using gamedata_test::GameDataTest;

// Two resorts: beach has two stations present from the start and two marked start-with="false",
// and hut obscures rocks; winter has a single station, which starts present and obscures a name
// that is not a station of its own.
constexpr const char* kResortGame = R"(<game>
<resort name="beach">
  <merchant name="mira"/>
  <vendor name="pip"/>
  <station name="spa"><upgrade/><upgrade/><upgrade/></station>
  <station name="rocks"><upgrade/></station>
  <station name="hut" start-with="false" obscures="rocks"><upgrade/><upgrade/><upgrade/></station>
  <station name="heartcloud" start-with="false"><upgrade/><upgrade/></station>
  <level/><level/>
</resort>
<resort name="winter"><station name="igloo" obscures="snow"><upgrade/></station><level/></resort>
</game>)";

class ResortStateTest : public GameDataTest {
protected:
    // The game must be loaded before any test body, because InitFromGameStats, GetStationLevel and
    // FindResortDescription all look names up in it.
    void SetUp() override {
        GameDataTest::SetUp();
        LoadGame(kResortGame);
    }
    void TearDown() override {
        // The progress objects live on each test's stack, so the current profile must be cleared
        // before they go out of scope.
        PlayerProfile::MakeCurrent(nullptr);
        GameDataTest::TearDown();
    }
};

TEST_F(ResortStateTest, InitFromGameStatsBuildsStartingStations) {
    ResortState state;
    state.InitFromGameStats(u"beach");
    EXPECT_EQ(state.mName, u"beach");
    // A station starting present is at level 0 and one with start-with="false" is at -1, meaning
    // not built; beach has one of each pair.
    const std::map<WString, int32_t, std::less<>> expected = {
        {u"spa", 0}, {u"rocks", 0}, {u"hut", -1}, {u"heartcloud", -1}};
    EXPECT_EQ(state.mStationLevels, expected);
    // hut obscures rocks, but hut starts at -1, so nothing is obscured yet; in winter igloo starts
    // at 0, so its "snow" is obscured at once.
    EXPECT_TRUE(state.mObscuredStations.empty());
    // Only one empty level record is made, although beach declares two levels.
    EXPECT_EQ(state.mLevels, std::vector<LevelRecord>{LevelRecord{}});

    ResortState winter;
    winter.InitFromGameStats(u"winter");
    EXPECT_EQ(winter.mObscuredStations, (std::set<WString, std::less<>>{u"snow"}));
}

TEST_F(ResortStateTest, UnknownNamesAddNothing) {
    ResortState state;
    // An unknown resort still gets its single level record but no stations, and its lookup returns
    // null without adding a description.
    state.InitFromGameStats(u"nowhere");
    EXPECT_TRUE(state.mStationLevels.empty());
    EXPECT_EQ(state.mLevels.size(), 1u);
    EXPECT_EQ(FindResortDescription(u"nowhere"), nullptr);
    EXPECT_EQ(gResortDescriptions.size(), 2u);

    state.InitFromGameStats(u"beach");
    // Setting the level of a station the resort does not have is ignored rather than inserting a
    // new entry.
    state.SetStationLevel(u"pool", 2);
    EXPECT_EQ(state.GetStationLevel(u"pool"), -1);
    EXPECT_EQ(state.mStationLevels.count(u"pool"), 0u);
}

TEST_F(ResortStateTest, StationsAddedToTheGameAfterSavingStartAtTheirStartingLevel) {
    // Filling mName and mStationLevels by hand stands in for a save made before rocks and hut were
    // in the game: missing stations report their starting level from the game description, not
    // from the map.
    ResortState state;
    state.mName = u"beach";
    state.mStationLevels[u"spa"] = 2;
    EXPECT_EQ(state.GetStationLevel(u"rocks"), 0);
    EXPECT_EQ(state.GetStationLevel(u"hut"), -1);
    EXPECT_EQ(state.GetStationLevel(u"spa"), 2);
    EXPECT_EQ(state.mStationLevels.size(), 1u);  // looking up adds nothing
}

TEST_F(ResortStateTest, ApplyingAnExpansionGrantsEachLevelAndTakingItBackRestores) {
    ProfileProgress progress;
    // MakeCurrent builds the beach state, so the expansion is pushed straight onto
    // gCurrentResortState.
    PlayerProfile::MakeCurrent(&progress);
    ResortState& state = *gCurrentResortState;
    state.mExpansions.push_back({{{u"img", u"station", u"hut"}}, u"catch"});

    // Applying expansion 0 up to level 2 takes hut from -1 to 2 as three separate items of levels
    // 0, 1 and 2, each free, and records 0 as the applied expansion.
    state.ApplyExpansion(0, 2);
    ASSERT_EQ(state.mGrantedItems.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(state.mGrantedItems[i].mLevel, i);
        EXPECT_EQ(state.mGrantedItems[i].mName, u"hut");
        EXPECT_EQ(state.mGrantedItems[i].mMoney, 0);
    }
    EXPECT_EQ(state.mExpansionIndex, 0);
    EXPECT_EQ(state.mStationLevels.at(u"hut"), 2);
    // Once hut is built it obscures rocks, as the game declares.
    EXPECT_TRUE(state.mObscuredStations.count(u"rocks"));

    // Taking all the items back lowers hut one step per item to -1, drops the obscured rocks and
    // clears the expansion index to -1.
    state.RevertExpansionItems();
    EXPECT_EQ(state.mStationLevels.at(u"hut"), -1);
    EXPECT_FALSE(state.mObscuredStations.count(u"rocks"));
    EXPECT_TRUE(state.mGrantedItems.empty());
    EXPECT_EQ(state.mExpansionIndex, -1);
}

TEST_F(ResortStateTest, ApplyingAnExpansionThatIsNotOfferedGrantsNothing) {
    ResortState state;
    state.InitFromGameStats(u"beach");
    state.ApplyExpansion(3, 1);
    EXPECT_TRUE(state.mGrantedItems.empty());
    EXPECT_EQ(state.mExpansionIndex, -1);
    // The index 3 is out of range for an empty expansion list, so a problem is reported and
    // nothing is granted.
    EXPECT_TRUE(HasProblem("there is no expansion 3")) << Problems();
}

// One revert scenario: the item to take back, an optional setup run before it is pushed, and the
// check on profile and resort afterwards.
struct RevertCase {
    const char* name;
    ExpansionItem item;
    std::function<void(ProfileProgress&, ResortState&)> before;
    std::function<void(const ProfileProgress&, const ResortState&)> check;
};

// Lets gtest print a case by its name instead of dumping its fields.
void PrintTo(const RevertCase& c, std::ostream* os) { *os << c.name; }

class RevertTest : public ResortStateTest, public ::testing::WithParamInterface<RevertCase> {};

// Each item takes back its own step: the level it raised goes back by one and its money comes
// back. A level raised further since (a later purchase on top of it) stays, and the item stays
// paid for, so money and levels always agree.
TEST_P(RevertTest, TakesTheItemsOwnStepBack) {
    ProfileProgress progress;
    // Every shop level starts at 3 and cash at 100, so a case can show both a level lowered by one
    // and a level left alone, and a refund shows as cash above 100.
    progress.mCash = 100;
    progress.mMerchantSpeedLevel = progress.mMerchantServiceLevel = progress.mMerchantItemLevel = 3;
    progress.mVendorServiceLevel = progress.mVendorItemLevel = 3;
    progress.mHeartCloudLevel = 3;
    PlayerProfile::MakeCurrent(&progress);
    // before is null in the cases that need no setup beyond the defaults.
    if (GetParam().before) GetParam().before(progress, *gCurrentResortState);
    gCurrentResortState->mGrantedItems.push_back(GetParam().item);
    gCurrentResortState->RevertExpansionItems();
    GetParam().check(progress, *gCurrentResortState);
    EXPECT_TRUE(gCurrentResortState->mGrantedItems.empty());
}

// The cases show how an item's level is read: for a station it is the level the step reached, and
// the step is taken back only when the station is still at it; for speed, service and blueheart it
// is the level the step started from, taken back only when the profile level is one above it.
const RevertCase kRevertCases[] = {
    {"StationRefundsAndLowersTheLevel", {u"", u"station", u"spa", 2, 40},
     [](ProfileProgress&, ResortState& s) { s.SetStationLevel(u"spa", 2); },
     [](const ProfileProgress& p, const ResortState& s) {
         EXPECT_EQ(s.mStationLevels.at(u"spa"), 1);
         // The station item of level 2 matches spa at 2, so spa drops to 1 and the 40 paid comes
         // back: 100 + 40 = 140.
         EXPECT_EQ(p.mCash, 140);
     }},
    {"StationRaisedFurtherStaysPaid", {u"", u"station", u"spa", 1, 40},
     [](ProfileProgress&, ResortState& s) { s.SetStationLevel(u"spa", 2); },
     [](const ProfileProgress& p, const ResortState& s) {
         EXPECT_EQ(s.mStationLevels.at(u"spa"), 2);
         EXPECT_EQ(p.mCash, 100);
     }},
    {"HeartCloudStationLowersTheProfileLevel", {u"", u"station", u"heartcloud", 1, 500},
     [](ProfileProgress& p, ResortState& s) {
         p.mHeartCloudLevel = 1;
         s.SetStationLevel(u"heartcloud", 1);
     },
     [](const ProfileProgress& p, const ResortState& s) {
         // The heartcloud station also lowers the profile's heart cloud level, which matched the
         // item's level 1, and 100 + 500 = 600.
         EXPECT_EQ(p.mHeartCloudLevel, 0);
         EXPECT_EQ(s.mStationLevels.at(u"heartcloud"), 0);
         EXPECT_EQ(p.mCash, 600);
     }},
    // The heart clouds bought further in another resort's shop.
    {"HeartCloudsRaisedFurtherElsewhereStayPaid", {u"", u"station", u"heartcloud", 1, 500},
     [](ProfileProgress& p, ResortState& s) {
         p.mHeartCloudLevel = 2;
         s.SetStationLevel(u"heartcloud", 1);
     },
     [](const ProfileProgress& p, const ResortState& s) {
         EXPECT_EQ(p.mHeartCloudLevel, 2);
         EXPECT_EQ(s.mStationLevels.at(u"heartcloud"), 1);
         // The profile's heart cloud level is 2, not 1, so neither level moves and nothing is
         // refunded.
         EXPECT_EQ(p.mCash, 100);
     }},
    {"UnknownStationIsSkipped", {u"", u"station", u"pool", 1, 40}, nullptr,
     [](const ProfileProgress& p, const ResortState& s) {
         // An item for a station the resort does not have is dropped without a refund or a new map
         // entry.
         EXPECT_EQ(p.mCash, 100);
         EXPECT_EQ(s.mStationLevels.count(u"pool"), 0u);
     }},
    {"SpeedOfTheMerchant", {u"", u"speed", u"mira", 2, 30}, nullptr,
     [](const ProfileProgress& p, const ResortState&) {
         // A speed item of level 2 matches the merchant's speed of 3, so it drops to 2 and 30 is
         // refunded.
         EXPECT_EQ(p.mMerchantSpeedLevel, 2);
         EXPECT_EQ(p.mCash, 130);
     }},
    // A later purchase raised the speed from 2 to 3: taking back the step from 1 to 2 would
    // lower it too.
    {"SpeedRaisedFurtherStaysPaid", {u"", u"speed", u"mira", 1, 30}, nullptr,
     [](const ProfileProgress& p, const ResortState&) {
         EXPECT_EQ(p.mMerchantSpeedLevel, 3);
         EXPECT_EQ(p.mCash, 100);
     }},
    {"SpeedOfAnotherPersonChangesNothing", {u"", u"speed", u"pip", 2, 30}, nullptr,
     [](const ProfileProgress& p, const ResortState&) {
         // Only the merchant's speed answers to a speed item, so one naming the vendor changes no
         // level and refunds nothing.
         EXPECT_EQ(p.mMerchantSpeedLevel, 3);
         EXPECT_EQ(p.mVendorServiceLevel, 3);
         EXPECT_EQ(p.mCash, 100);
     }},
    {"ServiceOfTheVendor", {u"", u"service", u"pip", 2, 20}, nullptr,
     [](const ProfileProgress& p, const ResortState&) {
         // A service item for the vendor lowers only the vendor's service level, leaving the
         // merchant's at 3.
         EXPECT_EQ(p.mVendorServiceLevel, 2);
         EXPECT_EQ(p.mMerchantServiceLevel, 3);
         EXPECT_EQ(p.mCash, 120);
     }},
    // The item sold the step from 5 to 6, which the level never took.
    {"ServiceTheItemDidNotRaiseStays", {u"", u"service", u"mira", 5, 20}, nullptr,
     [](const ProfileProgress& p, const ResortState&) {
         EXPECT_EQ(p.mMerchantServiceLevel, 3);
         EXPECT_EQ(p.mCash, 100);
     }},
    {"BlueHeartOfTheVendor", {u"", u"blueheart", u"pip", 2, 10}, nullptr,
     [](const ProfileProgress& p, const ResortState&) {
         EXPECT_EQ(p.mVendorItemLevel, 2);
         EXPECT_EQ(p.mMerchantItemLevel, 3);
         EXPECT_EQ(p.mCash, 110);
     }},
    {"RefundNeverTakesTheCashPastItsBound", {u"", u"station", u"spa", 1, 5},
     [](ProfileProgress& p, ResortState& s) {
         // Two below the cap plus a refund of 5 would pass kMaxMoney, so the cash stops at the
         // cap.
         p.mCash = kMaxMoney - 2;
         s.SetStationLevel(u"spa", 1);
     },
     [](const ProfileProgress& p, const ResortState&) { EXPECT_EQ(p.mCash, kMaxMoney); }},
};

// The case name becomes the test name, so each case must have a distinct name made of identifier
// characters.
INSTANTIATE_TEST_SUITE_P(Cases, RevertTest, ::testing::ValuesIn(kRevertCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The heroine's speed is one counter for every resort. Bought from 0 to 1 on the beach for a day
// not played, then from 1 to 2 in winter for a level that was won (kept, no longer a granted
// item): taking the beach's day back leaves the later purchase alone, and so the earlier one,
// under it, stays paid. The beach's own station level is taken back and refunded.
TEST_F(ResortStateTest, TakingTheDayBackNeverLowersALaterPurchaseOfASharedUpgrade) {
    ProfileProgress progress;
    PlayerProfile::MakeCurrent(&progress);
    progress.mCash = 1000;
    ResortState& beach = PlayerProfile::GetResortState(progress, u"beach");
    // The speed item of level 0 stands for the step from 0 to 1; with the speed now at 2 it does
    // not match and stays paid.
    beach.mGrantedItems.push_back({u"", u"speed", u"mira", 0, 300});
    beach.SetStationLevel(u"spa", 1);
    beach.mGrantedItems.push_back({u"", u"station", u"spa", 1, 100});
    beach.mExpansions.push_back({{{u"img", u"station", u"hut"}}, u"catch"});
    beach.mExpansionIndex = 0;
    progress.mMerchantSpeedLevel = 2;
    // The day cost sums both items' money, 300 + 100, whether or not they will be refunded.
    EXPECT_EQ(PlayerProfile::DayPurchasesCost(progress), 400);
    // The attraction comes from the image of the expansion at mExpansionIndex.
    EXPECT_EQ(PlayerProfile::DayAttraction(progress), u"img");

    PlayerProfile::TakeBackTheDay(progress);
    EXPECT_TRUE(beach.mGrantedItems.empty());
    EXPECT_EQ(beach.GetStationLevel(u"spa"), 0);
    EXPECT_EQ(progress.mMerchantSpeedLevel, 2) << "the later purchase is lowered";
    // Only the spa item is refunded: 1000 + 100.
    EXPECT_EQ(progress.mCash, 1100);
    EXPECT_EQ(PlayerProfile::DayPurchasesCost(progress), 0);
    EXPECT_EQ(PlayerProfile::DayAttraction(progress), u"");
}

TEST_F(ResortStateTest, ResortStatesAreBuiltOnFirstUse) {
    ProfileProgress progress;
    // A fresh progress starts in the first resort with its state already built.
    EXPECT_EQ(progress.mCurrentResort, u"beach");
    EXPECT_EQ(progress.mMaxResort, u"beach");
    EXPECT_TRUE(PlayerProfile::HasResortState(progress, u"beach"));
    EXPECT_FALSE(PlayerProfile::HasResortState(progress, u"winter"));

    // A resort entry with no level records is treated as missing, and GetResortState fills it from
    // the game, giving igloo its starting level 0.
    progress.mResortStates[u"winter"].mName = u"winter";  // an empty level list counts as missing
    EXPECT_FALSE(PlayerProfile::HasResortState(progress, u"winter"));
    EXPECT_EQ(PlayerProfile::GetResortState(progress, u"winter").mStationLevels.at(u"igloo"), 0);

    PlayerProfile::MakeCurrent(&progress);
    EXPECT_EQ(gCurrentResortState, &progress.mResortStates.at(u"beach"));
    // Unlocking a resort moves both the newest and the current resort to it and starts its levels
    // at 0.
    PlayerProfile::UnlockResort(progress, u"winter");
    EXPECT_EQ(progress.mMaxResort, u"winter");
    EXPECT_EQ(progress.mCurrentResort, u"winter");
    EXPECT_EQ(progress.mMaxLevel, 0);
    PlayerProfile::SetCurrentResort(progress, u"winter");
    // gCurrentResortState follows the current resort only once SetCurrentResort is called on the
    // current progress.
    EXPECT_EQ(gCurrentResortState, &progress.mResortStates.at(u"winter"));
}

TEST_F(ResortStateTest, ResettingTheCurrentProgressKeepsTheCurrentStateValid) {
    ProfileProgress progress;
    PlayerProfile::MakeCurrent(&progress);
    progress.mCash = 50;
    // Reset rebuilds the resort map, so the current pointer must be set again to the new beach
    // entry instead of left pointing at a destroyed one.
    progress.Reset();
    EXPECT_EQ(progress.mCash, 0);
    EXPECT_EQ(gCurrentResortState, &progress.mResortStates.at(u"beach"));
}

struct ShoppingCase {
    const char* name;
    const char16_t* maxResort;
    const char16_t* currentResort;
    int maxLevel;
    bool due;
};

void PrintTo(const ShoppingCase& c, std::ostream* os) { *os << c.name; }

class ShoppingRuleTest : public ResortStateTest, public ::testing::WithParamInterface<ShoppingCase> {};

TEST_P(ShoppingRuleTest, ShoppingIsDueOnceEnoughLevelsAreOpen) {
    // Winter has its own threshold; the other resort uses the general one.
    gConstants.Set(u"levels-without-shopping", 2);
    gConstants.Set(u"winters-levels-without-shopping", 4);
    ProfileProgress progress;
    progress.mMaxResort = GetParam().maxResort;
    progress.mCurrentResort = GetParam().currentResort;
    progress.mMaxLevel = GetParam().maxLevel;
    EXPECT_EQ(PlayerProfile::IsShoppingDue(progress), GetParam().due);
}

// Shopping is due once mMaxLevel reaches the threshold of the newest resort, and always when
// playing a resort other than the newest, whatever the level.
const ShoppingCase kShoppingCases[] = {
    {"FirstLevelsOfTheNewestResort", u"beach", u"beach", 1, false},
    {"NewestResortAtTheThreshold", u"beach", u"beach", 2, true},
    {"NewestResortPastTheThreshold", u"beach", u"beach", 5, true},
    {"ReplayingAnEarlierResort", u"winter", u"beach", 0, true},
    {"WinterHasItsOwnThreshold", u"winter", u"winter", 3, false},
    {"WinterAtItsThreshold", u"winter", u"winter", 4, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, ShoppingRuleTest, ::testing::ValuesIn(kShoppingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One after-level scenario: whether beach is the newest resort, the current and newest level, the
// state stored for the current level, how many expansions are offered, the shopping threshold, and
// the menu expected.
struct NextMenuCase {
    const char* name;
    bool inMaxResort;
    int currentLevel;
    int maxLevel;
    int levelState;
    size_t expansions;
    int levelsWithoutShopping;
    const char* menu;
};

void PrintTo(const NextMenuCase& c, std::ostream* os) { *os << c.name; }

class NextMenuTest : public ResortStateTest, public ::testing::WithParamInterface<NextMenuCase> {};

// Records which menus were asked for, and the arguments of the shopping menu, instead of showing
// anything.
class RecordingMenus : public LevelMenus {
public:
    void ShowExpansionMenu() override { shown += "expansion"; }
    void ShowShoppingMenu(int index, int success) override {
        shown += "shopping";
        args = {index, success};
    }
    void ShowLevelStartMenu() override { shown += "level-start"; }
    std::string shown;
    std::pair<int, int> args{0, 0};
};

TEST_P(NextMenuTest, ChoosesTheScreenAfterALevel) {
    const NextMenuCase& c = GetParam();
    gConstants.Set(u"levels-without-shopping", c.levelsWithoutShopping);
    ProfileProgress progress;
    // Making winter the newest resort puts the beach level outside the newest resort.
    progress.mMaxResort = c.inMaxResort ? u"beach" : u"winter";
    progress.mMaxLevel = c.maxLevel;
    progress.mCurrentLevel = c.currentLevel;
    ResortState& state = PlayerProfile::GetResortState(progress, u"beach");
    // Level records run from 0 to maxLevel, so the current level always has a record whose state
    // can be set.
    state.mLevels.resize(size_t(c.maxLevel) + 1);
    state.mLevels[size_t(c.currentLevel)].mState = c.levelState;
    state.mExpansions.resize(c.expansions);
    PlayerProfile::MakeCurrent(&progress);

    RecordingMenus menus;
    PlayerProfile::ShowMenuAfterLevel(menus);
    EXPECT_EQ(menus.shown, c.menu);
    if (menus.shown == "shopping") {
        // The shopping menu is always opened with -1 for both index and success here.
        EXPECT_EQ(menus.args, std::make_pair(-1, -1));
    }
}

// An expansion is offered only in the newest resort, at its newest level, when that level is even,
// its state is 0 and an expansion exists; otherwise shopping follows if due, else the level start.
const NextMenuCase kNextMenuCases[] = {
    {"ExpansionAtANewEvenLevel", true, 2, 2, 0, 1, 0, "expansion"},
    {"NoExpansionAtAnOddLevel", true, 1, 1, 0, 1, 0, "shopping"},
    {"NoExpansionOnOffer", true, 2, 2, 0, 0, 0, "shopping"},
    {"NoExpansionForAPassedLevel", true, 2, 2, 1, 1, 0, "shopping"},
    {"NoExpansionBelowTheNewestLevel", true, 0, 2, 0, 1, 0, "shopping"},
    {"NoExpansionOutsideTheMaxResort", false, 0, 0, 0, 1, 5, "shopping"},
    {"LevelStartBeforeShoppingIsDue", true, 1, 1, 0, 1, 5, "level-start"},
    {"LevelStartAtTheFirstLevel", true, 0, 0, 1, 0, 3, "level-start"},
};

INSTANTIATE_TEST_SUITE_P(Cases, NextMenuTest, ::testing::ValuesIn(kNextMenuCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResortStateTest, TheMenuAfterALevelTakesGrantedItemsBack) {
    ProfileProgress progress;
    PlayerProfile::MakeCurrent(&progress);
    gCurrentResortState->mExpansions.push_back({{{u"img", u"station", u"hut"}}, u"catch"});
    // Granting hut to level 1 leaves items that the menu step must take back before choosing a
    // screen.
    gCurrentResortState->ApplyExpansion(0, 1);
    RecordingMenus menus;
    PlayerProfile::ShowMenuAfterLevel(menus);
    EXPECT_TRUE(gCurrentResortState->mGrantedItems.empty());
    EXPECT_EQ(gCurrentResortState->mStationLevels.at(u"hut"), -1);
}

TEST_F(ResortStateTest, WithoutACurrentProfileTheLevelStartFollows) {
    // With no current profile there is no resort state to consult, so the level start is chosen
    // and no expansion is due.
    RecordingMenus menus;
    PlayerProfile::ShowMenuAfterLevel(menus);
    EXPECT_EQ(menus.shown, "level-start");
    EXPECT_FALSE(PlayerProfile::IsExpansionDue());
}

TEST_F(ResortStateTest, NewLevelsAndTheNewestLevel) {
    ProfileProgress progress;
    progress.mMaxLevel = 1;
    // A level is new only above mMaxLevel and only in the newest resort; winter is not the newest
    // here.
    EXPECT_FALSE(PlayerProfile::IsNewLevel(progress, 1));
    EXPECT_TRUE(PlayerProfile::IsNewLevel(progress, 2));
    progress.mCurrentResort = u"winter";
    EXPECT_FALSE(PlayerProfile::IsNewLevel(progress, 2));
    EXPECT_TRUE(PlayerProfile::IsMaxResortNotWinter(progress));

    // The newest level without a record of its own is not treated as open.
    progress.mCurrentResort = u"beach";
    progress.mCurrentLevel = 1;
    EXPECT_FALSE(PlayerProfile::IsAtNewestLevel(progress));
    progress.mResortStates.at(u"beach").mLevels.resize(2);
    EXPECT_TRUE(PlayerProfile::IsAtNewestLevel(progress));
}

TEST_F(ResortStateTest, WritesTheResortElementWithoutGrantedItems) {
    ProfileProgress progress;
    PlayerProfile::MakeCurrent(&progress);
    ResortState& state = *gCurrentResortState;
    state.mName = u"beach";
    // Each level record is written as its state and cash, in list order.
    state.mLevels = {{1, 250}, {2, 300}};
    state.mObscuredStations = {u"shell"};
    state.mExpansions.push_back({{{u"i&1", u"station", u"hut"}, {u"i2", u"speed", u"mira"}}, u"c<1>"});
    // Applying the expansion grants hut at level 0, but the written text shows hut at -1 and no
    // obscured rocks, and the granted items are gone afterwards.
    state.ApplyExpansion(0, 0);
    const WString text = WriteResortState(state, &progress);
    // Stations are written sorted by name, and attribute values are escaped, so & becomes &amp;
    // and angle brackets become &lt; and &gt;.
    EXPECT_EQ(text,
              u"<resort name=\"beach\"\n>"
              u"<level state=\"1\" cash=\"250\"/>\n<level state=\"2\" cash=\"300\"/>\n"
              u"<station name=\"heartcloud\" level=\"-1\"/>\n<station name=\"hut\" level=\"-1\"/>\n"
              u"<station name=\"rocks\" level=\"0\"/>\n<station name=\"spa\" level=\"0\"/>\n"
              u"<obscured station=\"shell\"/>\n"
              u"<expansion minigame=\"c&lt;1&gt;\">\n"
              u"<expansion-data image=\"i&amp;1\" type=\"station\" name=\"hut\"/>\n"
              u"<expansion-data image=\"i2\" type=\"speed\" name=\"mira\"/>\n"
              u"</expansion>\n</resort>\n");
    EXPECT_TRUE(state.mGrantedItems.empty());
}

}  // namespace
