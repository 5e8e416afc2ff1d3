// One tick of the busy level with the station families added (goal: under 50 microseconds): the
// 12 stations and 30 customers of bench/resort/BusyLevel.h, plus a juice bar, the trash, the
// vendor's counter with Pip preparing on it, a surfboard, a dance floor behind its queue spot,
// heart clouds, and a scaring disaster every 300 ticks. The heroine fetches and throws away a
// juice every 100 ticks besides her services. The counter "per_tick" is the time of one tick.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/resort/BusyLevel.h"
#include "bench/resort/LevelTicks.h"
#include "resort/stations/vendor/VendorStation.h"

namespace {

using resort_bench::BusyLevel;
using resort_test::ResortHarness;

// Ticks played per run. The per_tick counter divides the run time by this.
constexpr int kFamiliesTicks = 1000;

// Handed to BusyLevel, which calls it with its harness, to add the extra stations, the vendor and
// the storms to the busy level.
void AddFamilies(ResortHarness& h) {
    StationDescription& bar = h.AddStation("bar", "item", {ResortHarness::Spot("bar0", "bar", 820, 500, "")});
    // The bar hands out a juice, worth 12 money and 1 heart.
    bar.mLevels[0].mMetadata = {ResortHarness::Command("metadata", {{"item", "juice"}, {"money", "12"}, {"heart", "1"}})};
    StationDescription& trash = h.AddStation("trash", "trash", {ResortHarness::Spot("bin0", "trash", 880, 500, "")});
    trash.mLevels[0].mMetadata = {ResortHarness::Command("metadata", {{"discard-time", "20"}})};
    // A vendor counter with the prep spot first, which makes it mSpots[0] in the tick step below.
    // Its two trays are named again as item spots at the same coordinates.
    StationDescription& counter = h.AddStation(
        "counter", "vendor",
        {ResortHarness::Spot("prep", "vendor", 850, 300, ""), ResortHarness::Spot("tray0", "vendor", 800, 280, ""),
         ResortHarness::Spot("tray1", "vendor", 900, 280, "")});
    counter.mLevels[0].mUpgradeSpots.clear();
    counter.mLevels[0].mMetadata = {
        ResortHarness::Command("prep-spot", {{"name", "prep"}, {"prepare-time", "40"}, {"item", "smoothie"},
                                             {"image", "smoothie"}, {"money", "15"}}),
        ResortHarness::Command("item-spot", {{"name", "tray0"}, {"x", "800"}, {"y", "280"}}),
        ResortHarness::Command("item-spot", {{"name", "tray1"}, {"x", "900"}, {"y", "280"}})};
    StationDescription& surf = h.AddStation("surf", "surfboard", {ResortHarness::Spot("wave", "surf", 950, 150, "surf")});
    surf.mLevels[0].mUpgradeSpots.clear();
    surf.mLevels[0].mMetadata = {ResortHarness::Command("metadata", {{"board-animation", "b"}, {"surf-animation", "s"}})};
    // The queue area has no customer positions, and the dance floor names it as its queue
    // collision.
    SpotDescription queue = ResortHarness::Spot("queue", "floor", 600, 100, "", 50, 200, 80);
    queue.mCustomerPositions.clear();
    StationDescription& floor = h.AddStation("floor", "dancefloor",
                                             {queue, ResortHarness::Spot("d0", "floor", 560, 100, "dance"),
                                              ResortHarness::Spot("d1", "floor", 640, 100, "dance")});
    floor.mLevels[0].mUpgradeSpots = {u"d0", u"d1"};
    // Two values, 100 and 200, for the wait between dance actions.
    floor.mLevels[0].mMetadata = {ResortHarness::Command("queue-collision", {{"name", "queue"}}),
                                  ResortHarness::Command("wait-time-between-actions", {{"value", "100"}, {"value1", "200"}})};
    h.mResort.mHeartCloudLevels = {HeartCloudLevel{3, false, u""}};
    StationDescription& clouds = h.AddStation("clouds", "heartcloud", {ResortHarness::Spot("sky", "clouds", 980, 600, "")});
    clouds.mLevels[0].mMetadata = {ResortHarness::Command("cloud-point", {{"offset-x", "960"}, {"offset-y", "560"}}),
                                   ResortHarness::Command("cloud-point", {{"offset-x", "990"}, {"offset-y", "560"}}),
                                   ResortHarness::Command("cloud-point", {{"offset-x", "1010"}, {"offset-y", "560"}})};
    // Pip stands at (850, 340), just below the prep spot at (850, 300), and takes a queue of at
    // most 4.
    h.mResort.mVendor.mName = u"pip";
    h.mResort.mVendor.mSpeed = 3.0f;
    h.mResort.mVendor.mQueueLimit = 4;
    h.mResort.mVendor.mX = 850;
    h.mResort.mVendor.mY = 340;
    // Three storm spawns, all with mTime 300. Their name matches the storm script added in
    // BM_StationFamiliesTick.
    for (int i = 0; i < 3; ++i) {
        SpawnRecord storm;
        storm.mTime = 300;
        storm.mDisasterName = u"storm";
        h.mResort.mLevels[0].mSpawns.push_back(storm);
    }
}

void BM_StationFamiliesTick(benchmark::State& state) {
    // The storm script waits 20, scares 2 customers for 60, then pauses 100.
    const std::string scripts = std::string(resort_bench::kTickScripts) +
                                R"(<animation name="storm"><pause time="20"/><scare customers="2" scared-time="60"/>
                                   <pause time="100"/></animation>)";
    // The level factory captures scripts by reference. That string lives until TimeLevelTicks
    // returns, and each run builds a fresh level from it.
    resort_bench::TimeLevelTicks(
        state, kFamiliesTicks, [&] { return std::make_unique<BusyLevel>(scripts, AddFamilies); },
        [](BusyLevel& level, int tick) {
            // The step runs on ticks 0, 100 and so on up to 900: ten times in a run, and the first
            // one comes before the first Tick.
            if (tick % 100 == 0) {
                // Pip prepares; Mirel fetches a juice and throws it away.
                ResortHarness& h = level.h;
                // The counter is skipped if it is not a VendorStation; mSpots[0] is the prep spot.
                if (auto* counter = dynamic_cast<VendorStation*>(h.FindStation("counter")))
                    counter->mSpots[0]->QueueStationAction();
                // The bar and the trash take their action on the same tick, one right after the
                // other.
                h.SpotNamed("bar", "bar0")->QueueStationAction();
                h.SpotNamed("trash", "bin0")->QueueStationAction();
            }
            // Actions queued above are handled by this tick.
            level.Tick();
        });
}
// Results are reported in milliseconds per run of 1000 ticks.
BENCHMARK(BM_StationFamiliesTick)->Unit(benchmark::kMillisecond);

}  // namespace
