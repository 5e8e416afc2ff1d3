/*
 * Implements one clickable place of a station as a passive widget: it keeps the customer occupying
 * it and the one highlighted over it, turns presses into the heroine's queued action, and places
 * its own animations. A hit test tries the click rectangle of the spot description first, then the
 * station's sign, and last Station::PressedSpotAt, so a press over overlapping spots reaches only
 * one of them. Highlight, hover, order-marker and service animations are created here. The spot
 * listens to them or watches them, and OnWidgetRemoved, OnAnimationEvent and OnAnimationMessage
 * clear the matching pointer.
 */
#include "resort/stations/StationSpot.h"

#include <cmath>

#include "anim/AnimationWidget.h"
#include "core/StrFormat.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/StationDescription.h"
#include "resort/heroine/Action.h"
#include "resort/guests/Customer.h"
#include "resort/heroine/ItemRecord.h"
#include "resort/heroine/Person.h"
#include "resort/board/PlayResort.h"
#include "resort/board/Resort.h"
#include "resort/stations/Station.h"

StationSpot::StationSpot(Station& station, const SpotDescription& description)
    : PassiveWidget(description.mX, description.mY, nullptr, false), mStation(&station), mDescription(&description) {
    // With no profile loaded, inShop is false, so a spot with a walk point takes the mouse. A walk
    // point of (0, 0) counts as none, and QueueStationAction turns it away too.
    const bool inShop = gCurrentProfile && gCurrentProfile->mInShop;
    if (!inShop && (description.mWalkToX != 0 || description.mWalkToY != 0)) {
        mMouseVisible = true;
        mHasHandCursor = true;
    }
    // The finger shows through the board's cursor kinds, not the widget's hand cursor.
    mFingerFlag = mHasHandCursor;
    // MouseEnter and MouseLeave read mFingerFlag to switch the board cursor, and they do so only
    // while the spot is visible and enabled.
    mHasHandCursor = false;
}

StationSpot::~StationSpot() = default;

const WString& StationSpot::GetName() const { return mDescription->mName; }

const WString& StationSpot::GetStationType() const { return mStation->GetType(); }

bool StationSpot::IsPlace(WStringView place) const {
    // An empty place never matches, even a spot whose name or type is empty.
    return !place.empty() && (mDescription->mName == place || mDescription->mType == place);
}

// Only the direct parent's offset is added: a spot at x 10 in a station at x 200 is at 210 on the
// board.
float StationSpot::GetBoardX() const { return mX + (mParent ? mParent->mX : 0.0f); }
float StationSpot::GetBoardY() const { return mY + (mParent ? mParent->mY : 0.0f); }

bool StationSpot::ContainsBoardPoint(int x, int y) {
    // The point is made relative to the spot by subtracting its board position and truncating:
    // board x 215 with the spot at 210 tests x 5.
    return ContainsPoint(int(float(x) - GetBoardX()), int(float(y) - GetBoardY()));
}

// ---- Occupant and highlight ------------------------------------------------------------------

void StationSpot::Occupy(Customer* customer, bool notify) {
    // The occupant is set before the station is told, so CustomerArrived already sees the spot
    // taken. A null customer only clears the occupant and tells the station nothing.
    mOccupant = customer;
    if (notify && customer) mStation->CustomerArrived(*customer, *this);
}

void StationSpot::Vacate() {
    // The highlight is dropped and the detach animation played while the occupant is still set.
    Unhighlight();
    Customer* old = mOccupant;
    // The occupant is cleared before CustomerLeft, so the station sees the spot free; the old
    // pointer is kept only to pass on.
    mOccupant = nullptr;
    if (old) mStation->CustomerLeft(*old, *this);
    // A zombie pose set by SetZombiePosition lasts for that occupant alone: the next one starts
    // again at pose 0.
    if (mZombie) {
        mPositionIndex = 0;
        mZombie = false;
    }
}

void StationSpot::PlayHighlightAnimation(const WString& name) {
    // A description without an attach or detach animation plays nothing, but the highlight state
    // has already changed.
    if (name.empty()) return;
    auto* animation = new AnimationWidget(name, 0, 0, false);
    animation->TakeNoMouse();
    // The highlight starts with the variables the station animation carries.
    if (mStation->mStationAnimation) animation->CopyVariablesFrom(*mStation->mStationAnimation);
    // The spot hears its own highlight animations: "detached" ends the highlight.
    Listen(animation);
    AddChild(animation);
}

void StationSpot::Highlight(Customer* customer) {
    mHighlighting = customer;
    PlayHighlightAnimation(mDescription->mAttach);
}

void StationSpot::Unhighlight() {
    mHighlighting = nullptr;
    PlayHighlightAnimation(mDescription->mDetach);
}

int StationSpot::GetBlueHeartBonus() const { return mStation->GetBlueHeartBonus(*this); }

// ---- Mouse -----------------------------------------------------------------------------------

bool StationSpot::ContainsPoint(int x, int y) { return InClickRect(x, y); }

bool StationSpot::InClickRect(int x, int y) const {
    const SpotDescription& d = *mDescription;
    // The rectangle is half-open: with mClickX 10 and mClickWidth 20, x 10 through 29 are inside
    // and 30 is not. A zero or negative size contains nothing.
    return x >= d.mClickX && x < d.mClickX + d.mClickWidth && y >= d.mClickY && y < d.mClickY + d.mClickHeight;
}

bool StationSpot::HitTest(float x, float y) {
    if (mDisabled) return false;
    return ReachedAt(int(x), int(y));
}

bool StationSpot::ReachedAt(int x, int y) {
    // The local tests come first. The station test needs screen coordinates and counts only when
    // this spot is the one the station picks at that point.
    if (ContainsPoint(x, y) || OnSign(x, y)) return true;
    float sx = float(x), sy = float(y);
    ToScreenCoords(sx, sy);
    return mStation->PressedSpotAt(sx, sy) == this;
}

bool StationSpot::TakesPressAt(float screenX, float screenY) {
    float x = screenX, y = screenY;
    // Unlike ReachedAt, this does not ask the station, so it answers for this spot's own area and
    // sign only.
    FromScreenCoords(x, y);
    return ContainsPoint(int(x), int(y)) || OnSign(int(x), int(y));
}

bool StationSpot::InPressAreaAt(float screenX, float screenY) const {
    float x = screenX, y = screenY;
    FromScreenCoords(x, y);
    // Flooring rather than truncating keeps x -0.5 at -1, outside a rectangle starting at 0, where
    // int() would give 0.
    return InClickRect(int(std::floor(x)), int(std::floor(y)));
}

void StationSpot::GetPressAreaMiddle(float& screenX, float& screenY) const {
    const SpotDescription& d = *mDescription;
    // Float division keeps the half pixel: mClickX 10 with width 5 gives 12.5.
    screenX = float(d.mClickX) + float(d.mClickWidth) / 2;
    screenY = float(d.mClickY) + float(d.mClickHeight) / 2;
    ToScreenCoords(screenX, screenY);
}

bool StationSpot::OnSign(int x, int y) const {
    const Widget* sign = mSign;
    // A sign without a manager is not on screen, so it takes no presses.
    if (!sign || !sign->mManager) return false;
    float sx = float(x), sy = float(y);
    ToScreenCoords(sx, sy);
    return sign->DrawsNear(sx, sy, Station::kAimSlack);
}

void StationSpot::MouseEnter() {
    PassiveWidget::MouseEnter();
    // ShowHover runs after the base call, and it either creates or removes the glow depending on
    // mIsOver.
    if (mFingerFlag && mVisible && !mDisabled && gCurrentPlayResort) gCurrentPlayResort->SetCursor(PlayResort::kCursorFinger);
    ShowHover();
}

void StationSpot::MouseLeave() {
    PassiveWidget::MouseLeave();
    if (mFingerFlag && mVisible && !mDisabled && gCurrentPlayResort) gCurrentPlayResort->SetCursor(PlayResort::kCursorPointer);
    ShowHover();
}

void StationSpot::MouseDown(int x, int y, int clickCode) {
    PassiveWidget::MouseDown(x, y, clickCode);
    // A click code of zero or less reaches the base only; queuing the action and the cursor change
    // need a positive code.
    if (clickCode <= 0) return;
    QueueStationAction();
    if (gCurrentPlayResort) gCurrentPlayResort->ApplyCursor(PlayResort::kCursorPointerDown);
}

void StationSpot::MouseUp(int x, int y, int clickCode) {
    PassiveWidget::MouseUp(x, y, clickCode);
    // Only positive codes other than 3 change the cursor, and only when there is a board.
    if (clickCode < 1 || clickCode == 3 || !gCurrentPlayResort) return;
    // The occupant is tested in board coordinates and the spot in its own, so the point is
    // converted for each.
    const int boardX = int(float(x) + GetBoardX()), boardY = int(float(y) + GetBoardY());
    const bool inside = ReachedAt(x, y) || (mOccupant && mOccupant->ContainsPoint(boardX, boardY));
    gCurrentPlayResort->ApplyCursor(inside ? PlayResort::kCursorFinger : PlayResort::kCursorPointer);
}

void StationSpot::QueueStationAction() {
    // These are the same conditions as the finger cursor: mouse-visible and enabled, with a walk
    // point other than (0, 0).
    if (!mMouseVisible || mDisabled) return;
    if (mDescription->mWalkToX == 0 && mDescription->mWalkToY == 0) return;
    Action* action = mStation->CreateAction(*this, mDescription->mWalkToX, mDescription->mWalkToY);
    if (!action) return;
    // An action with a person goes to that person's queue; an action with nobody to carry it is
    // deleted here.
    if (Person* person = action->mPerson) person->QueueAction(action, true);
    else delete action;
}

void StationSpot::ShowHover() {
    // This works as a toggle. It creates the glow when hover is enabled, the pointer is over the
    // spot and no glow exists. Otherwise it plays the leave script on an existing glow and forgets
    // it, so a second call does nothing.
    if (mHoverEnabled && mIsOver && !mHoverWidget) {
        const SpotDescription& d = *mDescription;
        auto* hover = new AnimationWidget(u"station_spot_hover", 0, 0, false);
        // The glow over the press area would take the pointer from the spot.
        hover->TakeNoMouse();
        // The glow goes to the middle of the click rectangle in the station's coordinates. The
        // width is halved in integers, so a width of 25 adds 12, not 12.5.
        hover->SetVariable(u"x", StrFormat(u"%f", double(float(d.mClickX) + mX + float(d.mClickWidth / 2))));
        hover->SetVariable(u"y", StrFormat(u"%f", double(float(d.mClickY) + mY + float(d.mClickHeight / 2))));
        // The glow's depth is one below the spot's.
        hover->SetVariableInt(u"depth", d.mDepth - 1);
        // The resort hears the glow's scripts, while the spot only watches it, so OnWidgetRemoved
        // can clear mHoverWidget.
        if (gCurrentResort) gCurrentResort->Listen(hover);
        mHoverWidget = hover;
        Watch(hover);
        AddChild(hover);
    } else if (mHoverWidget) {
        AnimationWidget* hover = mHoverWidget;
        mHoverWidget = nullptr;
        // The pointer is dropped before the leave script plays, so a later ShowHover can create a
        // new glow while the old one still runs that script.
        hover->PlayScriptByName(u"station_spot_leave");
    }
}

// ---- Poses, queue markers, service animation -------------------------------------------------

void StationSpot::SetPositionIndex(int index) {
    // The index is clamped: with 3 positions, 7 becomes 2 and -1 becomes 0. With no positions,
    // count - 1 is -1 and is lifted to 0, and GetPoseName then returns an empty name.
    const int count = int(mDescription->mCustomerPositions.size());
    if (index >= count) index = count - 1;
    if (index < 0) index = 0;
    mPositionIndex = index;
}

void StationSpot::SetZombiePosition() {
    const auto& positions = mDescription->mCustomerPositions;
    // The first position named "zombie" wins; without one, the index and the flag stay as they
    // were.
    for (size_t i = 0; i < positions.size(); ++i) {
        if (positions[i] != u"zombie") continue;
        mPositionIndex = int(i);
        mZombie = true;
        return;
    }
}

WString StationSpot::GetPoseName() const {
    const auto& positions = mDescription->mCustomerPositions;
    // An index out of range, as with no positions at all, yields an empty pose name.
    if (mPositionIndex < 0 || size_t(mPositionIndex) >= positions.size()) return {};
    return positions[mPositionIndex];
}

void StationSpot::ShowClickOrder(int number, int actions) {
    // Only one marker stands at a time, so the old one is taken off first.
    HideClickOrder();
    const SpotDescription& d = *mDescription;
    // The marker stands on the board at its click-order point, at the click-order depth, so that
    // it is drawn over the guests, their wishes and hearts and a ride's ready arrow (inside the
    // spot it lay under every guest standing lower on the board). Without a board, on the spot.
    WidgetContainer* holder = gCurrentResort ? static_cast<WidgetContainer*>(gCurrentResort) : this;
    // On the board, the spot's board position is added: a click-order point of (5, -30) on a spot
    // at (210, 400) puts the marker at (215, 370).
    const float x = float(d.mClickOrderX) + (holder == this ? 0.0f : GetBoardX());
    const float y = float(d.mClickOrderY) + (holder == this ? 0.0f : GetBoardY());
    auto* marker = new AnimationWidget(d.mQueueAnimation, int(x), int(y), false);
    marker->TakeNoMouse();
    // The click-order depth becomes both the marker's priority in its holder and its d variable.
    marker->mPriority = d.mClickOrderDepth;
    marker->SetVariable(u"x", StrFormat(u"%f", double(x)));
    marker->SetVariable(u"y", StrFormat(u"%f", double(y)));
    marker->SetVariableInt(u"d", d.mClickOrderDepth);
    marker->SetVariableInt(u"queue-number", number);
    marker->SetVariableInt(u"queue-actions", actions);
    if (gCurrentResort) gCurrentResort->Listen(marker);
    mClickOrderWidget = marker;
    // The marker is watched so that OnWidgetRemoved can clear mClickOrderWidget when it goes.
    Watch(marker);
    holder->AddChild(marker);
}

void StationSpot::HideClickOrder() {
    // This only starts the removal; the pointer is cleared in OnWidgetRemoved.
    if (mClickOrderWidget) mClickOrderWidget->RemoveFromParent();
}

void StationSpot::DetachedFromManager(WidgetManager* manager) {
    // The marker stands on the board: it goes with its spot.
    HideClickOrder();
    // The marker is taken off before the base call, while the spot is still attached.
    PassiveWidget::DetachedFromManager(manager);
}

void StationSpot::PlayServiceAnimation(const WString& name) {
    // Without an occupant nothing plays, and any earlier service animation stays.
    if (!mOccupant) return;
    // Only one service animation runs at a time. The pointer is cleared before removal, so
    // OnWidgetRemoved finds nothing to clear.
    if (AnimationWidget* previous = mServiceAnimation) {
        mServiceAnimation = nullptr;
        previous->RemoveFromParent();
    }
    // The name joins the service and the spot: service "wash" at spot "tub1" plays "wash_tub1", at
    // the spot's board position.
    auto* animation = new AnimationWidget(StrFormat(u"%s_%s", name, GetName()), int(GetBoardX()), int(GetBoardY()), false);
    animation->TakeNoMouse();
    // The animation is drawn one above the spot's depth.
    animation->mPriority = mDescription->mDepth + 1;
    Listen(animation);
    Watch(animation);
    mServiceAnimation = animation;
    WidgetContainer* board = gCurrentResort ? static_cast<WidgetContainer*>(gCurrentResort) : mParent;
    if (!board) return;
    board->AddChild(animation);
    // It is added to the board rather than to the spot, then raised there.
    RaiseOnBoard(animation);
}

void StationSpot::OnAnimationEvent(int widgetId) {
    // An event from the service animation ends the spot's hold on it; the widget is not removed
    // here.
    if (mServiceAnimation && mServiceAnimation->GetId() == widgetId) mServiceAnimation = nullptr;
}

void StationSpot::OnAnimationMessage(int /*senderWidgetId*/, const WString& text) {
    // Only a highlight that is shown ends, so a detach animation that says "detached" too
    // cannot start itself again and again.
    if (text == u"detached" && IsHighlighted()) Unhighlight();
}

void StationSpot::OnWidgetRemoved(int widgetId) {
    // Whichever of the three pointers names the removed widget is cleared, so none is used after
    // removal.
    if (mClickOrderWidget && mClickOrderWidget->GetId() == widgetId) mClickOrderWidget = nullptr;
    if (mHoverWidget && mHoverWidget->GetId() == widgetId) mHoverWidget = nullptr;
    if (mServiceAnimation && mServiceAnimation->GetId() == widgetId) mServiceAnimation = nullptr;
}

// ---- Small queries ---------------------------------------------------------------------------

int StationSpot::GetResidentMoney() const {
    // Zero when the station has no level record.
    return mStation->mLevelRecord ? mStation->mLevelRecord->mMoneyResident : 0;
}

void StationSpot::GiveItemToOccupant(const ItemRecord& item) {
    // Nothing happens with no occupant, or with one already deleted, since mOccupant then reads
    // null.
    if (mOccupant) mOccupant->RequestItem(item);
}
