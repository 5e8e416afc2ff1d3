/*
 * Implements the customer's state machine, its request builders, arrival at a spot, mouse
 * forwarding, hit testing and the want and heart queries. On each tick it first drops or holds
 * front requests that the current state would no longer admit. Then it applies at most one
 * request: the old state exits, the new state is built from the request's id and is entered with
 * that request. Last, the state ticks, and so does its animation fallback countdown. Requests from
 * outside go through RequestState, where CustomerRequestQueue::Offer decides whether the current
 * state passes, holds or refuses them. Widget events reach the base widget first and then the
 * current state.
 */
#include "resort/guests/Customer.h"

#include "anim/AnimationWidget.h"
#include "data/Constants.h"
#include "gamedata/LevelDescription.h"
#include "gamedata/ResortDescription.h"
#include "resort/guests/states/CompletedState.h"
#include "resort/guests/states/DanceFloorState.h"
#include "resort/guests/states/DraggingAttachedState.h"
#include "resort/guests/states/DraggingState.h"
#include "resort/guests/HeartMeter.h"
#include "resort/guests/states/IdleState.h"
#include "resort/heroine/ItemRecord.h"
#include "resort/guests/states/ItemState.h"
#include "resort/guests/states/NoInputBubbleWhenNextAvailableNormalHeartsTransitionsWhenOutOfHearts.h"
#include "resort/guests/states/NoInputNoBubbleNormalHeartsTransitionsWhenOutOfHearts.h"
#include "resort/guests/states/NoInputNoBubbleNormalhearts.h"
#include "resort/guests/states/NoInputState.h"
#include "resort/guests/states/ParalyzeState.h"
#include "resort/guests/states/PausedState.h"
#include "resort/board/PlayResort.h"
#include "resort/guests/states/RegisterServiceState.h"
#include "resort/guests/states/RegisterState.h"
#include "resort/board/ResortHost.h"
#include "resort/guests/states/ScaredState.h"
#include "resort/guests/states/ServiceParalizeState.h"
#include "resort/guests/states/ServiceSpotState.h"
#include "resort/guests/states/ServiceState.h"
#include "resort/guests/states/SkiLiftEndState.h"
#include "resort/guests/states/SkiLiftIdle.h"
#include "resort/guests/states/SkiLiftMovingState.h"
#include "resort/stations/Station.h"
#include "resort/stations/StationSpot.h"
#include "resort/guests/states/SurfingState.h"

// ---- Customer::IState ------------------------------------------------------------------------

Customer::IState::IState(Customer& customer, uint32_t stateId) : mCustomer(customer), mStateId(stateId) {
    // The kind comes from the queue's state table, and an id that is not in the table gets kind 0.
    const CustomerRequestQueue::StateInfo* info = CustomerRequestQueue::Find(stateId);
    mKind = info ? info->mKind : 0;
}

void Customer::IState::PlayPose(CustomerVisual& record, const WString& mood, int heartDelta, int bubbleDelta,
                                bool mirror, bool fallback) {
    mCustomer.PlayPose(record, mood, heartDelta, bubbleDelta, mirror, fallback);
}

bool Customer::IState::StepFallback() {
    // At -1 the countdown is disarmed and never fires. A positive value drops by one each step and
    // fires only when it reaches zero, then disarms so OnFallback runs once. Example: armed with
    // 2, the first step leaves 1 (false), and the second leaves 0, fires and resets to -1. Armed
    // with 0, it fires on the next step.
    if (mFallback < 0) return false;
    if (mFallback > 0) --mFallback;
    if (mFallback > 0) return false;
    mFallback = -1;
    return true;
}

// ---- Construction ----------------------------------------------------------------------------

Customer::Customer(const CustomerType& type, const SpawnRecord& entry)
    : Animation<DynamicWidget>(u"", 0, 0, nullptr, 1.0f), mWants(&entry.mWants), mType(&type),
      mName(entry.mCustomerType) {
    mPriority = kStartDepth;
    // The offsets of the body image, bubble and mouse point come from the game constants, and a
    // dragged figure copies this record.
    mVisual.mImageX = gConstants.Get(u"image-x-offset");
    mVisual.mImageY = gConstants.Get(u"image-y-offset");
    mVisual.mBubbleX = gConstants.Get(u"bubble-x-offset");
    mVisual.mBubbleY = gConstants.Get(u"bubble-y-offset");
    mVisual.mMouseX = gConstants.Get(u"mouse-x-offset");
    mVisual.mMouseY = gConstants.Get(u"mouse-y-offset");
    mHeartDepthOffset = gConstants.Get(u"heart-depth-offset");
    mDraggingHeartDepthOffset = gConstants.Get(u"dragging-heart-depth-offset");
    // A customer who spawns while an available blackout switch has its blackout on starts at
    // scared level 1. Without a board or such a station she starts unscared.
    if (gCurrentResort) {
        if (Station* blackout = gCurrentResort->FindStation(u"blackout_switch");
            blackout && blackout->IsAvailable() && blackout->IsBlackoutOn())
            mScaredLevel = 1;
    }
}

Customer::~Customer() {
    // The widgets the customer placed on the board go with it.
    DropDragVisual();
    // The meter is removed explicitly, here and in RemovedFromParent, so it never outlives the
    // customer.
    if (mVisual.mHeartMeter) mVisual.mHeartMeter->RemoveFromParent();
}

// Each new state is bound to this customer. An id with no case gives null, and Update then keeps
// the current state.
std::unique_ptr<Customer::IState> Customer::MakeState(uint32_t stateId) {
    using Q = CustomerRequestQueue;
    switch (stateId) {
    case Q::kIdle: return std::make_unique<IdleState>(*this);
    case Q::kDragging: return std::make_unique<DraggingState>(*this);
    case Q::kDraggingAttached: return std::make_unique<DraggingAttachedState>(*this);
    case Q::kRegister: return std::make_unique<RegisterState>(*this);
    case Q::kService: return std::make_unique<ServiceState>(*this);
    case Q::kItem: return std::make_unique<ItemState>(*this);
    case Q::kScared: return std::make_unique<ScaredState>(*this);
    case Q::kSkiLiftMoving: return std::make_unique<SkiLiftMovingState>(*this);
    case Q::kParalyze: return std::make_unique<ParalyzeState>(*this);
    case Q::kNoInput: return std::make_unique<NoInputState>(*this);
    case Q::kCompleted: return std::make_unique<CompletedState>(*this);
    case Q::kSkiLiftIdle: return std::make_unique<SkiLiftIdle>(*this);
    case Q::kSkiLiftEnd: return std::make_unique<SkiLiftEndState>(*this);
    case Q::kSurfing: return std::make_unique<SurfingState>(*this);
    case Q::kPaused: return std::make_unique<PausedState>(*this);
    case Q::kDanceFloor: return std::make_unique<DanceFloorState>(*this);
    case Q::kNoInputNoBubble: return std::make_unique<NoInputNoBubbleNormalhearts>(*this);
    case Q::kRegisterService: return std::make_unique<RegisterServiceState>(*this);
    case Q::kServiceSpot: return std::make_unique<ServiceSpotState>(*this);
    case Q::kServiceParalyze: return std::make_unique<ServiceParalizeState>(*this);
    case Q::kNoInputLeavesWhenOutOfHearts:
        return std::make_unique<NoInputNoBubbleNormalHeartsTransitionsWhenOutOfHearts>(*this);
    case Q::kBubbleWhenNextAvailable:
        return std::make_unique<NoInputBubbleWhenNextAvailableNormalHeartsTransitionsWhenOutOfHearts>(*this);
    default: return nullptr;
    }
}

// ---- The tick --------------------------------------------------------------------------------

void Customer::Update() {
    Animation<DynamicWidget>::Update();
    // Front requests that the current state would no longer admit are dropped or held before one
    // is applied.
    CheckFrontRequests();
    if (!mRequests.IsEmpty()) {
        // Only the front request is applied this tick, and any others wait for later ticks.
        const uint32_t stateId = mRequests.Front().mStateId;
        std::unique_ptr<IState> old;
        // The old state exits before the new one is made. It is kept in old so that an id without
        // a state can put it back.
        if (mState) {
            mState->Exit();
            old = std::move(mState);
        }
        std::unique_ptr<IState> made = MakeState(stateId);
        // The request leaves the queue whether or not a state was made, so an unknown id is
        // consumed and not retried on every tick.
        CustomerStateRequestPtr request = mRequests.TakeFront();
        if (made) {
            mState = std::move(made);
            // The new state is entered with the request that named it, which carries its
            // parameters.
            mState->Enter(*request);
        } else {
            // An id without a state keeps the previous state.
            mState = std::move(old);
        }
    }
    if (mState) {
        mState->Update();
        // OnFallback runs on the tick the countdown reaches zero, after that tick's Update.
        if (mState->StepFallback()) mState->OnFallback();
    }
    HeartMeter* meter = mVisual.mHeartMeter;
    // The lose-all-hearts effect is added once, when the meter first shows no hearts and a body
    // exists. It is a mouse-ignoring child of the body, placed back by minus the image offset, and
    // mEffectShown stops it from repeating.
    if (meter && meter->GetCount().ShowsNoHearts() && !mEffectShown && mVisual.mBody) {
        auto* effect = new AnimationWidget(mType->mLoseAllHeartsAnimation, -mVisual.mImageX, -mVisual.mImageY, false);
        effect->TakeNoMouse();
        mVisual.mBody->AddChild(effect);
        mEffectShown = true;
    }
}

void Customer::UpdateF(float fraction) {
    Animation<DynamicWidget>::UpdateF(fraction);
    if (mState) mState->UpdateF(fraction);
}

void Customer::CheckFrontRequests() {
    using Origin = CustomerStateRequest::Origin;
    // Nothing is checked while no state exists, so the first request enters unchecked.
    while (mState && !mRequests.IsEmpty()) {
        const CustomerStateRequest& front = mRequests.Front();
        // Ordered requests, which include every request a state held and released, are applied as
        // they stand.
        if (front.mOrigin == Origin::kOrder) return;
        if (front.mOrigin == Origin::kPress) {
            // A press is kept only when the current state picks up on press. Otherwise it is
            // dropped and the next front request is checked.
            if (mState->PicksUpOnPress()) return;
            mRequests.TakeFront();
            continue;
        }
        // A gated request meets the current gate again, since her state may have changed after it
        // was queued. After a hold or a refuse, the loop checks the new front request.
        switch (CustomerRequestQueue::Offer(mState->GetStateId(), front.mStateId)) {
        case CustomerRequestQueue::Gate::kPass: return;
        case CustomerRequestQueue::Gate::kHold: {
            CustomerStateRequestPtr held = mRequests.TakeFront();
            held->mOrigin = Origin::kOrder;  // the state lets it go when it is ready
            mState->Hold(std::move(held));
            break;
        }
        case CustomerRequestQueue::Gate::kRefuse: mRequests.TakeFront(); break;
        }
    }
}

// ---- Requests --------------------------------------------------------------------------------

void Customer::QueueState(CustomerStateRequestPtr request) { mRequests.Queue(std::move(request)); }

void Customer::RequestState(CustomerStateRequestPtr request) {
    // A null request is ignored. Every other request is marked gated, and with no state yet it is
    // queued unchecked.
    if (!request) return;
    request->mOrigin = CustomerStateRequest::Origin::kGated;
    if (!mState) {
        mRequests.Queue(std::move(request));
        return;
    }
    // The state hears of every offer before the gate decides, including the ones that are refused.
    mState->OnRequestOffered();
    switch (CustomerRequestQueue::Offer(mState->GetStateId(), request->mStateId)) {
    case CustomerRequestQueue::Gate::kPass: mRequests.Queue(std::move(request)); break;
    case CustomerRequestQueue::Gate::kHold:
        // A held request becomes an order, so when the state releases it, CheckFrontRequests
        // applies it without another gate check.
        request->mOrigin = CustomerStateRequest::Origin::kOrder;
        mState->Hold(std::move(request));
        break;
    // A refused request is dropped here, and nothing keeps it.
    case CustomerRequestQueue::Gate::kRefuse: break;
    }
}

bool Customer::WouldTake(uint32_t stateId) const {
    // Any pending request means the new one would wait behind it, so the answer is false. With no
    // state every id is taken; otherwise only an id the gate passes is taken, and a hold counts as
    // not taken.
    if (!mRequests.IsEmpty()) return false;
    return !mState || CustomerRequestQueue::Offer(mState->GetStateId(), stateId) == CustomerRequestQueue::Gate::kPass;
}

bool Customer::IsLeavingFor(uint32_t stateId) const {
    // In Update the front request is still queued while the old state's Exit runs, and that is the
    // window this answers for.
    return !mRequests.IsEmpty() && mRequests.Front().mStateId == stateId;
}

void Customer::RequestScared(int ticks, const WString& pose) {
    auto request = CustomerStateRequest::Make(CustomerRequestQueue::kScared);
    request->mParameter = ticks;
    request->mCount = 1;
    request->mText = pose;
    RequestState(std::move(request));
}

void Customer::RequestParalyze(const WString& pose, bool leaveAsZombie) {
    // A zombie asked to leave as a zombie gets no request at all.
    if (leaveAsZombie && mZombie) return;
    auto request = CustomerStateRequest::Make(CustomerRequestQueue::kParalyze);
    request->mParameter = 2;
    request->mText = pose;
    // This is true only when her current spot belongs to the station named ski_end.
    request->mAtSkiEnd = mVisual.mSpot && mVisual.mSpot->mStation->GetName() == u"ski_end";
    request->mLeaveAsZombie = leaveAsZombie;
    RequestState(std::move(request));
}

void Customer::RequestSkiLiftRide(const WString& ride) {
    auto request = CustomerStateRequest::Make(CustomerRequestQueue::kSkiLiftMoving);
    request->mText = ride;
    RequestState(std::move(request));
}

void Customer::RequestSkiEnd(const WString& animation) {
    auto request = CustomerStateRequest::Make(CustomerRequestQueue::kSkiLiftEnd);
    request->mText = animation;
    RequestState(std::move(request));
}

void Customer::RequestItem(const ItemRecord& item) {
    auto request = CustomerStateRequest::Make(CustomerRequestQueue::kItem);
    request->mItemTexts[0] = item.mName;
    request->mItemTexts[1] = item.mImage;
    request->mItemTexts[2] = item.mActivity;
    // The heart type of the item's hearts (an item decided as blue gives blue hearts), one heart.
    request->mParameter = item.mHeartKind == 2 ? 2 : 1;
    request->mCount = 1;
    request->mCash = item.mMoney;
    request->mItemInteger = item.mTrashMoney;
    // The booleans travel as 0/1 flags: index 0 marks a placed item and index 1 a vendor item.
    request->mItemFlags[0] = item.mPlaced ? 1 : 0;
    request->mItemFlags[1] = item.mVendorItem ? 1 : 0;
    request->mText = item.mActivity;
    // The put-down sound plays even when the gate then refuses the request.
    PlayResortSound(u"item_putdown");
    RequestState(std::move(request));
}

// ---- Arrival ---------------------------------------------------------------------------------

void Customer::TakeHeartDelay(StationSpot& spot) { mHeartDelay = spot.mStation->GetHeartDelay(*this); }

void Customer::StartAtSpawnSpot(StationSpot& spot) {
    const int last = GetWantCount() - 1;
    while (mWantIndex < last && !spot.IsPlace((*mWants)[mWantIndex].mName)) ++mWantIndex;
    OccupySpot(spot);
    TakeHeartDelay(spot);
    EnterIdleState();
}

void Customer::GoIdleAtSpot(StationSpot& spot) {
    // A customer already on a spot vacates it first, so the old station hears of the departure.
    if (mVisual.mSpot) LeaveSpot();
    OccupySpot(spot);
    TakeHeartDelay(spot);
    EnterIdleState();
}

void Customer::EnterIdleState() {
    // With nothing pending, an idle request is built from the type's patience time, start and
    // maximum and put in front. Otherwise the pending front request is used for the idle state,
    // whatever state it names.
    if (mRequests.IsEmpty()) {
        auto request = CustomerStateRequest::Make(CustomerRequestQueue::kIdle);
        request->mParameter = mType->mPatienceTime;
        request->mParameter2 = mType->mPatienceStart;
        request->mParameter3 = mType->mPatienceMax;
        mRequests.PushFront(std::move(request));
    }
    // The old state exits with the request it is left for still in front.
    if (mState) mState->Exit();
    CustomerStateRequestPtr request = mRequests.TakeFront();
    // The idle state is made directly, without MakeState and without the gate.
    mState = std::make_unique<IdleState>(*this);
    mState->Enter(*request);
}

// ---- Widget operations -----------------------------------------------------------------------

void Customer::MouseEnter() {
    Animation<DynamicWidget>::MouseEnter();
    // Every hover plays the highlight sound, whatever the state.
    PlayResortSound(u"Highlight");
    if (mState) mState->MouseEnter();
}

void Customer::MouseLeave() {
    Animation<DynamicWidget>::MouseLeave();
    if (mState) mState->MouseLeave();
}

void Customer::MouseMove(int x, int y) {
    Animation<DynamicWidget>::MouseMove(x, y);
    if (mState) mState->MouseMove(x, y);
}

void Customer::MouseDown(int x, int y, int clickCode) {
    Animation<DynamicWidget>::MouseDown(x, y, clickCode);
    // Click codes map to buttons: a positive code is button 0, a negative code button 1, and zero
    // button 2. Only button 0 sets mPressed.
    const int button = clickCode > 0 ? 0 : clickCode < 0 ? 1 : 2;
    if (button == 0) mPressed = true;
    if (mState) mState->MouseDown(x, y, button);
}

void Customer::MouseUp(int x, int y, int clickCode) {
    // Only positive codes other than 3 are handled. Any other code skips even the base widget's
    // MouseUp, and the state always hears button 0.
    if (clickCode <= 0 || clickCode == 3) return;
    mPressed = false;
    Animation<DynamicWidget>::MouseUp(x, y, clickCode);
    if (mState) mState->MouseUp(x, y, 0);
}

void Customer::MouseDrag(int x, int y) {
    Animation<DynamicWidget>::MouseDrag(x, y);
    if (mState) mState->MouseDrag(x, y);
}

bool Customer::HitTest(float x, float y) { return ContainsPoint(int(x), int(y)); }

bool Customer::ContainsPoint(int x, int y) {
    // The rectangle is the record's hit offset and size, measured from a corner, with the right
    // and bottom edges excluded. Example: hit (10, 20) with size 30x40 at a spot at (100, 50)
    // covers x 110 to 139 and y 70 to 109.
    auto inRect = [x, y](const CustomerVisual& record, float left, float top) {
        const float rx = left + float(record.mHitX), ry = top + float(record.mHitY);
        return float(x) >= rx && float(x) < rx + float(record.mHitWidth) && float(y) >= ry &&
               float(y) < ry + float(record.mHitHeight);
    };
    // A seated customer's rectangle is measured from her spot's board position, and an unseated
    // one's from (0, 0).
    if (StationSpot* spot = mVisual.mSpot) {
        if (inRect(mVisual, spot->GetBoardX(), spot->GetBoardY())) return true;
    } else if (inRect(mVisual, 0, 0)) {
        return true;
    }
    // While a dragged figure exists, a point on its spot or in its own rectangle also counts.
    if (mDrag) {
        if (mDrag->mSpot && mDrag->mSpot->ContainsBoardPoint(x, y)) return true;
        if (inRect(*mDrag, 0, 0)) return true;
    }
    return false;
}

void Customer::OnAnimationEvent(int widgetId) {
    Animation<DynamicWidget>::OnAnimationEvent(widgetId);
    if (mState) mState->OnAnimationEvent(widgetId);
}

void Customer::OnAnimationMessage(int senderWidgetId, const WString& text) {
    // Script messages skip the base widget and go straight to the state.
    if (mState) mState->OnAnimationFinished(senderWidgetId, text);
}

void Customer::RemovedFromParent(WidgetContainer* parent) {
    // The dragged figure and the meter are removed before the base handler runs.
    DropDragVisual();
    if (mVisual.mHeartMeter) mVisual.mHeartMeter->RemoveFromParent();
    Animation<DynamicWidget>::RemovedFromParent(parent);
}

void Customer::WatchWidget(Widget* widget) {
    // Only removal widgets are watched, and any other widget is ignored.
    if (auto* removal = dynamic_cast<RemovalWidget*>(widget)) Watch(removal);
}

void Customer::ForgetWidget(CustomerVisual& record, int widgetId) {
    // Every record pointer to the removed widget is cleared, so none is used after the removal.
    if (record.mHeartMeter && record.mHeartMeter->GetId() == widgetId) record.mHeartMeter = nullptr;
    if (record.mBubble && record.mBubble->GetId() == widgetId) record.mBubble = nullptr;
    if (record.mBody && record.mBody->GetId() == widgetId) {
        record.mBody = nullptr;
        record.mImageWidget = nullptr;  // inside the body
    }
}

void Customer::OnWidgetRemoved(int widgetId) {
    ForgetWidget(mVisual, widgetId);
    if (mDrag) ForgetWidget(*mDrag, widgetId);
    if (mHover && mHover->GetId() == widgetId) mHover = nullptr;
}

// ---- Queries ---------------------------------------------------------------------------------

int Customer::GetHeartCount() const {
    const HeartMeter* meter = mVisual.mHeartMeter;
    // No meter counts as zero hearts. Example: 3 hearts in a full meter give 4.
    if (!meter) return 0;
    return meter->GetCount().GetHeartCount() + (meter->GetCount().IsFull() ? 1 : 0);
}

bool Customer::IsBeingDragged() const {
    const uint32_t id = GetStateId();
    return id == CustomerRequestQueue::kDragging || id == CustomerRequestQueue::kDraggingAttached;
}

StationSpot* Customer::GetPendingDropSpot() const {
    // The drop spot comes from a pending drag-attach request, wherever it sits in the queue.
    const CustomerStateRequest* attach = mRequests.FindPending(CustomerRequestQueue::kDraggingAttached);
    return attach ? attach->mDropSpot : nullptr;
}

bool Customer::CanSitAt(const StationSpot& spot) const {
    // A guest who wants a room and has booked one fits only that exact spot, occupied or not.
    // Anyone else fits any unoccupied spot.
    const StationSpot* booked = WantsRoom() ? mVisual.mBookedSpot : nullptr;
    return booked ? &spot == booked : !spot.IsOccupied();
}

bool Customer::AsksToBeCarried() const { return mVisual.mBubble && (WantsRoom() || WantsStation()); }

bool Customer::WaitsToBeCarried() const {
    const StationSpot* spot = mVisual.mSpot;
    // The spot test uses her current want's place. Every condition must hold, including an empty
    // queue.
    return mOutOfHearts && spot && !spot->IsPlace(GetWantPlace()) && mState && mState->PicksUpOnPress() &&
           mRequests.IsEmpty() && AsksToBeCarried();
}

bool Customer::IsBeingServed() const {
    using Q = CustomerRequestQueue;
    // The current state and every queued request are checked against the three service ids.
    for (uint32_t id : {Q::kService, Q::kServiceSpot, Q::kServiceParalyze})
        if (GetStateId() == id || mRequests.Contains(id)) return true;
    return false;
}

bool Customer::IsAtCheckout() const {
    using Q = CustomerRequestQueue;
    // Only a queued register request counts here. A queued register-service request does not,
    // unlike in IsOnHerWayOut.
    return GetStateId() == Q::kRegister || GetStateId() == Q::kRegisterService || mRequests.Contains(Q::kRegister);
}

bool Customer::IsOnHerWayOut() const {
    using Q = CustomerRequestQueue;
    const uint32_t state = GetStateId();
    return state == Q::kCompleted || state == Q::kRegisterService || mRequests.Contains(Q::kCompleted) ||
           mRequests.Contains(Q::kRegisterService);
}

bool Customer::HasNoHearts() const {
    return mVisual.mHeartMeter && mVisual.mHeartMeter->GetCount().ShowsNoHearts();
}

const WantStep* Customer::GetCurrentWant() const {
    // This gives null with no wants or an index out of range, and the want queries then return
    // empty text.
    if (!mWants || mWantIndex < 0 || size_t(mWantIndex) >= mWants->size()) return nullptr;
    return &(*mWants)[mWantIndex];
}

int Customer::GetWantCount() const { return mWants ? int(mWants->size()) : 0; }

WString Customer::GetWantPlace() const {
    const WantStep* want = GetCurrentWant();
    return want ? want->mName : WString();
}

WString Customer::GetWantTarget() const {
    const WantStep* want = GetCurrentWant();
    return want ? want->mType : WString();
}

// These are substring tests, so any place or type that contains the word matches. With no current
// want the text is empty and every test is false.
bool Customer::WantsRoom() const { return GetWantPlace().find(u"room") != WString::npos; }
bool Customer::WantsRegister() const { return GetWantPlace().find(u"register") != WString::npos; }
bool Customer::WantsService() const { return GetWantTarget().find(u"service") != WString::npos; }
bool Customer::WantsItem() const { return GetWantTarget().find(u"item") != WString::npos; }
bool Customer::WantsStation() const { return GetWantTarget().find(u"station") != WString::npos; }

int Customer::ParseHeartGrade(WStringView place) {
    // The match is exact and case-sensitive.
    if (place == u"gold") return 2;
    if (place == u"silver") return 1;
    return 0;
}

bool Customer::WantsServiceGrade(int grade) const {
    return WantsService() && ParseHeartGrade(GetWantPlace()) == grade;
}

int Customer::GetHeartPay() const {
    const double pay = double(GetHeartCount()) * mType->mTip;
    // Rounds half away from zero: 3 hearts with a tip of 1.5 give 4.5, which becomes 5, and -4.5
    // would become -5.
    return int(pay < 0 ? pay - 0.5 : pay + 0.5);
}

int Customer::GetStateKind() const { return mState ? mState->GetKind() : -1; }

// Without a state the id is the all-ones value uint32_t(-1).
uint32_t Customer::GetStateId() const { return mState ? mState->GetStateId() : uint32_t(-1); }

// ---- Leaving ---------------------------------------------------------------------------------

void Customer::Leave() {
    LeaveSpot();
    // The booked pointer is cleared before the booking is released. Removal happens only while she
    // still has a parent.
    if (StationSpot* booked = mVisual.mBookedSpot) {
        mVisual.mBookedSpot = nullptr;
        booked->ReleaseBooking();
    }
    if (mParent) RemoveFromParent();
}

void Customer::EarnCash(int amount, Payment::Kind kind, int pauseTime) {
    PlayResort* board = gCurrentPlayResort;
    // Nothing is paid without a play board.
    if (!board) return;
    int x = 0, y = 0;
    // The cash shows at the spot's board position plus its description's money offset, or at (0,
    // 0) off a spot, and it is tagged with the customer's widget id.
    if (StationSpot* spot = mVisual.mSpot) {
        x = int(spot->GetBoardX()) + spot->mDescription->mMoneyX;
        y = int(spot->GetBoardY()) + spot->mDescription->mMoneyY;
    }
    board->AddCash(amount, x, y, pauseTime, kind, GetId());
}
