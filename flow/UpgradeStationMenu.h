#pragma once
// The popup of one shop item ("upgrade_station_menu") on the store's description panel: what
// the item is, its level, picture and price, and its rows (icon, text, frame), stacked
// downward as each row reports its height ("have-start-value"). "buy" pays and closes;
// "close" closes. An item that left the shop meanwhile is not bought.
#include <cstddef>

#include "anim/PopupMenu.h"

class AnimationWidget;
class ShopItem;

class UpgradeStationMenu : public PopupMenu {
public:
    // Where the rows begin, from the panel's left edge.
    static constexpr int kRowX = 53;

    explicit UpgradeStationMenu(ShopItem& item);

    // "have-start-value" places the next row.
    void OnAnimationMessage(int senderWidgetId, const WString& text) override;
    // "buy": the sound "cash" and the purchase (when the shop still sells the item), then
    // closes; "close" closes.
    void OnScriptEvent(const WString& action, const WString& parameter, int object) override;

    // The price in the money templates: whole prices with the integer one.
    static WString FormatMoney(float price);

    // The item while the current shop still shows it; none otherwise.
    ShopItem* GetItem() const;
    size_t GetRowIndex() const { return mRowIndex; }
    AnimationWidget* GetLastRow() const { return mLastRow; }

private:
    // The shop's, which may take it away while the popup shows.
    WidgetRef<ShopItem> mItem;
    size_t mRowIndex = 0;
    int mNextY = 0;
    AnimationWidget* mLastRow = nullptr;
};
