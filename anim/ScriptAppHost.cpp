#include "anim/ScriptAppHost.h"

namespace {
ScriptAppHost* gScriptAppHost = nullptr;
}

ScriptAppHost* GetScriptAppHost() { return gScriptAppHost; }
void SetScriptAppHost(ScriptAppHost* host) { gScriptAppHost = host; }
