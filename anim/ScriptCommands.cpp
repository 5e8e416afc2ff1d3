#include "anim/ScriptCommands.h"

#include "anim/BuildCommands.h"
#include "anim/EffectCommands.h"
#include "anim/PropertyCommands.h"

void RegisterScriptCommands() {
    RegisterPropertyCommands();
    RegisterEffectCommands();
    RegisterBuildCommands();
}
