#include "flow/QuitQuestion.h"

#include <algorithm>

#include "flow/ExpansionMenu.h"
#include "flow/minigames/MinigameMenu.h"
#include "flow/ShoppingMenu.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ResortState.h"
#include "resort/shop/ShopResort.h"
#include "shell/GameApp.h"

namespace {
// True when a screen of that kind is open, under the dialog that asks.
template <class Screen>
bool IsOpen() {
    if (!gGameApp) return false;
    for (Widget* dialog : gGameApp->mDialogList)
        if (dynamic_cast<Screen*>(dialog)) return true;
    return false;
}

// The shop opened after an expansion's minigame.
bool PresentsAnExpansion() {
    if (!gGameApp) return false;
    for (Widget* dialog : gGameApp->mDialogList)
        if (auto* shopping = dynamic_cast<ShoppingMenu*>(dialog); shopping && shopping->GetExpansionIndex() >= 0)
            return true;
    return false;
}
}  // namespace

WString QuitQuestionKey() {
    if (gCurrentShopResort) {
        // An attraction granted after its minigame is kept only once its level is played.
        if (PresentsAnExpansion()) return u"quit_shop_expansion_to_mainmenu";
        return u"quit_shop_to_mainmenu";
    }
    // The minigame's screen opens as the choice's closes: the minigame first.
    if (IsOpen<MinigameMenu>()) return u"quit_minigame_to_mainmenu";
    if (IsOpen<ExpansionMenu>()) return u"quit_expansion_to_mainmenu";
    return HasPurchasesToRefund() ? u"quit_to_mainmenu_refund" : u"quit_to_mainmenu";
}

bool HasPurchasesToRefund() {
    if (!gCurrentResortState) return false;
    const auto& items = gCurrentResortState->mGrantedItems;
    return std::any_of(items.begin(), items.end(), [](const ExpansionItem& item) { return item.mMoney > 0; });
}

WString RestartQuestionKey() {
    if (!gCurrentShopResort) return WString();
    return PresentsAnExpansion() ? u"restart_shop_expansion" : u"restart_shop";
}

WString MapQuestionKey() {
    if (!gCurrentShopResort) return WString();
    return PresentsAnExpansion() ? u"map_shop_expansion" : u"map_shop";
}
