// Walking through the want list: which want a customer takes next, from where it stands, and
// where losing its last heart sends it.
#include <gtest/gtest.h>

#include <sstream>

#include "anim/AnimationWidget.h"
#include "resort/guests/HeartMeter.h"
#include "tests/resort/ResortHarness.h"

using namespace resort_test;
using Q = CustomerRequestQueue;

namespace {

// One row per case: the want list, the starting want index, the seat, how many rooms are taken,
// whether room1 is booked, whether the last heart goes instead of a plain advance, and the want
// index that must result.
struct WantRow {
    const char* name;
    const char* wants;  // "place/target" steps (target "station" when left out)
    int start;
    const char* spot;   // where the customer sits: "spawn1" or "massage1"
    // Rooms are taken by the second customer, in the order room1, then room2.
    int roomsTaken;     // of the two rooms
    bool booked;        // the customer booked room1
    bool outOfHearts;   // the last heart goes instead of a plain advance
    int expected;
};

void PrintTo(const WantRow& row, std::ostream* os) { *os << row.name; }

// The massage table stands at level 1.
const WantRow kRows[] = {
    {"AtTheLineOnlyStationWantsCount", "spawn bronze/service drink/item massage", 0, "spawn1", 0, false, false, 3},
    {"ServiceWithinTheStationsLevel", "massage silver/service register", 0, "massage1", 0, false, false, 1},
    {"ServiceAboveTheStationsLevelIsSkipped", "massage gold/service register", 0, "massage1", 0, false, false, 2},
    {"ItemWantIsTaken", "massage drink/item register", 0, "massage1", 0, false, false, 1},
    {"RoomWithAFreeRoom", "spawn room register", 0, "spawn1", 1, false, false, 1},
    {"RoomWithEveryRoomTakenIsSkipped", "spawn room register", 0, "spawn1", 2, false, false, 2},
    {"NothingTakeableRunsToTheLast", "spawn gold/service bronze/service", 0, "spawn1", 0, false, false, 2},
    {"AtTheLastWantNothingMoves", "spawn register", 1, "spawn1", 0, false, false, 1},
    {"OutOfHeartsJumpsToTheLast", "spawn massage register", 0, "spawn1", 0, false, true, 2},
    {"OutOfHeartsBeforeAnUnbookedRoomStepsBack", "spawn massage register room", 0, "spawn1", 0, false, true, 2},
    {"OutOfHeartsWithABookedRoomGoesThere", "spawn massage register room", 0, "spawn1", 0, true, true, 3},
};

class WantTableTest : public ::testing::TestWithParam<WantRow> {
protected:
    // Copies massage level 0 into a second level so that level 1 exists; the massage station is
    // then set to level 1. Each row's service grades are judged against that level.
    void SetUp() override {
        h.BuildIsland();
        StationDescription& massage = h.mResort.mStations[1];
        massage.mLevels.push_back(massage.mLevels[0]);
        h.mStationLevels["massage"] = 1;
        h.AddRooms("rooms", {ResortHarness::Spot("room1", "room", 400, 100), ResortHarness::Spot("room2", "room", 460, 100)});
        h.AddCustomer(1, "guest", {"spawn", "massage"});
        h.AddCustomer(1, "guest", {"spawn", "massage"});
        h.Start();
        h.Tick(2);
        ASSERT_EQ(h.Board().GetCustomers().size(), 2u);
    }

    // Splits the text on whitespace, then splits each word at its first '/' into place and target.
    // "drink/item" gives {drink, item}. A word without a slash is kept whole, with target
    // "station".
    static std::vector<WantStep> Steps(const std::string& text) {
        std::vector<WantStep> steps;
        std::istringstream in(text);
        std::string word;
        while (in >> word) {
            const size_t slash = word.find('/');
            steps.push_back(WantStep{Wide(word.substr(0, slash)),
                                     slash == std::string::npos ? u"station" : Wide(word.substr(slash + 1))});
        }
        return steps;
    }

    ResortHarness h;
    std::vector<WantStep> wants;
};

TEST_P(WantTableTest, NextWant) {
    const WantRow& row = GetParam();
    Customer* customer = h.CustomerAt(0);
    Customer* other = h.CustomerAt(1);
    wants = Steps(row.wants);
    // mWants holds a pointer, so the list is a fixture member that lives as long as the test.
    customer->mWants = &wants;
    customer->mWantIndex = row.start;
    StationSpot* seat = std::string(row.spot) == "spawn1" ? h.SpotNamed("spawn", "spawn1") : h.SpotNamed("massage", "massage1");
    // Any customer already on the seat leaves it first, so the seat is free when this customer
    // takes it.
    if (customer->GetSpot() != seat) {
        if (seat->mOccupant) seat->mOccupant->LeaveSpot();
        customer->LeaveSpot();
        customer->OccupySpot(*seat);
    }
    for (int i = 0; i < row.roomsTaken; ++i) h.SpotNamed("rooms", i == 0 ? "room1" : "room2")->Occupy(other, false);
    // Booking just sets mBookedSpot to room1; the room itself is not occupied.
    if (row.booked) customer->GetVisual().mBookedSpot = h.SpotNamed("rooms", "room1");

    // The out-of-hearts rows drain the meter and expect this alone to move the want index. The
    // other rows advance the want once.
    if (row.outOfHearts) {
        HeartMeter* meter = customer->GetHeartMeter();
        while (!meter->GetCount().ShowsNoHearts()) meter->LoseHeart(false);
        EXPECT_TRUE(customer->mOutOfHearts);
    } else {
        customer->AdvanceWant();
    }
    EXPECT_EQ(customer->GetWantIndex(), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, WantTableTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<WantRow>& info) { return std::string(info.param.name); });

// Both customers spawn at the line. The first one's last want is "spawn", where she already
// stands; the second one's last want is the register.
class OutOfHeartsTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.BuildIsland();
        h.AddCustomer(1, "guest", {"spawn", "massage", "register", "spawn"});
        h.AddCustomer(1, "guest", {"spawn", "massage", "register"});
        h.Start();
        h.Tick(2);
    }
    static void EmptyMeter(Customer& customer) {
        HeartMeter* meter = customer.GetHeartMeter();
        while (!meter->GetCount().ShowsNoHearts()) meter->LoseHeart(false);
    }
    ResortHarness h;
};

// With no hearts left, the customer already at her last want's place completes on the next tick.
// The other customer stays idle, her want moved to the register, and waits to be carried there.
TEST_F(OutOfHeartsTest, AtThePlaceOfTheLastWantTheCustomerCompletes) {
    Customer* leavesHere = h.CustomerAt(0);
    Customer* mustBeTaken = h.CustomerAt(1);
    EmptyMeter(*leavesHere);
    EmptyMeter(*mustBeTaken);
    h.Tick();
    EXPECT_EQ(leavesHere->GetStateId(), Q::kCompleted);
    EXPECT_EQ(mustBeTaken->GetStateId(), Q::kIdle) << "it waits to be taken to the register";
    EXPECT_EQ(mustBeTaken->GetWantPlace(), u"register");
}

// After the meter empties, the customer's body must hold exactly one animation child, and never
// more than one during the next 30 ticks.
TEST_F(OutOfHeartsTest, TheLoseAllHeartsEffectIsShownOnce) {
    Customer* customer = h.CustomerAt(1);
    EmptyMeter(*customer);
    h.Tick();
    ASSERT_TRUE(customer->mEffectShown);
    auto countEffects = [&] {
        int effects = 0;
        for (const Widget* child : customer->GetVisual().mBody->GetChildren())
            effects += dynamic_cast<const AnimationWidget*>(child) != nullptr;  // the body's picture is a plain widget
        return effects;
    };
    EXPECT_EQ(countEffects(), 1);
    for (int i = 0; i < 30; ++i) {
        h.Tick();
        EXPECT_LE(countEffects(), 1) << "tick " << i;
    }
}

// Losing a heart with hearts left keeps her body's id in mUpsetId and plays "customer_stand_upset"
// on it.
TEST_F(OutOfHeartsTest, AHeartLostWithHeartsLeftPlaysUpset) {
    Customer* customer = h.CustomerAt(1);
    customer->GetHeartMeter()->LoseHeart(false);
    ASSERT_NE(customer->GetVisual().mBody, nullptr);
    EXPECT_EQ(customer->mUpsetId, customer->GetVisual().mBody->GetId());
    EXPECT_EQ(customer->GetVisual().mBody->GetScript()->mName, u"customer_stand_upset");
}

}  // namespace
