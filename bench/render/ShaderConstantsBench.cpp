// Reading the global constant declarations of a shader text of 10,000 to 80,000 declarations
// (some declared twice): the time grows with the text, not with its square.
#include <benchmark/benchmark.h>

#include <string>

#include "render/ShaderConstantTable.h"

namespace {

std::string Declarations(int count) {
    std::string hlsl;
    for (int i = 0; i < count; ++i) {
        // Every tenth declaration repeats an earlier name, which the first one keeps.
        const int name = i % 10 == 9 ? i / 2 : i;
        hlsl += "uniform float4 c" + std::to_string(name) + " : register(c0);\n";
    }
    hlsl += "float4 main(float2 uv : TEXCOORD0) : COLOR { return c0; }\n";
    return hlsl;
}

void BM_ShaderConstantDeclarations(benchmark::State& state) {
    const std::string hlsl = Declarations(int(state.range(0)));
    size_t constants = 0;
    for (auto _ : state) {
        constants = ShaderConstantTable::ParseDeclarations(hlsl).size();
        benchmark::DoNotOptimize(constants);
    }
    state.counters["constants"] = double(constants);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ShaderConstantDeclarations)
    ->RangeMultiplier(2)
    ->Range(10000, 80000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
