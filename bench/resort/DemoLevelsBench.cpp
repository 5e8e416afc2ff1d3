// One tick of every level of the demo's game.xml, played from the demo's own files (the game
// data, the walk grids, the scripts), crowded: every station of the resort built at its top
// level, 30 guests allowed, the line full of guests wanting what the level's own guests want, a
// guest seated at every spot of every service station, and the heroine serving the next waiting
// one every 50 ticks while the level's own guests keep coming. One benchmark per level,
// "BM_DemoLevelTick/<resort>/<level>"; the counter "per_tick" is the time of one tick (goal for
// the busiest: under 50 microseconds).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "anim/AnimationStats.h"
#include "bench/resort/BusyLevel.h"
#include "bench/resort/LevelTicks.h"
#include "core/StrFormat.h"
#include "data/Constants.h"
#include "gamedata/GameStats.h"
#include "platform/WholeFile.h"
#include "resort/walk/WalkGrid.h"
#include "resort/stations/spawn/SpawnStation.h"
#include "tests/resort/ResortHarness.h"
#include "tools/common/BuildPaths.h"

namespace {

using resort_test::Narrow;
using resort_test::ResortHarness;

const std::string kDemo = std::string(kSourceDir) + "/demo/properties/";
constexpr int kGuests = 30;
constexpr int kTicks = 1000;

class DemoLevel {
public:
    DemoLevel(const ResortDescription& resort, int levelIndex) {
        h.mTraceOn = false;
        h.mResort = resort;
        for (LevelDescription& level : h.mResort.mLevels) level.mMaxGuests = kGuests;
        for (const StationDescription& station : resort.mStations)
            h.mStationLevels[Narrow(station.mName)] = std::max(0, int(station.mLevels.size()) - 1);
        platform::ReadWholeFile(kDemo + Narrow(resort.mName) + ".txt", WalkGrid::kMaxFileBytes, h.mGrid);
        mLevelIndex = levelIndex;
        // Its lesson seen: a lesson holds the clock, the line and the hearts until the player acts.
        h.Publish(levelIndex);
        h.mProgress->mTutorials.insert(StrFormat(u"play_tutorial_%s%d", resort.mName, levelIndex + 1));
        h.NewBoard();
        Crowd();
    }

    void Tick() {
        mRound.Tick(h);
        h.Tick();
    }
    int CustomerCount() { return int(h.Board().GetCustomers().size()); }
    int Cash() { return h.Board().mCash; }

    ResortHarness h;

private:
    // The line filled, then a guest at every free spot of a service station (a station whose
    // level record names a service activity), up to kGuests.
    void Crowd() {
        PlayResort& board = h.Board();
        if (board.mCustomers.size() >= size_t(kGuests) || h.mResort.mCustomerTypes.empty()) return;
        const CustomerType& type = h.mResort.mCustomerTypes.begin()->second;
        auto add = [&](SpawnRecord entry) -> Customer* {
            entry.mCustomerType = type.mName;
            mEntries.push_back(std::make_unique<SpawnRecord>(std::move(entry)));
            auto* customer = new Customer(type, *mEntries.back());
            board.mCustomers.push_back(customer);
            board.AddChild(customer);
            return customer;
        };
        // The line's guests want what the level's own guests want, in turn.
        std::vector<const SpawnRecord*> wants;
        for (const SpawnRecord& entry : h.mResort.mLevels[size_t(mLevelIndex)].mSpawns)
            if (entry.mIsCustomer && !entry.mWants.empty()) wants.push_back(&entry);
        if (board.mSpawnStation)
            for (StationSpot* spot : board.mSpawnStation->mSpots) {
                if (spot->IsOccupied() || board.mCustomers.size() >= size_t(kGuests)) continue;
                if (wants.empty()) break;
                add(*wants[mLineCount++ % wants.size()])->StartAtSpawnSpot(*spot);
            }
        for (Station* station : board.mStations) {
            if (!station->mLevelRecord || station->mLevelRecord->mActivity.empty()) continue;
            for (StationSpot* spot : station->mCustomerSpots) {
                if (spot->IsOccupied() || board.mCustomers.size() >= size_t(kGuests)) continue;
                SpawnRecord entry;
                entry.mWants = {{u"spawn", u"station"}, {station->GetName(), u"station"}, {u"bronze", u"service"},
                                {u"register", u"station"}, {u"spawn", u"station"}};
                Customer* customer = add(std::move(entry));
                customer->mWantIndex = 1;  // seated where it wanted to be: the service comes next
                customer->GoIdleAtSpot(*spot);
                mRound.Seat(customer);
            }
        }
    }

    // The customers keep their wants by reference: the entries outlive the board.
    std::vector<std::unique_ptr<SpawnRecord>> mEntries;
    resort_bench::ServiceRound mRound;
    size_t mLineCount = 0;
    int mLevelIndex = 0;
};

void RegisterDemoLevels() {
    static Constants constants;
    constants.LoadXML(kDemo + "constants.xml");
    static GameStats game(kDemo);
    static AnimationStats scripts(false, {}, kDemo);
    // The harness publishes each resort it starts; the demo's records are copied first.
    static const std::map<WString, ResortDescription> resorts(gResortDescriptions.begin(), gResortDescriptions.end());
    for (const auto& [name, resort] : resorts)
        for (size_t level = 0; level < resort.mLevels.size(); ++level) {
            const std::string label = "BM_DemoLevelTick/" + Narrow(name) + "/" + std::to_string(level + 1);
            const ResortDescription* record = &resort;
            benchmark::RegisterBenchmark(label.c_str(), [record, level](benchmark::State& state) {
                resort_bench::TimeLevelTicks(
                    state, kTicks, [&] { return std::make_unique<DemoLevel>(*record, int(level)); },
                    [](DemoLevel& l, int) { l.Tick(); });
            })->Unit(benchmark::kMicrosecond);
        }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RegisterDemoLevels();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
