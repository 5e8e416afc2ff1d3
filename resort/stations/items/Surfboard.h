#pragma once
// A ride ("surfboard"): a customer dropped on its one spot goes surfing. The spot comes from the
// station script's "metadata" command, which names the two animations.
#include "resort/stations/Station.h"

class Surfboard : public Station {
public:
    explicit Surfboard(const StationDescription& description);

    // "metadata" with "board-animation" and "surf-animation": the surfboard spot, from the first
    // spot description (by name). Other commands are ignored.
    int HandleScriptCommand(const ScriptCommand& command) override;
    // The spot came from the definition.
    void CreateSpots() override {}
};
