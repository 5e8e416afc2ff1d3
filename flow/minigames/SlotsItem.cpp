#include "flow/minigames/SlotsItem.h"

#include <cmath>
#include <memory>

#include "anim/KeyframeTween.h"
#include "core/StrFormat.h"
#include "flow/minigames/SineLinear.h"
#include "flow/minigames/SlotsColumn.h"
#include "flow/minigames/SlotsMinigame.h"

SlotsItem::SlotsItem(const WString& itemName, int effect, int index, SlotsColumn* column, SlotsMinigame* minigame)
    : AnimationWidget(u"slots_item", 0, 0, false), mItemName(itemName), mEffect(effect), mIndex(index),
      mColumn(column), mMinigame(minigame) {
    MoveTo(0, float(index) * float(GetConstantInt(u"slots-dy")));
    SetVariable(u"item", itemName);
    SetVariable(u"effect", StrFormat(u"%d", minigame->GetTimeBonus(effect)));
    SetVariable(u"powerup", effect != 0 ? u"1" : u"0");
    SetVariable(u"index", StrFormat(u"%d", index));
}

void SlotsItem::SetWrap(float wrapDistance, float lowerEdge) {
    mWrapDistance = wrapDistance;
    mLowerEdge = lowerEdge;
}

void SlotsItem::Spin(float speed) {
    mStopping = false;
    // One push at a time: a reel told to spin while its items still stop starts afresh.
    ClearAttachments();
    std::vector<KeyframeTween::Target> targets{{&mY, speed}};
    AddKeyframeTween(std::make_unique<KeyframeTween>(this, 0.01f, 0.0f, std::make_unique<SineLinear>(),
                                                     std::move(targets), false));
}

void SlotsItem::StartStopping() {
    const int dy = GetConstantInt(u"slots-dy");
    if (dy <= 0) {
        StopHere(mY);
        return;
    }
    mStopping = true;
    mStopPosition = (std::floor(mY / float(dy)) + 1) * float(dy) + float(GetConstantInt(u"slots-stop-dy"));
    if (mStopPosition >= mLowerEdge) mStopPosition -= mWrapDistance;
}

void SlotsItem::UpdateF(float elapsed) {
    const float before = mY;
    AnimationWidget::UpdateF(elapsed);
    const float end = mY;  // where the push took it, before any wrap
    if (mWrapDistance > 0 && mY >= mLowerEdge) MoveTo(mX, mY - mWrapDistance);
    if (!mStopping || !(end > before)) return;
    // The stop is crossed on the way down, or at its place one turn of the reel further on
    // (the item wrapped this update).
    auto crossed = [&](float stop) { return before < stop && stop <= end; };
    if (crossed(mStopPosition) || crossed(mStopPosition + mWrapDistance)) StopHere(mStopPosition);
}

void SlotsItem::StopHere(float y) {
    ClearAttachments();
    MoveTo(mX, y);
    mStopping = false;
    mColumn->ItemStopped(this);
}

void SlotsItem::ShowPowerUp() {
    mMinigame->AddTime(mEffect);
    mMinigame->HoldInput(true);
    PlayScriptByName(u"powerup_slots_item");
}

int SlotsItem::HandleScriptCommand(const ScriptCommand& command) {
    if (command.mName != u"resume") return AnimationWidget::HandleScriptCommand(command);
    mMinigame->HoldInput(false);
    // A bomb sends every reel round again at the next update; anything else only this one.
    if (mEffect >= 0) mColumn->Spin();
    else mMinigame->SetRespinDelay(1);
    return 2;
}

void SlotsItem::ShowRowResult(bool matched) { PlayScriptByName(matched ? u"matched_slots_item" : u"nomatch_slots_item"); }
