// Dragging a customer: which spot takes it, the cursor it shows, the blue hearts a spot promises,
// the drop rectangle, and the ways a drag ends without a drop.
#include <gtest/gtest.h>

#include "resort/guests/states/DraggingState.h"
#include "resort/guests/HeartMeter.h"
#include "resort/stations/spawn/SpawnStation.h"
#include "tests/resort/ResortHarness.h"

using namespace resort_test;
using Q = CustomerRequestQueue;

namespace {

// The island with two rooms; one guest at the line and a second one to sit in the way.
class DragFixture {
public:
    explicit DragFixture(const std::string& want, int massageLevel = 0) {
        h.BuildIsland();
        StationDescription& massage = h.mResort.mStations[1];
        while (int(massage.mLevels.size()) <= massageLevel) massage.mLevels.push_back(massage.mLevels[0]);
        h.mStationLevels["massage"] = massageLevel;
        h.AddRooms("rooms", {ResortHarness::Spot("room1", "room", 400, 100), ResortHarness::Spot("room2", "room", 460, 100)});
        h.AddCustomer(1, "guest", {"spawn", want, "register"});
        h.AddCustomer(1, "guest", {"spawn", "register"});
        h.Start();
        h.Tick(2);
        guest = h.CustomerAt(0);  // pushed to spawn2
        other = h.CustomerAt(1);
        h.TickUntil([&] { return guest->GetVisual().mBubble != nullptr; }, 20);
    }
    // Presses on the guest: the drag starts on the next tick.
    void PickUp() {
        StationSpot* spot = guest->GetSpot();
        h.Press(int(spot->GetBoardX()), int(spot->GetBoardY()) - 10);
        h.Tick();
    }
    void DragTo(int x, int y) {
        h.DragTo(x, y);
        h.Tick();
    }
    int BlueOnDragged() { return guest->GetDragVisual()->mHeartMeter->GetCount().GetBlueCount(); }
    int BlueOnOwn() { return guest->GetHeartMeter()->GetCount().GetBlueCount(); }

    ResortHarness h;
    Customer* guest = nullptr;
    Customer* other = nullptr;
};

struct DropRow {
    const char* name;
    const char* want;
    const char* setup;  // "", "occupied", "disabled", "booked-room2", "restricted-to-room1"
    int x, y;
    const char* spot;  // the spot she is held over; null: she hangs from the cursor
    int cursor;
};

void PrintTo(const DropRow& row, std::ostream* os) { *os << row.name; }

// massage1 takes points in [270, 330) x [220, 300); room1 [380, 420) x [40, 100); room2 from 440.
// A point on a station with a place of her want that is not her free place (a taken room, a room
// the lesson does not name) gives her the station's free place for her nearest the point.
const DropRow kDropRows[] = {
    {"FreeSpotOfTheWantedPlace", "massage", "", 300, 290, "massage1", 11},
    {"ASpotReachedByItsType", "room", "", 400, 90, "room1", 11},
    {"AnOccupiedSpotRefuses", "massage", "occupied", 300, 290, nullptr, 0},
    {"ADisabledSpotRefuses", "massage", "disabled", 300, 290, nullptr, 0},
    {"ASpotOfAnotherPlaceIsIgnored", "massage", "", 400, 90, nullptr, 11},
    {"NoSpotUnderThePoint", "massage", "", 700, 500, nullptr, 11},
    {"ABookedGuestOverAnotherRoomIsHeldOverHers", "room", "booked-room2", 400, 90, "room2", 11},
    {"ABookedGuestGoesBackToItsRoom", "room", "booked-room2", 460, 90, "room2", 11},
    {"TheTutorialHoldsHerOverTheSpotItNames", "room", "restricted-to-room1", 460, 90, "room1", 11},
    // None of the tutorial's spots is her place: held to them she could go nowhere.
    {"TheTutorialHoldsNoGuestElsewhereThanHerPlace", "massage", "restricted-to-room1", 300, 290, "massage1", 11},
};

class DropTargetTest : public ::testing::TestWithParam<DropRow> {};

TEST_P(DropTargetTest, Row) {
    const DropRow& row = GetParam();
    DragFixture f(row.want);
    const std::string setup = row.setup;
    StationSpot* massage = f.h.SpotNamed("massage", "massage1");
    if (setup == "occupied") massage->Occupy(f.other, false);
    if (setup == "disabled") massage->SetDisabled(true);
    if (setup == "booked-room2") f.guest->GetVisual().mBookedSpot = f.h.SpotNamed("rooms", "room2");
    if (setup == "restricted-to-room1") f.h.Board().mTargetSpots = {f.h.SpotNamed("rooms", "room1")};
    f.PickUp();
    ASSERT_EQ(f.guest->GetStateId(), Q::kDragging);
    f.DragTo(row.x, row.y);
    EXPECT_EQ(f.guest->GetStateId(), row.spot ? Q::kDraggingAttached : Q::kDragging);
    const StationSpot* over = f.guest->GetDragVisual() ? f.guest->GetDragVisual()->mSpot : nullptr;
    EXPECT_EQ(over ? over->GetName() : WString(), row.spot ? Wide(row.spot) : WString());
    EXPECT_EQ(f.h.Board().GetCursorKind(), row.cursor);
}

INSTANTIATE_TEST_SUITE_P(Rows, DropTargetTest, ::testing::ValuesIn(kDropRows),
                         [](const ::testing::TestParamInfo<DropRow>& info) { return std::string(info.param.name); });

TEST(CustomerDragging, TheSpotsBlueHeartsShowOnTheFigureAndComeWithTheDrop) {
    DragFixture f("massage", 2);  // a level-2 station turns two hearts blue
    f.PickUp();
    EXPECT_EQ(f.BlueOnDragged(), 0);
    f.DragTo(300, 290);
    ASSERT_EQ(f.guest->GetStateId(), Q::kDraggingAttached);
    EXPECT_EQ(f.BlueOnDragged(), 2);
    EXPECT_EQ(f.BlueOnOwn(), 0);
    // Out of the spot's rectangle: hanging from the cursor again, the preview gone.
    f.DragTo(300, 400);
    ASSERT_EQ(f.guest->GetStateId(), Q::kDragging);
    EXPECT_EQ(f.BlueOnDragged(), 0);
    f.DragTo(300, 290);
    ASSERT_EQ(f.guest->GetStateId(), Q::kDraggingAttached);
    f.h.Release(300, 290);
    f.h.Tick();
    EXPECT_EQ(f.guest->GetSpot(), f.h.SpotNamed("massage", "massage1"));
    EXPECT_EQ(f.guest->GetDragVisual(), nullptr);
    EXPECT_EQ(f.BlueOnOwn(), 2);
    const std::vector<int> hearts = f.guest->GetHeartMeter()->GetCount().GetHearts();
    EXPECT_EQ(hearts, (std::vector<int>{1, 2, 2}));
    // Picked up again, the figure's hearts are plain: the blue ones were the spot's.
    f.h.TickUntil([&] { return f.guest->GetVisual().mBubble != nullptr; }, 20);
    f.guest->QueueState(CustomerStateRequest::Make(Q::kDragging));
    f.h.Tick();
    EXPECT_EQ(f.BlueOnDragged(), 0);
    EXPECT_EQ(f.BlueOnOwn(), 2);
}

TEST(CustomerDragging, AReleaseWithoutATargetReturnsTheCustomerToItsSpot) {
    DragFixture f("massage");
    StationSpot* home = f.guest->GetSpot();
    f.PickUp();
    f.DragTo(700, 500);
    f.h.Release(700, 500);
    EXPECT_EQ(f.h.mHost.Count("cancel_back_click"), 1);
    f.h.Tick();
    EXPECT_EQ(f.guest->GetStateId(), Q::kIdle);
    EXPECT_EQ(f.guest->GetSpot(), home);
    EXPECT_EQ(f.guest->GetDragVisual(), nullptr);
    EXPECT_FLOAT_EQ(f.guest->GetHeartMeter()->mAlpha, 1.0f);
    EXPECT_TRUE(f.guest->GetRequests().IsEmpty());
}

// ---- Input as a person's mouse delivers it: several events in one tick ----------------------------

// One mouse event at a board point: a press (1 single, 2 the second of a double click), a move
// with the button held, a release.
struct MouseEvent {
    enum Kind { kPress, kDoublePress, kMove, kRelease } kind;
    int x, y;
};
// The events of each tick, in order; an empty tick only runs the board.
using MouseTicks = std::vector<std::vector<MouseEvent>>;

void Play(ResortHarness& h, const MouseTicks& ticks) {
    for (const std::vector<MouseEvent>& events : ticks) {
        for (const MouseEvent& e : events) {
            switch (e.kind) {
            case MouseEvent::kPress: h.Press(e.x, e.y); break;
            case MouseEvent::kDoublePress: h.mManager->MouseDown(e.x, e.y, 2); break;
            case MouseEvent::kMove: h.DragTo(e.x, e.y); break;
            case MouseEvent::kRelease: h.Release(e.x, e.y); break;
            }
        }
        h.Tick();
    }
}

struct QuickClickRow {
    const char* name;
    MouseTicks ticks;  // at the guest's point (150, 490) unless moved
};

void PrintTo(const QuickClickRow& row, std::ostream* os) { *os << row.name; }

constexpr MouseEvent kDown{MouseEvent::kPress, 150, 490}, kDouble{MouseEvent::kDoublePress, 150, 490},
    kUp{MouseEvent::kRelease, 150, 490};

const QuickClickRow kQuickClickRows[] = {
    {"PressAndReleaseInOneTick", {{kDown, kUp}}},
    {"PressAndReleaseInTwoTicks", {{kDown}, {kUp}}},
    {"DoubleClickInOneTick", {{kDown, kUp, kDouble, kUp}}},
    {"DoubleClickOverTwoTicks", {{kDown, kUp}, {kDouble, kUp}}},
    {"DoubleClickSplitInsideItsPresses", {{kDown}, {kUp, kDouble}, {kUp}}},
    {"TripleClickOverThreeTicks", {{kDown, kUp}, {kDouble, kUp}, {kDown, kUp}}},
    {"PressMoveOntoTheTableAndReleaseInOneTick", {{kDown, {MouseEvent::kMove, 300, 290}, {MouseEvent::kRelease, 300, 290}}}},
};

class QuickClickTest : public ::testing::TestWithParam<QuickClickRow> {};

// A click on a guest picks her up and puts her back: once the button is up, nobody hangs from the
// cursor, her seat and hearts are hers again and the cursor is no closed hand.
TEST_P(QuickClickTest, TheGuestIsBackOnHerSpot) {
    DragFixture f("massage");
    StationSpot* home = f.guest->GetSpot();
    ASSERT_EQ(home, f.h.SpotNamed("spawn", "spawn2"));
    Play(f.h, GetParam().ticks);
    f.h.Tick(3);
    EXPECT_EQ(f.guest->GetStateId(), Q::kIdle);
    EXPECT_FALSE(f.guest->IsBeingDragged());
    EXPECT_EQ(f.guest->GetSpot(), home);
    EXPECT_EQ(home->mOccupant, f.guest);
    EXPECT_EQ(f.guest->GetDragVisual(), nullptr);
    EXPECT_TRUE(f.guest->GetRequests().IsEmpty());
    EXPECT_FLOAT_EQ(f.guest->GetHeartMeter()->mAlpha, 1.0f);
    EXPECT_NE(f.h.Board().GetCursorKind(), PlayResort::kCursorClosedHand);
    // She can be carried as before.
    f.h.Carry(*f.guest, 300, 290);
    EXPECT_EQ(f.guest->GetSpot(), f.h.SpotNamed("massage", "massage1"));
}

INSTANTIATE_TEST_SUITE_P(Rows, QuickClickTest, ::testing::ValuesIn(kQuickClickRows),
                         [](const ::testing::TestParamInfo<QuickClickRow>& info) { return std::string(info.param.name); });

struct LastTickRow {
    const char* name;
    MouseTicks before;  // after the pick-up, a tick each
    std::vector<MouseEvent> last;  // the final tick: the last move and the release
    bool lands;  // on the massage table, else back on her spot
};

void PrintTo(const LastTickRow& row, std::ostream* os) { *os << row.name; }

// massage1 takes points in [270, 330) x [220, 300).
const LastTickRow kLastTickRows[] = {
    {"MoveOntoTheTableAndRelease", {}, {{MouseEvent::kMove, 300, 290}, {MouseEvent::kRelease, 300, 290}}, true},
    {"MoveWithinTheTableAndRelease",
     {{{MouseEvent::kMove, 300, 290}}},
     {{MouseEvent::kMove, 305, 280}, {MouseEvent::kRelease, 305, 280}},
     true},
    {"MoveOffTheTableAndRelease",
     {{{MouseEvent::kMove, 300, 290}}},
     {{MouseEvent::kMove, 700, 500}, {MouseEvent::kRelease, 700, 500}},
     false},
    {"MoveBackOntoTheTableAndRelease",
     {{{MouseEvent::kMove, 300, 290}}, {{MouseEvent::kMove, 700, 500}}},
     {{MouseEvent::kMove, 300, 290}, {MouseEvent::kRelease, 300, 290}},
     true},
    {"ReleaseOverNoPlace", {}, {{MouseEvent::kMove, 700, 500}, {MouseEvent::kRelease, 700, 500}}, false},
};

class LastTickTest : public ::testing::TestWithParam<LastTickRow> {};

// A release always ends the drag where it lands, also in the tick of the move that took the
// guest there.
TEST_P(LastTickTest, TheReleaseDecides) {
    const LastTickRow& row = GetParam();
    DragFixture f("massage");
    StationSpot* home = f.guest->GetSpot();
    StationSpot* massage = f.h.SpotNamed("massage", "massage1");
    f.PickUp();
    ASSERT_EQ(f.guest->GetStateId(), Q::kDragging);
    Play(f.h, row.before);
    Play(f.h, {row.last});
    f.h.Tick(3);
    EXPECT_EQ(f.guest->GetStateId(), Q::kIdle);
    EXPECT_EQ(f.guest->GetSpot(), row.lands ? massage : home);
    EXPECT_EQ(massage->mOccupant, row.lands ? f.guest : nullptr);
    EXPECT_EQ(home->mOccupant, row.lands ? nullptr : f.guest);
    EXPECT_FALSE(massage->IsHighlighted() && !row.lands) << "the table's highlight went with her";
    EXPECT_EQ(f.guest->GetDragVisual(), nullptr);
    EXPECT_EQ(f.guest->GetWantPlace(), row.lands ? u"register" : u"massage");
}

INSTANTIATE_TEST_SUITE_P(Rows, LastTickTest, ::testing::ValuesIn(kLastTickRows),
                         [](const ::testing::TestParamInfo<LastTickRow>& info) { return std::string(info.param.name); });

// ---- One guest to a spot ---------------------------------------------------------------------------

// No spot holds two guests: each customer's spot has her as its occupant, and no two share one.
::testing::AssertionResult OneGuestASpot(PlayResort& board) {
    std::map<StationSpot*, int> seated;
    for (Customer* c : board.GetCustomers()) {
        StationSpot* spot = c->GetSpot();
        if (!spot) continue;
        if (++seated[spot] > 1) return ::testing::AssertionFailure() << "two guests on " << Narrow(spot->GetName());
        if (spot->mOccupant != c)
            return ::testing::AssertionFailure() << Narrow(c->GetName()) << " sits on " << Narrow(spot->GetName())
                                                 << " held by another";
    }
    return ::testing::AssertionSuccess();
}

// A guest who goes back to the line is held over its first free spot while the next guest is due:
// the newcomer waits until she is seated, and the line moves up around her.
TEST(CustomerDragging, AGuestHeldOverALineSpotKeepsItFromTheNextSpawn) {
    ResortHarness h;
    h.BuildIsland();
    h.AddCustomer(1, "guest", {"spawn", "massage", "spawn"});
    h.AddCustomer(1, "guest", {"spawn", "register"});
    h.AddCustomer(60, "guest", {"spawn", "register"});
    h.Start();
    h.Tick(2);
    Customer* back = h.CustomerAt(0);
    ASSERT_TRUE(h.TickUntil([&] { return back->GetVisual().mBubble != nullptr; }, 20));
    h.Carry(*back, 300, 290);
    ASSERT_EQ(back->GetSpot(), h.SpotNamed("massage", "massage1"));
    ASSERT_EQ(back->GetWantPlace(), u"spawn");
    ASSERT_TRUE(h.TickUntil([&] { return back->GetVisual().mBubble != nullptr; }, 20));
    // spawn1 holds the second guest; she hangs over spawn2, the first free one.
    StationSpot* spawn2 = h.SpotNamed("spawn", "spawn2");
    ASSERT_FALSE(spawn2->IsOccupied());
    h.Press(300, 290);
    h.Tick();
    h.DragTo(150, 490);
    h.Tick();
    ASSERT_EQ(back->GetStateId(), Q::kDraggingAttached);
    EXPECT_FALSE(h.FindStation("spawn")->HasRoom());
    for (int i = 0; i < 80; ++i) {
        h.Tick();
        ASSERT_TRUE(OneGuestASpot(h.Board())) << "tick " << i;
    }
    EXPECT_EQ(h.Board().GetCustomers().size(), 2u) << "the third waits while she is held over the line";
    EXPECT_FALSE(spawn2->IsOccupied());
    h.Release(150, 490);
    // The pointer leaves the line, which rests a moment; then the newcomer comes.
    h.mManager->MouseMove(600, 100);
    ASSERT_TRUE(h.TickUntil([&] { return h.Board().GetCustomers().size() == 3u; }, SpawnStation::kRestTicks + 20));
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(OneGuestASpot(h.Board())) << "tick " << i;
        h.Tick();
    }
    EXPECT_EQ(back->GetSpot(), h.SpotNamed("spawn", "spawn3")) << "seated at spawn2, then moved up by the newcomer";
}

// The same guest moved over the free line spot in the input of the very tick the next guest is
// due (the board's spawn step runs before its guests apply their requests): the spot is hers from
// that move on, her drop takes it, and the newcomer comes after.
TEST(CustomerDragging, AMoveOntoALineSpotInTheSpawnsTickKeepsItFromTheNewcomer) {
    ResortHarness h;
    h.BuildIsland();
    h.AddCustomer(1, "guest", {"spawn", "massage", "spawn"});
    h.AddCustomer(1, "guest", {"spawn", "register"});
    h.AddCustomer(120, "guest", {"spawn", "register"});
    h.Start();
    h.Tick(2);
    Customer* back = h.CustomerAt(0);
    ASSERT_TRUE(h.TickUntil([&] { return back->GetVisual().mBubble != nullptr; }, 20));
    h.Carry(*back, 300, 290);
    ASSERT_EQ(back->GetWantPlace(), u"spawn");
    ASSERT_TRUE(h.TickUntil([&] { return back->GetVisual().mBubble != nullptr; }, 20));
    StationSpot* spawn2 = h.SpotNamed("spawn", "spawn2");
    ASSERT_FALSE(spawn2->IsOccupied());
    h.Press(300, 290);
    h.Tick();
    ASSERT_EQ(back->GetStateId(), Q::kDragging);
    ASSERT_TRUE(h.TickUntil([&] { return h.Board().mTicksSinceSpawn + 1 >= 120; }, 200));
    ASSERT_EQ(h.Board().GetCustomers().size(), 2u);
    h.DragTo(150, 490);
    h.Tick();
    EXPECT_EQ(h.Board().GetCustomers().size(), 2u) << "the newcomer waits";
    EXPECT_FALSE(spawn2->IsOccupied());
    const int cancels = h.mHost.Count("cancel_back_click");
    h.Release(150, 490);
    h.Tick(2);
    EXPECT_EQ(h.mHost.Count("cancel_back_click"), cancels) << "the drop is not refused";
    ASSERT_TRUE(h.TickUntil([&] { return h.Board().GetCustomers().size() == 3u; }, 20));
    h.Tick();
    EXPECT_TRUE(OneGuestASpot(h.Board()));
    EXPECT_EQ(back->GetSpot(), h.SpotNamed("spawn", "spawn3")) << "seated at spawn2, then moved up by the newcomer";
}

// A station that seats another guest on the spot she hangs over takes it from her: the release
// finds it taken and she goes back to where she came from.
TEST(CustomerDragging, ADropOnASpotTakenMeanwhileSendsHerBack) {
    DragFixture f("massage");
    StationSpot* home = f.guest->GetSpot();
    StationSpot* massage = f.h.SpotNamed("massage", "massage1");
    f.PickUp();
    f.DragTo(300, 290);
    ASSERT_EQ(f.guest->GetStateId(), Q::kDraggingAttached);
    f.other->MoveToSpot(*massage);
    const size_t cancels = size_t(f.h.mHost.Count("cancel_back_click"));
    f.h.Release(300, 290);
    f.h.Tick(3);
    EXPECT_EQ(f.guest->GetStateId(), Q::kIdle);
    EXPECT_EQ(f.guest->GetSpot(), home);
    EXPECT_EQ(home->mOccupant, f.guest);
    EXPECT_EQ(massage->mOccupant, f.other);
    EXPECT_EQ(f.guest->GetDragVisual(), nullptr);
    EXPECT_EQ(f.guest->GetWantPlace(), u"massage");
    EXPECT_EQ(size_t(f.h.mHost.Count("cancel_back_click")), cancels + 1);
    EXPECT_TRUE(OneGuestASpot(f.h.Board()));
}

TEST(CustomerDragging, ADropSpotThatIsDisabledSendsTheFigureBackToTheCursor) {
    DragFixture f("massage");
    f.PickUp();
    f.DragTo(300, 290);
    ASSERT_EQ(f.guest->GetStateId(), Q::kDraggingAttached);
    f.h.SpotNamed("massage", "massage1")->SetDisabled(true);
    f.h.Tick(2);
    EXPECT_EQ(f.guest->GetStateId(), Q::kDragging);
}

TEST(CustomerDragging, TheDanglePoseWaitsForAFullDragMemory) {
    DragFixture f("massage");  // drag memory 3, a big dangle above 12 pixels
    f.PickUp();
    auto* state = dynamic_cast<DraggingState*>(f.guest->GetState());
    ASSERT_NE(state, nullptr);
    int x = 120;
    for (int i = 0; i < 2; ++i) {
        f.DragTo(x += 20, 450);
        EXPECT_EQ(state->mPose, u"") << "tick " << i;
    }
    f.DragTo(x += 20, 450);
    EXPECT_EQ(state->mPose, u"customer_dangle_right_big");
    for (int i = 0; i < 4; ++i) f.h.Tick();
    EXPECT_EQ(state->mPose, u"customer_dangle_idle");
}

TEST(CustomerDragging, TheDropRectangleFollowsTheCollisionScale) {
    DragFixture f("massage");
    StationSpot* massage = f.h.SpotNamed("massage", "massage1");  // click rectangle (-30, -80, 60, 80)
    f.PickUp();
    auto* state = dynamic_cast<DraggingState*>(f.guest->GetState());
    ASSERT_NE(state, nullptr);
    CustomerStateRequestPtr plain = state->MakeAttachRequest(*massage, 300, 290);
    EXPECT_EQ(plain->mDropSpot, massage);
    EXPECT_EQ((std::vector<int>{plain->mDropX, plain->mDropY, plain->mDropWidth, plain->mDropHeight}),
              (std::vector<int>{-30, -80, 60, 80}));
    state->mCollisionScale = 1.5f;
    CustomerStateRequestPtr scaled = state->MakeAttachRequest(*massage, 300, 290);
    EXPECT_EQ((std::vector<int>{scaled->mDropX, scaled->mDropY, scaled->mDropWidth, scaled->mDropHeight}),
              (std::vector<int>{-45, -100, 90, 120}));
}

TEST(CustomerDragging, AMissingCollisionScaleIsLoggedAndKeepsTheRectangle) {
    DragFixture f("massage");
    gConstantReals.Clear();
    f.PickUp();
    auto* state = dynamic_cast<DraggingState*>(f.guest->GetState());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->mCollisionScale, 1.0f);
    ASSERT_EQ(f.h.mProblems.size(), 1u);
    EXPECT_NE(f.h.mProblems[0].find("dragging_collision_scaled"), std::string::npos);
    f.DragTo(300, 290);
    EXPECT_EQ(f.guest->GetStateId(), Q::kDraggingAttached);
    f.DragTo(300, 250);
    EXPECT_EQ(f.guest->GetStateId(), Q::kDraggingAttached) << "still inside the drop rectangle";
}

}  // namespace
