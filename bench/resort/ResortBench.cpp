// One tick of a busy level (goal: under 50 microseconds): a board of 12 stations (the spawn
// line, ten service stations of two spots and the register) with 30 customers, 12 at the line
// and 18 seated, their hearts running down, poses and hearts animated by small scripts, and a
// service started every 50 ticks. Each run plays 1000 ticks on a freshly built board; the
// counter "per_tick" is the time of one tick.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "resort/SpawnStation.h"
#include "tests/resort/ResortHarness.h"

namespace {

using resort_test::ResortHarness;

constexpr int kServiceStations = 10;
constexpr int kLineLength = 12;
constexpr int kSeated = 18;
constexpr int kTicks = 1000;

// Hearts beat, bodies breathe, bubbles bob, a service sparkles for 40 ticks.
const char* const kScripts = R"(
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

// A board filled as the goal describes it, ready to tick.
class BusyLevel {
    // The customers keep their wants by reference: the entries outlive the board.
    std::vector<SpawnRecord> mEntries;

public:
    BusyLevel() {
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
        h.LoadScripts(kScripts);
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
            mSeated.push_back(customer);
        }
    }

    // One tick; every 50 ticks the heroine serves the next seated customer that waits for her.
    void Tick() {
        if (++mTick % 50 == 0) ServeNext();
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

    void ServeNext() {
        for (size_t n = 0; n < mSeated.size(); ++n) {
            Customer* customer = mSeated[mNextServed++ % mSeated.size()];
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

void BM_BusyLevelTick(benchmark::State& state) {
    int customers = 0, cash = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            BusyLevel level;
            state.ResumeTiming();
            for (int i = 0; i < kTicks; ++i) level.Tick();
            state.PauseTiming();
            customers = level.CustomerCount();
            cash = level.Cash();
        }
        state.ResumeTiming();
    }
    state.counters["per_tick"] =
        benchmark::Counter(double(kTicks), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["customers_at_end"] = double(customers);
    state.counters["cash_at_end"] = double(cash);
}
BENCHMARK(BM_BusyLevelTick)->Unit(benchmark::kMillisecond);

}  // namespace
