// The request table: which state each id builds, its kind code and its gate; and the customer
// applying one request per tick through it.
#include <gtest/gtest.h>

#include <set>

#include "resort/guests/CustomerRequestQueue.h"
#include "tests/resort/ResortHarness.h"

using namespace resort_test;
using Q = CustomerRequestQueue;

namespace {

// One row per state id: the name and kind code that Find must report for it, and a rule string
// that the test expands into the expected Offer result for each request id.
struct GateRow {
    uint32_t state;
    const char* name;
    int kind;
    // The test checks the prefix with rfind(..., 0) and reads N with stoi on the text after the
    // five-character prefix. "any" passes every request. "only N" passes N and refuses the rest.
    // "hold N" holds N and refuses the rest. "none" refuses all of them.
    const char* rule;  // "any", "none", "only N", "hold N"
};

// Lets gtest name a failing row by its state name instead of dumping the struct's bytes.
void PrintTo(const GateRow& row, std::ostream* os) { *os << row.name; }

// Ids 3 and 8 are left out because no state is built for them; the next test checks that Find
// returns null for each.
const GateRow kGateRows[] = {
    {0, "IdleState", 0, "any"},
    {1, "DraggingState", 1, "none"},
    {2, "DraggingAttachedState", 3, "only 4"},
    {4, "RegisterState", 5, "only 19"},
    {5, "ServiceState", 7, "hold 0"},
    {6, "ItemState", 8, "none"},
    {7, "ScaredState", 9, "none"},
    {9, "SkiLiftMovingState", 14, "only 14"},
    {10, "ParalyzeState", 11, "only 21"},
    {11, "NoInputState", 12, "only 0"},
    {12, "CompletedState", 18, "none"},
    {13, "SkiLiftIdle", 16, "only 9"},
    {14, "SkiLiftEndState", 15, "none"},
    {15, "SurfingState", 20, "any"},
    {16, "PausedState", 19, "any"},
    {17, "DanceFloorState", 2, "none"},
    {18, "NoInputNoBubbleNormalhearts", 12, "only 0"},
    {19, "RegisterServiceState", 6, "none"},
    {20, "ServiceSpotState", 7, "hold 0"},
    {21, "ServiceParalizeState", 7, "hold 0"},
    {22, "NoInputNoBubbleNormalHeartsTransitionsWhenOutOfHearts", 12, "only 0"},
    {23, "NoInputBubbleWhenNextAvailableNormalHeartsTransitionsWhenOutOfHearts", 0, "any"},
};

class GateTableTest : public ::testing::TestWithParam<GateRow> {};

// For the row {9, "SkiLiftMovingState", 14, "only 14"}, request 14 must give kPass and requests
// 0–13 and 15–25 must give kRefuse.
TEST_P(GateTableTest, StateKindAndGate) {
    const GateRow& row = GetParam();
    const Q::StateInfo* info = Q::Find(row.state);
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->mName, row.name);
    EXPECT_EQ(info->mKind, row.kind);
    const std::string rule = row.rule;
    // The loop runs past 23, the highest state id, so requests for ids without a state also meet
    // each gate.
    for (uint32_t requested = 0; requested <= 25; ++requested) {
        // Refuse is the default, so a "none" row expects kRefuse for all 26 ids. For "hold 0",
        // request 0 gives kHold and every other id gives kRefuse.
        Q::Gate expected = Q::Gate::kRefuse;
        if (rule == "any") expected = Q::Gate::kPass;
        else if (rule.rfind("only ", 0) == 0 && requested == uint32_t(std::stoi(rule.substr(5)))) expected = Q::Gate::kPass;
        else if (rule.rfind("hold ", 0) == 0 && requested == uint32_t(std::stoi(rule.substr(5)))) expected = Q::Gate::kHold;
        EXPECT_EQ(Q::Offer(row.state, requested), expected) << "request " << requested;
    }
}

// Each case is named from the row, e.g. "IdleState_0", so a failure points at one state.
INSTANTIATE_TEST_SUITE_P(EveryState, GateTableTest, ::testing::ValuesIn(kGateRows),
                         [](const ::testing::TestParamInfo<GateRow>& info) {
                             return std::string(info.param.name) + "_" + std::to_string(info.param.state);
                         });

TEST(GateTable, IdsWithoutAStateBuildNothingAndBeforeAnyStateEverythingPasses) {
    // Ids with no table entry, including ones far past the table, make Find return null rather
    // than a state.
    for (uint32_t id : {3u, 8u, 24u, 1000u}) EXPECT_EQ(Q::Find(id), nullptr) << id;
    // uint32_t(-1) stands for "no current state". With no state there is no gate, so even
    // kCompleted passes.
    EXPECT_EQ(Q::Offer(uint32_t(-1), Q::kCompleted), Q::Gate::kPass);
    // An id without a state has no gate either, so a request offered to it passes.
    EXPECT_EQ(Q::Offer(3, Q::kIdle), Q::Gate::kPass);
}

class CustomerQueueTest : public ::testing::Test {
protected:
    // Builds one customer and ticks once, so she has left the start and sits in the idle state,
    // whose gate is "any", before each test queues requests on her.
    void SetUp() override {
        h.BuildIsland();
        h.AddCustomer(1, "guest", {"spawn", "massage", "bronze/service", "register"});
        h.Start();
        h.Tick();
        customer = h.CustomerAt(0);
        ASSERT_NE(customer, nullptr);
        // A fatal failure here stops gtest from running the test body, so the tests never touch a
        // null customer.
        ASSERT_EQ(customer->GetStateId(), Q::kIdle);
    }
    ResortHarness h;
    Customer* customer = nullptr;
};

// Three requests queued at once are applied one per tick in FIFO order. The repeated kPaused is
// kept, not merged. The surfing request gets through because the paused gate is "any".
TEST_F(CustomerQueueTest, OneRequestPerTickInQueueOrder) {
    customer->QueueState(CustomerStateRequest::Make(Q::kPaused));
    customer->QueueState(CustomerStateRequest::Make(Q::kSurfing));
    customer->QueueState(CustomerStateRequest::Make(Q::kPaused));
    h.Tick();
    EXPECT_EQ(customer->GetStateId(), Q::kPaused);
    // After one tick only the head has been consumed: two of the three requests are still waiting.
    EXPECT_EQ(customer->GetRequests().GetCount(), 2u);
    h.Tick();
    EXPECT_EQ(customer->GetStateId(), Q::kSurfing);
    h.Tick();
    EXPECT_EQ(customer->GetStateId(), Q::kPaused);
    EXPECT_TRUE(customer->GetRequests().IsEmpty());
}

// Compares state pointers, not ids, to show that an id with no state leaves the current state
// object untouched. The request is still consumed.
TEST_F(CustomerQueueTest, AnIdWithoutAStateKeepsTheStateAndIsDropped) {
    customer->QueueState(CustomerStateRequest::Make(Q::kPaused));
    h.Tick();
    Customer::IState* paused = customer->GetState();
    customer->QueueState(CustomerStateRequest::Make(3));
    h.Tick();
    EXPECT_EQ(customer->GetState(), paused);
    EXPECT_TRUE(customer->GetRequests().IsEmpty());
}

// RequestState offers the request to the current state's gate, and the completed gate is "none",
// so both requests are refused and nothing is queued. QueueState skips the gate.
TEST_F(CustomerQueueTest, RequestsGoThroughTheCurrentStatesGate) {
    customer->QueueState(CustomerStateRequest::Make(Q::kCompleted));
    h.Tick();
    customer->RequestState(CustomerStateRequest::Make(Q::kIdle));
    customer->RequestState(CustomerStateRequest::Make(Q::kScared));
    EXPECT_TRUE(customer->GetRequests().IsEmpty()) << "a completed customer refuses everything";
    customer->QueueState(CustomerStateRequest::Make(Q::kIdle));
    EXPECT_EQ(customer->GetRequests().GetCount(), 1u) << "QueueState is obeyed";
}

// A request let through by the idle gate, queued behind an order that changes her state, meets
// the gate of the state it lands in: the completed state refuses it, a service holds it.
TEST_F(CustomerQueueTest, AGatedRequestIsCheckedAgainByTheStateItLandsIn) {
    // The completed order skips the gate. The scared request is checked against the idle gate,
    // because she is still idle when it is made, so both requests sit in the queue.
    customer->QueueState(CustomerStateRequest::Make(Q::kCompleted));
    customer->RequestState(CustomerStateRequest::Make(Q::kScared));
    ASSERT_EQ(customer->GetRequests().GetCount(), 2u);
    // The first tick applies completed. On the second tick scared is offered again, now to the
    // completed gate, which refuses it and drops it.
    h.Tick(2);
    EXPECT_EQ(customer->GetStateId(), Q::kCompleted);
    EXPECT_TRUE(customer->GetRequests().IsEmpty());
}

// Idle is id 0. The service gate is "hold 0", so once the service is applied, the idle request
// behind it is held outside the queue. That is why the queue reads empty while she is still in
// service.
TEST_F(CustomerQueueTest, AGatedIdleLandingOnAServiceIsHeldUntilItIsDone) {
    auto service = CustomerStateRequest::Make(Q::kService);
    service->mParameter = 77;
    service->mParameter2 = 5;
    service->mParameter3 = 3;
    customer->QueueState(std::move(service));
    customer->RequestState(CustomerStateRequest::Make(Q::kIdle));
    h.Tick(2);
    EXPECT_EQ(customer->GetStateId(), Q::kService);
    EXPECT_TRUE(customer->GetRequests().IsEmpty());
    // The 12-tick bound is for the 5 service and 3 celebrating ticks from the request, plus the
    // tick that applies the released idle request.
    ASSERT_TRUE(h.TickUntil([&] { return customer->GetStateId() == Q::kIdle; }, 12));
}

// Once she is already in service, the idle request is held as soon as it is made and never enters
// the queue.
TEST_F(CustomerQueueTest, AServiceHoldsAnIdleRequestUntilItIsDone) {
    auto service = CustomerStateRequest::Make(Q::kService);
    service->mParameter = 77;  // an effect that does not exist: only the request's ticks end it
    service->mParameter2 = 5;
    service->mParameter3 = 3;
    customer->QueueState(std::move(service));
    h.Tick();
    ASSERT_EQ(customer->GetStateId(), Q::kService);
    customer->RequestState(CustomerStateRequest::Make(Q::kIdle));
    EXPECT_TRUE(customer->GetRequests().IsEmpty());
    // Four more ticks fall inside the 5 service ticks, so she is still serving.
    h.Tick(4);
    EXPECT_EQ(customer->GetStateId(), Q::kService);
    // 5 ticks of service, 3 of celebrating, then the held request is queued and applied.
    ASSERT_TRUE(h.TickUntil([&] { return customer->GetStateId() == Q::kIdle; }, 10));
}

}  // namespace
