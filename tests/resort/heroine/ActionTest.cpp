// The actions persons perform, on the heroine of a running level: each kind's job once she stands
// at its target (how many updates it takes and what it does), the walk before it, and
// cancellation while walking and while working. The stations that come later are stood in for by
// small fakes of what the actions call.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "resort/heroine/CarriedItem.h"
#include "resort/heroine/CheckoutCustomer.h"
#include "resort/heroine/DiscardItems.h"
#include "resort/heroine/MultiSwitchAction.h"
#include "resort/heroine/PickUpItem.h"
#include "resort/heroine/PrepareVendorItem.h"
#include "resort/stations/line/Register.h"
#include "resort/heroine/ServeCustomer.h"
#include "resort/heroine/StartSkiLift.h"
#include "resort/heroine/SwitchAction.h"
#include "resort/walk/Walk.h"
#include "tests/resort/ResortHarness.h"

using namespace resort_test;
using Q = CustomerRequestQueue;

namespace {

// ---- Stand-ins for the stations the actions call --------------------------------------------------

struct FakeBin : DiscardItems::Bin {
    // Counts opens and returns 3. The discard counts below fit this 3: five updates at the default
    // tick, and eight when each update is half as long.
    int PlayOpen() override {
        ++opened;
        return 3;
    }
    void PlayClose() override { ++closed; }
    int opened = 0, closed = 0;
};

struct FakeLiftSwitch : StartSkiLift::LiftSwitch {
    // Counts flips and returns 2. The lift counts below fit 2 plus two updates: 4 at the default
    // tick, 6 at dt 0.5 and 3 at dt 2.
    int FlipSwitch() override {
        ++flips;
        return 2;
    }
    int flips = 0;
};

struct FakePrepSpot : PrepareVendorItem::PrepSpot {
    bool CanPrepare() const override { return ready; }
    // Counts starts and returns 3.0f. Preparing takes 4 updates at the default tick and 7 at dt
    // 0.5, one more than 3 divided by the step.
    float StartPrepare() override {
        ++started;
        return 3.0f;
    }
    void FinishPrepare() override { ++finished; }
    bool ready = true;
    int started = 0, finished = 0;
};

// A vendor item spot: a spot of the massage station holding an item.
struct FakeVendorItemSpot : StationSpot, PickUpItem::VendorItem {
    // Shares the massage spot's station and description. Its item is a 12-money juice marked as a
    // vendor item.
    FakeVendorItemSpot(Station& station, const SpotDescription& description) : StationSpot(station, description) {
        item.mName = u"juice";
        item.mMoney = 12;
        item.mVendorItem = true;
    }
    // The ready and available flags are set by the tests. Taking the item clears available and
    // counts through OnItemTaken.
    bool IsItemReady() const override { return ready; }
    bool IsItemAvailable() const override { return available; }
    void SetItemAvailable(bool value) override { available = value; }
    const ItemRecord& GetItem() const override { return item; }
    void OnItemTaken() override { ++taken; }
    ItemRecord item;
    bool ready = true, available = true;
    int taken = 0;
};

// A switch callback that runs a function.
struct Callback : SwitchFunc {
    explicit Callback(std::function<void()> run) : mRun(std::move(run)) {}
    // Every Invoke is counted, even with no function, so a callback built from nullptr still shows
    // how often an action called it.
    void Invoke() override {
        ++calls;
        if (mRun) mRun();
    }
    std::function<void()> mRun;
    int calls = 0;
};


class ActionTest : public ::testing::Test {
public:
    // The island with a guest seated at the massage table, waiting for a bronze service.
    void SetUp() override {
        // The guest spawns, is moved from its first spot onto massage1, and is advanced to its
        // bronze-service want. The rub script pauses 20 ticks and then signals complete.
        h.BuildIsland();
        h.AddCustomer(1, "guest", {"spawn", "massage", "bronze/service", "register"});
        h.LoadScripts(R"(<animation name="massage_massage1_rub_bronze"><pause time="20"/><signal message="complete"/></animation>
                         <animation name="customer_stand_done"><pause time="5"/><signal message="done"/></animation>)");
        h.Start();
        h.Tick(2);
        guest = h.CustomerAt(0);
        massage = h.SpotNamed("massage", "massage1");
        guest->LeaveSpot();
        guest->OccupySpot(*massage);
        guest->AdvanceWant();
        guest->PlaceAtSpot(guest->GetVisual(), 1, -1);
        guest->mHeartDelay = 0;
        h.Tick();
        // The fake vendor spot is made only after the guest sits, on the massage station, and
        // added as the station's child.
        vendorSpot = new FakeVendorItemSpot(*massage->mStation, *massage->mDescription);
        massage->mStation->AddChild(vendorSpot);
    }

    Merchant& heroine() { return h.Heroine(); }
    // Queues the action and ticks until it has left her queue; the number of updates it took
    // (-1 when it did not finish within the limit).
    int Run(Action* action, int limit = 3000) {
        // QueueAction gets false here. The walking test passes true and hears one checkmark sound.
        heroine().QueueAction(action, false);
        return Finish(limit);
    }
    // Ticks until her queue is empty: the number of updates (-1 when it is not within the limit).
    int Finish(int limit) {
        // Updates count from 1: an action that leaves the queue on its first tick returns 1.
        for (int updates = 1; updates <= limit; ++updates) {
            h.Tick();
            if (heroine().GetActionCount() == 0) return updates;
        }
        return -1;
    }
    void Carry(const ItemRecord& item) { heroine().AddCarriedItem(new CarriedItem(item)); }
    // The guest now wants a juice handed to it at the table.
    void WantJuice() {
        guest->mWants = &juiceWants;
        guest->mWantIndex = 1;
    }

    // Before the board: a customer may read its wants while the board goes.
    std::vector<WantStep> juiceWants{{u"massage", u"station"}, {u"juice", u"item"}};
    ResortHarness h;
    Customer* guest = nullptr;
    StationSpot* massage = nullptr;
    FakeVendorItemSpot* vendorSpot = nullptr;
    // The fakes are fixture members, so they outlive every action that holds a pointer to them.
    FakeBin bin;
    FakeLiftSwitch lift;
    FakePrepSpot prep;
};

// ---- Each kind's job at its target (built without a walk, it works on its first update) -----------

struct JobRow {
    const char* name;
    std::function<void(ActionTest&)> setup;
    std::function<Action*(ActionTest&)> make;
    int updates;  // until the action leaves the queue
    std::function<void(ActionTest&)> check;
};
void PrintTo(const JobRow& row, std::ostream* os) { *os << row.name; }

// Shortens the heroine pointer that every action constructor takes first.
Merchant* M(ActionTest& t) { return &t.heroine(); }

const JobRow kJobRows[] = {
    {"Walk", nullptr, [](ActionTest& t) { return new Walk(M(t), nullptr, -1, -1); }, 1, nullptr},
    {"ServeAnEmptySpot", [](ActionTest& t) { t.guest->LeaveSpot(); },
     [](ActionTest& t) { return new ServeCustomer(M(t), t.massage, -1, -1); }, 1,
     [](ActionTest& t) { EXPECT_EQ(t.h.mHost.Count("service"), 0); }},
    // The effect made in the first update counts its pause of 20 from the second: it completes
    // in the 21st, and the action ends in the 22nd.
    {"ServeAServiceUntilTheStationCompletesIt", nullptr,
     [](ActionTest& t) { return new ServeCustomer(M(t), t.massage, -1, -1); }, 22,
     [](ActionTest& t) {
         // A completed bronze service at the massage station leaves 40 cash on the board.
         EXPECT_EQ(t.h.mHost.Count("service"), 1);
         EXPECT_EQ(t.guest->GetStateId(), Q::kServiceSpot);
         EXPECT_EQ(t.h.Board().mCash, 40);
     }},
    {"ServeHandsOverTheWantedItem",
     [](ActionTest& t) {
         t.WantJuice();
         // Both hands hold something, and only the juice matches the want. Serving must pick the
         // juice and keep the cake.
         t.Carry(ResortHarness::Item(u"cake", 5, 2));
         t.Carry(ResortHarness::Item(u"juice", 12, 3));
     },
     [](ActionTest& t) { return new ServeCustomer(M(t), t.massage, -1, -1); }, 1,
     [](ActionTest& t) {
         EXPECT_FALSE(t.heroine().IsCarrying(u"juice"));
         EXPECT_TRUE(t.heroine().IsCarrying(u"cake"));
         ASSERT_FALSE(t.guest->GetRequests().IsEmpty());
         EXPECT_EQ(t.guest->GetRequests().Front().mStateId, Q::kItem);
         EXPECT_EQ(t.guest->GetRequests().Front().mCash, 12);
     }},
    {"ServeWithoutTheItemDoesNothing",
     [](ActionTest& t) { t.WantJuice(); },
     [](ActionTest& t) { return new ServeCustomer(M(t), t.massage, -1, -1); }, 1,
     [](ActionTest& t) { EXPECT_TRUE(t.guest->GetRequests().IsEmpty()); }},
    {"CheckoutWithNobodyWaiting", nullptr,
     [](ActionTest& t) {
         // The checkout action is aimed at the register's first line spot with no guest in the
         // line.
         auto* checkout = dynamic_cast<Register*>(t.h.FindStation("register"));
         return new CheckoutCustomer(M(t), checkout->mLineSpots[0], -1, -1, checkout);
     },
     1, nullptr},
    {"DiscardWithNothingCarried", nullptr, [](ActionTest& t) { return new DiscardItems(M(t), nullptr, -1, -1, &t.bin); },
     1,
     [](ActionTest& t) {
         EXPECT_EQ(t.bin.opened, 0);
         EXPECT_EQ(t.h.mHost.Count("item_putdown"), 0);
     }},
    {"DiscardOpensWaitsAndThrowsBothAway",
     [](ActionTest& t) {
         // Cash falls by each discarded item's third Item argument: 100 - 7 - 9 = 84.
         t.h.Board().mCash = 100;
         t.Carry(ResortHarness::Item(u"cake", 5, 7));
         t.Carry(ResortHarness::Item(u"juice", 12, 9));
     },
     [](ActionTest& t) { return new DiscardItems(M(t), nullptr, -1, -1, &t.bin); }, 5,
     [](ActionTest& t) {
         EXPECT_EQ(t.bin.opened, 1);
         EXPECT_EQ(t.bin.closed, 1);
         EXPECT_TRUE(t.heroine().CarriesNothing());
         EXPECT_EQ(t.h.Board().mCash, 100 - 7 - 9);
         EXPECT_EQ(t.h.mHost.Count("item_putdown"), 1);
     }},
    {"PickUpFromAnItemStation", nullptr,
     [](ActionTest& t) { return new PickUpItem(M(t), t.massage, -1, -1, ResortHarness::Item(u"towel", 3, 1)); }, 1,
     [](ActionTest& t) {
         EXPECT_TRUE(t.heroine().IsCarrying(u"towel"));
         EXPECT_EQ(t.h.mHost.Count("item_pick_up"), 1);
     }},
    {"PickUpWithBothHandsFull",
     [](ActionTest& t) {
         t.Carry(ResortHarness::Item(u"cake", 5, 2));
         t.Carry(ResortHarness::Item(u"juice", 12, 3));
     },
     [](ActionTest& t) { return new PickUpItem(M(t), t.massage, -1, -1, ResortHarness::Item(u"towel", 3, 1)); }, 1,
     [](ActionTest& t) {
         EXPECT_FALSE(t.heroine().IsCarrying(u"towel"));
         EXPECT_EQ(t.h.mHost.Count("item_pick_up"), 0);
     }},
    {"PickUpAReadyVendorItem", nullptr,
     [](ActionTest& t) { return new PickUpItem(M(t), t.vendorSpot, -1, -1, ItemRecord{}); }, 1,
     [](ActionTest& t) {
         EXPECT_TRUE(t.heroine().IsCarrying(u"juice"));
         EXPECT_FALSE(t.vendorSpot->available);
         EXPECT_EQ(t.vendorSpot->taken, 1);
     }},
    {"PickUpAVendorItemThatIsNotReady", [](ActionTest& t) { t.vendorSpot->ready = false; },
     [](ActionTest& t) { return new PickUpItem(M(t), t.vendorSpot, -1, -1, ItemRecord{}); }, 1,
     [](ActionTest& t) {
         EXPECT_TRUE(t.heroine().CarriesNothing());
         EXPECT_EQ(t.vendorSpot->taken, 0);
     }},
    {"PrepareForItsTime", nullptr, [](ActionTest& t) { return new PrepareVendorItem(M(t), nullptr, -1, -1, &t.prep); }, 4,
     [](ActionTest& t) {
         EXPECT_EQ(t.prep.started, 1);
         EXPECT_EQ(t.prep.finished, 1);
     }},
    {"StartSkiLiftRunsItsCountdown", nullptr,
     [](ActionTest& t) { return new StartSkiLift(M(t), nullptr, -1, -1, &t.lift); }, 4,
     [](ActionTest& t) { EXPECT_EQ(t.lift.flips, 1); }},
    {"SwitchWithoutCallbacks", nullptr,
     [](ActionTest& t) { return new SwitchAction(M(t), nullptr, -1, -1, nullptr, nullptr); }, 5, nullptr},
    {"MultiSwitchWithNobodyWaiting", [](ActionTest& t) { t.guest->mWantIndex = 0; },
     [](ActionTest& t) { return new MultiSwitchAction(M(t), nullptr, -1, -1, u"dance", u"massage", u"bronze"); }, 4,
     [](ActionTest& t) { EXPECT_TRUE(t.guest->GetRequests().IsEmpty()); }},
};

class ActionJobTest : public ActionTest, public ::testing::WithParamInterface<JobRow> {};

TEST_P(ActionJobTest, Job) {
    const JobRow& row = GetParam();
    if (row.setup) row.setup(*this);
    EXPECT_EQ(Run(row.make(*this)), row.updates);
    if (row.check) row.check(*this);
    // Every row targets -1, -1, so she must still stand at x 300.
    EXPECT_EQ(heroine().mX, 300.0f) << "no walk";
    // The streamed message runs only when the check fails, so front() is called only on a
    // non-empty list.
    EXPECT_TRUE(h.mProblems.empty()) << h.mProblems.front();
}

INSTANTIATE_TEST_SUITE_P(Kinds, ActionJobTest, ::testing::ValuesIn(kJobRows),
                         [](const ::testing::TestParamInfo<JobRow>& info) { return std::string(info.param.name); });

TEST_F(ActionTest, AServiceOfAGradeTheStationLacksEndsAtOnce) {
    const std::vector<WantStep>* own = guest->mWants;
    auto wants = std::vector<WantStep>{{u"massage", u"station"}, {u"gold", u"service"}};
    guest->mWants = &wants;
    guest->mWantIndex = 1;
    // The gold grade is the guest's second want. The station lacks it, a problem is recorded, and
    // the action leaves on its first update.
    EXPECT_EQ(Run(new ServeCustomer(&heroine(), massage, -1, -1)), 1) << "she is not held by a service that never starts";
    ASSERT_EQ(h.mProblems.size(), 1u);
    EXPECT_NE(h.mProblems[0].find("has no level 2"), std::string::npos) << h.mProblems[0];
    // The guest's own wants are put back before the local vector goes out of scope.
    guest->mWants = own;
}

// ---- The phases of the switch actions -------------------------------------------------------------

TEST_F(ActionTest, ASwitchActionRunsItsTwoPhasesWhenTheStationReports) {
    // The pointer is declared first so the lambdas can capture it by reference. It is set before
    // any update calls them, and each callback reports its phase done at once.
    SwitchAction* action = nullptr;
    Callback flip([&] { action->OnSwitchDone(); });
    Callback station([&] { action->OnStationDone(); });
    action = new SwitchAction(&heroine(), nullptr, -1, -1, &flip, &station);
    EXPECT_EQ(Run(action), 5);
    EXPECT_EQ(flip.calls, 1);
    EXPECT_EQ(station.calls, 1);
}

TEST_F(ActionTest, ASwitchPhaseWhoseStationNeverReportsMovesOnAfterTheFallback) {
    Callback flip(nullptr);
    Callback station(nullptr);
    // Neither phase is ever reported done, so each one waits the full fallback before the action
    // moves on.
    const int fallback = int(Action::kMessageFallbackTicks);
    // 0 -> 1 -> 2 (the switch) -> waits -> 4 (the station) -> waits -> 6.
    EXPECT_EQ(Run(new SwitchAction(&heroine(), nullptr, -1, -1, &flip, &station)), 3 + fallback + 1 + fallback + 1);
    EXPECT_EQ(flip.calls, 1);
    EXPECT_EQ(station.calls, 1);
}

TEST_F(ActionTest, AMultiSwitchPausesTheWaitingCustomersThenTheyDance) {
    // The upgrade value of 3.6 shows up as 3 cash.
    h.GiveHeroineUpgrades(false, 3.6f);
    auto* action = new MultiSwitchAction(&heroine(), nullptr, -1, -1, u"dance", u"massage", u"bronze");
    heroine().QueueAction(action, false);
    // After three ticks the action is in sub-state 3 and has paused the one waiting massage spot.
    // One tick later the guest is paused, and three more updates send it to the dance floor.
    h.Tick(3);
    EXPECT_EQ(action->mSubState, 3);
    ASSERT_EQ(action->mPausedSpots.size(), 1u);
    EXPECT_EQ(action->mPausedSpots[0], massage);
    h.Tick();
    EXPECT_EQ(guest->GetStateId(), Q::kPaused);
    EXPECT_EQ(Finish(10), 3);
    EXPECT_EQ(guest->GetStateId(), Q::kDanceFloor);
    EXPECT_EQ(h.Board().mCash, 3) << "the heroine's service bonus, truncated";
}

TEST_F(ActionTest, AMultiSwitchWaitsForTheSwitchAnimationAtMostItsPause) {
    auto* action = new MultiSwitchAction(&heroine(), nullptr, -1, -1, u"dance", u"massage", u"bronze");
    Callback flip(nullptr);  // the switch animation never reports its end
    action->AddSwitchCallback(&flip);
    // 0 -> 1 -> 2, then the pause of 200 ticks, 3 -> 4 -> 5 -> 6 -> done.
    EXPECT_EQ(Run(action), 2 + int(MultiSwitchAction::kPauseTicks) + 4);
    // The never-reporting switch callback is invoked once per tick of the pause.
    EXPECT_EQ(flip.calls, int(MultiSwitchAction::kPauseTicks));
}

// ---- Countdowns run on game time, not on updates --------------------------------------------------

TEST_F(ActionTest, CountdownsRunOnGameTime) {
    struct Row {
        std::function<Action*()> make;
        float dt;
        int updates;
    };
    const Row rows[] = {
        {[&] { return new StartSkiLift(&heroine(), nullptr, -1, -1, &lift); }, 0.5f, 6},
        {[&] { return new StartSkiLift(&heroine(), nullptr, -1, -1, &lift); }, 2.0f, 3},
        {[&] { return new PrepareVendorItem(&heroine(), nullptr, -1, -1, &prep); }, 0.5f, 7},
        {[&] { return new DiscardItems(&heroine(), nullptr, -1, -1, &bin); }, 0.5f, 8},
    };
    // A cake is carried before each row, so the discard row has something to throw away.
    for (const Row& row : rows) {
        Carry(ResortHarness::Item(u"cake", 5, 0));
        heroine().QueueAction(row.make(), false);
        int updates = 0;
        while (heroine().GetActionCount() && updates < 100) {
            // UpdateF drives the heroine directly with the row's step, so the countdowns see game
            // time and not the number of harness ticks.
            heroine().UpdateF(row.dt);
            ++updates;
        }
        EXPECT_EQ(updates, row.updates) << "dt " << row.dt;
    }
}

// ---- Walking ------------------------------------------------------------------------------------------

TEST_F(ActionTest, AnActionPlansWalksTheGridAndWorksAfterArriving) {
    auto* action = new ServeCustomer(&heroine(), massage, 300, 340);
    // Passing true plays one checkmark sound. The action starts in path planning and moves no one
    // on that first tick.
    heroine().QueueAction(action, true);
    EXPECT_EQ(h.mHost.Count("checkmark_sound"), 1);
    EXPECT_EQ(action->GetState(), Action::kPlanPath);
    h.Tick();
    EXPECT_EQ(action->GetState(), Action::kWalk);
    EXPECT_EQ(action->mPath.size(), 1u);
    EXPECT_EQ(heroine().mY, 540.0f) << "planning moves nobody";
    // 200 px from y 540 to 340 over 50 walking ticks is 4 px a tick: after 49 ticks she is at 344.
    // The 50th tick reaches 340 and only switches to execute; the service starts on the tick after
    // that.
    h.Tick(49);
    EXPECT_EQ(heroine().mY, 344.0f);
    EXPECT_EQ(action->GetState(), Action::kWalk);
    h.Tick();
    EXPECT_EQ(heroine().mY, 340.0f);
    EXPECT_EQ(action->GetState(), Action::kExecute) << "arriving is not yet working";
    EXPECT_EQ(h.mHost.Count("service"), 0);
    h.Tick();
    EXPECT_EQ(h.mHost.Count("service"), 1);
    EXPECT_EQ(heroine().GetFacing(), Facing::Idle);
}

TEST_F(ActionTest, ADestinationOffTheGridWorksWhereSheStands) {
    // x 310 is not on the grid, so she does not move and the walk ends in 3 updates.
    auto* action = new Walk(&heroine(), massage, 310, 340);
    EXPECT_EQ(Run(action), 3);
    EXPECT_EQ(heroine().mX, 300.0f);
    EXPECT_EQ(heroine().mY, 540.0f);
}

// ---- Cancelling ---------------------------------------------------------------------------------------

// A cancel during the walk ends every kind before its job: nothing of the job happens.
struct CancelRow {
    const char* name;
    std::function<Action*(ActionTest&)> make;
    std::function<void(ActionTest&)> check;
};
void PrintTo(const CancelRow& row, std::ostream* os) { *os << row.name; }

const CancelRow kCancelWalkRows[] = {
    {"Serve", [](ActionTest& t) { return new ServeCustomer(M(t), t.massage, 300, 340); },
     [](ActionTest& t) { EXPECT_EQ(t.h.mHost.Count("service"), 0); }},
    {"Discard", [](ActionTest& t) { return new DiscardItems(M(t), nullptr, 300, 340, &t.bin); },
     [](ActionTest& t) { EXPECT_EQ(t.bin.opened, 0); }},
    {"PickUp",
     [](ActionTest& t) {
         t.vendorSpot->available = false;  // claimed by this order
         return new PickUpItem(M(t), t.vendorSpot, 300, 340, ItemRecord{});
     },
     [](ActionTest& t) {
         EXPECT_TRUE(t.heroine().CarriesNothing());
         EXPECT_TRUE(t.vendorSpot->available) << "the item is offered again";
     }},
    {"StartSkiLift", [](ActionTest& t) { return new StartSkiLift(M(t), nullptr, 300, 340, &t.lift); },
     [](ActionTest& t) { EXPECT_EQ(t.lift.flips, 0); }},
    {"Prepare", [](ActionTest& t) { return new PrepareVendorItem(M(t), nullptr, 300, 340, &t.prep); },
     [](ActionTest& t) { EXPECT_EQ(t.prep.started, 0); }},
};

class CancelWalkTest : public ActionTest, public ::testing::WithParamInterface<CancelRow> {};

TEST_P(CancelWalkTest, TheJobNeverStarts) {
    // The job's target is 300, 340 and a second walk is queued behind it. Eleven ticks leave her
    // 40 px up the column at y 500.
    heroine().QueueAction(GetParam().make(*this), false);
    heroine().QueueAction(new Walk(&heroine(), massage, 600, 540), false);
    h.Tick(11);  // 10 ticks of walking up the column
    ASSERT_EQ(heroine().mY, 500.0f);
    h.mManager->MouseDown(10, 10, -1);  // a right press anywhere
    h.mManager->MouseUp(10, 10, -1);
    // The press removes the waiting walk at once. The front action ends on the next tick without
    // doing its job.
    EXPECT_EQ(heroine().GetActionCount(), 1u) << "the order behind it is deleted";
    h.Tick();
    EXPECT_EQ(heroine().GetActionCount(), 0u);
    EXPECT_EQ(heroine().mY, 500.0f) << "she stops where she was";
    EXPECT_TRUE(heroine().IsOnVerticalSegment());
    EXPECT_EQ(heroine().GetFacing(), Facing::Idle);
    GetParam().check(*this);
    // The next order starts from the middle of the column.
    EXPECT_EQ(Run(new Walk(&heroine(), massage, 300, 340), 60), 42) << "40 px up the column, then done";
    EXPECT_EQ(heroine().mY, 340.0f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CancelWalkTest, ::testing::ValuesIn(kCancelWalkRows),
                         [](const ::testing::TestParamInfo<CancelRow>& info) { return std::string(info.param.name); });

TEST_F(ActionTest, ACancelledServiceStillWaitsForTheStation) {
    auto* action = new ServeCustomer(&heroine(), massage, -1, -1);
    heroine().QueueAction(action, false);
    // Two ticks get the service running. A cancel then keeps her until the station's 20-tick rub
    // completes and pays the 40 cash.
    h.Tick(2);
    ASSERT_EQ(action->mSubState, ServeCustomer::kRunning);
    heroine().CancelActions();
    h.Tick(5);
    EXPECT_EQ(heroine().GetFrontAction(), action) << "she stays until the service is over";
    ASSERT_TRUE(h.TickUntil([&] { return heroine().GetActionCount() == 0; }, 30));
    EXPECT_EQ(h.Board().mCash, 40);
}

TEST_F(ActionTest, ACancelledDiscardStillThrowsTheItemsAway) {
    Carry(ResortHarness::Item(u"cake", 5, 0));
    heroine().QueueAction(new DiscardItems(&heroine(), nullptr, -1, -1, &bin), false);
    // Two ticks open the bin. The cancel still lets it close, and the cake is thrown away within
    // four more ticks.
    h.Tick(2);
    ASSERT_EQ(bin.opened, 1);
    heroine().CancelActions();
    h.Tick(4);
    EXPECT_EQ(heroine().GetActionCount(), 0u);
    EXPECT_EQ(bin.closed, 1);
    EXPECT_TRUE(heroine().CarriesNothing());
}

}  // namespace
