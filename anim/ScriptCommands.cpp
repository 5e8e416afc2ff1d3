#include "anim/ScriptCommands.h"

void RegisterScriptCommands() {
}
