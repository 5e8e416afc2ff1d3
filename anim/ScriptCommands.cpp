#include "anim/ScriptCommands.h"

#include "anim/BuildCommands.h"

void RegisterScriptCommands() {
    RegisterBuildCommands();
}
