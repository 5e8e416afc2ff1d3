/*
 * Runs a waiting customer whose hearts run down. Enter builds the heart meter on her first wait
 * and starts a five-tick delay before the bubble. SharedUpdate runs every tick: it counts that
 * delay down, drains the meter and drops a room want that cannot be had. It also moves between the
 * calm, upset and upset_idle poses. Presses are passed to the customer's spot and its station.
 */
#include "resort/guests/states/NoInputState.h"

#include <algorithm>

#include "data/Constants.h"
#include "gamedata/LevelDescription.h"
#include "resort/guests/HeartMeter.h"
#include "resort/board/PlayResort.h"
#include "resort/board/ResortHost.h"
#include "resort/stations/Station.h"
#include "resort/stations/StationSpot.h"
#include "widgets/WidgetManager.h"

void NoInputState::Enter(const CustomerStateRequest& request) {
    Customer& c = mCustomer;
    c.RemoveBody(c.mVisual);
    PlayIdleMood();
    // The meter is made once; later entries keep the existing one and its hearts.
    if (!c.mVisual.mHeartMeter) {
        auto* meter = new HeartMeter(&c, request.mParameter2, request.mParameter3, request.mParameter);
        c.mVisual.mHeartMeter = meter;
        c.Watch(meter);
        meter->RecomputeTimer();
        meter->mPriority = gConstants.Get(u"heart-meter-depth");
        if (c.mParent) c.mParent->AddChild(meter);
        c.mUpsetId = -1;
    }
    c.PlaceAtSpot(c.mVisual, 1, -1);
    c.SyncDepth(c.mVisual);
    // A finished delay starts again at 5, so the bubble reappears on the fifth tick after entry
    // (4,3,2,1,0).
    if (c.mHeartDelay <= 0) {
        c.RemoveBubbleWidgets(c.mVisual);
        c.mHeartDelay = 5;
    }
}

void NoInputState::PlayIdleMood() { mCustomer.PlayCalmPose(); }

void NoInputState::PlayMood(const WString& mood) { mCustomer.PlayMood(mCustomer.mVisual, mood); }

void NoInputState::SharedUpdate() {
    Customer& c = mCustomer;
    if (c.mHeartDelay > 0) {
        if (--c.mHeartDelay == 0) {
            c.ShowWantBubble();
            if (c.mManager) c.mManager->RecheckMouseOver();
        }
    } else if (HeartMeter* meter = c.mVisual.mHeartMeter) {
        // No hearts drain during the delay. After it, the timer ticks mScaredLevel+1 times, e.g. 3
        // times at scared level 2.
        for (int i = 0; i <= c.mScaredLevel; ++i) meter->TickHeartTimer();
    }
    if (c.mHover && (c.mDisabled || (c.mWidgetFlagsMod.mRemoveFlags & WIDGETFLAGS_MOUSE))) c.RemoveHover();
    // A room want with no booked spot and no free spot of that place gives way to her next want.
    if (c.WantsRoom() && !c.mVisual.mBookedSpot && gCurrentPlayResort) {
        bool anyFree = false;
        for (const StationSpot* spot : gCurrentPlayResort->GetCustomerSpots())
            if (spot->IsPlace(c.GetWantPlace()) && !spot->IsOccupied()) anyFree = true;
        if (!anyFree) {
            c.AdvanceWant();
            c.ShowWantBubble();
        }
    }
    // Kinds 10 and 11 skip the pose changes; ParalyzeState sets 10 once it resumes.
    if (mKind == 10 || mKind == 11) return;
    const HeartMeter* meter = c.mVisual.mHeartMeter;
    if (!meter) return;
    const HeartCount& count = meter->GetCount();
    const bool calm = count.IsCalm();
    // upset plays once when the meter is not calm, and calm returns once the upset animation has
    // finished. upset_idle plays when fewer than 2 hearts are left or the meter is upset; after
    // it, none of these branches fires again.
    if (!mUpsetShown && !calm && !mUpsetIdleShown) {
        PlayMood(u"upset");
        c.ShowWantBubble();
        mUpsetShown = true;
    } else if (mUpsetShown && c.mUpsetId == -1 && calm && !mUpsetIdleShown) {
        PlayIdleMood();
        c.ShowWantBubble();
        mUpsetShown = false;
    } else if ((count.GetHeartCount() < 2 || count.IsUpset()) && !mUpsetIdleShown) {
        PlayMood(u"upset_idle");
        c.ShowWantBubble();
        mUpsetIdleShown = true;
    }
}

void NoInputState::Update() { SharedUpdate(); }

void NoInputState::Exit() {
    Customer& c = mCustomer;
    if (const HeartMeter* meter = c.mVisual.mHeartMeter)
        c.mBlueTally = std::min(c.mBlueTally, meter->GetCount().GetBlueCount());
    c.RemoveHover();
}

void NoInputState::OnAnimationFinished(int widgetId, const WString& message) {
    Customer& c = mCustomer;
    // She goes back to calm after "resume-activity" from the upset animation, or after
    // "done-celebrating" from any other widget.
    const bool resumed = message == u"resume-activity" && widgetId == c.mUpsetId;
    const bool celebrated = message == u"done-celebrating" && widgetId != c.mUpsetId;
    if (!resumed && !celebrated) return;
    c.mUpsetId = -1;
    PlayIdleMood();
    c.ShowWantBubble();
    mUpsetShown = false;
}

void NoInputState::SetHoverCursor() {
    Customer& c = mCustomer;
    const ResortHost* host = GetResortHost();
    // The cursor is only set while the host cursor is 0 and her bubble shows.
    if (!host || host->GetCursor() != 0 || !c.mVisual.mBubble || !gCurrentPlayResort) return;
    gCurrentPlayResort->SetCursor(c.WantsStation() ? PlayResort::kCursorOpenHand : PlayResort::kCursorFinger);
    mCursorSet = true;
}

void NoInputState::MouseEnter() { SetHoverCursor(); }

void NoInputState::MouseMove(int /*x*/, int /*y*/) { SetHoverCursor(); }

void NoInputState::MouseLeave() {
    if (mCursorSet && gCurrentPlayResort) gCurrentPlayResort->SetCursor(PlayResort::kCursorFinger);
}

void NoInputState::ClickDisaster(int x, int y) {
    if (gCurrentPlayResort) gCurrentPlayResort->ClickDisasterAt(x, y);
}

void NoInputState::PassPressToSpot(int x, int y, int button) {
    StationSpot* spot = mCustomer.GetSpot();
    if (!spot) return;
    // Left is 1 and right is -1; any other button is 0 on a press but 3 on a release.
    const int clickCode = button == 0 ? 1 : button == 1 ? -1 : 0;
    // The spot gets coordinates local to it, the station gets board coordinates.
    spot->MouseDown(int(float(x) - spot->GetBoardX()), int(float(y) - spot->GetBoardY()), clickCode);
    spot->mStation->MouseDown(x, y, clickCode);
}

void NoInputState::PassReleaseToSpot(int x, int y, int button) {
    StationSpot* spot = mCustomer.GetSpot();
    if (!spot) return;
    const int clickCode = button == 0 ? 1 : button == 1 ? -1 : 3;
    spot->MouseUp(int(float(x) - spot->GetBoardX()), int(float(y) - spot->GetBoardY()), clickCode);
}

void NoInputState::MouseDown(int x, int y, int button) {
    ClickDisaster(x, y);
    PassPressToSpot(x, y, button);
}

void NoInputState::MouseUp(int x, int y, int button) { PassReleaseToSpot(x, y, button); }
