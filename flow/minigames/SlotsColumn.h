#pragma once
// One reel of the slots machine: its items, the reel window's picture "minigame_3_top" drawn
// over them, and the reel's state. The reel is as large as that picture, its items are clipped
// to it, and its lower edge is the picture's height. The reel and its items take no mouse
// input: a click anywhere belongs to the minigame, which stops the leftmost spinning reel.
#include <vector>

#include "anim/DynamicWidget.h"
#include "widgets/RemovalListener.h"

class SlotsItem;
class SlotsMinigame;

class SlotsColumn : public DynamicWidget, public RemovalListener {
public:
    enum State : int { kStopped = 0, kShowingPowerUp = 1, kSpinning = 2, kStopping = 3 };
    // Above every item.
    static constexpr int kTopLayer = 1073741824;

    // At (index x "slots-dx" + "slots-x", "slots-y").
    SlotsColumn(SlotsMinigame* minigame, float speed, int index);

    // Gives the items the wrap distance ("slots-dy" x the item count) and the lower edge, then
    // spins.
    void AttachedToManager(WidgetManager* manager) override;
    void OnWidgetRemoved(int widgetId) override;

    void AddItem(SlotsItem* item);
    // Unless already spinning.
    void Spin();
    // Every item stops at its next stop. A reel without items has stopped at once.
    void Stop();
    // When the last item has stopped: a power-up in the pay line shows itself, else the row is
    // compared.
    void ItemStopped(SlotsItem* item);
    // The first item standing exactly on the second stop from the top ("slots-dy" +
    // "slots-stop-dy"); none when no item stands there.
    SlotsItem* GetPayLineItem() const;
    // The item that stands, or will stand once the reel has stopped, on the pay line: the
    // stopping items' stops are known from the click that stopped the reel.
    SlotsItem* GetComingPayLineItem() const;

    int GetState() const { return mState; }
    int GetIndex() const { return mIndex; }
    int GetItemCount() const;
    float GetSpeed() const { return mSpeed; }
    float GetLowerEdge() const { return float(mHeight); }
    const std::vector<SlotsItem*>& GetItems() const { return mItems; }

private:
    SlotsMinigame* mMinigame;
    std::vector<SlotsItem*> mItems;  // an item that left the tree is null
    float mSpeed;
    int mIndex;
    int mStoppedCount = 0;
    int mState = kStopped;
};
