#pragma once
// The heart cloud station's spot: a press takes a cloud, the drag carries it over customers, the
// release gives it to the customer under it or puts it back.
#include "resort/stations/StationSpot.h"

class HeartCloud;

class HeartCloudSpot : public StationSpot {
public:
    enum DragState { kIdle = 0, kTaken = 1, kDragging = 2, kOverCustomer = 3 };

    HeartCloudSpot(HeartCloud& owner, const SpotDescription& description);

    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDown(int x, int y, int clickCode) override;
    void MouseDrag(int x, int y) override;
    void MouseUp(int x, int y, int clickCode) override;
    void OnWidgetRemoved(int widgetId) override;

    // The hover under the target customer at (x, y).
    void ShowCustomerHover(float x, float y);
    void RemoveCustomerHover();

    int mDragState = kIdle;
    HeartCloud* mOwner;
    StationSpot* mTarget = nullptr;
    AnimationWidget* mCustomerHover = nullptr;

private:
    // The cursor of a held cloud: over a customer or not.
    int HeldCursor(bool overCustomer) const;
    // The customer under the board point who sits on its spot; null when none.
    StationSpot* CustomerSpotAt(int x, int y) const;
    void PlayAtPointer(const WString& animation, int x, int y);
};
