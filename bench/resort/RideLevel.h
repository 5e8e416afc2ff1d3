/*
 * The constructor describes every station through the harness, loads the scripts and starts the
 * harness, then creates 30 customers on the board and seats line customers on the rides with
 * Refill. After that, Tick adds the level's own input before each harness tick: a lever flip and a
 * boat switch action on each 200th tick, and a submarine switch action halfway between. Each
 * switch action is queued only while the heroine has no action. Refill and Tick reach the rides
 * through four station pointers looked up once after start-up. The harness h is public so the
 * timing loop can read the board.
 */
#pragma once
// A busy level of the switch-driven stations for the benchmarks: a spawn line of 12, a ski lift
// of three seats with its switch and ski end, a boat with its switch, a submarine of three seats
// with its switch, a blackout switch and a group switch over five service stations of two spots:
// 30 customers, 12 at the line and 18 seated on the rides and at the services. The rides are
// refilled from the line and switched every 200 ticks.
#include <string>
#include <vector>

#include "resort/stations/offloading/OffLoadingStation.h"
#include "resort/stations/offloading/OffloadingStationCollisionSpot.h"
#include "resort/stations/skilift/SkiLift.h"
#include "resort/stations/skilift/SkiLiftSwitch.h"
#include "resort/stations/spawn/SpawnStation.h"
#include "resort/stations/submarine/Submarine.h"
#include "resort/heroine/SwitchAction.h"
#include "tests/resort/ResortHarness.h"

namespace resort_bench {

// Scripts named by the station metadata below. Each ride phase is a pause followed by a signal
// message, so the pause times set how long each phase lasts. For example, boat_travel waits 30
// before it signals at-unload.
inline const char* const kRideScripts = R"(
    <animation name="customer_main_heart">
      <oscillate id="self" property="scale-x" amplitude="0.05" rate="100" oscillation="beat"/></animation>
    <animation name="customer_stand_idle">
      <oscillate id="c" property="y" amplitude="2" rate="150" oscillation="breathe"/><persist/></animation>
    <animation name="customer_sit_idle">
      <oscillate id="c" property="y" amplitude="1" rate="200" oscillation="breathe"/><persist/></animation>
    <animation name="lift_run"><pause time="120"/></animation>
    <animation name="rider_up"><pause time="60"/><signal message="complete"/></animation>
    <animation name="rider_lands"><pause time="10"/><signal message="complete"/></animation>
    <animation name="lift_ready"><persist/></animation>
    <animation name="boat_idle"><persist/></animation>
    <animation name="boat_flip"><pause time="5"/><signal message="switch-complete"/><persist/></animation>
    <animation name="boat_leave"><pause time="5"/><signal message="waiting-to-move-to-unload"/><persist/></animation>
    <animation name="boat_travel"><pause time="30"/><signal message="at-unload"/><persist/></animation>
    <animation name="boat_back"><pause time="30"/><signal message="at-load"/><persist/></animation>
    <animation name="rider_rocks">
      <oscillate id="customer" property="angle" amplitude="3" rate="60" oscillation="sway"/><pause time="30"/></animation>
    <animation name="switch_ready"><persist/></animation>
    <animation name="sub_idle"><persist/></animation>
    <animation name="sub_ready"><persist/></animation>
    <animation name="sub_lid"><pause time="5"/><signal message="hatch-closed"/><persist/></animation>
    <animation name="sub_dive"><pause time="60"/><signal message="submarine-surfaced"/><pause time="5"/><signal message="hatch-open"/><persist/></animation>
    <animation name="window"><pause time="60"/></animation>)";

class RideLevel {
public:
    // The number of spawn spots, and the level's guest limit. Customers 0 to 11 start on these
    // spots.
    static constexpr int kLine = 12;
    // Five tub stations of two spots each, which gives ten service seats.
    static constexpr int kServices = 5;

    // Stations and scripts must be in place before h.Start(), and customers are made only after
    // it, because they are added to the started board.
    RideLevel() {
        using resort_test::ResortHarness;
        using C = std::map<std::string, std::string>;
        h.mTraceOn = false;
        std::vector<SpotDescription> line;
        // Line spots sit 60 apart on y = 560, so their x runs from 40 up to 700.
        for (int i = 0; i < kLine; ++i) line.push_back(ResortHarness::Spot("line" + std::to_string(i), "spawn", 40 + 60 * i, 560));
        h.AddStation("spawn", "spawn", line);
        // Row makes seat0 to seat2 at x 80, 125 and 170, all on y = 120.
        StationDescription& lift = h.AddStation("skilift", "skilift", Row("seat", "skilift", 80, 120, 3));
        lift.mLevels[0].mValue = 5;
        // Both names point at scripts in kRideScripts: lift_run pauses 120, and rider_up signals
        // complete after 60.
        lift.mLevels[0].mMetadata = {ResortHarness::Command("metadata", C{{"lift-animation", "lift_run"}, {"customer-lift-animation", "rider_up"}})};
        StationDescription& lever = h.AddStation("skilift_switch", "skilift_switch", {ResortHarness::Spot("lever", "lever", 240, 160, "")});
        lever.mLevels[0].mCustomerTime = 20;
        lever.mLevels[0].mMetadata = {ResortHarness::Command("metadata", C{{"flip-animation", "lift_ready"}, {"lift-ready-animation", "lift_ready"}})};
        StationDescription& end = h.AddStation("ski_end", "ski_end", Row("land", "ski_end", 80, 40, 3));
        end.mLevels[0].mMetadata = {ResortHarness::Command("metadata", C{{"customer-arrive-animation", "rider_lands"}, {"delay", "20"}})};

        // The hull of the boat has no customer positions, so no one stands on it; the
        // station-collision entry below names it as the collision spot, and Refill uses it.
        SpotDescription body = ResortHarness::Spot("body", "boat", 340, 150, "", 10, 120, 60);
        body.mCustomerPositions.clear();
        // The boat's spots end up in the order load0, load1, unload0, unload1, body, and the
        // loading-points and unloading-points entries name them.
        std::vector<SpotDescription> boatSpots = Row("load", "boat", 320, 150, 2);
        for (const SpotDescription& spot : Row("unload", "boat", 320, 250, 2)) boatSpots.push_back(spot);
        boatSpots.push_back(body);
        StationLevelDescription& boat = h.AddStation("boat", "boat", boatSpots).mLevels[0];
        boat.mUpgradeSpots.clear();
        boat.mValue = 12;
        boat.mAnimation = u"boat_idle";
        // Each boat phase maps to a script whose signal moves the boat to the next phase, for
        // example boat_leave, then boat_travel (at-unload), then boat_back (at-load).
        boat.mMetadata = {ResortHarness::Command("station-animations", C{{"loading", "boat_idle"}, {"move_from_loading", "boat_leave"},
                                                                         {"move_to_unloading", "boat_travel"}, {"unload", "boat_idle"},
                                                                         {"move_from_unloading", "boat_back"}}),
                          ResortHarness::Command("customer-animations", C{{"move_to_unloading", "rider_rocks"}}),
                          ResortHarness::Command("loading-points", C{{"name", "load0"}}),
                          ResortHarness::Command("loading-points", C{{"name", "load1"}}),
                          ResortHarness::Command("unloading-points", C{{"name", "unload0"}}),
                          ResortHarness::Command("unloading-points", C{{"name", "unload1"}}),
                          ResortHarness::Command("station-collision", C{{"name", "body"}}),
                          ResortHarness::Command("switch-animation", C{{"name", "boat_flip"}})};
        SpotDescription boatLever = ResortHarness::Spot("spot", "lever", 460, 120, "");
        boatLever.mCustomerPositions.clear();
        StationLevelDescription& boatSwitch = h.AddStation("OffloadingStation_switch", "OffloadingStation_switch", {boatLever}).mLevels[0];
        boatSwitch.mUpgradeSpots.clear();
        // The switch finds its boat by the station type "boat", and shows switch_ready while it
        // can be used.
        boatSwitch.mMetadata = {ResortHarness::Command("station_type", C{{"type", "boat"}}),
                                ResortHarness::Command("active_animation", C{{"name", "switch_ready"}})};

        SpotDescription hull = ResortHarness::Spot("hull", "submarine", 560, 300, "", 20, 160, 80);
        hull.mCustomerPositions.clear();
        // Three seats, sub0 to sub2, at x 520, 565 and 610. Each one is listed below as an active
        // spot, next to the hatch and the hull.
        std::vector<SpotDescription> subSpots = Row("sub", "submarine", 520, 300, 3);
        subSpots.push_back(ResortHarness::Spot("hatch", "submarine", 500, 360));
        subSpots.push_back(hull);
        StationLevelDescription& sub = h.AddStation("submarine", "submarine", subSpots).mLevels[0];
        sub.mUpgradeSpots.clear();
        sub.mValue = 8;
        sub.mAnimation = u"sub_idle";
        for (int i = 0; i < 3; ++i) sub.mMetadata.push_back(ResortHarness::Command("active-spot", C{{"name", "sub" + std::to_string(i)}}));
        sub.mMetadata.push_back(ResortHarness::Command("collision-spot", C{{"name", "hull"}}));
        sub.mMetadata.push_back(ResortHarness::Command("interactive-spot", C{{"name", "hatch"}}));
        // A dive plays sub_dive on the station, window on each rider and sub_lid on the hatch.
        // sub_dive signals submarine-surfaced and then hatch-open.
        sub.mMetadata.push_back(ResortHarness::Command("submersion-animations", C{{"station", "sub_dive"}, {"customer", "window"}, {"lid", "sub_lid"}}));
        sub.mMetadata.push_back(ResortHarness::Command("station-ready", C{{"lift-ready-animation", "sub_ready"}}));
        h.AddStation("submarine_switch", "submarine_switch", {ResortHarness::Spot("sublever", "lever", 700, 320, "")});
        h.AddStation("blackout_switch", "blackout_switch", {ResortHarness::Spot("light", "light", 740, 100, "")});
        // Tub s sits at x = 80 + 120·s. Its spots are named "tub<s>_0" and "tub<s>_1", so tub 2
        // holds tub2_0 at x 280 and tub2_1 at x 325.
        for (int s = 0; s < kServices; ++s) {
            StationLevelDescription& svc = h.AddStation("tub", "tub", Row("tub" + std::to_string(s) + "_", "tub", 80 + 120 * s, 440, 2)).mLevels[0];
            svc.mActivity = u"soak";
            svc.mCustomerTime = 5;
        }
        // The group switch acts on stations of type "tub" with the action "bronze". That matches
        // the soak activity and the customers' bronze service want.
        StationLevelDescription& group = h.AddStation("tub_switch", "multiaction_station_switch", {ResortHarness::Spot("spot", "lever", 700, 440, "")}).mLevels[0];
        group.mActivity = u"soak";
        group.mMetadata = {ResortHarness::Command("station_type", C{{"name", "tub"}}), ResortHarness::Command("action_type", C{{"name", "bronze"}}),
                           ResortHarness::Command("active_animation", C{{"name", "switch_ready"}})};
        LevelDescription level;
        level.mMaxGuests = kLine;
        level.mLength = 100000;
        h.mResort.mLevels.push_back(level);
        // Patience for the "guest" type in the harness's own resort description.
        h.mResort.mCustomerTypes[u"guest"].mPatienceTime = 400;
        h.LoadScripts(kRideScripts);
        h.Start();
        // Every customer wants the line, a tub station, the bronze service and then the line
        // again.
        for (int i = 0; i < 30; ++i) {
            SpawnRecord entry;
            entry.mCustomerType = u"guest";
            entry.mWants = {{u"spawn", u"station"}, {u"tub", u"station"}, {u"bronze", u"service"}, {u"spawn", u"station"}};
            mEntries.push_back(entry);
        }
        PlayResort& board = h.Board();
        // The customers' type comes from the global "island" description, not from h.mResort.
        const CustomerType& type = gResortDescriptions[u"island"].mCustomerTypes[u"guest"];
        // Tick and Refill use these pointers without a null check, so each named station has to be
        // built as that class.
        mLift = dynamic_cast<SkiLift*>(board.FindStation(u"skilift"));
        mLever = dynamic_cast<SkiLiftSwitch*>(board.FindStation(u"skilift_switch"));
        mBoat = dynamic_cast<OffLoadingStation*>(board.FindStation(u"boat"));
        mSub = dynamic_cast<Submarine*>(board.FindStation(u"submarine"));
        // Every spot of every tub, which is ten seats with kServices at 5.
        std::vector<StationSpot*> seats;
        for (Station* tub : board.FindStations(u"tub"))
            for (StationSpot* spot : tub->mSpots) seats.push_back(spot);
        for (int i = 0; i < 30; ++i) {
            auto* customer = new Customer(type, mEntries[size_t(i)]);
            board.mCustomers.push_back(customer);
            board.AddChild(customer);
            // Customers 0 to 11 fill the line spots, and 12 to 21 sit at the tubs. The rest wrap
            // back onto the line: i = 22 gives 22 − 12 − 10 = 0, so spots 0 to 7 each take a
            // second customer.
            if (i < kLine) {
                customer->StartAtSpawnSpot(*board.mSpawnStation->mSpots[size_t(i)]);
            } else if (i < kLine + int(seats.size())) {
                // Index 1 of mWants is the tub, so a seated customer starts with its tub want
                // already reached.
                customer->mWantIndex = 1;
                customer->GoIdleAtSpot(*seats[size_t(i - kLine)]);
            } else {
                customer->StartAtSpawnSpot(*board.mSpawnStation->mSpots[size_t(i - kLine - int(seats.size()))]);
            }
        }
        // Moves line customers onto the lift, boat and submarine before the first tick.
        Refill();
    }

    // One tick; every 200 ticks the rides are refilled from the line and switched.
    void Tick() {
        // mTick is incremented first, so the first refill comes at tick 200, not at tick 0. The
        // submarine branch below runs on ticks 100, 300 and so on.
        if (++mTick % 200 == 0) {
            Refill();
            mLever->FlipSwitch();
            // Only an idle heroine gets the boat switch. Without this check, actions would pile up
            // each cycle while she is still busy.
            if (h.Heroine().GetActionCount() == 0)
                h.Heroine().QueueAction(new SwitchAction(&h.Heroine(), nullptr, -1, -1, &mBoat->mFlipCallback, &mBoat->mStartCallback), false);
        } else if (mTick % 200 == 100 && h.Heroine().GetActionCount() == 0 && mSub->HasReadyWidget()) {
            // The submarine switch also needs its ready widget. Otherwise the lid and submersion
            // callbacks would be queued on a sub that cannot dive.
            h.Heroine().QueueAction(new SwitchAction(&h.Heroine(), nullptr, -1, -1, &mSub->mCloseLidCallback, &mSub->mSubmersionCallback), false);
        }
        // The refills and queued actions come before h.Tick() so this same tick handles them.
        h.Tick();
    }

    // Read by the timing loop once the run ends, as customers_at_end.
    int CustomerCount() { return int(h.Board().GetCustomers().size()); }
    int Cash() { return h.Board().mCash; }

    resort_test::ResortHarness h;

private:
    // Spots named prefix + index, 45 apart along y, each with the "sit" activity.
    static std::vector<SpotDescription> Row(const std::string& prefix, const std::string& type, int x, int y, int count) {
        std::vector<SpotDescription> spots;
        for (int i = 0; i < count; ++i) spots.push_back(resort_test::ResortHarness::Spot(prefix + std::to_string(i), type, x + 45 * i, y, "sit"));
        return spots;
    }
    // A customer of the line that waits there.
    Customer* FromLine() {
        for (Customer* customer : h.Board().GetCustomers())
            if (StationSpot* spot = customer->GetSpot(); spot && spot->mStation == h.Board().mSpawnStation && !customer->IsBeingDragged())
                return customer;
        return nullptr;
    }
    void SeatFromLine(StationSpot* spot) {
        // A null, occupied or disabled spot is left alone, so repeated refills never put two
        // riders on one spot.
        if (!spot || spot->IsOccupied() || spot->mDisabled) return;
        if (Customer* customer = FromLine()) {
            // The customer leaves the line spot before taking the new one, which frees that line
            // spot.
            customer->LeaveSpot();
            customer->OccupySpot(*spot);
        }
    }
    void Refill() {
        // The lift is loaded only when available, and every seat is offered a customer.
        if (mLift->IsAvailable())
            for (StationSpot* seat : mLift->mSpots) SeatFromLine(seat);
        // In phase 0 the boat is offered twice the drop spot of its collision spot, once for each
        // load point. If the second answer is the spot just filled, the occupied check skips it.
        if (mBoat->GetPhase() == 0)
            for (int i = 0; i < 2; ++i) SeatFromLine(mBoat->mCollisionSpot ? mBoat->mCollisionSpot->GetDropSpot() : nullptr);
        // At most one submarine seat is filled per refill.
        if (mSub->IsAvailable()) SeatFromLine(mSub->FindFreeSpot());
    }

    // One spawn record per customer, filled before any customer is made from it.
    std::vector<SpawnRecord> mEntries;
    SkiLift* mLift = nullptr;
    SkiLiftSwitch* mLever = nullptr;
    OffLoadingStation* mBoat = nullptr;
    Submarine* mSub = nullptr;
    // Counts Tick calls since construction.
    int mTick = 0;
};

}  // namespace resort_bench
