#pragma once
// State 1: the customer hangs from the cursor. Its own figure stays (faded) at its spot; a second
// figure with a copy of the meter follows the mouse and dangles by how fast it moves. Over a
// free spot of the wanted place the figure attaches to it (state 2); a release anywhere else
// sends the customer back to idle at its old spot.
#include <deque>

#include "resort/guests/Customer.h"

class StationSpot;

class DraggingState : public Customer::IState {
public:
    explicit DraggingState(Customer& customer);

    void Enter(const CustomerStateRequest& request) override;
    void MouseDrag(int x, int y) override;
    void MouseUp(int x, int y, int button) override;
    void Update() override;
    void Exit() override;

    // The one drop rule of every station, for the customer carried to the board point: the
    // free place of her want whose own rectangle holds the point; else a spot that reaches
    // further (the line's margin); else, anywhere on what is drawn for a station with a place of
    // her want (Station::ShowsAt), its free place nearest the point. Null: none; refused is set
    // when the point lies over a visible spot of her place, or a station's picture with one, that
    // cannot take her. The target's drop spot is where she goes.
    static StationSpot* FindDropTarget(const Customer& customer, int x, int y, bool& refused);
    // The attach request for a target: its drop spot and the hit rectangle there.
    CustomerStateRequestPtr MakeAttachRequest(StationSpot& target, int x, int y) const;

    WString mPose;
    int mDragMemory;
    int mDangleSmall, mDangleBig;
    bool mAttached = false;
    int mHandX, mHandY;
    int mSavedBubbleX = 0, mSavedBubbleY = 0;
    std::deque<float> mRecentX;
    int mLastMouseX = 0, mLastMouseY = 0;
    float mCollisionScale;
    bool mScale = true;

    // The constant "dragging_collision_scaled"; a missing one is logged and taken as 1 (a scale
    // of 0 would shrink every drop rectangle to nothing).
    static float ReadCollisionScale();
};
