/*
 * Helpers shared by the switch stations. They reach the heroine's front action and report a phase
 * to it only when it is a SwitchAction. They also remove a ready sign and clear the caller's
 * pointer to it.
 */
#include "resort/stations/switches/SwitchStations.h"

#include "anim/AnimationWidget.h"
#include "anim/ScriptCommand.h"
#include "resort/heroine/Merchant.h"
#include "resort/heroine/SwitchAction.h"

Action* HeroineAction() { return gMerchant ? gMerchant->GetFrontAction() : nullptr; }

void HeroineSwitchDone() {
    if (auto* action = dynamic_cast<SwitchAction*>(HeroineAction())) action->OnSwitchDone();
}

void HeroineStationDone() {
    if (auto* action = dynamic_cast<SwitchAction*>(HeroineAction())) action->OnStationDone();
}

void RemoveReadySign(AnimationWidget*& sign) {
    if (!sign) return;
    sign->RemoveFromParent();
    // The pointer is taken by reference, so the owner's own field becomes null.
    sign = nullptr;
}

void ReadAttribute(const ScriptCommand& command, const char16_t* name, WString& field) {
    if (command.HasAttribute(name)) field = command.GetAttribute(name);
}
