/*
 * Forwards switch and station completion to the heroine's front action when that action is a
 * SwitchAction. Also removes a ready sign from its parent and nulls the caller's pointer to it.
 */
#include "resort/SwitchStations.h"

#include "anim/AnimationWidget.h"
#include "resort/Merchant.h"
#include "resort/SwitchAction.h"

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
    sign = nullptr;
}
