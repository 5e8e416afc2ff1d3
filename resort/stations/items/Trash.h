#pragma once
// Where the heroine throws carried items away ("trash"): the bin opens, stays open for its
// discard time, closes, and each item costs its trash money.
#include "resort/heroine/DiscardItems.h"
#include "resort/stations/Station.h"

class Trash : public Station, public DiscardItems::Bin {
public:
    explicit Trash(const StationDescription& description);

    // Every definition command sets the discard time from "discard-time".
    int HandleScriptCommand(const ScriptCommand& command) override;
    Action* CreateAction(StationSpot& spot, int x, int y) override;
    void CreateSpots() override;

    // "open_trash"; the discard time, 0 while none is set (a bin never stays open for ever).
    int PlayOpen() override;
    // "close_trash".
    void PlayClose() override;

    int mDiscardTime = -1;
};
