#pragma once
// "config.xml": the window title, the custom cursors' hot spots, and the data version whose
// change wipes the saved data. Read during start-up, after the single-instance check, so a
// second start never wipes the data of a running game.
#include <cstdint>
#include <utility>

#include "data/ConfigHost.h"
#include "data/NamedTable.h"
#include "data/Parser.h"

// Lookup: gCursorHotSpots.Get(name) gives (x, y); (0, 0) when the cursor has none.
extern NamedTable<std::pair<int32_t, int32_t>> gCursorHotSpots;

class ConfigStats : public Parser {
public:
    explicit ConfigStats(ConfigHost& host);
    void HandleElement(const WString& name) override;

private:
    ConfigHost& mHost;
};

// Deletes the application data folder and creates it again, empty. Refuses (false) any
// folder that is not strictly inside the user's data home.
bool WipeAppDataFolder();
