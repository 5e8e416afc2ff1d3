/*
 * Registers the property, effect, build and sound command groups in turn. It then adds "overlay"
 * to the creation stage, where it ignores the target and passes the command to OverlayAnimation.
 */
#include "anim/ScriptCommands.h"

#include "anim/BuildCommands.h"
#include "anim/EffectCommands.h"
#include "anim/OverlayAnimation.h"
#include "anim/PropertyCommands.h"
#include "anim/ScriptCommandTable.h"
#include "anim/SoundCommands.h"

void RegisterScriptCommands() {
    RegisterPropertyCommands();
    RegisterEffectCommands();
    RegisterBuildCommands();
    RegisterSoundCommands();
    ScriptCommandTable::Get().Add(ScriptCommandTable::kCreate, u"overlay",
                                  [](Animator& animator, const ScriptCommand& command, Widget*) {
                                      return OverlayAnimation::RunCommand(animator, command);
                                  });
}
