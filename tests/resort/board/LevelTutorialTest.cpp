// The level's tutorial: the commands its script gives the board, the waits it stands at and the
// notifiers that let it go on, and the twelve cursor kinds.
#include <gtest/gtest.h>

#include <functional>

#include "anim/AnimationWidget.h"
#include "render/Image.h"
#include "resort/guests/HeartMeter.h"
#include "resort/board/LevelDisaster.h"
#include "tests/resort/ResortHarness.h"

using namespace resort_test;

namespace {

// A running disaster: a widget with a click lock and a tutorial flag.
class FakeDisaster : public LevelDisaster {
public:
    Widget& GetDisasterWidget() override { return mWidget; }
    void SetClickLock(bool locked) override { mClickLock = locked; }
    void SetTutorialFlag() override { mTutorialFlag = true; }
    bool OnCustomerPress(int /*x*/, int /*y*/) override { return false; }

    // The widget the board is handed for the running disaster; a script's disable of the disaster
    // shows up as the mouse flag being removed from it.
    PassiveWidget mWidget{0, 0, nullptr, true};
    bool mClickLock = false;
    bool mTutorialFlag = false;
};

// A widget counts as blocked when its flag modifier removes the mouse flag; a null pointer gives
// false, so a lookup that finds nothing reads as not blocked.
bool Blocked(const Widget* widget) { return widget && (widget->mWidgetFlagsMod.mRemoveFlags & WIDGETFLAGS_MOUSE); }

// gtest builds a new fixture, and so a new harness, for each test, so each test calls Play once on
// a fresh island.
class LevelTutorialTest : public ::testing::Test {
public:
    // The island with a heart-cloud station and two guests waiting to come; the tutorial is
    // the given commands, then "resumed" is defined and the tutorial stands (a lesson's end lets
    // the clock go).
    void Play(const std::string& commands) {
        h.BuildIsland();
        h.AddStation("heartcloud", "heartcloud", {ResortHarness::Spot("cloud1", "heartcloud", 700, 100)});
        // Customers come in the order they are added, so two next-steps bring the two guests and
        // the surfer stays queued; First and GetCustomers()[0] therefore always name a guest.
        h.AddCustomer(100000, "guest", {"spawn", "massage", "bronze/service", "register"});
        h.AddCustomer(100000, "guest", {"spawn", "massage", "bronze/service", "register"});
        // Still to come: a surfer and a disaster, so that the waits for them stand.
        h.AddCustomer(100000, "surfer", {"spawn", "massage", "bronze/service", "register"});
        SpawnRecord storm;
        storm.mTime = 100000;
        storm.mDisasterName = u"storm";
        // The storm is appended to the first level's spawns, beside the queued customers.
        h.mResort.mLevels.at(0).mSpawns.push_back(storm);
        // Resumed compares the variable with "1", so while a wait stands the define is not reached
        // and the variable reads as unset; the long pause keeps the script running through every
        // test's ticks.
        h.LoadScripts("<animation name=\"play_tutorial_island1\">" + commands +
                      "<define resumed=\"1\"/><pause time=\"100000\"/></animation>");
        h.Start();
    }
    PlayResort& Board() { return h.Board(); }
    // A test that needs to see resuming again sets the variable back to "0" by hand.
    bool Resumed() { return Board().GetVariable(u"resumed") == u"1"; }
    StationSpot* Spot(const std::string& station, const std::string& spot) { return h.SpotNamed(station, spot); }

    ResortHarness h;
};

// ---- Commands --------------------------------------------------------------------------------

struct CommandCase {
    // Row name, used for the printed value and the generated test name.
    const char* name;
    // Script text placed before the closing define and pause.
    std::string commands;
    // Runs after Play has started the board, with the fixture passed in.
    std::function<void(LevelTutorialTest&)> check;
};

// gtest prints a parameter through a PrintTo overload found beside its type, so failures show the
// row name and not raw bytes.
void PrintTo(const CommandCase& row, std::ostream* os) { *os << row.name; }

const CommandCase kCommandCases[] = {
    {"DisableStationsBlocksEverySpot", "<disable-stations/>",
     [](LevelTutorialTest& t) {
         // Every station the board holds is walked, the heart cloud included, and each of its
         // spots must be blocked.
         for (Station* station : t.Board().mStations)
             for (StationSpot* spot : station->mSpots) EXPECT_TRUE(Blocked(spot));
     }},
    {"EnableStationsLetsThemGo", "<disable-stations/><enable-stations/>",
     [](LevelTutorialTest& t) { EXPECT_FALSE(Blocked(t.Spot("massage", "massage1"))); }},
    {"DisableAFeature", "<disable feature=\"heart-timer\"/>",
     [](LevelTutorialTest& t) { EXPECT_FALSE(t.Board().IsFeatureEnabled(u"heart-timer")); }},
    {"DisableAStation", "<disable station=\"massage\"/>",
     [](LevelTutorialTest& t) {
         // Only the named station is blocked; the register beside it stays free.
         EXPECT_TRUE(Blocked(t.Spot("massage", "massage1")));
         EXPECT_FALSE(Blocked(t.Spot("register", "register1")));
     }},
    {"DisableOneSpotOfAStation", "<disable station=\"spawn\" spot=\"spawn2\"/>",
     [](LevelTutorialTest& t) {
         // The spot attribute narrows the block to that one spot of the station.
         EXPECT_TRUE(Blocked(t.Spot("spawn", "spawn2")));
         EXPECT_FALSE(Blocked(t.Spot("spawn", "spawn1")));
     }},
    {"AFeatureBeforeAStationSwitchesOnlyTheFeature", "<disable feature=\"right-click\" station=\"massage\"/>",
     [](LevelTutorialTest& t) {
         // With both targets in one tag, the feature takes effect and the station is left as it
         // was.
         EXPECT_FALSE(t.Board().IsFeatureEnabled(u"right-click"));
         EXPECT_FALSE(Blocked(t.Spot("massage", "massage1")));
     }},
    {"AnUnknownStationSwitchesNothing", "<disable station=\"nowhere\"/>",
     [](LevelTutorialTest& t) { EXPECT_FALSE(Blocked(t.Spot("massage", "massage1"))); }},
    {"DisableTheFirstCustomerOfAName", "<next-step/><next-step/><disable customer=\"guest\"/>",
     [](LevelTutorialTest& t) {
         // Two next-steps bring both guests; only the first guest of the name is blocked.
         ASSERT_EQ(t.Board().GetCustomers().size(), 2u);
         EXPECT_TRUE(Blocked(t.Board().GetCustomers()[0]));
         EXPECT_FALSE(Blocked(t.Board().GetCustomers()[1]));
     }},
    {"DisableTheHeartClouds", "<disable heart-cloud=\"1\"/>",
     [](LevelTutorialTest& t) { EXPECT_TRUE(Blocked(t.Spot("heartcloud", "cloud1"))); }},
    {"DisableWithoutATargetSwitchesNothing", "<disable/>",
     [](LevelTutorialTest& t) {
         // A bare disable adds no feature and blocks no station.
         EXPECT_TRUE(t.Board().mDisabledFeatures.empty());
         EXPECT_FALSE(Blocked(t.Spot("massage", "massage1")));
     }},
    {"NextStepSpawnsAtOnce", "<next-step/>",
     [](LevelTutorialTest& t) { EXPECT_EQ(t.Board().GetCustomers().size(), 1u); }},
    {"EnableAllUndoesEverything",
     "<next-step/><disable-stations/><disable feature=\"timer\"/><disable feature=\"right-click\"/>"
     "<disable customer=\"guest\"/><enable-all/>",
     [](LevelTutorialTest& t) {
         // Every effect switched on earlier is undone: features, blocked spots and guests, the
         // timer widget's update, drop targets and a pending click.
         EXPECT_TRUE(t.Board().mDisabledFeatures.empty());
         EXPECT_FALSE(Blocked(t.Spot("spawn", "spawn1")));
         EXPECT_FALSE(Blocked(t.Board().GetCustomers().at(0)));
         EXPECT_FALSE(t.Board().GetTimerWidget()->mWidgetFlagsMod.mRemoveFlags & WIDGETFLAGS_UPDATE);
         EXPECT_TRUE(t.Board().mTargetSpots.empty());
         EXPECT_FALSE(t.Board().IsClickPending());
     }},
    {"FillHeartsOfACustomerType", "<next-step/><fill-hearts customer=\"guest\"/>",
     [](LevelTutorialTest& t) {
         // fill-hearts acts on the guest that the next-step brought in; its meter must exist
         // before its count is read.
         HeartMeter* meter = t.Board().GetCustomers().at(0)->GetHeartMeter();
         ASSERT_NE(meter, nullptr);
         // A filled meter reads five hearts here.
         EXPECT_EQ(meter->GetCount().GetHeartCount(), 5);
     }},
    {"WaitForEnterStationNamesTheDropTargets", "<wait-for-enter-station station=\"spawn\" spot=\"spawn3\"/>",
     [](LevelTutorialTest& t) {
         // The drop targets become exactly the spot the wait names.
         EXPECT_EQ(t.Board().mTargetSpots, std::vector<StationSpot*>{t.Spot("spawn", "spawn3")});
     }},
    {"WaitForEnterStationWithoutAStationLeavesEverySpot", "<wait-for-enter-station/>",
     [](LevelTutorialTest& t) { EXPECT_TRUE(t.Board().mTargetSpots.empty()); }},
};

// Each row of the table becomes one test of this fixture.
class TutorialCommandTest : public LevelTutorialTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(TutorialCommandTest, Effect) {
    // Play runs the row's script; check then reads the board as the script left it.
    Play(GetParam().commands);
    GetParam().check(*this);
}

// Tests are named after the row, as Cases/TutorialCommandTest.Effect/<name>.
INSTANTIATE_TEST_SUITE_P(Cases, TutorialCommandTest, ::testing::ValuesIn(kCommandCases),
                         [](const auto& info) { return std::string(info.param.name); });

// None of these commands stands, so the script reaches its closing define.
TEST_F(LevelTutorialTest, TheCommandsOfTheTutorialGoOnWhereTheyDoNotWait) {
    Play("<disable-stations/><enable feature=\"x\"/><next-step/><stop-tutorial-cursor/>"
         "<set-tutorial-cursor type=\"finger\"/><fill-hearts customer=\"guest\"/>");
    EXPECT_TRUE(Resumed());
}

// ---- Waits and notifiers -------------------------------------------------------------------

using Poke = std::function<void(LevelTutorialTest&)>;

struct WaitCase {
    const char* name;
    // Appended after a next-step, so one guest is on the board when the wait begins.
    std::string command;
    Poke other;   // a notifier that must not resume it
    Poke own;     // its notifier
    std::function<void(LevelTutorialTest&)> after;  // checks after resuming
};

void PrintTo(const WaitCase& row, std::ostream* os) { *os << row.name; }

// at() throws when the board has no customer, so a row that needs a guest fails loudly instead of
// reading past the end.
Customer& First(LevelTutorialTest& t) { return *t.Board().GetCustomers().at(0); }

const WaitCase kWaitCases[] = {
    {"DragCustomer", "<wait-for-drag-customer customer=\"guest\"/>",
     [](auto& t) { t.Board().NotifyNextCustomerStep(First(t)); },
     [](auto& t) { t.Board().NotifyCustomerStep(First(t)); }, nullptr},
    {"DragCustomerOfAnotherName", "<wait-for-drag-customer customer=\"surfer\"/>",
     [](auto& t) { t.Board().NotifyCustomerStep(First(t)); }, nullptr, nullptr},
    {"EnterStationDone", "<wait-for-enter-station customer=\"guest\" station=\"massage\"/>",
     [](auto& t) { t.Board().CheckEnterStationStep(First(t)); },
     [](auto& t) {
         First(t).MoveToSpot(*t.Spot("massage", "massage1"));
         t.Board().CheckEnterStationDone(First(t));
     },
     nullptr},
    {"EnterStationFailed", "<wait-for-enter-station customer=\"guest\" station=\"massage\" fail=\"missed\"/>",
     [](auto& t) { t.Board().NotifyCustomerStep(First(t)); },
     [](auto& t) { t.Board().CheckEnterStationStep(First(t)); },
     [](auto& t) {
         // With fail given, an enter-station step that ends off the station resumes the wait and
         // sets the named variable to 1; the EnterStationDone row, without fail, shows that the
         // same call leaves the wait standing.
         EXPECT_EQ(t.Board().GetVariable(u"missed"), u"1");
         EXPECT_TRUE(t.Board().mTargetSpots.empty());
     }},
    {"EnterStationDoneClearsTheFailure", "<define missed=\"1\"/><wait-for-enter-station customer=\"guest\" fail=\"missed\"/>",
     nullptr, [](auto& t) { t.Board().CheckEnterStationDone(First(t)); },
     [](auto& t) { EXPECT_EQ(t.Board().GetVariable(u"missed"), u"0"); }},
    {"StationActionQueued", "<wait-for-station-action-queued station=\"massage\"/>",
     [](auto& t) { t.Board().NotifyStationStep(t.Spot("register", "register1")); },
     [](auto& t) { t.Board().NotifyStationStep(t.Spot("massage", "massage1")); }, nullptr},
    {"StationActionStarted", "<wait-for-station-action-started station=\"massage\"/>",
     [](auto& t) { t.Board().NotifyStationStep(t.Spot("massage", "massage1")); },
     [](auto& t) { t.Board().NotifyActionStarted(t.Spot("massage", "massage1")); }, nullptr},
    {"ActionStartedWithoutASpot", "<wait-for-station-action-started station=\"massage\"/>",
     [](auto& t) { t.Board().NotifyActionStarted(nullptr); }, nullptr, nullptr},
    {"ItemPickedUp", "<wait-for-item-picked-up/>", [](auto& t) { t.Board().NotifyHeartPickup(); },
     [](auto& t) { t.Board().NotifyItemPickedUp(); }, nullptr},
    {"NextCustomerStep", "<wait-for-next-customer-step customer=\"guest\"/>",
     [](auto& t) { t.Board().NotifyItemReceived(First(t)); },
     [](auto& t) { t.Board().NotifyNextCustomerStep(First(t)); }, nullptr},
    {"ReceiveItem", "<wait-for-receive-item customer=\"guest\"/>",
     [](auto& t) { t.Board().NotifyNextCustomerStep(First(t)); },
     [](auto& t) { t.Board().NotifyItemReceived(First(t)); }, nullptr},
    {"DisasterStart", "<disable feature=\"timer\"/><wait-for-disaster-start disable-click=\"true\"/>",
     [](auto& t) {
         // disable-click locks the board's disaster clicks while the wait stands, and the timer
         // disabled just before it runs again until a start comes; an end notifier alone must not
         // resume it.
         EXPECT_TRUE(t.Board().IsFeatureEnabled(u"timer")) << "the level runs until the disaster";
         EXPECT_TRUE(t.Board().mDisasterClickLock);
         t.Board().NotifyDisasterEnded();
     },
     [](auto& t) { t.Board().NotifyDisasterStarted(); },
     [](auto& t) { EXPECT_FALSE(t.Board().IsFeatureEnabled(u"timer")); }},
    {"DisasterStartPauseForClick", "<wait-for-disaster-start-pause-for-click/>",
     [](auto& t) {
         // This wait leaves a click pending; a click before any start does not resume it.
         EXPECT_TRUE(t.Board().IsClickPending());
         t.Board().NotifyDisasterClicked();
     },
     [](auto& t) { t.Board().NotifyDisasterStarted(); },
     [](auto& t) { EXPECT_FALSE(t.Board().IsFeatureEnabled(u"timer")); }},
    {"DisasterEnd", "<wait-for-disaster-end/>", [](auto& t) { t.Board().NotifyDisasterStarted(); },
     [](auto& t) { t.Board().NotifyDisasterEnded(); }, nullptr},
    {"DisasterClick", "<wait-for-disaster-click/>",
     [](auto& t) {
         // The click wait leaves a click pending; a scare must not take its place, and after the
         // click nothing is pending.
         EXPECT_TRUE(t.Board().IsClickPending());
         t.Board().NotifyDisasterScared();
     },
     [](auto& t) { t.Board().NotifyDisasterClicked(); },
     [](auto& t) { EXPECT_FALSE(t.Board().IsClickPending()); }},
    {"DisasterScared", "<wait-for-disaster-scared/>",
     [](auto& t) {
         // The scared wait locks disaster clicks; a paralyze must not resume it, and the lock is
         // gone once the scare is reported.
         EXPECT_TRUE(t.Board().mDisasterClickLock);
         t.Board().NotifyDisasterParalyzed();
     },
     [](auto& t) { t.Board().NotifyDisasterScared(); },
     [](auto& t) { EXPECT_FALSE(t.Board().mDisasterClickLock); }},
    {"DisasterParalyze", "<wait-for-disaster-paralyze/>", [](auto& t) { t.Board().NotifyDisasterKilled(); },
     [](auto& t) { t.Board().NotifyDisasterParalyzed(); },
     [](auto& t) { EXPECT_FALSE(t.Board().mDisasterClickLock); }},
    {"DisasterKilled", "<wait-for-disaster-killed/>", [](auto& t) { t.Board().NotifyDisasterBlackout(); },
     [](auto& t) { t.Board().NotifyDisasterKilled(); }, nullptr},
    {"DisasterBlackout", "<wait-for-disaster-blackout/>", [](auto& t) { t.Board().NotifyDisasterScared(); },
     [](auto& t) { t.Board().NotifyDisasterBlackout(); }, nullptr},
    {"HeartPickup", "<wait-for-heart-pickup/>", [](auto& t) { t.Board().NotifyHeartDrop(); },
     [](auto& t) { t.Board().NotifyHeartPickup(); }, nullptr},
    {"HeartDrop", "<wait-for-heart-drop/>", [](auto& t) { t.Board().NotifyHeartGive(); },
     [](auto& t) { t.Board().NotifyHeartDrop(); }, nullptr},
    {"HeartGive", "<wait-for-heart-give/>", [](auto& t) { t.Board().NotifyHeartPickup(); },
     [](auto& t) { t.Board().NotifyHeartGive(); }, nullptr},
    {"InvalidActionByTheWrongActionCursor", "<wait-for-invalid-action/>",
     [](auto& t) { t.Board().ApplyCursor(PlayResort::kCursorFinger); },
     [](auto& t) { t.Board().ApplyCursor(PlayResort::kCursorNotApplicable); }, nullptr},
    {"OffloadingUnload", "<wait-for-offloading-state-unload/>",
     [](auto& t) { t.Board().NotifyOffloadingLoad(u"massage"); },
     [](auto& t) { t.Board().NotifyOffloadingUnload(u"massage"); },
     [](auto& t) {
         // After an unload notifier for a station, the drop targets are that station's spot.
         EXPECT_EQ(t.Board().mTargetSpots, std::vector<StationSpot*>{t.Spot("massage", "massage1")});
     }},
    {"OffloadingLoad", "<wait-for-offloading-state-load/>",
     [](auto& t) { t.Board().NotifyOffloadingUnload(u"massage"); },
     [](auto& t) { t.Board().NotifyOffloadingLoad(u"register"); },
     [](auto& t) {
         // A load notifier for the register points the drop targets at the register's "hit" spot.
         EXPECT_EQ(t.Board().mTargetSpots, std::vector<StationSpot*>{t.Spot("register", "hit")});
     }},
};

class TutorialWaitTest : public LevelTutorialTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(TutorialWaitTest, OnlyItsNotifierResumesIt) {
    const WaitCase& c = GetParam();
    // The leading next-step brings in the guest the rows act on.
    Play("<next-step/>" + c.command);
    ASSERT_EQ(Board().GetCustomers().size(), 1u);
    EXPECT_FALSE(Resumed());
    // The other notifier runs first, then three ticks give any deferred resume the chance to show.
    if (c.other) c.other(*this);
    h.Tick(3);
    EXPECT_FALSE(Resumed()) << "resumed by another step";
    // Rows with no own notifier only check that the other one does not resume the wait.
    if (!c.own) return;
    c.own(*this);
    EXPECT_TRUE(Resumed());
    if (c.after) c.after(*this);
}

INSTANTIATE_TEST_SUITE_P(Cases, TutorialWaitTest, ::testing::ValuesIn(kWaitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A step the player takes before the tutorial waits for it (a quick hand while the script pauses
// or shows a note) meets the wait when it begins, with the wait's own effect; so does the guest
// it asks for already standing at its station, and a station the board lacks passes the step
// over. One the player took while the tutorial stood at another wait is no step of the next.
struct EarlyStepCase {
    const char* name;
    std::string commands;  // after a guest is brought in and a pause of 5 ticks
    Poke during;           // in the pause
    // Whether the script has resumed after the ten ticks that follow the pause.
    bool meets;
    std::function<void(LevelTutorialTest&)> after;
};

void PrintTo(const EarlyStepCase& row, std::ostream* os) { *os << row.name; }

const EarlyStepCase kEarlyStepCases[] = {
    {"DroppedOnTheStation", "<wait-for-enter-station customer=\"guest\" station=\"massage\" fail=\"missed\"/>",
     [](auto& t) {
         // The drop happens during the pause, before the wait exists; the wait still meets it and
         // sets the fail variable to 0.
         First(t).MoveToSpot(*t.Spot("massage", "massage1"));
         t.Board().CheckEnterStationDone(First(t));
     },
     true, [](auto& t) { EXPECT_EQ(t.Board().GetVariable(u"missed"), u"0"); }},
    {"AlreadyOnTheStationWithoutAStep", "<wait-for-enter-station customer=\"guest\" station=\"massage\"/>",
     [](auto& t) { First(t).MoveToSpot(*t.Spot("massage", "massage1")); }, true,
     [](auto& t) { EXPECT_TRUE(t.Board().mTargetSpots.empty()) << "no limits once met"; }},
    {"DroppedElsewhere", "<wait-for-enter-station customer=\"guest\" station=\"massage\"/>",
     [](auto& t) {
         // A drop on a spawn spot is not the massage station, so the wait keeps standing.
         First(t).MoveToSpot(*t.Spot("spawn", "spawn3"));
         t.Board().CheckEnterStationDone(First(t));
     },
     false, nullptr},
    {"AnotherGuestsDrop", "<wait-for-enter-station customer=\"surfer\" station=\"massage\"/>",
     [](auto& t) {
         // The drop is by a guest while the wait names the surfer, so it is not the wait's step.
         First(t).MoveToSpot(*t.Spot("massage", "massage1"));
         t.Board().CheckEnterStationDone(First(t));
     },
     false, nullptr},
    {"StationActionQueued", "<wait-for-station-action-queued station=\"massage\"/>",
     [](auto& t) { t.Board().NotifyStationStep(t.Spot("massage", "massage1")); }, true, nullptr},
    {"ItemReceived", "<wait-for-receive-item customer=\"guest\"/>",
     [](auto& t) { t.Board().NotifyItemReceived(First(t)); }, true, nullptr},
    {"DisasterStarted", "<wait-for-disaster-start/>", [](auto& t) { t.Board().NotifyDisasterStarted(); }, true,
     [](auto& t) { EXPECT_FALSE(t.Board().IsFeatureEnabled(u"timer")) << "the start holds the clock"; }},
    {"AStationTheBoardLacks", "<wait-for-station-action-queued station=\"lounge\"/>", nullptr, true, nullptr},
    // Mirel sent to an empty table only walks there: no step, kept or standing, until a press
    // sends her to do something at it (the guest carried there wants her massage).
    {"AWalkToAnEmptyStation", "<wait-for-station-action-queued station=\"massage\"/>",
     [](auto& t) { t.Spot("massage", "massage1")->QueueStationAction(); }, false,
     [](auto& t) {
         // Carrying the guest to these coordinates lands her on the massage table, which the
         // assert confirms before the press.
         t.h.Carry(First(t), 300, 280);
         ASSERT_EQ(First(t).GetSpot(), t.Spot("massage", "massage1"));
         // With the guest on the table and no new press, ten ticks must not resume the script.
         t.h.Tick(10);
         EXPECT_FALSE(t.Resumed()) << "the walk was taken for the step";
         // A press now that the guest is at the table is the step, and two ticks are enough to
         // resume.
         t.Spot("massage", "massage1")->QueueStationAction();
         t.h.Tick(2);
         EXPECT_TRUE(t.Resumed());
     }},
    // A guest on the station's spot is a state: met whenever and however she came there.
    {"AGuestAtTheSpot", "<wait-for-customer-at station=\"massage\" spot=\"massage1\" customer=\"guest\"/>",
     [](auto& t) { First(t).MoveToSpot(*t.Spot("massage", "massage1")); }, true, nullptr},
    {"AGuestAtAnotherSpot", "<wait-for-customer-at station=\"register\" spot=\"pay0\"/>",
     [](auto& t) { First(t).MoveToSpot(*t.Spot("register", "pay1")); }, false, nullptr},
    {"ASpotTheStationLacks", "<wait-for-customer-at station=\"massage\" spot=\"massage9\"/>", nullptr, true, nullptr},
    {"AStepAtAnotherWait",
     "<wait-for-station-action-queued station=\"register\"/><wait-for-station-action-queued station=\"massage\"/>",
     [](auto& t) {
         // The massage step comes while the register wait stands, and the register step then meets
         // that wait; when the massage wait begins, the earlier massage step no longer counts.
         t.Board().NotifyStationStep(t.Spot("massage", "massage1"));
         t.Board().NotifyStationStep(t.Spot("register", "pay0"));
     },
     false, nullptr},
};

class EarlyStepTest : public LevelTutorialTest, public ::testing::WithParamInterface<EarlyStepCase> {};

TEST_P(EarlyStepTest, MeetsTheWaitWhenItBegins) {
    const EarlyStepCase& c = GetParam();
    // The next-step brings the guest, and the five-tick pause is when each row's early step is
    // taken.
    Play("<next-step/><pause time=\"5\"/>" + c.commands);
    ASSERT_EQ(Board().GetCustomers().size(), 1u);
    // The row's step runs before any tick, so inside the pause.
    if (c.during) c.during(*this);
    // Ten ticks carry the script past the pause and into the row's wait.
    h.Tick(10);
    EXPECT_EQ(Resumed(), c.meets);
    if (c.after) c.after(*this);
}

INSTANTIATE_TEST_SUITE_P(Cases, EarlyStepTest, ::testing::ValuesIn(kEarlyStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A disaster that starts and ends while the lesson pauses before its disaster waits meets both:
// the lesson goes on and lets the clock go (it stood at the end wait with the clock held).
TEST_F(LevelTutorialTest, ADisasterOverDuringAPauseMeetsBothDisasterWaits) {
    // Timer and heart-timer are off through the pause, the heart-timer is switched off again
    // between the two waits, and both come back on only once both waits are met.
    Play("<disable feature=\"timer\"/><disable feature=\"heart-timer\"/><pause time=\"20\"/>"
         "<wait-for-disaster-start/><disable feature=\"heart-timer\"/><wait-for-disaster-end/>"
         "<enable feature=\"timer\"/><enable feature=\"heart-timer\"/>");
    FakeDisaster disaster;
    // The fake is lent as the running disaster for the start notifier.
    Board().SetCurrentDisaster(&disaster);
    Board().NotifyDisasterStarted();
    // Five ticks stay inside the twenty-tick pause, so both notifiers land before either wait
    // begins.
    h.Tick(5);
    // The disaster is cleared before the end is reported, so the board keeps no pointer to the
    // local fake.
    Board().ClearCurrentDisaster();
    Board().NotifyDisasterEnded();
    // Forty ticks run well past the pause, so both waits begin and find their steps already taken.
    h.Tick(40);
    EXPECT_TRUE(Resumed());
    EXPECT_TRUE(Board().IsFeatureEnabled(u"timer"));
    EXPECT_TRUE(Board().IsFeatureEnabled(u"heart-timer"));
}

// A step taken before its wait counts once: the step that met one wait, taken again, is no step
// of a later wait of its kind (a guest carried from one massage table to another is not at the
// register).
TEST_F(LevelTutorialTest, AStepCountsOnce) {
    // The first enter-station wait names no station, so any drop the board reports meets it.
    Play("<next-step/><wait-for-enter-station customer=\"guest\"/><wait-for-receive-item customer=\"guest\"/>"
         "<wait-for-enter-station customer=\"guest\"/>");
    First(*this).MoveToSpot(*Spot("massage", "massage1"));
    Board().CheckEnterStationDone(First(*this));
    // After the drop the script stands at the receive-item wait.
    ASSERT_EQ(Board().GetWaitKind(), PlayResort::kWaitReceiveItem);
    // This repeated drop comes while the receive-item wait stands, so the later enter-station wait
    // must not count it.
    Board().CheckEnterStationDone(First(*this));
    Board().NotifyItemReceived(First(*this));
    h.Tick(3);
    EXPECT_FALSE(Resumed()) << "the repeated drop met the later wait";
    // The script now stands at the second enter-station wait.
    EXPECT_EQ(Board().GetWaitKind(), PlayResort::kWaitEnterStation);
}

// The drop limits of a wait hold the guests it names, and only while one of its spots is the
// guest's place: any other guest goes where she likes.
TEST_F(LevelTutorialTest, TheDropLimitsHoldOnlyTheGuestsTheWaitNames) {
    Play("<next-step/><wait-for-enter-station customer=\"guest\" station=\"massage\"/>");
    const std::vector<StationSpot*> table{Spot("massage", "massage1")};
    // The named guest, with the wait's table as its only spot, may be dropped only on the table.
    EXPECT_EQ(Board().GetDropTargets(First(*this)), table);
    Board().mTargetCustomer = u"surfer";
    // With the wait naming the surfer, the guest gets the board's full list of customer spots.
    EXPECT_EQ(Board().GetDropTargets(First(*this)), Board().GetCustomerSpots());
    Board().mTargetCustomer.clear();
    Board().mTargetSpots = {Spot("register", "pay0")};
    // With no name and a register spot as the target, the guest again gets the full list.
    EXPECT_EQ(Board().GetDropTargets(First(*this)), Board().GetCustomerSpots()) << "the register is not her place";
}

TEST_F(LevelTutorialTest, NotifiersDoNothingWithoutATutorial) {
    // An empty script runs straight to its define and ends, so no tutorial is left running.
    Play("");
    ASSERT_TRUE(Resumed());
    // Setting the variable back to "0" lets any later resume show.
    Board().SetVariable(u"resumed", u"0");
    Board().NotifyHeartPickup();
    Board().NotifyDisasterStarted();
    Board().ApplyCursor(PlayResort::kCursorNotApplicable);
    EXPECT_EQ(Board().GetVariable(u"resumed"), u"0");
    // With no lesson running, a disaster start does not hold the clock.
    EXPECT_TRUE(Board().IsFeatureEnabled(u"timer"));
}

TEST_F(LevelTutorialTest, TheRunningDisasterFollowsTheClickLocks) {
    // After the two disaster waits, enable-all runs and then the disaster itself is disabled.
    Play("<wait-for-disaster-click/><wait-for-disaster-scared/><enable-all/><disable disaster=\"1\"/>");
    FakeDisaster disaster;
    Board().SetCurrentDisaster(&disaster);
    // The click wait was entered before the disaster ran: the next one is told.
    Board().NotifyDisasterClicked();
    EXPECT_TRUE(disaster.mClickLock) << "the scared wait locks the running disaster";
    Board().NotifyDisasterScared();
    EXPECT_FALSE(disaster.mClickLock) << "enable-all unlocks it";
    // By the end of the script the disaster carries the tutorial flag and its widget is blocked.
    EXPECT_TRUE(disaster.mTutorialFlag);
    EXPECT_TRUE(Blocked(&disaster.mWidget));
    // Cleared before the local fake goes out of scope.
    Board().ClearCurrentDisaster();
}

TEST_F(LevelTutorialTest, ADisasterClickWaitLendsTheBoardsLockToTheDisaster) {
    Play("<wait-for-disaster-start disable-click=\"true\"/><wait-for-disaster-click/>");
    FakeDisaster disaster;
    Board().SetCurrentDisaster(&disaster);
    // The start meets the first wait; the click wait then leaves a click pending and passes its
    // lock and the tutorial flag to the running disaster.
    Board().NotifyDisasterStarted();
    EXPECT_TRUE(Board().IsClickPending());
    EXPECT_TRUE(disaster.mTutorialFlag);
    EXPECT_TRUE(disaster.mClickLock);
    Board().ClearCurrentDisaster();
}

// A lesson that ends (here it is stopped) while it holds the clock and the hearts lets them go:
// the level would stand for good. What else it switched off stays off.
TEST_F(LevelTutorialTest, ALessonThatEndsLetsTheClockAndTheHeartsGo) {
    // stop ends the script before its define, with three features switched off.
    Play("<disable feature=\"timer\"/><disable feature=\"heart-timer\"/><disable feature=\"right-click\"/><stop/>");
    EXPECT_FALSE(Resumed());
    EXPECT_TRUE(Board().IsFeatureEnabled(u"timer"));
    EXPECT_TRUE(Board().IsFeatureEnabled(u"heart-timer"));
    EXPECT_FALSE(Board().IsFeatureEnabled(u"right-click"));
    // The timer widget's update is restored along with the timer feature.
    EXPECT_FALSE(Board().GetTimerWidget()->mWidgetFlagsMod.mRemoveFlags & WIDGETFLAGS_UPDATE);
    // Three ticks must advance the board's tick count by exactly three, showing the clock runs.
    const int clock = Board().mTickCount;
    h.Tick(3);
    EXPECT_EQ(Board().mTickCount, clock + 3);
}

// A disaster's start holds the clock for the lesson's next note; a lesson with none left lets
// it run on.
TEST_F(LevelTutorialTest, ADisasterStartThatEndsTheLessonLeavesTheClockRunning) {
    Play("<wait-for-disaster-start/><stop/>");
    // The start meets the wait, the script then stops, and the timer stays on.
    Board().NotifyDisasterStarted();
    EXPECT_FALSE(Resumed());
    EXPECT_TRUE(Board().IsFeatureEnabled(u"timer"));
}

// "follow-customer" keeps the script's widget over the named guest; once she has left the board
// it stays where it was.
TEST_F(LevelTutorialTest, APointerFollowsItsGuestUntilSheLeaves) {
    // The rect is added after the guest is brought in and is tied to her with an offset of -5, -20
    // from the top of her figure.
    Play("<next-step/><add-rect id=\"arrow\" x=\"0\" y=\"0\" width=\"10\" height=\"10\"/>"
         "<follow-customer id=\"arrow\" customer=\"guest\" x=\"-5\" y=\"-20\"/>");
    Widget* arrow = Board().FindNamedWidget(u"arrow");
    ASSERT_NE(arrow, nullptr);
    Customer& guest = First(*this);
    float x = 0, y = 0;
    // GetFigureTop fills x and y and reports whether the guest has a figure to follow.
    ASSERT_TRUE(guest.GetFigureTop(x, y));
    EXPECT_EQ(arrow->mX, x - 5);
    EXPECT_EQ(arrow->mY, y - 20);
    const float lineX = x;
    // One tick after the guest moves to the table, the arrow must have moved with her.
    guest.MoveToSpot(*Spot("massage", "massage1"));
    h.Tick();
    ASSERT_TRUE(guest.GetFigureTop(x, y));
    // Checks that the figure really moved, so the matching position below shows following and not
    // a leftover.
    EXPECT_NE(x, lineX);
    EXPECT_EQ(arrow->mX, x - 5);
    EXPECT_EQ(arrow->mY, y - 20);
    const float lastX = arrow->mX, lastY = arrow->mY;
    // Three ticks let the guest leave the board; the arrow keeps its last position.
    guest.Leave();
    h.Tick(3);
    EXPECT_TRUE(Board().GetCustomers().empty());
    EXPECT_EQ(arrow->mX, lastX);
    EXPECT_EQ(arrow->mY, lastY);
}

TEST_F(LevelTutorialTest, TheRightClickSwitchReachesTheHeroine) {
    FakeActor merchant;
    // The fake actor is given to the harness before Play so the board starts with it.
    h.mMerchant = &merchant;
    Play("<disable feature=\"right-click\"/>");
    EXPECT_TRUE(merchant.mRightClickDisabled);
    // Turning the feature back on through the board clears the actor's flag too.
    Board().SetFeatureDisabled(u"right-click", false);
    EXPECT_FALSE(merchant.mRightClickDisabled);
}

// ---- Cursor kinds ----------------------------------------------------------------------------

struct CursorCase {
    int kind;
    // Name looked up in the app's images when custom cursors are on.
    const char16_t* image;  // with custom cursors; null: none
    // Expected position of the picture widget.
    int dx, dy;
    int system;  // the system cursor without custom cursors; -1 unchanged
    int systemWithCustom;  // the system cursor with them; -1 unchanged
};

void PrintTo(const CursorCase& row, std::ostream* os) { *os << "kind " << row.kind; }

// Kinds 0 to 8 show a picture, with the first two columns always -1 for the system cursor when
// custom cursors are on; kinds 9 to 11 show no picture and set the same system cursor either way.
const CursorCase kCursorCases[] = {
    {0, u"not_applicable", -2, -2, 4, -1},   {1, u"custom_pointerDown", -2, -2, 0, -1},
    {2, u"custom_pointer_2", -2, -2, -1, -1}, {3, u"cloud_blue_big", -2, -2, 2, -1},
    {4, u"cloud_blue_small", -2, -2, 2, -1},  {5, u"cloud_red_big", -2, -2, 2, -1},
    {6, u"cloud_red_small", -2, -2, 2, -1},   {7, u"bigmama_red", -46, -30, 2, -1},
    {8, u"bigmama_blue", -46, -30, 2, -1},    {9, nullptr, 0, 0, 0, 0},
    {10, nullptr, 0, 0, 1, 1},                {11, nullptr, 0, 0, 2, 2},
};

class CursorKindTest : public LevelTutorialTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(CursorKindTest, SystemCursorOrPicture) {
    const CursorCase& c = GetParam();
    // One empty Image is made for each named picture; the vector keeps them alive while the app's
    // image map holds raw pointers to them.
    std::vector<std::unique_ptr<Image>> pictures;
    for (const CursorCase& each : kCursorCases)
        if (each.image) {
            pictures.push_back(std::make_unique<Image>(nullptr));
            h.mApp.mImages[each.image] = pictures.back().get();
        }
    // Play only starts the board; the cursor is applied after it.
    Play("");
    // Start from a kind that is neither this one nor the pointer.
    Board().ApplyCursor(c.kind == 1 ? 2 : 1);
    // 77 is a sentinel: it stays only when the kind leaves the system cursor alone.
    h.mHost.mCursor = 77;
    Board().ApplyCursor(c.kind);
    EXPECT_EQ(Board().GetCursorKind(), c.kind);
    EXPECT_EQ(h.mHost.mCursor, c.system < 0 ? 77 : c.system);
    // Without custom cursors no picture widget is ever shown.
    EXPECT_EQ(h.mHost.mSoftwareCursor, nullptr);

    // Switching away again makes the second apply a real change of kind.
    Board().ApplyCursor(c.kind == 1 ? 2 : 1);
    h.mHost.mCustomCursors = true;
    h.mHost.mCursor = 77;
    Board().ApplyCursor(c.kind);
    EXPECT_EQ(h.mHost.mCursor, c.systemWithCustom < 0 ? 77 : c.systemWithCustom);
    // dynamic_cast gives null when nothing is shown or the shown widget is not a DynamicWidget.
    auto* shown = dynamic_cast<DynamicWidget*>(h.mHost.mSoftwareCursor);
    if (!c.image) {
        EXPECT_EQ(shown, nullptr);
        return;
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->mImage, h.mApp.mImages[c.image]);
    EXPECT_EQ(shown->mX, c.dx);
    EXPECT_EQ(shown->mY, c.dy);
    // The picture is a child of the board, placed at the row's offset.
    EXPECT_EQ(shown->mParent, &Board());
}

// Tests are named Kinds/CursorKindTest.SystemCursorOrPicture/Kind0 through Kind11.
INSTANTIATE_TEST_SUITE_P(Kinds, CursorKindTest, ::testing::ValuesIn(kCursorCases),
                         [](const auto& info) { return "Kind" + std::to_string(info.param.kind); });

TEST_F(LevelTutorialTest, TheTutorialCursorHoldsUntilStopped) {
    Play("<set-tutorial-cursor type=\"blue-large-heart-cloud\"/><set-tutorial-cursor type=\"finger\"/>"
         "<wait-for-heart-pickup/><stop-tutorial-cursor/>");
    // The later set-tutorial-cursor wins, so the cursor is the finger while the heart-pickup wait
    // stands.
    EXPECT_EQ(Board().GetCursorKind(), PlayResort::kCursorFinger);
    Board().SetCursor(PlayResort::kCursorPointer);
    Board().ApplyCursor(PlayResort::kCursorClosedHand);
    EXPECT_EQ(Board().GetCursorKind(), PlayResort::kCursorFinger) << "the lock holds hovers and replacements";
    // The pickup meets the wait, stop-tutorial-cursor runs, and the board may change the cursor
    // again.
    Board().NotifyHeartPickup();
    Board().SetCursor(PlayResort::kCursorPointer);
    EXPECT_EQ(Board().GetCursorKind(), PlayResort::kCursorPointer);
}

TEST_F(LevelTutorialTest, AnUnknownTutorialCursorChangesNothing) {
    Play("<set-tutorial-cursor type=\"sparkle\"/>");
    // An unknown type leaves the start cursor in place and takes no lock.
    EXPECT_EQ(Board().GetCursorKind(), PlayResort::kCursorPointer);
    Board().ApplyCursor(PlayResort::kCursorFinger);
    EXPECT_EQ(Board().GetCursorKind(), PlayResort::kCursorFinger) << "no lock was taken";
}

TEST_F(LevelTutorialTest, TheCloudCursorIsBuiltOnceAndGoesWithTheBoard) {
    Play("");
    h.mHost.mCustomCursors = true;
    Board().ApplyCursor(PlayResort::kCursorBlueCloud);
    Widget* cloud = h.mHost.mSoftwareCursor;
    ASSERT_NE(cloud, nullptr);
    const int children = Board().GetChildCount();
    // Applying the same kind again reuses the cloud widget and adds no child to the board.
    Board().ApplyCursor(PlayResort::kCursorBlueCloud);
    EXPECT_EQ(h.mHost.mSoftwareCursor, cloud);
    EXPECT_EQ(Board().GetChildCount(), children);
    // Removing the board from its parent hands the software cursor back and clears the global
    // board pointer.
    Board().RemoveFromParent();
    EXPECT_EQ(h.mHost.mSoftwareCursor, nullptr) << "handed back when the board leaves";
    EXPECT_EQ(gCurrentPlayResort, nullptr);
    // The harness pointer is cleared before pending deletions run, so the harness does not point
    // at the freed board.
    h.mBoard = nullptr;
    h.mApp.DeletePending();
}

}  // namespace
