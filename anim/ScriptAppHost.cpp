/*
 * Keeps the installed host in a file-level pointer that is null until SetScriptAppHost is called,
 * and builds the default script button.
 */
#include "anim/ScriptAppHost.h"

#include "widgets/ButtonWidget.h"

namespace {
ScriptAppHost* gScriptAppHost = nullptr;
}

ScriptAppHost* GetScriptAppHost() { return gScriptAppHost; }
void SetScriptAppHost(ScriptAppHost* host) { gScriptAppHost = host; }

ButtonWidget* ScriptAppHost::MakeStandardButton(int x, int y, const WString& label) {
    return new ButtonWidget(x, y, u"Button", label, true);
}
