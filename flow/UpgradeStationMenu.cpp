/*
 * A purchase popup for one shop item. The constructor fills the script's variables from the item
 * and registers itself with it. Rows are then added one at a time as "have-start-value" messages
 * arrive, and script events buy or close. Every use of the item goes through GetItem, which
 * returns null once the item is gone from the current shop.
 */
#include "flow/UpgradeStationMenu.h"

#include <cmath>

#include "anim/AnimationWidget.h"
#include "core/StrFormat.h"
#include "core/StringUtil.h"
#include "data/Assets.h"
#include "data/Localization.h"
#include "gamedata/BuyPopInfo.h"
#include "resort/shop/ShopHost.h"
#include "resort/shop/ShopItem.h"
#include "resort/shop/ShopResort.h"

namespace {
int IntVariable(const Animator& animator, WStringView name) {
    int value = 0;
    StringToInt(animator.GetVariable(name), value);
    return value;
}
}  // namespace

UpgradeStationMenu::UpgradeStationMenu(ShopItem& item)
    : PopupMenu(Assets::GetImageId(u"hud_store_description")), mItem(&item) {
    // The shop's lesson asks the item whether its popup still shows.
    item.SetUpgradeMenu(this);
    Listen(this);
    SetVariable(u"type", item.GetTypeName());
    SetVariableInt(u"level", item.GetLevel() + 1);
    SetVariable(u"image", item.GetImageName());
    SetVariable(u"cost", FormatMoney(item.GetPrice()));
    const bool tooExpensive = item.IsTooExpensive();
    SetVariableInt(u"affordable", tooExpensive ? 0 : 1);
    const bool decline = gCurrentShopResort && gCurrentShopResort->IsFeatureEnabled(u"decline-upgrade");
    // Declining is offered when the shop enables it, and always when the item cannot be afforded.
    SetVariableInt(u"can-decline-upgrade", decline || tooExpensive ? 1 : 0);
    PlayScriptByName(u"upgrade_station_menu");
}

WString UpgradeStationMenu::FormatMoney(float price) {
    // Both templates are read once, at the first call, and kept; an empty template falls back to a
    // printf format.
    static const WString integer = gLocalizedTexts.Get(u"money_template_integer");
    static const WString decimal = gLocalizedTexts.Get(u"money_template_decimal");
    // A whole price goes through the integer template: 12.0 prints as 12, while 12.5 with the
    // default format prints as 12.50.
    if (std::floor(price) == price) return StrFormat(integer.empty() ? u"%d" : integer.c_str(), int(price));
    return StrFormat(decimal.empty() ? u"%.2f" : decimal.c_str(), double(price));
}

ShopItem* UpgradeStationMenu::GetItem() const {
    // Only a live item is looked for among the shop's: a new one may stand where it was.
    ShopItem* item = mItem;
    return item && gCurrentShopResort && gCurrentShopResort->HasItem(item) ? item : nullptr;
}

void UpgradeStationMenu::OnAnimationMessage(int senderWidgetId, const WString& text) {
    ShopItem* item = GetItem();
    // Any other message, a gone item or exhausted rows clears mLastRow, so a later report from the
    // old row places nothing.
    if (text != u"have-start-value" || !item || mRowIndex >= item->GetPopInfo().size()) {
        mLastRow = nullptr;
        return;
    }
    // The menu's own report starts the column at "start-height", and each row's report adds its
    // "item-height": a start of 100 with heights of 40 places rows at 100, 140 and 180. Reports
    // from other widgets change nothing.
    if (senderWidgetId == GetId()) mNextY = IntVariable(*this, u"start-height");
    else if (mLastRow && senderWidgetId == mLastRow->GetId()) mNextY += IntVariable(*mLastRow, u"item-height");
    else return;
    const BuyPopInfo& info = item->GetPopInfo()[mRowIndex];
    auto* row = new AnimationWidget(u"upgrade_station_group", kRowX, mNextY, false);
    row->SetVariable(u"icon", info.mImage);
    row->SetVariable(u"description", info.mDescription);
    row->SetVariableInt(u"framenum", info.mFrame);
    // Set first: the row's script may report its height as soon as it is attached.
    mLastRow = row;
    ++mRowIndex;
    AddChild(row);
}

void UpgradeStationMenu::OnScriptEvent(const WString& action, const WString& parameter, int object) {
    if (action == u"buy") {
        ShopItem* item = GetItem();
        if (item && !item->IsTooExpensive()) {
            if (ShopHost* host = GetShopHost()) host->PlaySoundByName(u"cash");
            item->Purchase();
        }
        RemoveFromParent();
    } else if (action == u"close") {
        RemoveFromParent();
    } else {
        PopupMenu::OnScriptEvent(action, parameter, object);
    }
}
