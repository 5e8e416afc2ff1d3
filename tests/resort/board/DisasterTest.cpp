// Disasters from the level's spawn table: the disaster as the board's current one while its
// script runs, the waiting guests its commands paralyse, scare or drive off (as many as asked,
// never one at a disaster-proof station for a paralysis), and the monster pressed away.
#include <gtest/gtest.h>

#include "resort/stations/switches/BlackoutSwitchStation.h"

#include "anim/DynamicWidget.h"
#include "anim/Script.h"
#include "resort/board/Disaster.h"
#include "resort/guests/states/ParalyzeState.h"
#include "tests/resort/ResortHarness.h"

using namespace resort_test;
using Q = CustomerRequestQueue;

namespace {

class DisasterTest : public ::testing::Test {
protected:
    // Two guests seated in the spawn line, then the disaster "storm" running the script.
    void Start(const std::string& script, bool disasterProofSpawn = false, bool lightSwitch = false) {
        h.BuildIsland();
        h.mResort.mStations[0].mDisasterProof = disasterProofSpawn;
        if (lightSwitch) {
            StationDescription& light =
                h.AddStation("blackout_switch", "blackout_switch", {ResortHarness::Spot("light", "light", 500, 120, "")});
            light.mLevels[0].mMetadata = {ResortHarness::Command("animations", {{"thumb", "thumb"}})};
        }
        h.AddCustomer(1, "guest", {"spawn", "massage", "bronze/service", "spawn"});
        h.AddCustomer(1, "guest", {"spawn", "massage", "bronze/service", "spawn"});
        SpawnRecord storm;
        storm.mTime = 10;
        storm.mDisasterName = u"storm";
        storm.mParameters[u"strength"] = u"3";
        h.mResort.mLevels[0].mSpawns.push_back(storm);
        h.LoadScripts("<animation name=\"storm\">" + script + "</animation>"
                      "<animation name=\"storm_hit\"><persist/></animation>"
                      "<animation name=\"thumb\"><persist/></animation>");
        h.Start();
        h.TickUntil([&] { return h.Board().GetCurrentDisaster() != nullptr; }, 30);
        disaster = dynamic_cast<Disaster*>(h.Board().GetCurrentDisaster());
    }
    int CountState(uint32_t state) {
        int count = 0;
        for (Customer* customer : h.Board().GetCustomers()) count += customer->GetStateId() == state;
        return count;
    }

    // The script's monster: a plain 80 x 80 widget at (400, 100), in the parent and named in
    // the disaster (owned by it, or only named when the parent is elsewhere).
    DynamicWidget* AddBeast(WidgetContainer& parent, bool namedOnly = false) {
        auto* beast = new DynamicWidget(400, 100, nullptr, 1.0f);
        beast->SetBounds(400, 100, 80, 80);
        parent.AddChild(beast);
        if (namedOnly) disaster->AddNamedOnlyWidget(u"beast", beast);
        else disaster->AddNamedWidget(u"beast", beast);
        return beast;
    }

    ResortHarness h;
    Disaster* disaster = nullptr;
};

TEST_F(DisasterTest, TheDisasterRunsAsTheBoardsCurrentOneUntilItsScriptEnds) {
    Start("<pause time=\"20\"/>");
    ASSERT_NE(disaster, nullptr);
    EXPECT_EQ(disaster->mParent, &h.Board());
    EXPECT_EQ(disaster->GetVariable(u"strength"), u"3") << "the step's attributes are its variables";
    EXPECT_FALSE(disaster->ContainsPoint(10, 10)) << "no monster, nothing to press";
    ASSERT_TRUE(h.TickUntil([&] { return h.Board().GetCurrentDisaster() == nullptr; }, 40));
    EXPECT_EQ(h.Board().GetCustomers().size(), 2u);
}

struct Blow {
    const char* name;
    std::string command;
    bool disasterProof;
    uint32_t state;
    int affected;
};

void PrintTo(const Blow& b, std::ostream* os) { *os << b.name; }

class DisasterBlowTest : public DisasterTest, public ::testing::WithParamInterface<Blow> {};

TEST_P(DisasterBlowTest, TheCommandAffectsUpToItsCountOfWaitingGuests) {
    Start("<pause time=\"1\"/>" + GetParam().command + "<persist/>", GetParam().disasterProof);
    ASSERT_NE(disaster, nullptr);
    h.Tick(3);
    EXPECT_EQ(CountState(GetParam().state), GetParam().affected) << GetParam().command;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, DisasterBlowTest,
    ::testing::Values(Blow{"ParalyzeOne", "<paralyze customers=\"1\" activity=\"frozen\"/>", false, Q::kParalyze, 1},
                      Blow{"ParalyzeMoreThanAreWaiting", "<paralyze customers=\"3\" activity=\"frozen\"/>", false,
                           Q::kParalyze, 2},
                      Blow{"ParalyzeNone", "<paralyze customers=\"0\"/>", false, Q::kParalyze, 0},
                      Blow{"ParalyzeANegativeCount", "<paralyze customers=\"-2\"/>", false, Q::kParalyze, 0},
                      Blow{"ParalyzeAtADisasterProofStation", "<paralyze customers=\"3\"/>", true, Q::kParalyze, 0},
                      Blow{"ScareAlsoAtADisasterProofStation", "<scare customers=\"3\"/>", true, Q::kScared, 2},
                      Blow{"ScareOneForAWhile", "<scare customers=\"1\" scared-time=\"50\"/>", false, Q::kScared, 1},
                      Blow{"KillTwo", "<kill customers=\"2\"/>", false, Q::kParalyze, 2},
                      Blow{"BlackoutScaresOne", "<blackout customers=\"1\"/>", false, Q::kScared, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DisasterTest, ABlackoutTurnsTheLightSwitchOnForTheHeroineToFlip) {
    Start("<pause time=\"1\"/><blackout customers=\"1\"/><persist/>", false, true);
    ASSERT_NE(disaster, nullptr);
    auto* light = dynamic_cast<BlackoutSwitchStation*>(h.FindStation("blackout_switch"));
    ASSERT_NE(light, nullptr);
    h.Tick(3);
    EXPECT_TRUE(light->mActive);
    EXPECT_NE(light->mThumb, nullptr);
    EXPECT_TRUE(light->IsAvailable());
}

TEST_F(DisasterTest, AKilledGuestLeavesAsAZombie) {
    Start("<pause time=\"1\"/><kill customers=\"1\"/><persist/>");
    h.Tick(3);
    Customer* victim = nullptr;
    for (Customer* customer : h.Board().GetCustomers())
        if (customer->GetStateId() == Q::kParalyze) victim = customer;
    ASSERT_NE(victim, nullptr);
    auto* state = dynamic_cast<ParalyzeState*>(victim->GetState());
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->mLeaveAsZombie);
}

TEST_F(DisasterTest, TheMonsterIsPressedAwayUnlessTheClickIsLocked) {
    Start("<pause time=\"2\"/><monster id=\"beast\" animation=\"storm_hit\"/><pause time=\"500\"/>");
    ASSERT_NE(disaster, nullptr);
    DynamicWidget* beast = AddBeast(*disaster);
    h.Tick(4);
    ASSERT_EQ(disaster->mClickable, beast);
    EXPECT_TRUE(disaster->ContainsPoint(440, 140));
    EXPECT_FALSE(disaster->ContainsPoint(300, 140));

    disaster->SetClickLock(true);
    h.Press(440, 140);
    h.Release(440, 140);
    EXPECT_NE(disaster->GetScript()->mName, u"storm_hit") << "locked";
    // A press on a guest that falls on the monster counts even while locked.
    EXPECT_FALSE(h.Board().ClickDisasterAt(300, 140));
    EXPECT_TRUE(h.Board().ClickDisasterAt(450, 150));
    EXPECT_EQ(disaster->GetScript()->mName, u"storm_hit");

    disaster->PlayScriptByName(u"storm");
    disaster->SetClickLock(false);
    h.Press(440, 140);
    EXPECT_EQ(disaster->GetScript()->mName, u"storm_hit");
    EXPECT_EQ(disaster->GetVariable(u"click-x"), u"440.000000");
    EXPECT_EQ(h.Board().GetCursorKind(), PlayResort::kCursorPointerDown);
}

// The script takes its monster away without "unmonster": the disaster lets it go, and a hover or
// a press where it stood reaches nothing that is gone.
TEST_F(DisasterTest, AMonsterItsScriptRemovedIsNoLongerPressed) {
    Start("<pause time=\"2\"/><monster id=\"beast\" animation=\"storm_hit\"/><pause time=\"4\"/>"
          "<remove id=\"beast\"/><pause time=\"500\"/>");
    ASSERT_NE(disaster, nullptr);
    DynamicWidget* beast = AddBeast(*disaster);
    const WidgetRef<Widget> watched(beast);
    ASSERT_TRUE(h.TickUntil([&] { return static_cast<Widget*>(disaster->mClickable) == beast; }, 10));
    ASSERT_TRUE(h.TickUntil([&] { return watched.Get() == nullptr; }, 20)) << "removed and deleted";
    const Widget* clickable = disaster->mClickable;
    EXPECT_EQ(clickable, nullptr);
    h.mManager->MouseMove(440, 140);
    EXPECT_FALSE(disaster->ContainsPoint(440, 140));
    h.Press(440, 140);
    h.Release(440, 140);
    EXPECT_FALSE(h.Board().ClickDisasterAt(440, 140));
    EXPECT_NE(disaster->GetScript()->mName, u"storm_hit");
}

// A monster that stands on the board, not in the disaster, outlives it: its hover and press then
// reach nothing that is gone.
TEST_F(DisasterTest, AMonsterOnTheBoardOutlivesItsDisasterSafely) {
    Start("<pause time=\"2\"/><monster id=\"beast\" animation=\"storm_hit\"/><pause time=\"4\"/>");
    ASSERT_NE(disaster, nullptr);
    DynamicWidget* beast = AddBeast(h.Board(), true);
    const WidgetRef<Widget> watchedDisaster(disaster);
    ASSERT_TRUE(h.TickUntil([&] { return beast->mButtonDelegate != nullptr; }, 10));
    ASSERT_TRUE(h.TickUntil([&] { return watchedDisaster.Get() == nullptr; }, 20)) << "ended and deleted";
    EXPECT_EQ(beast->mButtonDelegate, nullptr);
    h.mManager->MouseMove(440, 140);
    h.Press(440, 140);
    h.Release(440, 140);
    h.Tick();
}

// Taken out of the tree and kept, the monster is not on the board: a press where it stood is no
// press on it. Put back, it is pressed again.
TEST_F(DisasterTest, AMonsterOutOfTheTreeIsNotPressed) {
    Start("<pause time=\"2\"/><monster id=\"beast\" animation=\"storm_hit\"/><pause time=\"500\"/>");
    ASSERT_NE(disaster, nullptr);
    DynamicWidget* beast = AddBeast(*disaster);
    ASSERT_TRUE(h.TickUntil([&] { return static_cast<Widget*>(disaster->mClickable) == beast; }, 10));
    beast->RemoveFromParentKeep();
    EXPECT_FALSE(disaster->ContainsPoint(440, 140));
    EXPECT_FALSE(h.Board().ClickDisasterAt(440, 140));
    EXPECT_NE(disaster->GetScript()->mName, u"storm_hit");
    disaster->AddChild(beast);
    EXPECT_TRUE(h.Board().ClickDisasterAt(440, 140));
    EXPECT_EQ(disaster->GetScript()->mName, u"storm_hit");
}

// A disaster whose script does not exist ends as it starts: the board has no current disaster,
// and a tutorial waiting for the disaster's end goes on.
TEST(DisasterScriptTest, ADisasterWhoseScriptIsMissingEndsAtOnce) {
    ResortHarness h;
    h.BuildIsland();
    h.AddCustomer(1, "guest", {"spawn", "massage", "bronze/service", "spawn"});
    SpawnRecord storm;
    storm.mTime = 10;
    storm.mDisasterName = u"no_such_storm";
    h.mResort.mLevels[0].mSpawns.push_back(storm);
    h.LoadScripts(R"(<animation name="play_tutorial_island1"><wait-for-disaster-end/><define calm="1"/></animation>)");
    h.Start();
    h.Tick(8);
    ASSERT_FALSE(h.Board().IsScriptFinished());
    h.Tick(5);
    EXPECT_EQ(h.Board().GetCurrentDisaster(), nullptr);
    EXPECT_TRUE(h.Board().IsScriptFinished()) << "the tutorial heard the disaster's end";
}

}  // namespace
