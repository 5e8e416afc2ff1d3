// The board and its station factory, stations and spots, the spawn line and the spawn step.
#include <gtest/gtest.h>

#include "resort/guests/HeartMeter.h"
#include "resort/stations/spawn/SpawnStation.h"
#include "tests/resort/ResortHarness.h"

using namespace resort_test;
using Q = CustomerRequestQueue;

namespace {

// Counts the arrivals and departures the station hears of.
class CountingStation : public SpawnStation {
public:
    using SpawnStation::SpawnStation;
    // The count is taken before the base call, so the base station still gets every arrival and
    // the test only listens in.
    void CustomerArrived(Customer& customer, StationSpot& spot) override {
        ++arrivals[spot.GetName()];
        SpawnStation::CustomerArrived(customer, spot);
    }
    void CustomerLeft(Customer& customer, StationSpot& spot) override {
        ++departures[spot.GetName()];
        SpawnStation::CustomerLeft(customer, spot);
    }
    // Keyed by spot name; std::map::operator[] inserts a zero, so reading a spot the station never
    // heard of gives 0, not an error.
    std::map<WString, int> arrivals, departures;
};

class ResortBoardTest : public ::testing::Test {
protected:
    // The scripts must be loaded before h.Start(); "customer_stand_done" here only signals "done",
    // with no pause.
    void Start() {
        h.LoadScripts(R"(<animation name="customer_stand_done"><signal message="done"/></animation>)");
        h.Start();
    }
    // The factory's station of that name replaced by a counting one of the same description.
    CountingStation* Replace(const std::string& name) {
        // Must run after Start(). The description pointer is kept and reused after the built
        // station is taken off the board, so the counting station has the same spots and levels.
        Station* built = h.FindStation(name);
        const StationDescription* description = built->mDescription;
        built->RemoveFromParent();
        auto* counting = new CountingStation(*description);
        h.Board().AddStation(counting);
        // Without this, the board would still spawn into the station that was just removed from
        // it.
        if (description->mType == u"spawn") h.Board().mSpawnStation = counting;
        // Rebuilt from every station on the board, so the removed station's spots leave the
        // board's list and the new station's spots join it.
        h.Board().mCustomerSpots.clear();
        for (Station* station : h.Board().mStations)
            h.Board().mCustomerSpots.insert(h.Board().mCustomerSpots.end(), station->mCustomerSpots.begin(),
                                            station->mCustomerSpots.end());
        return counting;
    }
    ResortHarness h;
};

// Only the exact text "spawn" makes a SpawnStation. "Spawn" differs only in case and still gets
// another kind, like "massage".
TEST_F(ResortBoardTest, FactoryComparesTheTypeExactly) {
    StationDescription spawn, otherCase, massage;
    spawn.mType = u"spawn";
    otherCase.mType = u"Spawn";
    massage.mType = u"massage";
    // Each description is given one level before it is built.
    for (StationDescription* d : {&spawn, &otherCase, &massage}) d->mLevels.resize(1);
    std::unique_ptr<Station> a(Resort::CreateStation(spawn)), b(Resort::CreateStation(otherCase)),
        c(Resort::CreateStation(massage));
    EXPECT_NE(dynamic_cast<SpawnStation*>(a.get()), nullptr);
    EXPECT_EQ(dynamic_cast<SpawnStation*>(b.get()), nullptr);
    EXPECT_EQ(dynamic_cast<SpawnStation*>(c.get()), nullptr);
}

// The island already has a "massage" station with spot massage1, so the added one is second.
// FindStation returns the first of FindStations, and an unknown name gives an empty list and
// nullptr.
TEST_F(ResortBoardTest, StationsAreFoundByNameInCreationOrder) {
    h.BuildIsland();
    h.AddStation("massage", "massage", {ResortHarness::Spot("massage2", "massage", 400, 300)});
    Start();
    std::vector<Station*> both = h.Board().FindStations(u"massage");
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(h.Board().FindStation(u"massage"), both[0]);
    EXPECT_EQ(both[0]->mSpots.front()->GetName(), u"massage1");
    EXPECT_TRUE(h.Board().FindStations(u"pool").empty());
    EXPECT_EQ(h.Board().FindStation(u"pool"), nullptr);
}

// A feature is disabled only while its name is in the set. A name never mentioned counts as
// enabled, disabling twice is undone by one enable, and enabling an absent name adds nothing.
TEST_F(ResortBoardTest, FeaturesAreASet) {
    h.BuildIsland();
    Start();
    Resort& board = h.Board();
    EXPECT_TRUE(board.IsFeatureEnabled(u"never-mentioned"));
    board.SetFeatureDisabled(u"timer", true);
    board.SetFeatureDisabled(u"timer", true);
    EXPECT_FALSE(board.IsFeatureEnabled(u"timer"));
    board.SetFeatureDisabled(u"timer", false);
    EXPECT_TRUE(board.IsFeatureEnabled(u"timer"));
    board.SetFeatureDisabled(u"absent", false);
    EXPECT_TRUE(board.mDisabledFeatures.empty());
}

// With mMaxGuests 2 the line is built with two spots. SetLineLength(7) keeps two, and -1 removes
// every spot and customer spot.
TEST_F(ResortBoardTest, TheLineIsCutToMaxGuestsAndNeverLengthened) {
    h.BuildIsland();
    h.mResort.mLevels[0].mMaxGuests = 2;
    Start();
    Station* spawn = h.FindStation("spawn");
    ASSERT_EQ(spawn->mSpots.size(), 2u);
    EXPECT_EQ(spawn->mCustomerSpots.size(), 2u);
    spawn->SetLineLength(7);
    EXPECT_EQ(spawn->mSpots.size(), 2u);
    spawn->SetLineLength(-1);
    EXPECT_TRUE(spawn->mSpots.empty());
    EXPECT_TRUE(spawn->mCustomerSpots.empty());
    EXPECT_FALSE(spawn->HasRoom()) << "no spots, no room";
}

// Each guest enters at spawn1 and pushes the earlier ones back: after 3 ticks the first is at
// spawn3. With three spots full, the fourth entry is not taken, so mNextSpawnIndex stays at 3.
TEST_F(ResortBoardTest, PushingIntoTheLineMovesTheLeadersBack) {
    h.BuildIsland();
    h.AddCustomer(1, "guest", {"spawn", "massage"});
    h.AddCustomer(1, "guest", {"spawn", "massage"});
    h.AddCustomer(1, "guest", {"spawn", "massage"});
    h.AddCustomer(1, "guest", {"spawn", "massage"});
    Start();
    h.Tick(3);
    ASSERT_EQ(h.Board().GetCustomers().size(), 3u);
    Customer* a = h.CustomerAt(0);
    Customer* b = h.CustomerAt(1);
    Customer* c = h.CustomerAt(2);
    EXPECT_EQ(a->GetSpot(), h.SpotNamed("spawn", "spawn3"));
    EXPECT_EQ(b->GetSpot(), h.SpotNamed("spawn", "spawn2"));
    EXPECT_EQ(c->GetSpot(), h.SpotNamed("spawn", "spawn1"));
    EXPECT_FALSE(h.FindStation("spawn")->HasRoom());
    h.Tick(5);
    EXPECT_EQ(h.Board().GetCustomers().size(), 3u) << "the fourth waits for room";
    EXPECT_EQ(h.Board().mNextSpawnIndex, 3);
}

// The line had room with one guest seated. Once that guest is being dragged, HasRoom answers
// false.
TEST_F(ResortBoardTest, AFreeSpotIsNoRoomWhileACustomerIsDragged) {
    h.BuildIsland();
    h.AddCustomer(1, "guest", {"spawn", "massage"});
    Start();
    h.Tick();
    Customer* a = h.CustomerAt(0);
    ASSERT_TRUE(h.FindStation("spawn")->HasRoom());
    a->QueueState(CustomerStateRequest::Make(Q::kDragging));
    h.Tick();
    ASSERT_TRUE(a->IsBeingDragged());
    EXPECT_FALSE(h.FindStation("spawn")->HasRoom());
}

// SetPositionIndex clamps to the list of three poses: 7 and 3 give 2, -1 gives 0, and 1 stays 1.
TEST_F(ResortBoardTest, SpotsPositionIndexRectangleAndPlace) {
    h.BuildIsland();
    Start();
    StationSpot* spot = h.SpotNamed("spawn", "spawn1");
    // The cast edits the description the spot reads from, so this test's poses are what the spot
    // sees.
    auto& positions = const_cast<SpotDescription*>(spot->mDescription)->mCustomerPositions;
    positions = {u"stand", u"sit", u"zombie"};
    const std::pair<int, int> indices[] = {{7, 2}, {-1, 0}, {1, 1}, {3, 2}};
    for (const auto& [asked, got] : indices) {
        spot->SetPositionIndex(asked);
        EXPECT_EQ(spot->mPositionIndex, got) << asked;
    }
    spot->SetPositionIndex(0);
    spot->SetZombiePosition();
    EXPECT_EQ(spot->mPositionIndex, 2);
    EXPECT_EQ(spot->GetPoseName(), u"zombie");
    // Click rectangle (-20, -60, 40, 60): lower bounds inside, upper bounds outside.
    EXPECT_TRUE(spot->InClickRect(-20, -60));
    EXPECT_TRUE(spot->InClickRect(19, -1));
    EXPECT_FALSE(spot->InClickRect(20, -30));
    EXPECT_FALSE(spot->InClickRect(0, 0));
    spot->SetDisabled(true);
    // (0, -30) lies inside the click rectangle, so the miss comes only from the disabled flag.
    EXPECT_FALSE(spot->HitTest(0, -30));
    // A want reaches a spot by its name or its type, never by an empty text.
    EXPECT_TRUE(spot->IsPlace(u"spawn1"));
    EXPECT_TRUE(spot->IsPlace(u"spawn"));
    EXPECT_FALSE(spot->IsPlace(u"spawn2"));
    EXPECT_FALSE(spot->IsPlace(u""));
}

// A walk point of (0, 0) on massage1 makes the spot ignore the mouse. Neither a queued action nor
// a press at the table gives the heroine an action, while the register's press does.
TEST_F(ResortBoardTest, ASpotWithoutWalkPointOrdersNothing) {
    h.BuildIsland();
    h.mResort.mStations[1].mSpots[u"massage1"].mWalkToX = 0;
    h.mResort.mStations[1].mSpots[u"massage1"].mWalkToY = 0;
    Start();
    StationSpot* massage = h.SpotNamed("massage", "massage1");
    EXPECT_FALSE(massage->mMouseVisible);
    massage->QueueStationAction();
    h.Press(300, 290);
    h.Release(300, 290);
    EXPECT_EQ(h.Heroine().GetActionCount(), 0u);
    h.Press(600, 290);
    h.Release(600, 290);
    ASSERT_EQ(h.Heroine().GetActionCount(), 1u) << "a spot with a walk point orders the heroine";
    // The action carries the register's walk point, (600, 340), as its target position.
    EXPECT_EQ(h.Heroine().GetFrontAction()->mTarget, h.SpotNamed("register", "pay0")) << "the register's checkout";
    EXPECT_EQ(h.Heroine().GetFrontAction()->mX, 600);
    EXPECT_EQ(h.Heroine().GetFrontAction()->mY, 340);
}

TEST_F(ResortBoardTest, AnObscuredStationShowsNoAnimationButHasItsSpots) {
    h.BuildIsland();
    h.mResort.mStations[1].mLevels[0].mAnimation = u"massage_table";
    h.mResort.mStations[2].mLevels[0].mAnimation = u"register_desk";
    h.mResort.mStations[2].mObscures = u"massage";
    h.mStationLevels["register"] = 0;  // built, so it hides the massage table's animation
    Start();
    EXPECT_EQ(h.FindStation("massage")->mStationAnimation, nullptr);
    EXPECT_EQ(h.FindStation("massage")->mSpots.size(), 1u);
    EXPECT_NE(h.FindStation("register")->mStationAnimation, nullptr);
}

// A station level of -1 keeps the register off the board, and its spots go with it: four customer
// spots are left.
TEST_F(ResortBoardTest, AStationThatIsNotBuiltIsLeftOut) {
    h.BuildIsland();
    h.mStationLevels["register"] = -1;
    Start();
    EXPECT_EQ(h.FindStation("register"), nullptr);
    EXPECT_EQ(h.Board().GetCustomerSpots().size(), 4u);
}

TEST_F(ResortBoardTest, AStationHearsOfEachArrivalOnce) {
    h.BuildIsland();
    h.AddCustomer(1, "guest", {"spawn", "lounge"});
    h.AddCustomer(1, "guest", {"spawn", "lounge"});
    h.AddStation("lounge", "lounge", {ResortHarness::Spot("lounge1", "lounge", 400, 200)});
    Start();
    // Both are replaced after Start but before the first tick, so every arrival from the first
    // spawn on is counted.
    CountingStation* counting = Replace("spawn");
    CountingStation* loungeStation = Replace("lounge");
    h.Tick(2);
    ASSERT_EQ(h.Board().GetCustomers().size(), 2u);
    // The first customer was seated at spawn1 and pushed to spawn2.
    EXPECT_EQ(counting->arrivals[u"spawn1"], 2);
    EXPECT_EQ(counting->arrivals[u"spawn2"], 1);
    EXPECT_EQ(counting->departures[u"spawn1"], 1);
    Customer* second = h.CustomerAt(1);
    ASSERT_TRUE(h.TickUntil([&] { return second->GetVisual().mBubble != nullptr; }, 20));
    // (100, 480) is where the second guest sits at spawn1; the drop at (400, 190) lands just above
    // lounge1 at (400, 200).
    h.Press(100, 480);
    h.Tick();
    h.DragTo(400, 190);
    h.Tick();
    h.Release(400, 190);
    h.Tick();
    EXPECT_EQ(second->GetSpot(), loungeStation->mSpots.front());
    EXPECT_EQ(loungeStation->arrivals[u"lounge1"], 1) << "the drop tells the station once";
    // The second departure from spawn1 is the dragged guest leaving it; the first came when the
    // first guest was pushed back.
    EXPECT_EQ(counting->departures[u"spawn1"], 2);
}

// The level names massage9, which the station does not describe. One problem naming it is logged,
// and the station keeps its one real spot.
TEST_F(ResortBoardTest, ASpotTheLevelNamesButTheStationLacksIsLoggedAndSkipped) {
    h.BuildIsland();
    h.mResort.mStations[1].mLevels[0].mUpgradeSpots.push_back(u"massage9");
    Start();
    EXPECT_EQ(h.FindStation("massage")->mSpots.size(), 1u);
    ASSERT_EQ(h.mProblems.size(), 1u);
    EXPECT_NE(h.mProblems[0].find("massage9"), std::string::npos);
}

// ---- Spawning ----------------------------------------------------------------------------------

TEST_F(ResortBoardTest, EntriesSpawnAfterTheirWait) {
    // Waits count from the previous spawn. The first guest comes on tick 1, the second on tick 4,
    // three ticks later.
    h.BuildIsland();
    h.AddCustomer(0, "guest", {"spawn", "massage"});
    h.AddCustomer(3, "guest", {"spawn", "massage"});
    Start();
    h.Tick();
    EXPECT_EQ(h.Board().GetCustomers().size(), 1u) << "a wait of 0 spawns on the first tick";
    h.Tick(2);
    EXPECT_EQ(h.Board().GetCustomers().size(), 1u);
    h.Tick();
    EXPECT_EQ(h.Board().GetCustomers().size(), 2u);
}

// The ghost entry is dropped with one log line, but it still advances mNextSpawnIndex. The guest
// entry after it spawns, and the index ends at 2.
TEST_F(ResortBoardTest, AnUnknownCustomerTypeSkipsItsEntryWithALogLine) {
    h.BuildIsland();
    h.AddCustomer(1, "ghost", {"spawn", "massage"});
    h.AddCustomer(1, "guest", {"spawn", "massage"});
    Start();
    h.Tick(3);
    ASSERT_EQ(h.Board().GetCustomers().size(), 1u);
    EXPECT_EQ(h.CustomerAt(0)->GetName(), u"guest");
    ASSERT_EQ(h.mProblems.size(), 1u);
    EXPECT_NE(h.mProblems[0].find("'ghost' is not defined"), std::string::npos);
    EXPECT_EQ(h.Board().mNextSpawnIndex, 2);
}

// Without a spawn station, each entry is consumed in turn (the index reaches 2), yet the problem
// is logged only once.
TEST_F(ResortBoardTest, ALevelWithoutASpawnStationSpawnsNothingAndSaysSo) {
    h.BuildIsland();
    h.AddCustomer(1, "guest", {"spawn", "massage"});
    h.AddCustomer(1, "guest", {"spawn", "massage"});
    h.mStationLevels["spawn"] = -1;
    Start();
    h.Tick(5);
    EXPECT_TRUE(h.Board().GetCustomers().empty());
    ASSERT_EQ(h.mProblems.size(), 1u);
    EXPECT_NE(h.mProblems[0].find("no \"spawn\" station"), std::string::npos);
    EXPECT_EQ(h.Board().mNextSpawnIndex, 2) << "the entries pass instead of blocking the table";
}

// While the timer is disabled the board's tick count stays at 0, so no wait runs down. With a
// level length of 10, the second entry's wait of 20 is never reached in 40 ticks.
TEST_F(ResortBoardTest, NothingSpawnsWhileTheTimerIsOffOrAfterTheTimeIsUp) {
    h.BuildIsland();
    h.mResort.mLevels[0].mLength = 10;
    h.AddCustomer(1, "guest", {"spawn", "massage"});
    h.AddCustomer(20, "guest", {"spawn", "massage"});
    Start();
    h.Board().SetFeatureDisabled(u"timer", true);
    h.Tick(5);
    EXPECT_EQ(h.Board().mTickCount, 0);
    EXPECT_TRUE(h.Board().GetCustomers().empty());
    h.Board().SetFeatureDisabled(u"timer", false);
    h.Tick(40);
    EXPECT_EQ(h.Board().GetCustomers().size(), 1u);
}

// ---- Scoring and cursors -----------------------------------------------------------------------

TEST_F(ResortBoardTest, CashNeverGoesBelowZeroAndSmallTipsShowNothing) {
    h.BuildIsland();
    Start();
    PlayResort& board = h.Board();
    const int children = board.GetChildCount();
    // +10 and then -30 gives 0, not -20; each call still adds its own bubble child.
    board.AddCash(10, 0, 0, 0, Payment::Kind::kService);
    board.AddCash(-30, 0, 0, 0, Payment::Kind::kTrash);
    EXPECT_EQ(board.mCash, 0);
    EXPECT_EQ(board.GetChildCount(), children + 2) << "every amount shows a bubble";
    // A zero reward adds no tips and no bubble; 4 adds both.
    board.ShowReward(0, 0, 0, 0);
    EXPECT_EQ(board.mTips, 0);
    EXPECT_EQ(board.GetChildCount(), children + 2);
    board.ShowReward(4, 0, 0, 0);
    EXPECT_EQ(board.mTips, 4);
    EXPECT_EQ(board.GetChildCount(), children + 3);
}

// Once ApplyCursor has set a kind, a later SetCursor leaves it in place. With custom cursors on,
// applying the same kind twice keeps one software cursor, shared with the board's mCursorWidget.
// Applying 11 drops it and sets the host cursor to 2.
TEST_F(ResortBoardTest, HoverRequestsDoNotReplaceASpecialCursor) {
    h.BuildIsland();
    Start();
    PlayResort& board = h.Board();
    EXPECT_EQ(board.GetCursorKind(), 9);
    board.SetCursor(10);
    EXPECT_EQ(board.GetCursorKind(), 10);
    EXPECT_EQ(h.mHost.mCursor, 1);
    board.ApplyCursor(5);
    board.SetCursor(10);
    EXPECT_EQ(board.GetCursorKind(), 5);
    h.mHost.mCustomCursors = true;
    board.ApplyCursor(4);
    board.ApplyCursor(4);
    EXPECT_NE(h.mHost.mSoftwareCursor, nullptr);
    EXPECT_EQ(board.mCursorWidget, h.mHost.mSoftwareCursor);
    board.ApplyCursor(11);
    EXPECT_EQ(h.mHost.mSoftwareCursor, nullptr);
    EXPECT_EQ(h.mHost.mCursor, 2);
}

TEST_F(ResortBoardTest, TheRaiseQueueDropsAWidgetRemovedInTheSameTick) {
    h.mWithoutPersons = true;  // nobody drawn above the board's plain widgets
    h.BuildIsland();
    Start();
    PlayResort& board = h.Board();
    auto* stays = new PassiveWidget(0, 0, nullptr, false);
    auto* goes = new PassiveWidget(0, 0, nullptr, false);
    board.AddChild(stays);
    board.AddChild(goes);
    // goes is queued twice and stays once. Removing goes drops both of its entries, leaving 1.
    // After the tick the queue is empty, and stays has been raised to the last child.
    board.QueueRaise(goes);
    board.QueueRaise(stays);
    board.QueueRaise(goes);
    goes->RemoveFromParent();
    EXPECT_EQ(board.GetRaiseQueueSize(), 1u);
    // Deletes goes before the board's tick, so the raise queue must no longer hold a pointer to
    // it.
    h.mApp.DeletePending();  // gone before the board's next tick
    h.Tick();
    EXPECT_EQ(board.GetRaiseQueueSize(), 0u);
    EXPECT_EQ(board.GetChildren().back(), stays);
}

}  // namespace
