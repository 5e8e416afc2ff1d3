// Customer: the figures, their placement and depth, poses, bubbles and hearts.
#include <algorithm>
#include <cmath>

#include "anim/AnimationWidget.h"
#include "anim/Script.h"
#include "core/StrFormat.h"
#include "data/Constants.h"
#include "gamedata/LevelDescription.h"
#include "gamedata/ResortDescription.h"
#include "gamedata/StationDescription.h"
#include "resort/guests/Customer.h"
#include "resort/guests/HeartMeter.h"
#include "resort/board/PlayResort.h"
#include "resort/stations/Station.h"
#include "resort/stations/StationSpot.h"
#include "widgets/WidgetAppHost.h"

namespace {

// The screen box of the pictures drawn in the subtree (a picture's scale turns it about its
// middle); false when it draws none.
bool DrawnBounds(const WidgetContainer& root, float& left, float& top, float& right, float& bottom) {
    // The outputs are read only once any is true, so their incoming values never widen the box.
    bool any = false;
    for (const Widget* child : root.GetChildren()) {
        // An invisible child hides its whole subtree: the continue also skips the recursion below.
        if (!child->mVisible) continue;
        if (const auto* picture = dynamic_cast<const DynamicWidget*>(child); picture && picture->mImage) {
            float cx = float(picture->mWidth) / 2, cy = float(picture->mHeight) / 2;
            picture->ToScreenCoords(cx, cy);
            // The half extents use the absolute scale, so a mirrored picture still gets a positive
            // size. For example, width 40 and scaleX -0.5 give hx 10, a box from cx-10 to cx+10.
            const float hx = float(picture->mWidth) / 2 * std::fabs(picture->mScaleX);
            const float hy = float(picture->mHeight) / 2 * std::fabs(picture->mScaleY);
            left = any ? std::min(left, cx - hx) : cx - hx;
            top = any ? std::min(top, cy - hy) : cy - hy;
            right = any ? std::max(right, cx + hx) : cx + hx;
            bottom = any ? std::max(bottom, cy + hy) : cy + hy;
            any = true;
        }
        // The subtree is measured into fresh locals and merged, so a picture that also has
        // children adds both its own box and theirs.
        float l = 0, t = 0, r = 0, b = 0;
        if (DrawnBounds(*child, l, t, r, b)) {
            left = any ? std::min(left, l) : l;
            top = any ? std::min(top, t) : t;
            right = any ? std::max(right, r) : r;
            bottom = any ? std::max(bottom, b) : b;
            any = true;
        }
    }
    return any;
}

// A widget's depth is its priority among its siblings; a change re-sorts it.
void SetDepth(Widget* widget, int depth) {
    // A null widget or an unchanged priority returns early, so RaiseOnBoard runs only on a real
    // change.
    if (!widget || widget->mPriority == depth) return;
    widget->mPriority = depth;
    RaiseOnBoard(widget);
}

// The picture the station of a place gives a wish for it at its level, empty when it gives none
// (the heated lift's chair, not the plain one its place's own picture shows).
WString WishPictureOf(const WString& place) {
    if (!gCurrentPlayResort) return {};
    // The first spot with a station at this place whose level has a non-empty wish picture wins;
    // spots without one are skipped, so a later spot for the same place can still supply it.
    for (const StationSpot* spot : gCurrentPlayResort->GetCustomerSpots())
        if (spot->mStation && spot->IsPlace(place))
            if (const StationLevelDescription* level = spot->mStation->mLevelRecord; level && !level->mWishBubble.empty())
                return level->mWishBubble;
    return {};
}

}  // namespace

// The hit rect is copied from the spot before the spot records this customer as its occupant.
void Customer::OccupySpot(StationSpot& spot) {
    mVisual.mSpot = &spot;
    mVisual.CopyHitRect(spot);
    spot.Occupy(this, true);
}

// mSpot is cleared first, and the spot is vacated only if it still names this customer, so a spot
// already taken by someone else is left alone.
void Customer::LeaveSpot() {
    StationSpot* spot = mVisual.mSpot;
    if (!spot) return;
    mVisual.mSpot = nullptr;
    if (spot->mOccupant == this) spot->Vacate();
}

// Leaving first frees the old spot before the new one is taken. Then the hearts sit one above the
// body's depth and the bubble one below it.
void Customer::MoveToSpot(StationSpot& spot) {
    LeaveSpot();
    OccupySpot(spot);
    PlaceAtSpot(mVisual, 1, -1);
}

void Customer::PlaceAt(CustomerVisual& record, float x, float y, int heartDelta, int bubbleDelta) {
    const StationSpot* spot = record.mSpot;
    // The body is moved to the point plus the record's image offset. The bubble and the hearts use
    // the spot description's offsets when there is a spot, otherwise the record's own.
    if (record.mBody) record.mBody->MoveTo(x + float(record.mImageX), y + float(record.mImageY));
    // Depths are relative to the body, or to the customer's own priority without a body. For
    // example, body 30 with deltas 1 and -1 gives hearts 31 and bubble 29.
    const int bodyDepth = record.mBody ? record.mBody->mPriority : mPriority;
    if (record.mBubble) {
        const float bx = spot ? float(spot->mDescription->mBubbleX) : float(record.mBubbleX);
        const float by = spot ? float(spot->mDescription->mBubbleY) : float(record.mBubbleY);
        record.mBubble->MoveTo(x + bx, y + by);
        SetDepth(record.mBubble, bodyDepth + bubbleDelta);
    }
    if (record.mHeartMeter) {
        const float hx = spot ? float(spot->mDescription->mHeartX) : float(record.mHeartX);
        const float hy = spot ? float(spot->mDescription->mHeartY) : float(record.mHeartY);
        record.mHeartMeter->MoveTo(x + hx, y + hy);
        SetDepth(record.mHeartMeter, bodyDepth + heartDelta);
    }
}

void Customer::PlaceAtSpot(CustomerVisual& record, int heartDelta, int bubbleDelta) {
    // Without a spot nothing is moved.
    if (StationSpot* spot = record.mSpot) PlaceAt(record, spot->GetBoardX(), spot->GetBoardY(), heartDelta, bubbleDelta);
}

void Customer::SyncDepth(CustomerVisual& record) {
    const StationSpot* spot = record.mSpot;
    if (!spot) return;
    // The body takes the spot's depth and the hearts that depth plus mHeartDepthOffset. Only the
    // main record also moves the customer widget, so a drag record leaves the customer's priority
    // alone.
    const int depth = spot->mDescription->mDepth;
    SetDepth(record.mBody, depth);
    SetDepth(record.mHeartMeter, depth + mHeartDepthOffset);
    if (&record == &mVisual) SetDepth(this, depth);
}

bool Customer::GetFigureTop(float& x, float& y) const {
    // The drag record is used while it has a body, else the main one. The call fails when the body
    // or the customer is off the widget tree.
    const CustomerVisual& record = mDrag && mDrag->mBody ? *mDrag : mVisual;
    const AnimationWidget* body = record.mBody;
    if (!body || !body->mParent || !mParent) return false;
    // The pose scripts centre her picture on the body's point.
    x = body->mX;
    y = body->mY + (record.mImageWidget ? record.mImageWidget->mY : 0.0f);
    body->mParent->ToScreenCoords(x, y);
    // Where her hearts stand over her head, the top is over theirs (with room for the last one's
    // beat): what points at her then lies over them, not on them.
    if (const HeartMeter* meter = record.mHeartMeter; meter && meter->mParent) {
        constexpr float kBeatRoom = 6;
        float left = 0, top = 0, right = 0, bottom = 0;
        // The top is lifted only when x falls inside the meter's drawn span, and min keeps a meter
        // below the head from pulling it down. For example, head y 100 and meter top 80 give y 74.
        if (DrawnBounds(*meter, left, top, right, bottom) && left <= x && x <= right) y = std::min(y, top - kBeatRoom);
    }
    // The result is given in the coordinates of the customer's parent.
    mParent->FromScreenCoords(x, y);
    return true;
}

void Customer::PlayPose(CustomerVisual& record, const WString& mood, int heartDelta, int bubbleDelta, bool mirror,
                        bool fallback) {
    StationSpot* spot = record.mSpot;
    const WString spotPose = spot ? spot->GetPoseName() : WString();
    // A zombie uses the pose "zombie" for both the picture and the script, while the position
    // variable is still derived from the spot's pose.
    const WString pose = mZombie ? WString(u"zombie") : spotPose;
    WString moodUsed = mood;
    WString imageName = StrFormat(u"%s_%s_%s", mName, pose, moodUsed);
    WidgetAppHost* host = GetWidgetAppHost();
    Image* image = host ? host->GetImage(imageName) : nullptr;
    // The picture is retried once with the mood "idle"; it may still be null, and the widget is
    // built anyway.
    if (!image && fallback) {
        moodUsed = u"idle";
        imageName = StrFormat(u"%s_%s_%s", mName, pose, moodUsed);
        image = host ? host->GetImage(imageName) : nullptr;
    }
    // The picture is mirrored when the caller asks or when the spot's description flips.
    const bool mirrored = mirror || (spot && spot->mDescription->mFlip);
    auto* imageWidget = new DynamicWidget(0, 0, image, 1.0f);
    imageWidget->TakeNoMouse();
    if (mirrored) imageWidget->Flip(false);

    // RemoveBody also clears mImageWidget, so both pointers are set again below.
    RemoveBody(record);
    // The picture may fall back to "idle"; the script follows the mood asked for, so a missing
    // picture never changes what the pose does (a "done" pose still says "done").
    const WString posed = StrFormat(u"%s_%s_%s", mName, pose, mood);
    // A script named for this customer wins over the generic customer_pose_mood one.
    const WString script = HasScript(posed) ? posed : StrFormat(u"customer_%s_%s", pose, mood);
    auto* body = new AnimationWidget(script, 0, 0, false);
    body->TakeNoMouse();
    body->AddNamedWidget(u"c", imageWidget);
    body->SetVariable(u"customer", imageName);
    body->SetVariable(u"customer-name", mName);
    WString position = spotPose;
    if (mZombie) {
        // This looks for the spot pose inside the words "stand" and "dance", so any pose that is
        // part of either word counts as standing; every other pose becomes "sit".
        const bool standing = WStringView(u"stand").find(spotPose) != WStringView::npos ||
                              WStringView(u"dance").find(spotPose) != WStringView::npos;
        position = standing ? u"stand" : u"sit";
    }
    body->SetVariable(u"customer-position", position);
    body->SetVariable(u"flipped", mirrored ? u"1" : u"0");
    // The new body is stored but not attached here; AddBody in PlayMood puts it on the tree.
    record.mBody = body;
    record.mImageWidget = imageWidget;
    WatchWidget(body);
    PlaceAtSpot(record, heartDelta, bubbleDelta);
    SyncDepth(record);
}

void Customer::PlayMood(CustomerVisual& record, const WString& mood) {
    // The hearts go one above the body and the bubble one below, with no mirroring and the idle
    // picture as fallback. AddBody does nothing if the body is already attached.
    PlayPose(record, mood, 1, -1, false, true);
    PlaceAtSpot(record, 1, -1);
    SyncDepth(record);
    AddBody(record);
}

void Customer::AddBody(CustomerVisual& record) {
    if (!record.mBody || record.mBody->mParent) return;
    // The main record's body is a child of the customer. A drag record's goes onto the customer's
    // parent and stays detached when there is none.
    if (&record == &mVisual) AddChild(record.mBody);
    else if (mParent) mParent->AddChild(record.mBody);
}

void Customer::RemoveBody(CustomerVisual& record) {
    AnimationWidget* body = record.mBody;
    // Both pointers are cleared before the body is released, so nothing is left pointing at it.
    record.mBody = nullptr;
    record.mImageWidget = nullptr;
    if (body) {
        if (body->mParent) body->RemoveFromParent();
        else delete body;  // never shown: nobody else holds it
    }
}

void Customer::RemoveBubbleWidgets(CustomerVisual& record) {
    AnimationWidget* bubble = record.mBubble;
    // The pointer is cleared first, so later calls see no bubble.
    record.mBubble = nullptr;
    if (bubble) bubble->RemoveFromParent();
}

void Customer::KillBubbles() {
    RemoveBubbleWidgets(mVisual);
    if (mDrag) RemoveBubbleWidgets(*mDrag);
}

void Customer::ShowHearts() {
    if (HeartMeter* meter = mVisual.mHeartMeter) {
        // Only the main meter is affected; the drag copy is left as it is.
        meter->StartAlphaFade(1.0f, 0);
        meter->Refresh();
    }
}

void Customer::ChangeHearts(int kind, int heartType, int count) {
    // While dragging, the drag copy's meter is used. Kinds 1, 2 and 4 act once per heart; any
    // other kind, or a count of 0 or less, does nothing.
    HeartMeter* meter = mDrag ? mDrag->mHeartMeter : mVisual.mHeartMeter;
    if (!meter) return;
    for (int i = 0; i < count; ++i) {
        if (kind == 1) meter->ConvertHeart(heartType);
        else if (kind == 2) meter->ConvertHeartAlt(heartType);
        else if (kind == 4) meter->PlayFastHeart();
    }
}

void Customer::RefreshHeartTimer() {
    if (HeartMeter* meter = mVisual.mHeartMeter) meter->RecomputeTimer();
}

bool Customer::IsMeterCalm() const {
    const HeartMeter* meter = mVisual.mHeartMeter;
    // A customer with no meter counts as calm.
    return !meter || meter->GetCount().IsCalm();
}

void Customer::PlayCalmPose() {
    const HeartMeter* meter = mVisual.mHeartMeter;
    WString mood = u"idle";
    if (meter && !meter->GetCount().IsCalm()) {
        const HeartCount& count = meter->GetCount();
        // For example, 3 hearts while not upset give "upset", and 1 heart gives "upset_idle". A
        // calm meter gives "idle", or "continual_scared" when she is scared.
        mood = count.GetHeartCount() >= 2 && !count.IsUpset() ? u"upset" : u"upset_idle";
    } else if (mScaredLevel > 0) {
        mood = u"continual_scared";
    }
    PlayMood(mVisual, mood);
}

void Customer::ShowBubbleScript(CustomerVisual& record, const WString& script, const WString& image,
                                const WString& place) {
    RemoveBubbleWidgets(record);
    const bool own = &record == &mVisual;
    const StationSpot* spot = record.mSpot;
    // Without a spot, the bubble offset is taken relative to the image offset. PlaceAtSpot then
    // moves nothing, so these coordinates stand.
    const int x = spot ? spot->mDescription->mBubbleX : record.mBubbleX - record.mImageX;
    const int y = spot ? spot->mDescription->mBubbleY : record.mBubbleY - record.mImageY;
    auto* bubble = new AnimationWidget(script, x, y, false);
    bubble->TakeNoMouse();
    const HeartMeter* meter = mVisual.mHeartMeter;
    bool angry = false;
    if (meter) {
        const HeartCount& count = meter->GetCount();
        // Anger is always read from the main meter, even for the drag record.
        angry = count.GetTimer() < count.GetWarningThreshold() || count.IsUpset() || count.GetHeartCount() < 2;
    }
    if (GetStateId() == CustomerRequestQueue::kScared) angry = true;
    if (!angry) angry = mScaredLevel > 0;
    bubble->SetVariable(u"frame", angry ? u"1" : u"0");
    bubble->SetVariable(u"angry", angry ? u"1" : u"0");
    if (!image.empty()) bubble->SetVariable(u"image", image);
    if (!place.empty()) bubble->SetVariable(u"place", place);
    const int bodyDepth = record.mBody ? record.mBody->mPriority : mPriority;
    bubble->mPriority = bodyDepth - 1;
    record.mBubble = bubble;
    WatchWidget(bubble);
    if (own) AddChild(bubble);
    else if (mParent) mParent->AddChild(bubble);
    // The hearts' delta is 1 for the main record and mDraggingHeartDepthOffset for the drag
    // record.
    PlaceAtSpot(record, own ? 1 : mDraggingHeartDepthOffset, -1);
}

void Customer::ShowWantBubble() {
    // While a heart delay runs, the current bubble is left unchanged.
    if (mHeartDelay >= 1) return;
    CustomerVisual& record = mDrag ? *mDrag : mVisual;
    const WantStep* want = GetCurrentWant();
    if (!want || want->mType.empty()) {
        RemoveBubbleWidgets(record);
        return;
    }
    const StationSpot* spot = mVisual.mSpot;
    // The checkout bubble is shown only when she is not being dragged and her own spot's station
    // is the register.
    if (!mDrag && want->mName == u"register" && spot && spot->mStation->GetName() == u"register") {
        ShowBubbleScript(record, u"talk_bubble", u"service_bubble_cashout", want->mName);
    } else if (want->mType == u"service") {
        WString image;
        if (spot)
            if (const StationLevelDescription* level = spot->mStation->GetLevelRecordAt(ParseHeartGrade(want->mName)))
                image = level->mBubble;
        ShowBubbleScript(record, u"talk_bubble", image, want->mName);
    } else {
        // Otherwise the want's type names the script, and the picture is what the place's station
        // offers at its level.
        ShowBubbleScript(record, want->mType, WishPictureOf(want->mName), want->mName);
    }
}

void Customer::SetScaredLevel(int level) {
    mScaredLevel = level;
    // Warnings are suppressed from level 1 on. The bubble is refreshed in every state, but the
    // pose changes only in kinds 0 and 5.
    if (HeartMeter* meter = mVisual.mHeartMeter) meter->SetWarningSuppressed(level >= 1);
    ShowWantBubble();
    const int kind = GetStateKind();
    if (kind != 0 && kind != 5) return;
    // A zombie never plays the scared pose; she takes the calm path instead.
    if (level > 0 && !mZombie) {
        PlayMood(mVisual, u"continual_scared");
    } else {
        RefreshHeartTimer();
        PlayCalmPose();
    }
}

void Customer::PlayHappy(int heartType) {
    HeartMeter* meter = mDrag ? mDrag->mHeartMeter : mVisual.mHeartMeter;
    // Heart type 5 fills no hearts.
    if (heartType != 5 && meter) meter->FillHearts(heartType);
    if (GetStateKind() == 10) ShowBubbleScript(mDrag ? *mDrag : mVisual, u"talk_bubble_paralyzed", WString());
    else ShowWantBubble();
    if (GetStateKind() == 0) PlayMood(mVisual, u"happy");
    // Type 1 gets the red-heart animation; every other type gets the blue one.
    const WString& animation = heartType == 1 ? mType->mGainRedHeartAnimation : mType->mGainBlueHeartAnimation;
    if (!mParent || !mVisual.mBody) return;
    // The animation is placed from the main body even while she is being dragged. It goes on the
    // parent at the meter's depth.
    auto* gain = new AnimationWidget(animation, int(mVisual.mBody->mX) - mVisual.mImageX,
                                     int(mVisual.mBody->mY) - mVisual.mImageY, true);
    gain->TakeNoMouse();
    gain->mPriority = meter ? meter->mPriority : mPriority;
    mParent->AddChild(gain);
}

void Customer::ShowHover() {
    // Only one hover exists at a time, and only while she has a spot. It sits one below the body.
    if (mHover || !mVisual.mSpot) return;
    mHover = new AnimationWidget(u"customer_hover", int(mVisual.mSpot->GetBoardX()), int(mVisual.mSpot->GetBoardY()),
                                 false);
    mHover->TakeNoMouse();
    mHover->mPriority = (mVisual.mBody ? mVisual.mBody->mPriority : mPriority) - 1;
    WatchWidget(mHover);
    AddChild(mHover);
}

void Customer::RemoveHover() {
    AnimationWidget* hover = mHover;
    mHover = nullptr;
    if (hover) hover->RemoveFromParent();
}

CustomerVisual& Customer::MakeDragVisual() {
    // Any previous drag record is torn down first. The new one copies the layout and a copy of the
    // meter, but gets no body here.
    DropDragVisual();
    mDrag = std::make_unique<CustomerVisual>();
    mDrag->CopyLayoutFrom(mVisual);
    if (mVisual.mHeartMeter) {
        auto* copy = new HeartMeter(*mVisual.mHeartMeter);
        mDrag->mHeartMeter = copy;
        WatchWidget(copy);
        if (mParent) mParent->AddChild(copy);
    }
    return *mDrag;
}

void Customer::DropDragVisual() {
    if (!mDrag) return;
    // mDrag is moved out first, so it is already null while the record is torn down and calls made
    // meanwhile target the main record.
    std::unique_ptr<CustomerVisual> drag = std::move(mDrag);
    RemoveBody(*drag);
    RemoveBubbleWidgets(*drag);
    if (HeartMeter* meter = drag->mHeartMeter) {
        drag->mHeartMeter = nullptr;
        if (meter->mParent) meter->RemoveFromParent();
        else delete meter;
    }
}
