#pragma once
// "config.xml": the window title, the custom cursors' hot spots, and the data version whose
// change wipes the saved data. Read during start-up, after the single-instance check, so a
// second start never wipes the data of a running game. A wipe never loses the players' saves:
// their profiles are kept aside first. With no version stored at all (saves copied from another
// machine, the settings reset) the current version is recorded and nothing is wiped.
#include <cstdint>
#include <string>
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
    // A new data version emptied the data folder.
    bool WipedDataFolder() const { return mWiped; }

private:
    ConfigHost& mHost;
    bool mWiped = false;
};

// The folder inside the data folder that keeps the profiles when data version `version` wipes it.
std::string KeptProfilesFolderName(int version);

// Empties the application data folder for data version `version`. The players' profiles
// ("profiles.xml" and its backups) are first moved into KeptProfilesFolderName(version) inside
// it (keptIn, when given, names that folder, or stays empty when there were none); folders kept
// by earlier wipes and the player's screenshots (kScreenshotFolderName) stay. "version.txt" goes last, so a wipe cut short is done again at the
// next start. False, with nothing deleted, for a folder not strictly inside the user's data
// home or when a profile could not be moved; false too when something could not be deleted.
bool WipeAppDataFolder(int version, std::string* keptIn = nullptr);
