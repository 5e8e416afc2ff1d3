#pragma once
// One named animation script, and the process-wide table of scripts by name.
//
// The table is filled on the loading thread while the main thread already plays scripts: each
// script is published whole, as a shared record that is never changed afterwards, and a lookup
// never adds a name. A runner keeps the record it plays alive even if a later file replaces the
// name.
#include <array>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "anim/ScriptCommand.h"
#include "core/Text.h"
#include "data/NamedTable.h"

struct Script {
    using NameSet = std::set<WString, std::less<>>;

    WString mName;
    WString mText;  // a second text; the script store leaves it empty
    std::vector<ScriptCommand> mCommands;
    std::array<NameSet, 3> mNameSets;  // the script store leaves them empty
    // Made for a name the table lacked when it was played (a script built from data in code,
    // a station's settings, is not missing however empty).
    bool mMissing = false;
};

using ScriptMap = NamedTable<std::shared_ptr<const Script>>;
extern ScriptMap gScriptMap;

// True when the table holds a script of that name.
bool HasScript(WStringView name);
// The script of that name; null when the table has none (nothing is added).
std::shared_ptr<const Script> FindScript(WStringView name);
// True when the script is one the table lacked when it was played, and still lacks.
bool IsMissingScript(const Script* script);
// One line in the log for the name, the first time only.
void ReportMissingScript(WStringView name);
// The names reported so far.
const Script::NameSet& ReportedMissingScripts();
