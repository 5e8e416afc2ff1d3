// Loading game.xml: a generated file of 50 resorts x 20 levels (goal: under 50 ms), beside a
// bare walk over the same elements with the XML reader alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "data/Parser.h"
#include "data/XMLParser.h"
#include "gamedata/GameStats.h"
#include "tests/support/TempDir.h"

namespace {
// 50 resorts times 20 levels gives 1000 level elements. BM_LoadGameXml also checks the number of
// loaded resorts against kResorts.
constexpr int kResorts = 50;
constexpr int kLevels = 20;
// Each station gets 6 spots and 3 upgrades, so every resort holds 12 stations with 72 spots and 36
// upgrades.
constexpr int kStations = 12;
// Each customer has three steps, so every level holds 15 customers and 45 step elements.
constexpr int kCustomersPerLevel = 15;

// The whole file is built in memory as one string and written once by EnsureFile.
std::string MakeGameXml() {
    std::string xml = "<?xml version=\"1.0\"?>\n<game>\n";
    for (int r = 0; r < kResorts; ++r) {
        const std::string resort = "resort" + std::to_string(r);
        xml += "<resort name=\"" + resort + "\">\n<music name=\"" + resort + "_music\"/>\n";
        // Four customer types, type0 to type3. Level customers name them through c % 4, so every
        // name refers to a type that exists.
        for (int c = 0; c < 4; ++c)
            xml += "<customer name=\"type" + std::to_string(c) +
                   "\" patience-start=\"4\" patience-max=\"6\" patience-time=\"800\" tip=\"2.5\"/>\n";
        xml += "<merchant name=\"mirel\" speed=\"3.5\" x=\"512\" y=\"600\" money-x=\"0\" money-y=\"-90\">\n";
        for (int u = 0; u < 4; ++u)
            xml += "<upgrade-person type=\"speed\" money=\"" + std::to_string(300 * (u + 1)) +
                   "\" description=\"speed_" + std::to_string(u) + "\" icon=\"icon_speed\" speed-increase=\"0.5\">"
                   "<buy_pop_information image=\"pop\" description=\"pop_text\" frame=\"1\"/></upgrade-person>\n";
        xml += "</merchant>\n<vendor name=\"pip\" speed=\"2.5\" x=\"120\" y=\"420\"/>\n";
        xml += "<heart-cloud number-of-hearts=\"1\" icon=\"cloud1\"/><heart-cloud number-of-hearts=\"2\" icon=\"cloud2\"/>\n";
        for (int s = 0; s < kStations; ++s) {
            const std::string station = "station" + std::to_string(s);
            // station0 is the spawn, station1 the register and the rest are service stations. Only
            // the first six have start-with set to true.
            xml += "<station name=\"" + station + "\" type=\"" + (s == 0 ? "spawn" : s == 1 ? "register" : "service") +
                   "\" start-with=\"" + (s < 6 ? "true" : "false") + "\">\n";
            for (int p = 0; p < 6; ++p)
                xml += "<spot name=\"spot" + std::to_string(p) + "\" x=\"" + std::to_string(100 + 40 * p) +
                       "\" y=\"300\" c-x=\"-40\" c-y=\"-60\" c-width=\"80\" c-height=\"100\" walk-to-x=\"" +
                       std::to_string(120 + 40 * p) +
                       "\" walk-to-y=\"360\" bubble-x=\"0\" bubble-y=\"-120\" heart-x=\"-30\" heart-y=\"-100\""
                       " depth=\"300\" customer-position=\"sit\" customer-position1=\"lie\"/>\n";
            for (int u = 0; u < 3; ++u) {
                // Animation names are unique per station and upgrade, for example "station3_2".
                xml += "<upgrade animation=\"" + station + "_" + std::to_string(u) +
                       "\" customer-time=\"300\" value=\"40\" money=\"400\" image=\"shop_" + station +
                       "\" x=\"450\" y=\"250\">\n"
                       "<service money=\"40\" bubble=\"bubble\" activity=\"massage\" spot-animation=\"relax\"/>\n"
                       "<upgrade-spot name=\"spot0\"/><upgrade-spot name=\"spot1\"/><upgrade-spot name=\"spot2\"/>\n"
                       "<buy_pop_information image=\"pop\" description=\"pop_text\" frame=\"0\"/>\n"
                       "<metadata checkout=\"checkout\"><customer-spot name=\"spot0\"/><customer-spot name=\"spot1\"/>"
                       "<animations a=\"x\" b=\"y\" c=\"z\"/></metadata>\n</upgrade>\n";
            }
            xml += "</station>\n";
        }
        for (int l = 0; l < kLevels; ++l) {
            xml += "<level max-guests=\"4\" goal=\"" + std::to_string(150 + 10 * l) + "\" expert=\"" +
                   std::to_string(220 + 10 * l) + "\" length=\"4000\">\n";
            // The steps name station(2 + c % 10), station(2 + (c + 3) % 10) and then station1. For
            // c = 9 that gives station11, station4 and station1, all among the 12 stations defined
            // above.
            for (int c = 0; c < kCustomersPerLevel; ++c) {
                xml += "<customer time=\"" + std::to_string(100 + c * 50) + "\" name=\"type" + std::to_string(c % 4) +
                       "\"><step name=\"station" + std::to_string(2 + c % 10) + "\"/><step name=\"station" +
                       std::to_string(2 + (c + 3) % 10) + "\"/><step name=\"station1\"/></customer>\n";
            }
            xml += "<disaster time=\"500\" name=\"blackout\" duration=\"400\"/>\n";
            // Only even levels get an expansion. It names station(6 + l % 6), so level 10 expands
            // station10.
            if (l % 2 == 0)
                xml += "<expansion minigame=\"catch\" image=\"exp\" type=\"station\" name=\"station" +
                       std::to_string(6 + l % 6) + "\"/>\n";
            xml += "</level>\n";
        }
        xml += "</resort>\n";
    }
    xml += "</game>\n";
    return xml;
}

// A static folder shared by both benchmarks, so the file is written only once.
const TempDir& GameFolder() {
    static TempDir dir;
    return dir;
}

void EnsureFile(benchmark::State& state) {
    // Generated and written on the first call only. The size is kept so later calls can still
    // report it.
    static const size_t size = [] {
        const std::string xml = MakeGameXml();
        GameFolder().Write("game.xml", xml);
        return xml.size();
    }();
    // Reported in millions of bytes, not in MiB.
    state.counters["file_MB"] = double(size) / 1e6;
}

void BM_LoadGameXml(benchmark::State& state) {
    EnsureFile(state);
    const std::string folder = GameFolder().path() + "/";
    for (auto _ : state) {
        state.PauseTiming();
        ClearResortDescriptions();  // tearing the tables down is not part of loading
        state.ResumeTiming();
        // Constructing GameStats on the folder is the whole load being measured. The check after
        // the loop expects it to fill gResortOrder.
        GameStats stats(folder);
        benchmark::DoNotOptimize(gResortOrder.data());
    }
    // Only the last load is checked. A wrong resort count marks the run as failed, so a broken
    // load cannot show up as a fast time.
    if (gResortOrder.size() != size_t(kResorts)) state.SkipWithError("the generated file did not load");
    state.counters["resorts"] = double(gResortOrder.size());
    // The tables are cleared afterwards so the next benchmark starts without them.
    ClearResortDescriptions();
}
BENCHMARK(BM_LoadGameXml)->Unit(benchmark::kMillisecond);

// The same file walked by the XML reader with handlers that keep nothing.
void BM_WalkGameXmlElements(benchmark::State& state) {
    EnsureFile(state);
    const std::string path = GameFolder().path() + "/game.xml";
    for (auto _ : state) {
        // A plain Parser with no overridden handlers, so this times the XML reading alone, against
        // BM_LoadGameXml.
        Parser walker;
        walker.LoadXML(path);
    }
}
BENCHMARK(BM_WalkGameXmlElements)->Unit(benchmark::kMillisecond);
}  // namespace
