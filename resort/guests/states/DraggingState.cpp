/*
 * Carries a customer with the mouse. Enter builds the second figure that hangs from the cursor, or
 * rebuilds it when she comes back from a drop spot. MouseDrag looks for a drop target on each move
 * and queues the attach request when one takes her. Update picks a dangle pose from how far the
 * figure moved over recent ticks, and a left release with no target queues idle. mAttached ties
 * the calls together: MouseDrag sets it, MouseUp then leaves the release to the attached state,
 * and Exit then only restores the saved bubble offsets instead of dropping the drag figure.
 */
#include "resort/guests/states/DraggingState.h"

#include <cmath>
#include <utility>

#include "anim/AnimationWidget.h"
#include "core/StrFormat.h"
#include "data/Constants.h"
#include "gamedata/DataLog.h"
#include "gamedata/StationDescription.h"
#include "resort/guests/HeartMeter.h"
#include "resort/board/PlayResort.h"
#include "resort/board/ResortHost.h"
#include "resort/stations/Station.h"
#include "resort/stations/StationSpot.h"
#include "widgets/WidgetAppHost.h"
#include "widgets/WidgetManager.h"

float DraggingState::ReadCollisionScale() {
    if (std::optional<double> scale = gConstantReals.Find(u"dragging_collision_scaled")) return float(*scale);
    LogDataProblem(u"constant \"dragging_collision_scaled\" is missing: drop rectangles keep their size (1)");
    return 1.0f;
}

// The constants are read once per state object and stay fixed for its life.
DraggingState::DraggingState(Customer& customer)
    : IState(customer, CustomerRequestQueue::kDragging),
      mDragMemory(gConstants.Get(u"drag-memory")),
      mDangleSmall(gConstants.Get(u"dangle-small")),
      mDangleBig(gConstants.Get(u"dangle-big")),
      mHandX(gConstants.Get(u"hand-dangle-x-offset")),
      mHandY(gConstants.Get(u"hand-dangle-y-offset")),
      mCollisionScale(ReadCollisionScale()) {}

void DraggingState::Enter(const CustomerStateRequest& request) {
    Customer& c = mCustomer;
    // The first pick-up has no drag figure yet, so one is made and her own figure and meter fade.
    // Coming back from a drop spot, the drag figure already exists and only its body is removed,
    // to be rebuilt below.
    if (!c.mDrag) {
        c.MakeDragVisual();
        if (const HeartMeter* meter = c.mDrag->mHeartMeter)
            c.ChangeHearts(1, HeartCount::kBlue, meter->GetCount().GetBlueCount() - c.mBlueTally);
        if (c.mVisual.mBody) c.mVisual.mBody->PlayScriptByName(u"customer_fade");
        if (c.mVisual.mBubble) c.mVisual.mBubble->PlayScriptByName(u"talk_bubble_drag");
        if (HeartMeter* meter = c.mVisual.mHeartMeter) {
            meter->StartAlphaFade(0.5f, 0);
            meter->PlayStoppedHeart();
        }
    } else {
        c.RemoveBody(*c.mDrag);
    }
    // From here both paths share the drag figure; a cleared spot means she is placed by the mouse,
    // not at a spot.
    CustomerVisual& drag = *c.mDrag;
    drag.mSpot = nullptr;
    // Exit puts these back only when the drag goes on to a drop spot.
    mSavedBubbleX = drag.mBubbleX;
    mSavedBubbleY = drag.mBubbleY;
    drag.mBubbleX = gConstants.Get(u"bubble-dangle-x-offset");
    drag.mBubbleY = gConstants.Get(u"bubble-dangle-y-offset");

    // Every zombie uses one image; anyone else gets a name built from her own, "<name>_dangle".
    const WString imageName = c.mZombie ? WString(u"zombie_dangle") : StrFormat(u"%s_dangle", c.GetName());
    WidgetAppHost* host = GetWidgetAppHost();
    // Without a host the image widget is made with a null image.
    auto* image = new DynamicWidget(0, 0, host ? host->GetImage(imageName) : nullptr, 1.0f);
    image->TakeNoMouse();
    auto* body = new AnimationWidget(u"customer_dangle_neutral", 0, 0, false);
    body->TakeNoMouse();
    body->AddNamedWidget(u"c", image);
    body->SetVariable(u"customer", imageName);
    body->mPriority = gConstants.Get(u"moving-z-order");
    drag.mBody = body;
    drag.mImageWidget = image;
    c.Watch(body);
    if (c.mParent) c.mParent->AddChild(body);
    if (c.mManager) c.mManager->RecheckMouseOver();
    c.ShowWantBubble();
    if (drag.mHeartMeter) {
        // The meter sits mDraggingHeartDepthOffset above the body and the bubble one step below
        // it.
        drag.mHeartMeter->mPriority = body->mPriority + c.mDraggingHeartDepthOffset;
        RaiseOnBoard(drag.mHeartMeter);
    }
    if (drag.mBubble) {
        drag.mBubble->mPriority = body->mPriority - 1;
        RaiseOnBoard(drag.mBubble);
    }
    // The figure starts at the press instead of waiting for the first move.
    mLastMouseX = request.mMouseX;
    mLastMouseY = request.mMouseY;
    // The figure hangs at the press point shifted by the hand offsets, as MouseDrag places it on
    // every move.
    c.PlaceAt(drag, float(request.mMouseX + mHandX), float(request.mMouseY + mHandY), c.mDraggingHeartDepthOffset, -1);
    if (gCurrentPlayResort) {
        gCurrentPlayResort->ApplyCursor(PlayResort::kCursorClosedHand);
        gCurrentPlayResort->NotifyCustomerStep(c);
    }
    // Cleared on each entry so a flag from an earlier drag does not survive; the MouseDrag call
    // below may set it again, and then the MouseUp call returns early.
    mAttached = false;
    // Moved off one drop spot: another under the pointer takes her now (a release may follow
    // before the next move).
    if (request.mPointerMoved) MouseDrag(mLastMouseX, mLastMouseY);
    // The button came up before the drag began (a click whose press and release came in one
    // tick, or a move off a spot with the release): that release ends it as it would have a tick
    // later.
    if (!c.mPressed) MouseUp(mLastMouseX, mLastMouseY, 0);
}

StationSpot* DraggingState::FindDropTarget(const Customer& c, int x, int y, bool& refused) {
    // refused is reset on every call, so it only describes this point.
    refused = false;
    const PlayResort* board = gCurrentPlayResort;
    if (!board) return nullptr;
    const WString place = c.GetWantPlace();
    const std::vector<StationSpot*> targets = board->GetDropTargets(c);
    // Whether the target takes her: the place she would take (a line or a ride hands her one of
    // its free places) is free for her.
    auto takes = [&c](StationSpot& spot) {
        StationSpot* drop = spot.GetDropSpot();
        return drop && c.CanSitAt(*drop) && !spot.mDisabled;
    };
    // First the spots whose own rectangle holds the point, then those that reach further (a
    // line takes her anywhere on it): a free place under the point is hers.
    for (const bool own : {true, false}) {
        for (StationSpot* spot : targets) {
            if (!spot->IsPlace(place)) continue;
            // Spot tests take the point relative to the spot's board position.
            const float lx = float(x) - spot->GetBoardX(), ly = float(y) - spot->GetBoardY();
            const bool reaches = spot->TakesDropAt(int(lx), int(ly));
            if (!(own ? spot->InClickRect(int(lx), int(ly)) : reaches)) continue;
            // A spot that neither hit-tests nor reaches the point, or cannot take her, is passed
            // over; only a visible one counts as refusing.
            if ((spot->HitTest(lx, ly) || reaches) && takes(*spot)) return spot;
            if (spot->mVisible) refused = true;
        }
    }
    // Anywhere on what is drawn for a station of her place: its free place nearest the point.
    float sx = float(x), sy = float(y);
    // Station::ShowsAt is asked in screen coordinates, while the passes above used board
    // coordinates.
    board->ToScreenCoords(sx, sy);
    std::vector<std::pair<const Station*, bool>> asked;  // each station asked once
    auto showsAt = [&](const Station& station) {
        for (const auto& [one, shows] : asked)
            if (one == &station) return shows;
        // emplace_back returns the new pair, so its second member is the answer just computed. A
        // station with several spots is asked only once.
        return asked.emplace_back(&station, station.ShowsAt(sx, sy)).second;
    };
    std::vector<StationSpot*> onPicture;
    for (StationSpot* spot : targets)
        if (spot->IsPlace(place) && spot->mStation && showsAt(*spot->mStation)) onPicture.push_back(spot);
    StationSpot* nearest = Station::NearestSpot(onPicture, sx, sy, takes);
    if (nearest) {
        // A free place on a picture wins, and it clears a refusal set by the earlier passes.
        refused = false;
        return nearest;
    }
    // Refusals from the first passes stay; visible spots on a picture can only add one.
    for (const StationSpot* spot : onPicture) refused = refused || spot->mVisible;
    return nullptr;
}

// The drop rectangle is given in the drop spot's coordinates: the target's click rectangle shifted
// by the target's position less the drop spot's. Example: click rectangle at (10,20) sized 40x60,
// with target and drop at the same place, gives (10,20,40,60). A scale of 1.5 turns it into w=60
// and h=90, moves it to (0,5) and keeps it centred.
CustomerStateRequestPtr DraggingState::MakeAttachRequest(StationSpot& target, int x, int y) const {
    StationSpot* drop = target.GetDropSpot();
    auto request = CustomerStateRequest::Make(CustomerRequestQueue::kDraggingAttached);
    request->mDropSpot = drop;
    const SpotDescription& d = *target.mDescription;
    float rx = float(d.mClickX) + target.GetBoardX() - drop->GetBoardX();
    float ry = float(d.mClickY) + target.GetBoardY() - drop->GetBoardY();
    float rw = float(d.mClickWidth), rh = float(d.mClickHeight);
    // Scaling applies only when the target is its own drop spot, not when a line hands her one of
    // its places.
    if (mCollisionScale != 1.0f && drop == &target) {
        const float w = rw * mCollisionScale, h = rh * mCollisionScale;
        rx -= (w - rw) / 2;
        ry -= (h - rh) / 2;
        rw = w;
        rh = h;
    }
    // lround rounds halves away from zero.
    request->mDropX = int(std::lround(rx));
    request->mDropY = int(std::lround(ry));
    request->mDropWidth = int(std::lround(rw));
    request->mDropHeight = int(std::lround(rh));
    request->mMouseX = x;
    request->mMouseY = y;
    return request;
}

void DraggingState::MouseDrag(int x, int y) {
    Customer& c = mCustomer;
    // While any request waits, moves are ignored so a second attach request is not queued on top
    // of it. Without a drag figure there is nothing to move.
    if (!c.mRequests.IsEmpty() || !c.mDrag) return;
    mLastMouseX = x;
    mLastMouseY = y;
    bool refused = false;
    if (StationSpot* target = FindDropTarget(c, x, y, refused)) {
        mAttached = true;
        // The figure is not moved here; the attached state places it on the drop spot.
        c.QueueState(MakeAttachRequest(*target, x, y));
        if (gCurrentPlayResort) gCurrentPlayResort->ApplyCursor(PlayResort::kCursorClosedHand);
        return;
    }
    c.PlaceAt(*c.mDrag, float(x + mHandX), float(y + mHandY), c.mDraggingHeartDepthOffset, -1);
    if (gCurrentPlayResort)
        gCurrentPlayResort->ApplyCursor(refused ? PlayResort::kCursorNotApplicable : PlayResort::kCursorClosedHand);
}

void DraggingState::Update() {
    Customer& c = mCustomer;
    AnimationWidget* body = c.mDrag ? c.mDrag->mBody : nullptr;
    if (!body) return;
    // mRecentX keeps the last mDragMemory+1 x positions, and dx runs from the oldest to the
    // newest. Example: memory 3 and positions 0,5,10,20 give dx=20; with small 8 and big 15 that
    // is right_big.
    mRecentX.push_back(body->mX);
    // Until the window is full no pose is chosen.
    if (int(mRecentX.size()) <= mDragMemory) return;
    mRecentX.pop_front();
    const float dx = mRecentX.back() - mRecentX.front();
    const WString pose = dx < float(-mDangleBig)     ? u"customer_dangle_left_big"
                         : dx < float(-mDangleSmall) ? u"customer_dangle_left_small"
                         : dx > float(mDangleBig)    ? u"customer_dangle_right_big"
                         : dx > float(mDangleSmall)  ? u"customer_dangle_right_small"
                                                     : u"customer_dangle_idle";
    // The script is only restarted when the pose changes.
    if (pose == mPose) return;
    mPose = pose;
    body->PlayScriptByName(pose);
    body->mPriority = gConstants.Get(u"moving-z-order");
}

void DraggingState::MouseUp(int /*x*/, int /*y*/, int button) {
    // Only the left button ends the drag.
    if (button != 0) return;
    // A move in this tick put her on a drop spot: the attached state, beginning with the button
    // up, drops her there.
    if (mAttached) return;
    Customer& c = mCustomer;
    // Emptying the queue leaves idle as the only request, which is what Exit checks before it
    // drops the drag figure.
    c.mRequests.Clear();
    PlayResortSound(u"cancel_back_click");
    c.QueueState(CustomerStateRequest::Make(CustomerRequestQueue::kIdle));
    if (c.mVisual.mBookedSpot) c.mVisual.mBookedSpot->Unhighlight();
    if (gCurrentPlayResort) gCurrentPlayResort->CheckEnterStationStep(c);
}

void DraggingState::Exit() {
    Customer& c = mCustomer;
    if (mAttached) {
        if (c.mDrag) {
            c.mDrag->mBubbleX = mSavedBubbleX;
            c.mDrag->mBubbleY = mSavedBubbleY;
        }
        return;
    }
    // The drag figure is dropped only when idle is next; any other next state keeps it.
    if (c.mRequests.IsEmpty() || c.mRequests.Front().mStateId != CustomerRequestQueue::kIdle) return;
    c.DropDragVisual();
    c.ShowHearts();
    PlayResort* board = gCurrentPlayResort;
    if (!board) return;
    board->ApplyCursor(PlayResort::kCursorPointer);
    // The cursor comes from the first enabled, mouse-visible customer spot under the last mouse
    // point. It is the finger when the spot is empty or its occupant wants a service or an item,
    // else the open hand; with no such spot it stays the pointer.
    for (StationSpot* spot : board->GetCustomerSpots()) {
        if (spot->mDisabled || !spot->mMouseVisible || !spot->ContainsBoardPoint(mLastMouseX, mLastMouseY)) continue;
        Customer* occupant = spot->mOccupant;
        const bool finger = !occupant || occupant->WantsService() || occupant->WantsItem();
        board->ApplyCursor(finger ? PlayResort::kCursorFinger : PlayResort::kCursorOpenHand);
        break;
    }
}
