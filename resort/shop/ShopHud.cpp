/*
 * Shows the player's cash through a live value registered under the hud's own address and released
 * under it on destruction, and routes the buttons: "done" to the static LeaveShop, "options" and
 * "pause" to the shop host, anything else to the base widget.
 */
#include "resort/shop/ShopHud.h"

#include "anim/LiveValueRegistry.h"
#include "data/Constants.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ResortDescription.h"
#include "resort/shop/ShopHost.h"
#include "resort/shop/ShopResort.h"

namespace {
const void* ShopHudOwner(const ShopHud* hud) { return static_cast<const void*>(hud); }
}  // namespace

ShopHud::ShopHud(int32_t* cash, bool withSign)
    : AnimationWidget(withSign ? u"shop_hud" : u"shop_hud_no_sign", 0, 0, false), mShown(withSign) {
    mPriority = gConstants.Get(u"hud-z-order");
    // A null cash leaves "cash-ptr" at 0 and registers nothing.
    SetVariableInt(u"cash-ptr", cash ? LiveValueRegistry::Get().Register(ShopHudOwner(this), cash) : 0);
    SetVariableInt(u"done-disabled", withSign ? 0 : 1);
}

ShopHud::~ShopHud() { LiveValueRegistry::Get().ReleaseOwner(ShopHudOwner(this)); }

void ShopHud::PlayShowAnimation() {
    // Built with the sign, mShown is already true, so "shop_hud" is never played again.
    if (mShown) return;
    mShown = true;
    SetVariableInt(u"done-disabled", 0);
    PlayScriptByName(u"shop_hud");
}

void ShopHud::OnScriptEvent(const WString& action, const WString& parameter, int object) {
    ShopHost* host = GetShopHost();
    if (action == u"done") {
        // While the shop reports its tutorial as blocking, "done" does nothing and the player
        // stays in the shop.
        if (gCurrentShopResort && gCurrentShopResort->IsTutorialBlocking()) return;
        LeaveShop();
    } else if (action == u"options") {
        if (host) host->ShowOptionsMenu(u"shophud");
    } else if (action == u"pause") {
        const ResortDescription* resort =
            gCurrentProfile ? FindResortDescription(gCurrentProfile->mCurrentResort) : nullptr;
        if (host) host->ShowPauseMenu(u"shop", resort ? resort->mIndex : 0);
    } else {
        AnimationWidget::OnScriptEvent(action, parameter, object);
    }
}

void ShopHud::LeaveShop() {
    ShopHost* host = GetShopHost();
    if (!host) return;
    // Written before the host is told, and only when a host exists, because of the return above.
    if (gCurrentShopResort && gCurrentProfile) gCurrentProfile->mPendingTutorial = gCurrentShopResort->GetTutorialName();
    host->LeaveShop();
}
