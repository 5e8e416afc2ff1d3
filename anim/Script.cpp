#include "anim/Script.h"

ScriptMap gScriptMap;

bool HasScript(WStringView name) { return gScriptMap.Has(name); }

std::shared_ptr<const Script> FindScript(WStringView name) { return gScriptMap.Get(name); }
