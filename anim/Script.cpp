/*
 * Keeps the global script table and answers lookups on it, and logs each missing script name once,
 * keeping the set of names already reported.
 */
#include "anim/Script.h"

#include "core/GameLog.h"
#include "core/StrFormat.h"
#include "platform/DebugOutput.h"
#include "platform/Utf.h"

ScriptMap gScriptMap;

bool HasScript(WStringView name) { return gScriptMap.Has(name); }

std::shared_ptr<const Script> FindScript(WStringView name) { return gScriptMap.Get(name); }

bool IsMissingScript(const Script* script) {
    // Turns false once a script of that name is in the table, even though the record's flag stays
    // set.
    return script && script->mMissing && !script->mName.empty() && !HasScript(script->mName);
}

namespace {
Script::NameSet gReportedMissing;
}  // namespace

const Script::NameSet& ReportedMissingScripts() { return gReportedMissing; }

// Main thread only, as the plays are.
void ReportMissingScript(WStringView name) {
    // insert returns false for a name already present, which keeps the report to one log line per
    // name.
    if (!gReportedMissing.insert(WString(name)).second) return;
    const WString text = StrFormat(u"Script \"%s\" does not exist; it ends at once", name);
    GameLog::WriteLine(text);
    platform::DebugOutput(platform::Utf16ToUtf8(text) + "\n");
}
