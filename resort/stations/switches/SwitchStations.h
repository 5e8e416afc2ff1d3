#pragma once
// Helpers the switch stations share: the heroine's current action and the ready sign.
#include "core/Text.h"

class Action;
class AnimationWidget;
class SwitchAction;
class MultiSwitchAction;
class ScriptCommand;

// The first action of the heroine's queue; null without a heroine or an action.
Action* HeroineAction();
// The phase calls on the heroine's current action when it is a switch action.
void HeroineSwitchDone();
void HeroineStationDone();
// The attribute into the field when the command carries it (the ride stations read theirs from
// every command; a command without it keeps what an earlier one gave).
void ReadAttribute(const ScriptCommand& command, const char16_t* name, WString& field);
// Removes the sign from its parent and forgets it; nothing without one.
void RemoveReadySign(AnimationWidget*& sign);
