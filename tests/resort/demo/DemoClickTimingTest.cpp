// Presses and drops at awkward moments, played on the demo's levels through the board's own input
// and tick order: a press on a guest in the tick after she is dropped where she pays (the
// register, the submarine, the ski lift) does not take her off again, and she pays once; a
// submarine that dives with nobody aboard opens again; a guest held for seconds while the next
// one is due stays the one in the hand.
#include <gtest/gtest.h>

#include "resort/stations/spawn/SpawnStation.h"
#include "resort/stations/submarine/Submarine.h"
#include "tests/resort/DemoResort.h"

using namespace resort_test;
using Q = CustomerRequestQueue;

// A namespace of its own: the tests are compiled in batches.
namespace click_timing {

struct BoardPoint {
    int x, y;
};

class DemoClickTimingTest : public ::testing::Test {
protected:
    void Play(const char16_t* resort, int level) {
        std::string problem;
        ASSERT_TRUE(LoadDemoResort(h, resort, problem)) << problem;
        UseTheGameScreen(h);
        h.Start(level - 1);
        ASSERT_TRUE(h.mProblems.empty()) << h.mProblems.front();
    }
    void Click(BoardPoint p) {
        h.Press(p.x, p.y);
        h.Release(p.x, p.y);
    }
    // A click on the guest's figure where she sits.
    void ClickGuest(Customer& guest) {
        StationSpot* spot = guest.GetSpot();
        ASSERT_NE(spot, nullptr);
        Click({int(spot->GetBoardX()), int(spot->GetBoardY()) - 30});
    }
    std::string Trace() const {
        std::string text;
        for (const std::string& line : h.mTrace) text += line + "\n";
        return text;
    }

    ResortHarness h;
};

// The island's second level as a quick player plays it: the first guest's massage, then the
// register; a click on her one tick after the drop, then one on the desk.
TEST_F(DemoClickTimingTest, APressAfterTheDropAtTheRegisterWaitsForTheCheckoutAndPaysOnce) {
    Play(u"island", 2);
    Customer* guest = h.WaitForGuestWanting(u"massage", 400);
    ASSERT_NE(guest, nullptr);
    h.Carry(*guest, 380, 260, 50);
    ASSERT_TRUE(h.TickUntil([&] { return guest->GetVisual().mBubble != nullptr; }, 400));
    Click({380, 260});
    ASSERT_TRUE(h.TickUntil(
        [&] { return guest->GetStateId() == Q::kIdle && guest->GetWantPlace() == u"register" && guest->GetVisual().mBubble; },
        1000));
    const int cash = h.Board().mCash;
    const int tips = h.Board().mTips;
    h.Carry(*guest, 900, 600, 50);
    ASSERT_EQ(guest->GetSpot(), h.SpotNamed("register", "pay0"));
    ClickGuest(*guest);
    h.Tick(5);
    EXPECT_EQ(guest->GetStateId(), Q::kRegister) << Trace();
    EXPECT_EQ(h.Board().mCash, cash) << "nobody rang her up";
    const int tip = guest->GetHeartPay();
    Click({850, 600});
    ASSERT_TRUE(h.TickUntil([&] { return h.Board().mSatisfiedCustomers == 1; }, 600)) << Trace();
    EXPECT_EQ(h.Board().mCash, cash + 20);
    EXPECT_EQ(h.Board().mTips, tips + tip);
    EXPECT_EQ(h.CountTrace("state " + std::to_string(int(Q::kRegister))), 1);
}

// A ride that takes its money as the guest boards: a click on her in the next tick leaves her
// aboard, and the ride has paid once.
struct BoardingCase {
    const char* name;
    const char16_t* resort;
    int level;
    const char16_t* ride;
    BoardPoint drop;
    int value;           // what boarding pays
    uint32_t waitState;  // the state she waits aboard in
};
void PrintTo(const BoardingCase& c, std::ostream* os) { *os << c.name; }

class DemoBoardingClickTest : public DemoClickTimingTest, public ::testing::WithParamInterface<BoardingCase> {};

TEST_P(DemoBoardingClickTest, APressAfterTheDropLeavesHerAboardAndTheRidePaidOnce) {
    const BoardingCase& ride = GetParam();
    Play(ride.resort, ride.level);
    Customer* guest = h.WaitForGuestWanting(ride.ride, 400);
    ASSERT_NE(guest, nullptr);
    const int cash = h.Board().mCash;
    h.Carry(*guest, ride.drop.x, ride.drop.y, 50);
    StationSpot* seat = guest->GetSpot();
    ASSERT_TRUE(seat && seat->IsPlace(ride.ride)) << Trace();
    ClickGuest(*guest);
    h.Tick(10);
    EXPECT_EQ(guest->GetStateId(), ride.waitState) << Trace();
    EXPECT_EQ(guest->GetSpot(), seat);
    EXPECT_EQ(h.Board().mCash, cash + ride.value);
    // Taken off and dropped again she would pay again: a second press does nothing either.
    h.Carry(*guest, ride.drop.x, ride.drop.y, 30);
    h.Tick(10);
    EXPECT_EQ(guest->GetSpot(), seat);
    EXPECT_EQ(h.Board().mCash, cash + ride.value) << Trace();
}

INSTANTIATE_TEST_SUITE_P(Rides, DemoBoardingClickTest,
                         ::testing::Values(BoardingCase{"Submarine", u"lagoon", 2, u"submarine", {730, 280}, 35,
                                                        Q::kNoInputNoBubble},
                                           BoardingCase{"SkiLift", u"slopes", 1, u"skilift", {250, 300}, 20,
                                                        Q::kSkiLiftIdle}),
                         [](const auto& info) { return std::string(info.param.name); });

// The submarine's only rider leaves the board another way than by its hatch (a script may take a
// guest off), so the lever sends it down empty: back up, it takes the next snorkeler aboard.
TEST_F(DemoClickTimingTest, AnEmptyDiveLeavesTheSubmarineReadyToBoard) {
    Play(u"lagoon", 2);
    auto* sub = dynamic_cast<Submarine*>(h.FindStation("submarine"));
    ASSERT_NE(sub, nullptr);
    Customer* first = h.WaitForGuestWanting(u"submarine", 400);
    ASSERT_NE(first, nullptr);
    h.Carry(*first, 730, 280, 50);
    ASSERT_TRUE(first->GetSpot() && first->GetSpot()->IsPlace(u"submarine"));
    ASSERT_TRUE(sub->HasReadyWidget());
    first->Leave();
    h.Tick();
    Click({790, 470});
    ASSERT_TRUE(h.TickUntil([&] { return sub->mSubmerged; }, 600)) << Trace();
    ASSERT_TRUE(h.TickUntil([&] { return !sub->mSubmerged; }, 1000)) << Trace();
    h.Tick();
    for (StationSpot* seat : sub->mQueueSpots) EXPECT_FALSE(seat->mDisabled) << Narrow(seat->GetName());
    for (StationSpot* spot : sub->mCustomerSpots)
        EXPECT_EQ(spot->mDisabled, spot == sub->mInteractiveSpot) << Narrow(spot->GetName());
    Customer* next = h.WaitForGuestWanting(u"submarine", 1000);
    ASSERT_NE(next, nullptr);
    h.Carry(*next, 730, 280, 50);
    EXPECT_TRUE(next->GetSpot() && next->GetSpot()->IsPlace(u"submarine")) << Trace();
    EXPECT_TRUE(sub->HasReadyWidget());
}

// The island's first level played again (its lesson done): the first guest pressed 3 s in and
// carried slowly to the massage table for 8 s, a move each tick, across the tick the second
// guest is due. She hangs from the cursor the whole time, the newcomer waits for the line and
// comes after the drop, and the table takes the guest that was pressed.
TEST_F(DemoClickTimingTest, AGuestHeldAcrossASpawnStaysInTheHand) {
    std::string problem;
    ASSERT_TRUE(LoadDemoResort(h, u"island", problem)) << problem;
    h.Publish(0);
    h.mProgress->mTutorials.insert(u"play_tutorial_island1");
    h.NewBoard();
    h.Tick(300);
    ASSERT_EQ(h.Board().GetCustomers().size(), 1u);
    Customer* first = h.CustomerAt(0);
    StationSpot* line = first->GetSpot();
    ASSERT_NE(line, nullptr);
    const BoardPoint from{int(line->GetBoardX()), int(line->GetBoardY()) - 50}, to{380, 260};
    h.mManager->MouseMove(from.x, from.y);
    h.Press(from.x, from.y);
    h.Tick();
    constexpr int kHold = 800;
    for (int i = 1; i <= kHold; ++i) {
        h.mManager->MouseMove(from.x + (to.x - from.x) * i / kHold, from.y + (to.y - from.y) * i / kHold);
        h.Tick();
        ASSERT_TRUE(first->IsBeingDragged()) << "tick " << i << " of the hold\n" << Trace();
        for (Customer* guest : h.Board().GetCustomers())
            ASSERT_TRUE(guest == first || !guest->IsBeingDragged()) << Narrow(guest->GetName()) << " hangs";
    }
    EXPECT_EQ(h.Board().GetCustomers().size(), 1u) << "the newcomer waits for the line";
    h.Release(to.x, to.y);
    h.Tick(3);
    EXPECT_EQ(first->GetSpot(), h.SpotNamed("massage", "table0"));
    // The line rests a moment after a guest taken from it, then the newcomer comes.
    ASSERT_TRUE(h.TickUntil([&] { return h.Board().GetCustomers().size() == 2u; }, SpawnStation::kRestTicks + 5));
    Customer* second = h.CustomerAt(1);
    EXPECT_EQ(second->GetSpot(), line);
    EXPECT_FALSE(second->IsBeingDragged());
}

// The island's second level with the pointer left resting on the first guest of the line: the
// line holds still a moment (time to take her), then the next guest comes at her time all the
// same, and the one after her too.
TEST_F(DemoClickTimingTest, APointerRestingOnTheLineHoldsNewcomersBackOnlyAMoment) {
    Play(u"island", 2);
    PlayResort& board = h.Board();
    ASSERT_TRUE(h.TickUntil([&] { return board.GetCustomers().size() == 1u; }, 300));
    StationSpot* front = h.CustomerAt(0)->GetSpot();
    ASSERT_NE(front, nullptr);
    h.mManager->MouseMove(int(front->GetBoardX()), int(front->GetBoardY()) - 50);
    h.Tick();
    ASSERT_TRUE(h.CustomerAt(0)->mIsOver) << "the pointer is not on her";
    ASSERT_TRUE(board.mSpawnTable && board.mSpawnTable->size() >= 3);
    for (size_t guests = 2; guests <= 3; ++guests) {
        SCOPED_TRACE("guest " + std::to_string(guests));
        const int due = (*board.mSpawnTable)[guests - 1].mTime - board.mTicksSinceSpawn;
        ASSERT_TRUE(h.TickUntil([&] { return board.GetCustomers().size() == guests; },
                                std::max(due, SpawnStation::kRestTicks) + 2))
            << "the resting pointer held the line back";
        EXPECT_FALSE(board.GetCustomers().back()->IsBeingDragged());
    }
}

}  // namespace click_timing
