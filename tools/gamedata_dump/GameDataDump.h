#pragma once
// gamedata_dump: reads "game.xml" (with its includes) and "minigames.xml" from a folder and
// prints what was read, so that people can check their data.
#include <ostream>
#include <string>

// Prints the report to `out` and every problem found to `problems`. Returns the number of
// problems (a missing file, a parse error, an element out of place).
int DumpGameData(const std::string& folder, std::ostream& out, std::ostream& problems);
