// Every way out of a day (the pause menu's Restart, Map and Quit, the options' Main menu, the
// window's close) from wherever the player stands with today's purchases made (the shop, the
// level, the level after an attraction's minigame, the level under a pause menu the credits
// opened again), in every resort of the game: the question names what leaving takes back, and
// the moment the player has confirmed, the cash, the next shop and the saved file agree that
// the day's purchases are taken back with their money.
//
// Each situation is built from a profile the test writes and the screens opened directly, the
// purchases made by the shop's own purchase; one game run serves a resort's whole table.
#include <string>
#include <tuple>
#include <vector>

#include "GameTestUtil.h"
#include "anim/LiveValueRegistry.h"
#include "core/StrFormat.h"
#include "data/Localization.h"
#include "flow/ConfirmLeaveMenu.h"
#include "flow/CreditsMenu.h"
#include "flow/ExpansionMenu.h"
#include "flow/LevelCompleteMenu.h"
#include "flow/LevelStartMenu.h"
#include "flow/LoadingMenu.h"
#include "flow/MapMenu.h"
#include "flow/OpenScreen.h"
#include "flow/OptionsMenu.h"
#include "flow/PauseMenu.h"
#include "flow/PlayLevelMenu.h"
#include "flow/ShoppingMenu.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ProfileManager.h"
#include "gamedata/ResortDescription.h"
#include "gamedata/ResortState.h"
#include "resort/board/Hud.h"
#include "resort/board/PlayResort.h"
#include "resort/shop/ShopHud.h"
#include "resort/shop/ShopPerson.h"
#include "resort/shop/ShopResort.h"
#include "resort/shop/ShopStation.h"

namespace {

constexpr int kDayCash = 100000;
// The day is the resort's third level, its newest: an attraction is offered before it.
constexpr int kDay = 2;

enum class Situation { kShop, kLevel, kLevelAfterAnAttraction, kLevelAfterTheCredits };

const char* Name(Situation situation) {
    switch (situation) {
    case Situation::kShop: return "the shop";
    case Situation::kLevel: return "the level";
    case Situation::kLevelAfterAnAttraction: return "the level after an attraction";
    case Situation::kLevelAfterTheCredits: return "the level after the credits";
    }
    return "";
}

void PrintTo(Situation situation, std::ostream* os) { *os << Name(situation); }

// As test names.
const char* const kSituationNames[] = {"Shop", "Level", "LevelAfterAnAttraction", "LevelAfterTheCredits"};

constexpr Situation kSituations[] = {Situation::kShop, Situation::kLevel, Situation::kLevelAfterAnAttraction,
                                     Situation::kLevelAfterTheCredits};

// What the day bought, to be taken back.
struct Day {
    WString resort;
    WString station;        // bought one level up
    int stationLevel = 0;   // before the day (an attraction's station: not built)
    int cost = 0;           // the station and the heroine's speed
    WString attraction;     // granted for the level; empty: none
    WString attractionStation;
};

class WayOutTest : public GameRunTest {
public:
    using GameRunTest::Find;

protected:
    void SetUp() override {
        StartRun();
        ASSERT_NE(ReachMainMenuAsNewPlayer(u"Mirel"), nullptr);
        gCurrentProfile->mPlayTime.mStarted = 1;  // the story's opening seen
    }

    // The player stands before the resort's third level, the newest, with the cash for anything,
    // nothing bought, every lesson seen; with the resort's attraction on offer when asked.
    void WriteProfile(const WString& resort, bool attractionOffered, Day& day) {
        ProfileProgress& profile = *gCurrentProfile;
        PlayerProfile::TakeBackTheDay(profile);
        PlayerProfile::UnlockResort(profile, resort);
        PlayerProfile::SetCurrentResort(profile, resort);
        ResortState& state = *gCurrentResortState;
        const ResortDescription& description = *FindResortDescription(resort);
        state.mLevels = {{1, 100}, {1, 100}, {0, 0}};
        profile.mMaxLevel = profile.mCurrentLevel = kDay;
        profile.mCash = kDayCash;
        profile.mMerchantSpeedLevel = profile.mMerchantServiceLevel = profile.mMerchantItemLevel = 0;
        profile.mVendorServiceLevel = profile.mVendorItemLevel = profile.mHeartCloudLevel = 0;
        state.mObscuredStations.clear();
        for (const StationDescription& station : description.mStations) {
            state.mStationLevels[station.mName] = -1;
            if (station.mStartWith) state.SetStationLevel(station.mName, 0);
        }
        state.mExpansions.clear();
        for (const LevelDescription& level : description.mLevels)
            for (const ExpansionDescription& expansion : level.mExpansions)
                if (attractionOffered && state.mExpansions.empty()) state.mExpansions.push_back(expansion);
        for (size_t level = 0; level < description.mLevels.size(); ++level)
            profile.mTutorials.insert(StrFormat(u"shop_tutorial_%s%d", resort, int(level) + 1));
        for (const char16_t* tutorial : {u"catch_tutorial", u"match_tutorial", u"slots_tutorial"})
            profile.mTutorials.insert(tutorial);
        day = Day();
        day.resort = resort;
        if (attractionOffered) {
            ASSERT_FALSE(state.mExpansions.empty()) << "the resort offers no attraction";
            day.attraction = state.mExpansions.front().GetName();
            day.attractionStation = state.mExpansions.front().mData.at(0).mName;
        }
    }

    ShopPerson* SpeedItem(const ShopResort& shop) const {
        for (ShopItem* item : shop.GetItems())
            if (auto* person = dynamic_cast<ShopPerson*>(item); person && person->GetKind() == u"speed") return person;
        return nullptr;
    }
    ShopStation* FirstStationItem(const ShopResort& shop) const {
        for (ShopItem* item : shop.GetItems())
            if (auto* station = dynamic_cast<ShopStation*>(item)) return station;
        return nullptr;
    }
    ShopStation* StationItem(const ShopResort& shop, const WString& name) const {
        for (ShopItem* item : shop.GetItems())
            if (auto* station = dynamic_cast<ShopStation*>(item); station && station->GetName() == name) return station;
        return nullptr;
    }
    // The shop's counter, as the player sees it.
    int ShownCash(const ShopResort& shop) const {
        const WString handle = shop.GetHud()->GetVariable(u"cash-ptr");
        return LiveValueRegistry::Get().ReadInt(std::stoi(platform::Utf16ToUtf8(handle))).value_or(-1);
    }

    // The shop before the day (after the attraction's minigame, won, when one is offered), a
    // station and the heroine's speed bought there.
    ShopResort* OpenShopAndBuy(Day& day) {
        const ResortState before = *gCurrentResortState;
        SwapToScreen(new ShoppingMenu(day.attraction.empty() ? -1 : 0, day.attraction.empty() ? -1 : 1));
        mGame->Tick(1);
        ShoppingMenu* shopping = Find<ShoppingMenu>();
        ShopResort* shop = shopping ? shopping->GetShop() : nullptr;
        if (!shop) return nullptr;
        ShopStation* station = FirstStationItem(*shop);
        ShopPerson* speed = SpeedItem(*shop);
        if (!station || !speed) return nullptr;
        day.station = station->GetName();
        day.stationLevel = before.GetStationLevel(day.station);
        day.cost = int(station->GetPrice()) + int(speed->GetPrice());
        if (!station->Purchase() || !speed->Purchase()) return nullptr;
        return shop;
    }

    // The pause menu over the situation, the day's purchases made; null when it did not open.
    PauseMenu* Reach(Situation situation, Day& day) {
        ShopResort* shop = OpenShopAndBuy(day);
        if (!shop) return nullptr;
        if (gCurrentProfile->mCash != kDayCash - day.cost) return nullptr;
        if (situation == Situation::kShop) {
            shop->GetHud()->OnScriptEvent(u"pause", u"", 0);
            return Find<PauseMenu>();
        }
        // On into the level: the purchases stay for it.
        shop->GetHud()->OnScriptEvent(u"done", u"", 0);
        LevelStartMenu* start = Find<LevelStartMenu>();
        if (!start) return nullptr;
        start->OnScriptEvent(u"done", u"", 0);
        if (!TickUntil([] { return gCurrentPlayResort && gCurrentPlayResort->GetHud(); }, 10)) return nullptr;
        gCurrentPlayResort->GetHud()->OnScriptEvent(u"options", u"", 0);
        PauseMenu* pause = Find<PauseMenu>();
        if (situation != Situation::kLevelAfterTheCredits || !pause) return pause;
        // The credits over the level, and back: they open a pause menu of their own.
        pause->OnScriptEvent(u"credits", u"", 0);
        CreditsMenu* credits = Find<CreditsMenu>();
        if (!credits) return nullptr;
        mGame->Tick(1);
        credits->OnScriptEvent(u"back", u"", 0);
        pause = Find<PauseMenu>();
        return pause && pause->GetSource() == u"CreditsMenu" ? pause : nullptr;
    }

    // What the question must say there, line by line.
    WString ExpectedText(Situation situation, const Day& day) const {
        std::vector<WString> lines;
        if (situation != Situation::kShop) lines.push_back(gLocalizedTexts.Get(u"leave_day_lost"));
        lines.push_back(StrFormat(gLocalizedTexts.Get(u"purchases_refunded"), LevelCompleteMenu::FormatMoney(day.cost)));
        if (!day.attraction.empty()) lines.push_back(gLocalizedTexts.Get(day.attraction + u"OfferedAgain"));
        if (situation == Situation::kShop) lines.push_back(gLocalizedTexts.Get(u"leave_shop_again"));
        WString text;
        for (const WString& line : lines) text += (text.empty() ? u"" : u"\n") + line;
        return text;
    }

    // Taken back, as the question said: the money, the station's level, the heroine's speed, the
    // attraction.
    void ExpectTakenBack(const Day& day) {
        const ProfileProgress& profile = *gCurrentProfile;
        const ResortState& state = profile.mResortStates.at(day.resort);
        EXPECT_EQ(profile.mCash, kDayCash);
        EXPECT_EQ(profile.mMerchantSpeedLevel, 0);
        EXPECT_EQ(state.GetStationLevel(day.station), day.stationLevel) << platform::Utf16ToUtf8(day.station);
        if (!day.attractionStation.empty()) {
            EXPECT_EQ(state.GetStationLevel(day.attractionStation), -1);
        }
        EXPECT_EQ(PlayerProfile::DayPurchasesCost(profile), 0);
        EXPECT_TRUE(PlayerProfile::DayAttraction(profile).empty());
    }

    // The next shop shows the cash and sells the day's purchases again, and the file says so.
    void ExpectTheNextShopAndTheFile(const Day& day) {
        SwapToScreen(new ShoppingMenu(-1, -1));
        mGame->Tick(1);
        ShoppingMenu* shopping = Find<ShoppingMenu>();
        ASSERT_TRUE(shopping && shopping->GetShop());
        const ShopResort& shop = *shopping->GetShop();
        EXPECT_EQ(ShownCash(shop), kDayCash);
        ASSERT_NE(SpeedItem(shop), nullptr);
        EXPECT_EQ(SpeedItem(shop)->GetLevel(), 0);
        // A station the day's attraction built is not the player's any more: no item sells it.
        const ShopStation* station = StationItem(shop, day.station);
        EXPECT_EQ(station ? station->GetLevel() : -1, day.stationLevel < 0 ? -1 : day.stationLevel + 1);
        ASSERT_TRUE(SaveProfiles());
        const WString saved = SavedProfiles();
        EXPECT_NE(saved.find(StrFormat(u"<state cash=\"%d\"", kDayCash)), WString::npos) << platform::Utf16ToUtf8(saved);
        EXPECT_NE(saved.find(u"merchant-speed-level=\"0\""), WString::npos);
        EXPECT_NE(saved.find(StrFormat(u"<station name=\"%s\" level=\"%d\"/>", day.station, day.stationLevel)), WString::npos);
    }
};

struct Way {
    const char* name;
    WayOut way;
    // From the pause menu to the question.
    void (*ask)(WayOutTest&, PauseMenu&);
};

const Way kWays[] = {
    {"Restart", WayOut::kRestart, [](WayOutTest&, PauseMenu& pause) { pause.OnScriptEvent(u"restart", u"", 0); }},
    {"Map", WayOut::kMap, [](WayOutTest&, PauseMenu& pause) { pause.OnScriptEvent(u"map-screen", u"", 0); }},
    {"Quit", WayOut::kMainMenu, [](WayOutTest&, PauseMenu& pause) { pause.OnScriptEvent(u"quit", u"", 0); }},
    {"OptionsMainMenu", WayOut::kMainMenu,
     [](WayOutTest& t, PauseMenu& pause) {
         pause.OnScriptEvent(u"options", u"", 0);
         if (OptionsMenu* options = t.Find<OptionsMenu>()) options->OnScriptEvent(u"main-menu", u"", 0);
     }},
};

// A resort (its index in the game's order; the data has three) and where the player stands: one
// run, the day made again before each way out.
class WayOutTableTest : public WayOutTest, public ::testing::WithParamInterface<std::tuple<int, Situation>> {};

TEST_P(WayOutTableTest, EveryWayOutTakesTheDaysPurchasesBackAtOnceAndSaysSo) {
    const auto [resortIndex, situation] = GetParam();
    ASSERT_EQ(gResortOrder.size(), 3u) << "a resort of the game has no row";
    const WString resort = gResortOrder[size_t(resortIndex)];
    LoadResort(resort);
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        Day day;
        WriteProfile(resort, situation == Situation::kLevelAfterAnAttraction, day);
        if (HasFatalFailure()) return;
        PauseMenu* pause = Reach(situation, day);
        ASSERT_NE(pause, nullptr);
        way.ask(*this, *pause);
        ConfirmLeaveMenu* question = Find<ConfirmLeaveMenu>();
        ASSERT_NE(question, nullptr) << "leaving asks first";
        EXPECT_EQ(question->GetWay(), way.way);
        const char16_t* title = way.way == WayOut::kMap          ? u"leave_map"
                                : way.way == WayOut::kMainMenu    ? u"leave_main_menu"
                                : situation == Situation::kShop ? u"leave_restart"
                                                                  : u"leave_restart_day";
        EXPECT_EQ(question->GetVariable(u"title"), gLocalizedTexts.Get(title));
        EXPECT_EQ(question->GetVariable(u"text"), ExpectedText(situation, day));
        EXPECT_EQ(gCurrentProfile->mCash, kDayCash - day.cost) << "nothing is taken back before the player confirms";

        question->OnScriptEvent(u"ok", u"", 0);
        ExpectTakenBack(day);
        // The way's next screen: the rule's (the attraction's choice comes again), the map, the
        // main menu.
        if (way.way == WayOut::kMap) EXPECT_NE(Find<MapMenu>(), nullptr);
        else if (way.way == WayOut::kMainMenu) EXPECT_NE(Find<MainMenu>(), nullptr);
        else if (day.attraction.empty()) EXPECT_NE(Find<ShoppingMenu>(), nullptr);
        else EXPECT_NE(Find<ExpansionMenu>(), nullptr);
        EXPECT_EQ(gCurrentPlayResort, nullptr);
        EXPECT_EQ(Find<PauseMenu>(), nullptr);
        ExpectTheNextShopAndTheFile(day);
    }
    EXPECT_EQ(EndRun(), 0);
}

std::string TableTestName(const ::testing::TestParamInfo<std::tuple<int, Situation>>& info) {
    return "Resort" + std::to_string(std::get<0>(info.param)) + kSituationNames[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Ways, WayOutTableTest, ::testing::Combine(::testing::Values(0, 1, 2), ::testing::ValuesIn(kSituations)),
                         TableTestName);

// The window's close, from each situation (each in a resort of its own): the run ends with the
// day taken back in the file, as the ways of the menus leave it.
class WindowCloseTest : public WayOutTest, public ::testing::WithParamInterface<Situation> {};

TEST_P(WindowCloseTest, TheWindowsCloseTakesTheDaysPurchasesBackInTheFile) {
    const WString resort = gResortOrder[size_t(GetParam()) % gResortOrder.size()];
    LoadResort(resort);
    Day day;
    WriteProfile(resort, GetParam() == Situation::kLevelAfterAnAttraction, day);
    if (HasFatalFailure()) return;
    ASSERT_NE(Reach(GetParam(), day), nullptr);
    platform::MessageRecord close;
    close.kind = platform::MessageKind::Close;
    mGame->Inject(close);
    EXPECT_FALSE(mGame->Tick(5)) << "the window's close ends the run";
    EXPECT_EQ(EndRun(), 0);
    const WString saved = SavedProfiles();
    EXPECT_NE(saved.find(StrFormat(u"<state cash=\"%d\"", kDayCash)), WString::npos) << platform::Utf16ToUtf8(saved);
    EXPECT_NE(saved.find(u"merchant-speed-level=\"0\""), WString::npos);
    EXPECT_NE(saved.find(StrFormat(u"<station name=\"%s\" level=\"%d\"/>", day.station, day.stationLevel)), WString::npos);
    if (!day.attractionStation.empty()) {
        EXPECT_NE(saved.find(StrFormat(u"<station name=\"%s\" level=\"-1\"/>", day.attractionStation)), WString::npos);
    }
}

std::string SituationTestName(const ::testing::TestParamInfo<Situation>& info) { return kSituationNames[int(info.param)]; }

INSTANTIATE_TEST_SUITE_P(Situations, WindowCloseTest, ::testing::ValuesIn(kSituations), SituationTestName);

}  // namespace
