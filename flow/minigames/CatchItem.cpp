/*
 * An item in a catching minigame, drawn by the "catchable_item" script and stacked by depth. A
 * press counts only once, and only while the item still sits under its minigame. A nonzero effect
 * adds time; otherwise the minigame judges the name, and "matched" passes the result to
 * "caught_item".
 */
#include "flow/minigames/CatchItem.h"

#include "core/StrFormat.h"
#include "flow/minigames/Minigame.h"

CatchItem::CatchItem(const WString& itemName, int effect, int depth, Minigame* minigame)
    : AnimationWidget(u"catchable_item", 0, 0, true), mItemName(itemName), mEffect(effect), mMinigame(minigame),
      mMinigameNode(minigame) {
    mPriority = depth;
    SetVariable(u"item", itemName);
    SetVariable(u"effect", StrFormat(u"%d", minigame->GetTimeBonus(effect)));
    SetVariable(u"powerup", effect != 0 ? u"1" : u"0");
}

void CatchItem::MouseDown(int x, int y, int clickCode) {
    AnimationWidget::MouseDown(x, y, clickCode);
    // A second press (a double click, a click during "caught_item") would count it again.
    if (mCaught || mParent != mMinigameNode) return;
    mCaught = true;
    bool matched = false;
    if (mEffect != 0) mMinigame->AddTime(mEffect);
    else matched = mMinigame->ItemCollected(mItemName);
    SetVariable(u"matched", matched ? u"1" : u"0");
    PlayScriptByName(u"caught_item");
}
