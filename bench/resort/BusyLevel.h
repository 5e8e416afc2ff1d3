#pragma once
// A busy level for the benchmarks: a board of 12 stations (the spawn line, ten service stations
// of two spots and the register) with 30 customers, 12 at the line and 18 seated, their hearts
// running down, and a service started every 50 ticks.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "resort/stations/spawn/SpawnStation.h"
#include "tests/resort/ResortHarness.h"

namespace resort_bench {

using resort_test::ResortHarness;

inline constexpr int kServiceStations = 10;
inline constexpr int kLineLength = 12;
inline constexpr int kSeated = 18;

// Hearts beat, bodies breathe, bubbles bob, a service sparkles for 40 ticks.
inline const char* const kTickScripts = R"(
    <animation name="customer_main_heart">
      <oscillate id="self" property="scale-x" amplitude="0.05" rate="100" oscillation="beat"/></animation>
    <animation name="customer_fast_main_heart">
      <oscillate id="self" property="scale-x" amplitude="0.1" rate="40" oscillation="beat"/></animation>
    <animation name="customer_lose_heart"><fade-out id="self" opacity="0" speed="0.05"/><wait/></animation>
    <animation name="customer_stand_idle">
      <oscillate id="c" property="y" amplitude="2" rate="150" oscillation="breathe"/><persist/></animation>
    <animation name="customer_sit_idle">
      <oscillate id="c" property="y" amplitude="1" rate="200" oscillation="breathe"/><persist/></animation>
    <animation name="customer_sit_upset">
      <oscillate id="c" property="x" amplitude="2" rate="30" oscillation="shake"/><persist/></animation>
    <animation name="station_sparkle">
      <oscillate id="self" property="angle" amplitude="10" rate="20" oscillation="spin"/>
      <pause time="40"/><signal message="complete"/><persist/></animation>
    <animation name="talk_bubble">
      <oscillate id="self" property="y" amplitude="2" rate="120" oscillation="bob"/><persist/></animation>)";

// The heroine's round of the seated customers: every 50 ticks she serves the next one that waits
// for her service; customers gone from the board are passed over.
class ServiceRound {
public:
    void Seat(Customer* customer) { mSeated.push_back(customer); }
    void Tick(ResortHarness& h) {
        if (++mTick % 50 == 0) ServeNext(h);
    }

private:
    void ServeNext(ResortHarness& h) {
        const auto& customers = h.Board().GetCustomers();
        for (size_t n = 0; n < mSeated.size(); ++n) {
            Customer* customer = mSeated[mNextServed++ % mSeated.size()];
            if (std::find(customers.begin(), customers.end(), customer) == customers.end()) continue;
            StationSpot* spot = customer->GetSpot();
            if (!spot || customer->GetStateId() != CustomerRequestQueue::kIdle || !customer->WantsService()) continue;
            h.Serve(*spot);
            return;
        }
    }

    std::vector<Customer*> mSeated;
    size_t mNextServed = 0;
    int mTick = 0;
};

// A board filled as the goal describes it, ready to tick. The scripts are the level's; before
// the level starts, prepare may give the harness pictures and more.
class BusyLevel {
    // The customers keep their wants by reference: the entries outlive the board.
    std::vector<SpawnRecord> mEntries;

public:
    explicit BusyLevel(const std::string& scripts = kTickScripts,
                       const std::function<void(ResortHarness&)>& prepare = nullptr) {
        h.mTraceOn = false;
        h.AddStation("spawn", "spawn", SpotRow("line", "spawn", 40, 560, kLineLength, 60, "stand"));
        for (int s = 0; s < kServiceStations; ++s) {
            const std::string name = "svc" + std::to_string(s);
            StationDescription& station =
                h.AddStation(name, name, SpotRow(name + "_", name, 60 + 70 * s, 200 + 20 * (s % 3), 2, 35, "sit"));
            StationLevelDescription& level = station.mLevels[0];
            level.mActivity = u"sparkle";
            level.mServiceMoney = 30;
            level.mAnimationTime = 40;
            level.mParticleTime = 20;
            level.mCustomerTime = 5;
            level.mBubble = u"service_bubble";
        }
        h.AddStation("register", "register", SpotRow("pay", "register", 700, 400, 2, 50, "stand"));
        LevelDescription level;
        level.mMaxGuests = kLineLength;
        level.mLength = 100000;
        h.mResort.mLevels.push_back(level);
        h.mResort.mCustomerTypes[u"guest"].mPatienceTime = 150;
        h.mResort.mCustomerTypes[u"guest"].mPatienceStart = 5;
        h.mResort.mCustomerTypes[u"guest"].mPatienceMax = 5;
        h.LoadScripts(scripts);
        if (prepare) prepare(h);
        h.Start();
        // The wants: each customer has a service station of its own to go to.
        for (int i = 0; i < kLineLength + kSeated; ++i) {
            SpawnRecord entry;
            entry.mCustomerType = u"guest";
            const std::string station = "svc" + std::to_string(i % kServiceStations);
            entry.mWants = {{u"spawn", u"station"}, {resort_test::Wide(station), u"station"},
                            {u"bronze", u"service"}, {u"register", u"station"}};
            mEntries.push_back(entry);
        }
        const CustomerType& type = gResortDescriptions[u"island"].mCustomerTypes[u"guest"];
        PlayResort& board = h.Board();
        for (int i = 0; i < kLineLength + kSeated; ++i) {
            auto* customer = new Customer(type, mEntries[i]);
            board.mCustomers.push_back(customer);
            board.AddChild(customer);
            if (i < kLineLength) {
                customer->StartAtSpawnSpot(*board.mSpawnStation->mSpots[i]);
                continue;
            }
            const int seat = i - kLineLength;
            Station* station = board.FindStation(u"svc" + resort_test::Wide(std::to_string(seat / 2)));
            customer->mWantIndex = 1;  // sitting where it wanted to go: the service comes next
            customer->GoIdleAtSpot(*station->mSpots[seat % 2]);
            mRound.Seat(customer);
        }
    }

    // One tick; every 50 ticks the heroine serves the next seated customer that waits for her.
    void Tick() {
        mRound.Tick(h);
        h.Tick();
    }

    int CustomerCount() { return int(h.Board().GetCustomers().size()); }
    int Cash() { return h.Board().mCash; }

    ResortHarness h;

private:
    static std::vector<SpotDescription> SpotRow(const std::string& prefix, const std::string& type, int x, int y,
                                                int count, int step, const std::string& pose) {
        std::vector<SpotDescription> spots;
        for (int i = 0; i < count; ++i)
            spots.push_back(ResortHarness::Spot(prefix + std::to_string(i), type, x + step * i, y, pose));
        return spots;
    }

    ServiceRound mRound;
};

}  // namespace resort_bench
