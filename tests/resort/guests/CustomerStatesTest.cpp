// The customer states: services (what request 20 carries, how its effect's messages reach the
// served customer, when it completes), checkout, leaving, scares, items, paralysis, and the
// fallback that ends a wait for an animation that never comes.
#include <gtest/gtest.h>

#include "anim/AnimationWidget.h"
#include "resort/guests/HeartMeter.h"
#include "resort/heroine/ItemRecord.h"
#include "tests/resort/ResortHarness.h"

using namespace resort_test;
using Q = CustomerRequestQueue;

namespace {

// A spot that records the release of its booking.
class BookedSpot : public StationSpot {
public:
    using StationSpot::StationSpot;
    // Counts ReleaseBooking calls; each way of leaving must release the booking exactly once.
    void ReleaseBooking() override { ++released; }
    int released = 0;
};

class CustomerStatesTest : public ::testing::Test {
protected:
    // The island with a guest seated at the massage table (wanting a bronze service there) and a
    // second guest left at the line.
    void Start(const std::string& scripts = "") {
        // Build order matters: the level's spot animation, the pool station, both customers and
        // the scripts are all set before Start. The two ticks that follow let both customers spawn
        // before they are fetched.
        h.BuildIsland();
        StationLevelDescription& level = h.mResort.mStations[1].mLevels[0];
        // Sets the massage level's spot animation that plays after a service; the timed-service
        // test looks for "sparkle_massage1" and the request carries it in mText2.
        level.mSpotAnimation = u"sparkle";
        h.AddStation("pool", "pool", {ResortHarness::Spot("pool1", "pool", 500, 200), ResortHarness::Spot("pool2", "pool", 560, 200)});
        h.AddCustomer(1, "guest", {"spawn", "massage", "bronze/service", "register"});
        h.AddCustomer(1, "guest", {"spawn", "pool", "bronze/service", "register"});
        h.LoadScripts(scripts);
        h.Start();
        h.Tick(2);
        guest = h.CustomerAt(0);
        other = h.CustomerAt(1);
        massage = h.SpotNamed("massage", "massage1");
        // Only the first guest is seated; the second stays at the line. The no-input tests rely on
        // this.
        Seat(*guest, *massage);
    }
    // Sits the customer on the spot as a drop would, with the want after it current.
    void Seat(Customer& customer, StationSpot& spot) {
        customer.LeaveSpot();
        customer.OccupySpot(spot);
        customer.AdvanceWant();
        customer.PlaceAtSpot(customer.GetVisual(), 1, -1);
        customer.mHeartDelay = 0;
    }
    // The heroine's serve action on the spot, and the service it starts.
    Action* Serve(StationSpot& spot) { return h.Serve(spot); }
    // Scans only the board's direct children and returns the first AnimationWidget whose script
    // has the given name. It returns null when none matches or when a widget has no script.
    AnimationWidget* FindOnBoard(const std::u16string& script) {
        for (Widget* child : h.Board().GetChildren())
            if (auto* animation = dynamic_cast<AnimationWidget*>(child))
                if (animation->GetScript() && animation->GetScript()->mName == script) return animation;
        return nullptr;
    }

    ResortHarness h;
    Customer* guest = nullptr;
    Customer* other = nullptr;
    StationSpot* massage = nullptr;
};

TEST_F(CustomerStatesTest, RequestTwentyCarriesTheServiceAndTheHeroinesValues) {
    // The script is marked persist so the effect stays on the board long enough to be found and
    // checked.
    Start(R"(<animation name="massage_massage1_rub_silver"><persist/></animation>)");
    h.GiveHeroineUpgrades(true, 7.9f);
    Serve(*massage);
    EXPECT_EQ(h.mHost.Count("service"), 1);
    AnimationWidget* effect = FindOnBoard(u"massage_massage1_rub_silver");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->mPriority, 800) << "the constant service-effect-offset-depth";
    ASSERT_EQ(guest->GetRequests().GetCount(), 1u);
    const CustomerStateRequest& request = guest->GetRequests().Front();
    // The serve action queues request 20 on the guest rather than switching her state at once. The
    // fields checked below are what that request carries.
    EXPECT_EQ(request.mStateId, Q::kServiceSpot);
    // The request keeps the effect widget's id, so the effect's messages can be sent to this
    // customer alone.
    EXPECT_EQ(request.mParameter, effect->GetId());
    EXPECT_EQ(request.mText, u"rub");
    EXPECT_EQ(request.mText2, u"sparkle");
    EXPECT_EQ(request.mHeartType, 2);
    EXPECT_EQ(request.mCount, 1);
    EXPECT_EQ(request.mCash, 47) << "the service's money and the heroine's bonus";
    EXPECT_EQ(request.mParameter2, -1);
    EXPECT_EQ(request.mParameter3, 20);
    // The station counts the effect as pending while it runs.
    EXPECT_EQ(massage->mStation->mPendingEffects, 1);
}

TEST_F(CustomerStatesTest, ATimedServiceCompletesAfterItsTicksAndGivesItsHearts) {
    Start();
    // A 30-tick animation time makes the service end by ticks instead of by an effect message.
    gResortDescriptions[u"island"].mStations[1].mLevels[0].mAnimationTime = 30;
    h.GiveHeroineUpgrades(true, 0.0f);
    const int hearts = guest->GetHeartMeter()->GetCount().GetHeartCount();
    Serve(*massage);
    h.Tick();
    ASSERT_EQ(guest->GetStateId(), Q::kServiceSpot);
    h.Tick(28);
    // The tick that applies the request counts as service tick one. One tick plus 28 more makes
    // 29, so nothing is paid yet; the next tick, the 30th, pays the 40.
    EXPECT_EQ(h.Board().mCash, 0) << "30 ticks, the first the one it entered in";
    h.Tick();
    EXPECT_EQ(h.Board().mCash, 40);
    EXPECT_EQ(h.Heroine().GetActionCount(), 0u) << "the station completed the serve action";
    EXPECT_NE(FindOnBoard(u"sparkle_massage1"), nullptr) << "the spot animation plays after the service";
    ASSERT_TRUE(h.TickUntil([&] { return guest->GetStateId() == Q::kIdle; }, 25));
    // A completed service adds one heart, and the test expects it to be blue.
    EXPECT_EQ(guest->GetHeartMeter()->GetCount().GetHeartCount(), hearts + 1);
    EXPECT_EQ(guest->GetHeartMeter()->GetCount().GetHearts().back(), HeartCount::kBlue);
    // After the service the want moves on to the register.
    EXPECT_EQ(guest->GetWantPlace(), u"register");
}

TEST_F(CustomerStatesTest, TheEffectsMessagesReachTheServedCustomer) {
    Start(R"(<animation name="massage_massage1_rub_bronze">
               <pause time="5"/><signal message="complete"/>
               <pause time="5"/><signal message="done-celebrating"/><persist/></animation>)");
    // Without the effect's messages, 500 particle ticks would keep her celebrating much longer
    // than the bound below, so reaching idle shows that the message ended it.
    gResortDescriptions[u"island"].mStations[1].mLevels[0].mParticleTime = 500;
    Serve(*massage);
    h.Tick();
    ASSERT_EQ(guest->GetStateId(), Q::kServiceSpot);
    // The effect signals "complete" after its first 5-tick pause, and that pays the service.
    h.Tick(5);
    EXPECT_EQ(h.Board().mCash, 40) << "the effect's end completed the service";
    ASSERT_TRUE(h.TickUntil([&] { return guest->GetStateId() == Q::kIdle; }, 12))
        << "\"done-celebrating\" ended the 500 ticks of celebrating";
}

TEST_F(CustomerStatesTest, AServiceWhoseEffectNeverEndsCompletesAfterTheFallback) {
    Start();  // no effect script: nothing ever ends it
    Serve(*massage);
    h.Tick();
    ASSERT_EQ(guest->GetStateId(), Q::kServiceSpot);
    // Entry tick plus F−2 more is F−1 ticks in service with no pay. Two more ticks cover the
    // fallback point at tick F, where the service completes with no message at all.
    h.Tick(Customer::IState::kAnimationFallbackTicks - 2);
    EXPECT_EQ(h.Board().mCash, 0);
    h.Tick(2);
    EXPECT_EQ(h.Board().mCash, 40);
    EXPECT_TRUE(h.TickUntil([&] { return guest->GetStateId() == Q::kIdle; }, 25));
}

// When the level is a station service, one serve at pool1 starts a service for every seated
// customer wanting that grade. Only one effect is created and counted as pending.
TEST_F(CustomerStatesTest, AStationServiceServesEveryCustomerWhoWantsItsGrade) {
    Start(R"(<animation name="pool_swim_bronze"><pause time="3"/><signal message="complete"/>
               <pause time="3"/><signal message="done-celebrating"/><persist/></animation>)");
    StationDescription& pool = gResortDescriptions[u"island"].mStations[3];
    pool.mLevels[0].mIsStationService = true;
    pool.mLevels[0].mActivity = u"swim";
    pool.mLevels[0].mParticleTime = 500;
    StationSpot* pool1 = h.SpotNamed("pool", "pool1");
    StationSpot* pool2 = h.SpotNamed("pool", "pool2");
    Seat(*guest, *pool1);
    // Index 2 of her want list is "bronze/service", so she wants the bronze grade the station
    // serves.
    guest->mWantIndex = 2;  // bronze
    Seat(*other, *pool2);
    ASSERT_EQ(other->GetWantPlace(), u"bronze");
    Serve(*pool1);
    AnimationWidget* effect = FindOnBoard(u"pool_swim_bronze");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(pool1->mStation->mPendingEffects, 1);
    h.Tick();
    // Both customers enter the service spot state on the same tick from a single serve.
    EXPECT_EQ(guest->GetStateId(), Q::kServiceSpot);
    EXPECT_EQ(other->GetStateId(), Q::kServiceSpot);
    ASSERT_TRUE(h.TickUntil([&] { return guest->GetStateId() == Q::kIdle && other->GetStateId() == Q::kIdle; }, 12));
}

// A second order at the station while a guest there is still being served serves only the
// newcomer: the first is paid once and goes on to the register, not past it.
TEST_F(CustomerStatesTest, AStationServiceServesNoGuestTwice) {
    Start(R"(<animation name="pool_swim_bronze"><pause time="10"/><signal message="complete"/>
               <pause time="10"/><signal message="done-celebrating"/><persist/></animation>)");
    StationDescription& pool = gResortDescriptions[u"island"].mStations[3];
    pool.mLevels[0].mIsStationService = true;
    pool.mLevels[0].mActivity = u"swim";
    pool.mLevels[0].mServiceMoney = 40;
    pool.mLevels[0].mParticleTime = 500;
    StationSpot* pool1 = h.SpotNamed("pool", "pool1");
    StationSpot* pool2 = h.SpotNamed("pool", "pool2");
    Seat(*guest, *pool1);
    guest->mWantIndex = 2;  // bronze
    Serve(*pool1);
    h.Tick(3);
    ASSERT_EQ(guest->GetStateId(), Q::kServiceSpot);
    Seat(*other, *pool2);
    ASSERT_EQ(other->GetWantPlace(), u"bronze");
    Serve(*pool2);
    ASSERT_TRUE(h.TickUntil([&] { return guest->GetStateId() == Q::kIdle && other->GetStateId() == Q::kIdle; }, 100));
    // With mServiceMoney at 40, a guest paid twice would push the total to 120; 80 means one
    // payment each.
    EXPECT_EQ(h.Board().mCash, 80) << "each guest paid once";
    // A guest served twice would have advanced past the register; staying at "register" shows one
    // advance each.
    EXPECT_EQ(guest->GetWantPlace(), u"register");
    EXPECT_EQ(other->GetWantPlace(), u"register");
}

TEST_F(CustomerStatesTest, AnEffectReachesOnlyTheCustomerItServes) {
    // The neighbour is leaving (a completed customer leaves on any message it hears): the
    // served customer's effect must not send it away early.
    Start(R"(<animation name="pool_pool1_swim_bronze"><pause time="3"/><signal message="complete"/>
               <pause time="3"/><signal message="done-celebrating"/><persist/></animation>)");
    StationDescription& pool = gResortDescriptions[u"island"].mStations[3];
    pool.mLevels[0].mActivity = u"swim";
    pool.mLevels[0].mParticleTime = 500;
    StationSpot* pool1 = h.SpotNamed("pool", "pool1");
    Seat(*guest, *pool1);
    guest->mWantIndex = 2;  // bronze
    Seat(*other, *h.SpotNamed("pool", "pool2"));
    // QueueState skips the gate, so the neighbour is completed before the serve and would leave on
    // the first message it receives.
    other->QueueState(CustomerStateRequest::Make(Q::kCompleted));
    h.Tick();
    ASSERT_EQ(other->GetStateId(), Q::kCompleted);
    Serve(*pool1);
    // The neighbour is deleted once it leaves: only the board is asked.
    ASSERT_TRUE(h.TickUntil([&] { return guest->GetStateId() == Q::kIdle; }, 12));
    // Both customers are still on the board and none has been counted satisfied or lost, so the
    // effect's messages never reached the completed neighbour.
    EXPECT_EQ(h.Board().GetCustomers().size(), 2u);
    EXPECT_EQ(h.Board().mSatisfiedCustomers + h.Board().mLostCustomers, 0);
}

TEST_F(CustomerStatesTest, CheckoutWithHeartsPaysCashAndATip) {
    // The checkout animation signals "done" after 3 ticks, and that ends the checkout.
    Start(R"(<animation name="customer_sit_done"><pause time="3"/><signal message="done"/></animation>)");
    auto wait = CustomerStateRequest::Make(Q::kRegister);
    wait->mCash = 25;
    guest->QueueState(std::move(wait));
    h.Tick();
    // The tip is the customer's heart pay, read while she waits at the register with her hearts
    // intact.
    const int tip = guest->GetHeartPay();
    ASSERT_GT(tip, 0);
    // The register wait's gate is "only 19", and RegisterServiceState is 19, so this request
    // passes.
    guest->RequestState(CustomerStateRequest::Make(Q::kRegisterService));
    h.Tick();
    EXPECT_EQ(guest->GetStateId(), Q::kRegisterService);
    // Checkout pays the wait request's 25 in cash and the heart pay as the tip, and fires one
    // "cash" host event.
    EXPECT_EQ(h.Board().mCash, 25);
    EXPECT_EQ(h.Board().mTips, tip);
    EXPECT_EQ(h.mHost.Count("cash"), 1);
    ASSERT_TRUE(h.TickUntil([&] { return h.Board().mSatisfiedCustomers == 1; }, 10));
    // Leaving frees the massage spot she still occupied.
    EXPECT_EQ(massage->mOccupant, nullptr);
}

TEST_F(CustomerStatesTest, ACustomerWithoutHeartsChecksItselfOutAndPaysNothing) {
    Start(R"(<animation name="customer_sit_upset_idle_done"><signal message="done"/></animation>)");
    auto wait = CustomerStateRequest::Make(Q::kRegister);
    wait->mCash = 25;
    guest->QueueState(std::move(wait));
    h.Tick();
    HeartMeter* meter = guest->GetHeartMeter();
    while (!meter->GetCount().ShowsNoHearts()) meter->LoseHeart(false);
    // She is counted lost, not satisfied, and pays neither cash nor tip.
    ASSERT_TRUE(h.TickUntil([&] { return h.Board().mLostCustomers == 1; }, 5));
    EXPECT_EQ(h.Board().mCash, 0);
    EXPECT_EQ(h.Board().mTips, 0);
    EXPECT_EQ(h.mHost.Count("cash"), 0);
}

// A guest out of hearts asks to be taken back to the line; taken there, she leaves.
TEST(CustomerOutOfHeartsTest, TakenBackToTheLineSheLeaves) {
    ResortHarness h;
    h.BuildIsland();
    // Her last want is "spawn", so running out of hearts sends her back toward the line rather
    // than out at once.
    h.AddCustomer(1, "guest", {"spawn", "massage", "bronze/service", "register", "spawn"});
    h.Start();
    // Waits for the want bubble, which marks her as ready to be carried.
    ASSERT_TRUE(h.TickUntil([&] { return h.CustomerAt(0) && h.CustomerAt(0)->GetVisual().mBubble; }, 50));
    Customer& guest = *h.CustomerAt(0);
    // Drops her at these coordinates; the assert confirms that this lands on massage1.
    h.Carry(guest, 300, 290);
    ASSERT_EQ(guest.GetSpot(), h.SpotNamed("massage", "massage1"));
    HeartMeter* meter = guest.GetHeartMeter();
    while (!meter->GetCount().ShowsNoHearts()) meter->LoseHeart(false);
    h.Tick(20);
    // With no hearts left she wants the line; she stays on the board with her bubble up until
    // carried.
    ASSERT_EQ(guest.GetWantPlace(), u"spawn");
    EXPECT_EQ(h.Board().mLostCustomers, 0) << "she waits to be taken to the line";
    ASSERT_NE(guest.GetVisual().mBubble, nullptr);
    h.Carry(guest, 100, 490);
    EXPECT_TRUE(h.TickUntil([&] { return h.Board().mLostCustomers == 1; }, 300));
    // Once she leaves she is removed from the board's customer list.
    EXPECT_EQ(h.Board().GetCustomers().size(), 0u);
}

// Every way out of the resort frees the spot and the booked room.
struct LeaveRow {
    const char* name;
    uint32_t state;
    const char* scripts;
    int ticks;
};

void PrintTo(const LeaveRow& row, std::ostream* os) { *os << row.name; }

// Leaving happens after the completed countdown, on any message of the completed animation, on
// checkout's "done", or at the fallback when checkout gets no message.
const LeaveRow kLeaveRows[] = {
    {"CompletedCountdown", Q::kCompleted, "", 200},
    {"CompletedAnimationMessage", Q::kCompleted, R"(<animation name="customer_sit_done"><signal message="bye"/></animation>)", 1},
    {"CheckoutDone", Q::kRegisterService, R"(<animation name="customer_sit_done"><signal message="done"/></animation>)", 1},
    {"CheckoutWithoutItsMessage", Q::kRegisterService, "", Customer::IState::kAnimationFallbackTicks},
};

class LeaveTest : public CustomerStatesTest, public ::testing::WithParamInterface<LeaveRow> {};

// Books a room for the guest and checks that each exit releases that booking once. It also checks
// that the exit frees her massage spot and leaves only the other guest on the board.
TEST_P(LeaveTest, TheSpotAndTheBookedRoomAreReleased) {
    const LeaveRow& row = GetParam();
    Start(row.scripts);
    Station* pool = h.FindStation("pool");
    // The booked room is built from the first pool spot's description and attached to the pool
    // station as a child.
    auto* room = new BookedSpot(*pool, *pool->mSpots.front()->mDescription);
    pool->AddChild(room);
    guest->GetVisual().mBookedSpot = room;
    guest->QueueState(CustomerStateRequest::Make(row.state));
    // The customer is gone (and deleted) once it has left: only the board is asked.
    ASSERT_TRUE(h.TickUntil([&] { return h.Board().mSatisfiedCustomers == 1; }, row.ticks + 2));
    EXPECT_EQ(room->released, 1);
    EXPECT_EQ(massage->mOccupant, nullptr);
    EXPECT_EQ(h.Board().GetCustomers().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Rows, LeaveTest, ::testing::ValuesIn(kLeaveRows),
                         [](const ::testing::TestParamInfo<LeaveRow>& info) { return std::string(info.param.name); });

TEST_F(CustomerStatesTest, AScaredCustomerLosesItsHeartOnlyWhenTheScareEnds) {
    Start();
    const int hearts = guest->GetHeartCount();
    // Requests a 20-tick scare with the "scared" animation.
    guest->RequestScared(20, u"scared");
    h.Tick();
    ASSERT_EQ(guest->GetStateId(), Q::kScared);
    // The meter turns upset as soon as the scare starts, but no heart goes yet.
    EXPECT_TRUE(guest->GetHeartMeter()->GetCount().IsUpset());
    h.Tick(18);
    // One tick plus 18 more is 19 ticks, still inside the scare, so the heart count is unchanged.
    EXPECT_EQ(guest->GetHeartCount(), hearts);
    h.Tick(2);
    EXPECT_EQ(guest->GetStateId(), Q::kIdle);
    // After the scare's 20 ticks she is idle, one heart down and no longer upset.
    EXPECT_EQ(guest->GetHeartCount(), hearts - 1);
    EXPECT_FALSE(guest->GetHeartMeter()->GetCount().IsUpset());
}

TEST_F(CustomerStatesTest, AnItemEarnsItsCashAndHeartsThenTheItemsStepEndsIt) {
    Start(R"(<animation name="customer_sit_happy"><pause time="3"/><signal message="complete"/><persist/></animation>
             <animation name="customer_sit_drink"><pause time="3"/><signal message="finished-step"/><persist/></animation>)");
    ItemRecord item;
    item.mName = u"cocktail";
    item.mActivity = u"drink";
    item.mHeartKind = 2;
    item.mMoney = 15;
    const int hearts = guest->GetHeartCount();
    // Handing the item to the spot's occupant fires one "item_putdown" host event and queues the
    // item state on her.
    massage->GiveItemToOccupant(item);
    EXPECT_EQ(h.mHost.Count("item_putdown"), 1);
    h.Tick();
    ASSERT_EQ(guest->GetStateId(), Q::kItem);
    // The item's money and its heart are both granted on the tick the item state is applied, not
    // when it ends.
    EXPECT_EQ(h.Board().mCash, 15);
    EXPECT_EQ(guest->GetHeartCount(), hearts + 1);
    EXPECT_EQ(guest->GetHeartMeter()->GetCount().GetHearts().back(), HeartCount::kBlue);
    EXPECT_EQ(guest->mBlueTally, 1);
    // The drink animation's "finished-step" after 3 ticks ends the item state; the test expects
    // the blue tally to have reached 2 by then.
    ASSERT_TRUE(h.TickUntil([&] { return guest->GetStateId() == Q::kIdle; }, 12));
    EXPECT_EQ(guest->mBlueTally, 2);
}

TEST_F(CustomerStatesTest, AParalysedCustomerIsFreedByTheHeroine) {
    Start(R"(<animation name="customer_sit_frozen"><pause time="3"/><signal message="resume-activity"/><persist/></animation>
             <animation name="service_paralyzed_effect"><pause time="4"/><signal message="complete"/><persist/></animation>)");
    // Requests paralysis with the "frozen" animation; the state's kind is 11, as in the gate
    // table.
    guest->RequestParalyze(u"frozen", false);
    h.Tick();
    ASSERT_EQ(guest->GetStateId(), Q::kParalyze);
    EXPECT_EQ(guest->GetStateKind(), 11);
    const int timer = guest->GetHeartMeter()->GetCount().GetTimer();
    h.Tick();
    // The heart timer drops by 2 in a single tick while she is paralysed.
    EXPECT_EQ(guest->GetHeartMeter()->GetCount().GetTimer(), timer - 2) << "the hearts run twice as fast";
    // The frozen animation's "resume-activity" message changes the state kind to 10. The serve
    // below is made only after that.
    ASSERT_TRUE(h.TickUntil([&] { return guest->GetStateKind() == 10; }, 5));
    Serve(*massage);
    h.Tick();
    // Serving a paralysed customer moves her to the paralysis service and fires "free_customer".
    // The paralysed-effect animation's "complete" then returns her to idle and clears the
    // heroine's action.
    EXPECT_EQ(guest->GetStateId(), Q::kServiceParalyze);
    EXPECT_EQ(h.mHost.Count("free_customer"), 1);
    ASSERT_TRUE(h.TickUntil([&] { return guest->GetStateId() == Q::kIdle; }, 8));
    EXPECT_EQ(h.Heroine().GetActionCount(), 0u);
}

// States that wait only for an animation go on after the fallback countdown.
struct FallbackRow {
    const char* name;
    uint32_t state;
    const char* text;
};

void PrintTo(const FallbackRow& row, std::ostream* os) { *os << row.name; }

const FallbackRow kFallbackRows[] = {
    {"Item", Q::kItem, "drink"},
    {"DanceFloor", Q::kDanceFloor, "dance"},
    {"Surfing", Q::kSurfing, "surf_ride"},
    {"SkiLiftEnd", Q::kSkiLiftEnd, "ski_end_ride"},
    {"ServiceWithoutEffect", Q::kServiceSpot, ""},
};

class FallbackTest : public CustomerStatesTest, public ::testing::WithParamInterface<FallbackRow> {};

TEST_P(FallbackTest, TheCustomerGoesBackToIdle) {
    const FallbackRow& row = GetParam();
    Start();
    auto request = CustomerStateRequest::Make(row.state);
    request->mText = Wide(row.text);
    // Only the service row gets an effect id, and no effect has it, so no message ever arrives and
    // only the fallback can end the state.
    request->mParameter = row.state == Q::kServiceSpot ? 99999 : 0;  // an effect that never reports
    request->mParameter2 = -1;
    request->mParameter3 = 5;
    guest->QueueState(std::move(request));
    h.Tick();
    ASSERT_EQ(guest->GetStateId(), row.state);
    // One tick plus F−1 more is F ticks in the state, and she is still in it. The fallback sends
    // her back to idle within the next 10 ticks.
    h.Tick(Customer::IState::kAnimationFallbackTicks - 1);
    EXPECT_EQ(guest->GetStateId(), row.state);
    EXPECT_TRUE(h.TickUntil([&] { return guest->GetStateId() == Q::kIdle; }, 10));
}

INSTANTIATE_TEST_SUITE_P(Rows, FallbackTest, ::testing::ValuesIn(kFallbackRows),
                         [](const ::testing::TestParamInfo<FallbackRow>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The waiting states that take no input, on the guest at the line (its massage table has a spot
// to take): whether the want bubble shows once the heart delay has passed, and whether running out of hearts sends the customer away (back to idle, which leaves).
struct NoInputRow {
    const char* name;
    uint32_t state;
    bool bubble;
    bool leavesWithoutHearts;
};

void PrintTo(const NoInputRow& row, std::ostream* os) { *os << row.name; }

const NoInputRow kNoInputRows[] = {
    {"NoInput", Q::kNoInput, true, false},
    {"NoInputNoBubble", Q::kNoInputNoBubble, false, false},
    {"LeavesWhenOutOfHearts", Q::kNoInputLeavesWhenOutOfHearts, false, true},
    {"BubbleWhenNextAvailable", Q::kBubbleWhenNextAvailable, true, true},
    {"SkiLiftIdle", Q::kSkiLiftIdle, false, false},
};

class NoInputTest : public CustomerStatesTest, public ::testing::WithParamInterface<NoInputRow> {};

TEST_P(NoInputTest, BubbleAndLeaving) {
    const NoInputRow& row = GetParam();
    Start();
    // The second guest, still at the line, gets the state, so her massage table has a free spot to
    // want.
    other->QueueState(CustomerStateRequest::Make(row.state));
    h.Tick();
    ASSERT_EQ(other->GetStateId(), row.state);
    h.Tick(8);
    EXPECT_EQ(other->GetVisual().mBubble != nullptr, row.bubble);
    EXPECT_EQ(other->GetStateId(), row.state);
    while (!other->HasNoHearts()) other->GetHeartMeter()->LoseHeart(false);
    h.Tick(3);
    EXPECT_EQ(other->GetStateId() != row.state, row.leavesWithoutHearts);
}

INSTANTIATE_TEST_SUITE_P(Rows, NoInputTest, ::testing::ValuesIn(kNoInputRows),
                         [](const ::testing::TestParamInfo<NoInputRow>& info) { return std::string(info.param.name); });

}  // namespace
