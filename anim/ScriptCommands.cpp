#include "anim/ScriptCommands.h"

#include "anim/EffectCommands.h"
#include "anim/PropertyCommands.h"

void RegisterScriptCommands() {
    RegisterPropertyCommands();
    RegisterEffectCommands();
}
