// The formatter against snprintf on the same formats. snprintf writes into a stack buffer
// and then makes the string, which is what a formatter returning a string has to do too.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "core/StrFormat.h"

namespace {
// Both formatted benchmarks pass this name to %s, so each one also pays for copying it into its
// result.
const char* kName = "customer_hotel_guest";

// This is the reference for BM_StrFormat: snprintf writes into a stack buffer, and then n bytes
// (the length without the terminating NUL) are copied into a std::string.
void BM_Snprintf(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        char buf[160];
        // Because i changes on every pass, the numbers differ each time, so the compiler cannot
        // fold the call into a constant string.
        int n = std::snprintf(buf, sizeof buf, "%s_%d: %5.2f%% of %08X (%s)", kName, i, i * 0.25, unsigned(i) * 2654435761u, "ok");
        std::string s(buf, size_t(n));
        benchmark::DoNotOptimize(s);
        ++i;
    }
}
BENCHMARK(BM_Snprintf);

void BM_StrFormat(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        // Same format and arguments as BM_Snprintf, so the two times compare directly.
        std::string s = StrFormat("%s_%d: %5.2f%% of %08X (%s)", kName, i, i * 0.25, unsigned(i) * 2654435761u, "ok");
        benchmark::DoNotOptimize(s);
        ++i;
    }
}
BENCHMARK(BM_StrFormat);

void BM_SnprintfIntegers(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        char buf[160];
        // This uses integers only, so the %f and %X paths play no part in the comparison.
        int n = std::snprintf(buf, sizeof buf, "x=%d y=%d w=%d h=%d", i, -i, i * 3, i / 7);
        std::string s(buf, size_t(n));
        benchmark::DoNotOptimize(s);
        ++i;
    }
}
BENCHMARK(BM_SnprintfIntegers);

void BM_StrFormatIntegers(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        std::string s = StrFormat("x=%d y=%d w=%d h=%d", i, -i, i * 3, i / 7);
        benchmark::DoNotOptimize(s);
        ++i;
    }
}
BENCHMARK(BM_StrFormatIntegers);

void BM_StrFormatWide(benchmark::State& state) {
    // The wide form has a u"" format and a WString argument for %s, so the name is never narrowed
    // to char.
    WString name = u"customer_hotel_guest";
    int i = 0;
    for (auto _ : state) {
        WString s = StrFormat(u"%s_%d: %d hearts", name, i, i % 5);
        benchmark::DoNotOptimize(s);
        ++i;
    }
}
BENCHMARK(BM_StrFormatWide);
}  // namespace
