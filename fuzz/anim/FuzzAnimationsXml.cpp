// Reads the input as "animations.xml" (it may include itself or a fixed "more.xml"), first
// counting, then loading; every stored script must hold commands no deeper than the limit.
#include <algorithm>
#include <cstdlib>

#include "anim/AnimationStats.h"
#include "data/Parser.h"
#include "fuzz/gamedata/FuzzFolder.h"

namespace {
void IgnoreParseError(const WString&) {}

int Depth(const std::vector<ScriptCommand>& commands) {
    int deepest = 0;
    for (const ScriptCommand& command : commands) deepest = std::max(deepest, 1 + Depth(command.mChildren));
    return deepest;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetParseErrorReporter(IgnoreParseError);
    FuzzWriteFile("more.xml", R"(<animations><animation name="more"><wait if="a" unless="b"><x/></wait></animation>
</animations>)");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWriteFile("animations.xml", data, size);
    gScriptMap.Clear();
    { AnimationStats count(true, {}, FuzzFolder()); }
    { AnimationStats load(false, {}, FuzzFolder()); }
    for (const auto& [name, script] : gScriptMap.Snapshot())
        if (!script || Depth(script->mCommands) > kMaxScriptCommandDepth) std::abort();
    gScriptMap.Clear();
    return 0;
}
