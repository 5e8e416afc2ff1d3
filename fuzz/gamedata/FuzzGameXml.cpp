// Reads the input as "game.xml" (with a fixed file it may include) and as "minigames.xml",
// then builds a resort state from every resort that was read.
#include "data/Parser.h"
#include "fuzz/gamedata/FuzzFolder.h"
#include "gamedata/GameStats.h"
#include "gamedata/MinigameStats.h"
#include "gamedata/ResortState.h"

namespace {
// Swallows every parse error report.
void IgnoreParseError(const WString&) {}
}  // namespace

// Written once per process so that an input can include it and reach nested resort, station, level
// and customer elements.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetParseErrorReporter(IgnoreParseError);
    FuzzWriteFile("more.xml", R"(<x><resort name="more"><station name="s"><upgrade/><metadata><a/></metadata></station>
<level><customer name="c"><step name="s"/></customer></level></resort></x>)");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The same bytes serve as both files, so one input reaches both readers.
    FuzzWriteFile("game.xml", data, size);
    FuzzWriteFile("minigames.xml", data, size);
    // Both stores are emptied first so that nothing read from the previous input remains.
    ClearResortDescriptions();
    gMinigameDescriptions.clear();
    { GameStats stats(FuzzFolder()); }
    { MinigameStats minigames(FuzzFolder()); }
    // Each resort in the order gets a fresh state; a name without a description skips the station
    // and expansion steps.
    for (const WString& name : gResortOrder) {
        ResortState state;
        state.InitFromGameStats(name);
        const ResortDescription* resort = FindResortDescription(name);
        if (resort)
            for (const StationDescription& station : resort->mStations) (void)state.GetStationLevel(station.mName);
        if (resort && !resort->mLevels.empty()) state.mExpansions = resort->mLevels.front().mExpansions;
        // Only a state that got expansions from the first level applies one, so ApplyExpansion is
        // never called on an empty list.
        if (!state.mExpansions.empty()) state.ApplyExpansion(0, 1);
        state.RevertExpansionItems();
    }
    return 0;
}
