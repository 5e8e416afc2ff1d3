/*
 * Works out an item's state from the current cash against its price and uses it both to route a
 * click and to pick frames. Purchase here only checks the cash and tells the shop's tutorial;
 * paying is left to the subclasses. The price tag is a child widget, replaced on each
 * ShowMoneyOverlay.
 */
#include "resort/shop/ShopItem.h"

#include "anim/AnimationWidget.h"
#include "gamedata/PlayerProfile.h"
#include "render/Image.h"
#include "resort/shop/ShopHost.h"
#include "resort/shop/ShopResort.h"

ShopItem::ShopItem(int x, int y, Image* image) : DynamicWidget(x, y, image, 1.0f) {}

// Without a profile the cash is 0, so any positive price is too expensive.
int32_t ShopItem::Cash() { return gCurrentProfile ? gCurrentProfile->mCash : 0; }

bool ShopItem::IsTooExpensive() const { return double(Cash()) < double(mPrice); }

void ShopItem::MouseDown(int x, int y, int clickCode) {
    DynamicWidget::MouseDown(x, y, clickCode);
    if (clickCode != 1) return;
    // A click never changes kKept; the other two states follow the cash at the moment of the
    // click.
    if (mState != kKept) mState = IsTooExpensive() ? kNotAffordable : kAffordable;
    if (mState == kAffordable) OpenUpgradeMenu();
    else if (mState == kNotAffordable) OnUnaffordableClick();
    else OnKeptStateClick();
}

int ShopItem::HoverFrame(bool entering) const {
    const int cels = mImage ? mImage->mNumRows * mImage->mNumCols : 1;
    const int hover = entering ? 1 : 0;
    // Cels 0/1 are plain, 2/3 short or kept, 4/5 kept. A hovered kept item shows 5 with six cels,
    // 3 with four and 1 with three; an item with no image counts as one cel and uses only 0/1.
    if (mState == kKept && cels > 5) return 4 + hover;
    if ((mState == kNotAffordable || mState == kKept) && cels > 3) return 2 + hover;
    return hover;
}

void ShopItem::MouseEnter() {
    DynamicWidget::MouseEnter();
    if (ShopHost* host = GetShopHost()) host->PlaySoundByName(u"Highlight");
    StartFrameSequence(HoverFrame(true), mHoverLift, nullptr);
}

void ShopItem::MouseLeave() {
    DynamicWidget::MouseLeave();
    StartFrameSequence(HoverFrame(false), mHoverLift, nullptr);
}

bool ShopItem::Purchase() {
    if (IsTooExpensive()) return false;
    if (gCurrentShopResort) gCurrentShopResort->NotifyItemBought(*this);
    return true;
}

void ShopItem::OpenUpgradeMenu() {
    if (gCurrentShopResort) gCurrentShopResort->NotifyItemClicked(*this);
    if (ShopHost* host = GetShopHost()) host->ShowUpgradeMenu(*this);
}

bool ShopItem::IsUpgradeMenuOpen() const {
    const Widget* menu = mUpgradeMenu;
    // A popup that is off the screen but still referenced counts as closed.
    return menu && menu->mParent;
}

void ShopItem::ShowMoneyOverlay(float price, int x, int y) {
    if (mPriceTag) {
        // The earlier tag is taken off the item before the new one is added.
        if (mPriceTag->mParent) mPriceTag->RemoveFromParent();
        mPriceTag = nullptr;
    }
    auto* tag = new AnimationWidget(u"store_money_over_lay", x, y, false);
    // The price is shown truncated: 99.5 reads 99.
    tag->SetVariableInt(u"cash", int(price));
    // The flag compares the price passed in, not mPrice.
    tag->SetVariableInt(u"too-expensive", double(price) > double(Cash()) ? 1 : 0);
    tag->mMouseVisible = false;
    mPriceTag = tag;
    AddChild(tag);
}

void ShopItem::ShowTagWhenShort(int x, int y) {
    if (mPriceTagShown || !IsTooExpensive()) return;
    mPriceTagShown = true;
    ShowMoneyOverlay(mPrice, x, y);
}
