#include "anim/ScriptCommands.h"

#include "anim/OverlayAnimation.h"
#include "anim/ScriptCommandTable.h"

void RegisterScriptCommands() {
    ScriptCommandTable& table = ScriptCommandTable::Get();
    table.Add(ScriptCommandTable::kCreate, u"overlay",
              [](Animator& animator, const ScriptCommand& command, Widget*) {
                  return OverlayAnimation::RunCommand(animator, command);
              });
}
