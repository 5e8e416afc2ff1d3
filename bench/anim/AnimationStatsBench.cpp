// Loading a generated 5 MB "animations.xml" into the script table (goal: within 2x of the XML
// reader alone), beside a bare walk over the same elements with the XML reader alone.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <string>

#include "anim/AnimationStats.h"
#include "data/Parser.h"
#include "tests/support/TempDir.h"

namespace {
constexpr size_t kTargetBytes = 5'000'000;

// Scripts as a script author writes them: widgets added, moved, faded and waited for, with
// conditions, nested loops and sounds.
std::string MakeAnimationsXml() {
    std::string xml = "<?xml version=\"1.0\"?>\n<animations>\n";
    for (int s = 0; xml.size() < kTargetBytes; ++s) {
        const std::string n = std::to_string(s);
        xml += "<animation name=\"screen_" + n + "\">\n"
               "  <add image=\"panel_" + n + "\" id=\"panel\" x=\"" + std::to_string(100 + s % 400) +
               "\" y=\"80\" depth=\"2\" opacity=\"0\"/>\n"
               "  <add text=\"title_" + n + "\" font=\"title\" id=\"title\" x=\"512\" y=\"60\" justification=\"0\"/>\n"
               "  <fade id=\"panel\" opacity=\"1\" speed=\"0.04\" if=\"show_" + n + "\"/>\n"
               "  <move id=\"panel\" x=\"300\" y=\"200\" speed=\"-1\" align=\"center\" unless=\"quick\"/>\n"
               "  <wait/>\n"
               "  <loop count=\"3\">\n"
               "    <change id=\"title\" property=\"scale-x,scale-y\" end=\"1.1,1.1\" time=\"20\" curve=\"in-out-quad\"/>\n"
               "    <wait-for id=\"title\"/>\n"
               "    <change id=\"title\" property=\"scale-x,scale-y\" end=\"1,1\" time=\"20\" curve=\"out-bounce\"/>\n"
               "    <wait-for id=\"title\"/>\n"
               "  </loop>\n"
               "  <oscillate id=\"panel\" property=\"y\" amplitude=\"3\" rate=\"300\" start=\"top\" oscillation=\"float\"/>\n"
               "  <sound name=\"whoosh\" delay=\"5\"/>\n"
               "  <pause time=\"50\"/>\n"
               "  <signal message=\"complete\"/>\n"
               "</animation>\n";
    }
    xml += "</animations>\n";
    return xml;
}

const TempDir& Folder() {
    static TempDir dir;
    return dir;
}

void EnsureFile(benchmark::State& state) {
    static const size_t size = [] {
        // Each timed load follows the teardown of the last one. With the allocator's fast bins
        // the merging of those millions of freed chunks is deferred into the next load's first
        // large request (its file buffer); at start-up there is no such teardown. Both
        // benchmarks run without fast bins.
        mallopt(M_MXFAST, 0);
        const std::string xml = MakeAnimationsXml();
        Folder().Write("animations.xml", xml);
        return xml.size();
    }();
    state.counters["file_MB"] = double(size) / 1e6;
}

void BM_LoadAnimationsXml(benchmark::State& state) {
    EnsureFile(state);
    const std::string folder = Folder().path() + "/";
    for (auto _ : state) {
        state.PauseTiming();
        gScriptMap.Clear();  // tearing the table down is not part of loading
        state.ResumeTiming();
        AnimationStats stats(false, {}, folder);
        benchmark::DoNotOptimize(&stats);
    }
    state.counters["scripts"] = double(gScriptMap.Size());
    if (gScriptMap.Size() == 0) state.SkipWithError("the generated file did not load");
    gScriptMap.Clear();
}
BENCHMARK(BM_LoadAnimationsXml)->Unit(benchmark::kMillisecond);

// The counting pass of start-up over the same file.
void BM_CountAnimationsXml(benchmark::State& state) {
    EnsureFile(state);
    const std::string folder = Folder().path() + "/";
    for (auto _ : state) {
        AnimationStats stats(true, {}, folder);
        benchmark::DoNotOptimize(stats.GetScriptCount());
    }
}
BENCHMARK(BM_CountAnimationsXml)->Unit(benchmark::kMillisecond);

// The same file walked by the XML reader with handlers that keep nothing.
void BM_WalkAnimationsXmlElements(benchmark::State& state) {
    EnsureFile(state);
    const std::string path = Folder().path() + "/animations.xml";
    for (auto _ : state) {
        Parser walker;
        walker.LoadXML(path);
    }
}
BENCHMARK(BM_WalkAnimationsXmlElements)->Unit(benchmark::kMillisecond);
}  // namespace
