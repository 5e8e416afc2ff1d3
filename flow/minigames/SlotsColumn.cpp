/*
 * Builds a reel from constants and its window picture, keeps its items by pointer, and runs the
 * stop sequence. Stop sets every item stopping, each item reports back through ItemStopped, and
 * after the last report the column either shows a pay-line power-up or asks the minigame to
 * compare the row. The pay-line lookups compare positions exactly against the stop grid.
 */
#include "flow/minigames/SlotsColumn.h"

#include <algorithm>

#include "data/Constants.h"
#include "flow/minigames/SlotsItem.h"
#include "flow/minigames/SlotsMinigame.h"
#include "render/Image.h"
#include "widgets/PassiveWidget.h"
#include "widgets/WidgetAppHost.h"
#include "widgets/WidgetFlags.h"

SlotsColumn::SlotsColumn(SlotsMinigame* minigame, float speed, int index)
    : DynamicWidget(0, 0, nullptr, 1.0f), mMinigame(minigame), mSpeed(speed), mIndex(index) {
    MoveTo(float(index) * float(gConstants.Get(u"slots-dx")) + float(gConstants.Get(u"slots-x")),
           float(gConstants.Get(u"slots-y")));
    WidgetAppHost* app = GetWidgetAppHost();
    Image* top = app ? app->GetImage(u"minigame_3_top") : nullptr;
    auto* cover = new PassiveWidget(0, 0, top, false);
    cover->mPriority = kTopLayer;
    AddChild(cover);
    SetBounds(mX, mY, cover->mWidth, cover->mHeight);
    // The reel's own area (the clip is given in the parent's coordinates).
    SetClipRect(false, mX, mY, mX + float(mWidth), mY + float(mHeight));
    SetRecursiveClipping(true);
    mWidgetFlagsMod.mRemoveFlags |= WIDGETFLAGS_MOUSE;
}

int SlotsColumn::GetItemCount() const {
    // Removed items are nulled, not erased, so mItems.size() stays fixed while this counts only
    // the items still present.
    return int(std::count_if(mItems.begin(), mItems.end(), [](const SlotsItem* item) { return item != nullptr; }));
}

void SlotsColumn::AddItem(SlotsItem* item) {
    mItems.push_back(item);
    Watch(item);
    AddChild(item);
}

void SlotsColumn::OnWidgetRemoved(int widgetId) {
    for (SlotsItem*& item : mItems)
        if (item && item->GetId() == widgetId) item = nullptr;
}

void SlotsColumn::AttachedToManager(WidgetManager* manager) {
    DynamicWidget::AttachedToManager(manager);
    // Example: a "slots-dy" of 100 and 5 item slots give a wrap of 500; nulled slots still count
    // toward the size.
    const float wrap = float(gConstants.Get(u"slots-dy")) * float(mItems.size());
    for (SlotsItem* item : mItems)
        if (item) item->SetWrap(wrap, GetLowerEdge());
    Spin();
}

void SlotsColumn::Spin() {
    if (mState == kSpinning) return;
    mState = kSpinning;
    for (SlotsItem* item : mItems)
        if (item) item->Spin(mSpeed);
}

void SlotsColumn::Stop() {
    mState = kStopping;
    // Reset so that ItemStopped counts this stop's reports from zero.
    mStoppedCount = 0;
    if (GetItemCount() == 0) {
        mState = kStopped;
        mMinigame->CheckRow(mIndex);
        return;
    }
    for (SlotsItem* item : mItems)
        if (item) item->StartStopping();
}

void SlotsColumn::ItemStopped(SlotsItem* /*item*/) {
    if (mState != kStopping) return;
    // Reports outside a stop are ignored; with 3 live items, only the 3rd report ends the stop.
    if (++mStoppedCount < GetItemCount()) return;
    mState = kStopped;
    SlotsItem* payLine = GetPayLineItem();
    if (payLine && payLine->mEffect != 0) {
        // While the power-up plays the reel is not kStopped, so CheckRow from other reels treats
        // it as unstopped; the item's "resume" spins it again.
        mState = kShowingPowerUp;
        payLine->ShowPowerUp();
    } else {
        mMinigame->CheckRow(mIndex);
    }
}

namespace {
// The second stop from the top.
float PayLine() { return float(gConstants.Get(u"slots-dy")) + float(gConstants.Get(u"slots-stop-dy")); }
}  // namespace

SlotsItem* SlotsColumn::GetPayLineItem() const {
    const float line = PayLine();
    // The comparison is exact: items that StopHere placed on the stop match, and a moving item
    // matches only by chance.
    for (SlotsItem* item : mItems)
        if (item && item->mY == line) return item;
    return nullptr;
}

SlotsItem* SlotsColumn::GetComingPayLineItem() const {
    // Outside a stop, the present position is all there is to go on.
    if (mState != kStopping) return GetPayLineItem();
    const float line = PayLine();
    for (SlotsItem* item : mItems)
        if (item && (item->mStopping ? item->mStopPosition : item->mY) == line) return item;
    return nullptr;
}
