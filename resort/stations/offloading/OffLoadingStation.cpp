/*
 * Runs one ride as a five-phase cycle held in mPhase: loading, leaving, travelling, unloading and
 * returning. The heroine's switch action calls flipSwitch and then startStation, which moves phase
 * 0 to 1. Later steps come from messages sent by the ride's station animation and from checks in
 * Update against the other rides of the same name. SwitchSide moves seated customers between
 * loading and unloading points index by index and enables only the current side. Grouped rides
 * depart along with the others, while ungrouped rides hold back so that two of them never unload
 * at once.
 */
#include "resort/stations/offloading/OffLoadingStation.h"

#include <algorithm>

#include "anim/AnimationWidget.h"
#include "anim/ScriptCommand.h"
#include "core/StrFormat.h"
#include "core/StringUtil.h"
#include "gamedata/DataLog.h"
#include "gamedata/StationDescription.h"
#include "resort/guests/Customer.h"
#include "resort/guests/HeartMeter.h"
#include "resort/guests/states/NoInputState.h"
#include "resort/stations/offloading/OffloadingStationCollisionSpot.h"
#include "resort/stations/offloading/OffloadingStationSwitch.h"
#include "resort/board/PlayResort.h"
#include "resort/stations/StationSpot.h"
#include "resort/stations/switches/SwitchStations.h"

namespace {
// Script attribute names for the five phases, in mPhase order. Index 3, unload, is the only phase
// in which the heroine serves the ride's spots.
const char16_t* const kPhaseKeys[OffLoadingStation::kPhaseCount] = {u"loading", u"move_from_loading", u"move_to_unloading",
                                                                   u"unload", u"move_from_unloading"};

// Queues a state request that carries a cash value. The ride always passes its level record's
// value, or 0 when it has no record.
void RequestWithValue(Customer& customer, uint32_t state, int cash) {
    auto request = CustomerStateRequest::Make(state);
    request->mCash = cash;
    customer.QueueState(std::move(request));
}
}  // namespace

OffLoadingStation::OffLoadingStation(const StationDescription& description) : Station(description) {
    // The phase scripts report to the ride itself.
    if (mStationAnimation) Listen(mStationAnimation);
}

int OffLoadingStation::HandleScriptCommand(const ScriptCommand& command) {
    const WString& name = command.mName;
    if (name == u"station-animations" || name == u"customer-animations") {
        auto& target = name == u"station-animations" ? mStationAnimations : mCustomerAnimations;
        for (int i = 0; i < kPhaseCount; ++i) target[size_t(i)] = command.GetAttribute(kPhaseKeys[i]);
    } else if (name == u"loading-points") {
        AddPoint(kLoading, command.GetAttribute(u"name"));
    } else if (name == u"unloading-points") {
        AddPoint(kUnloading, command.GetAttribute(u"name"));
    } else if (name == u"station-collision") {
        const SpotDescription* description = FindSpotDescription(command.GetAttribute(u"name"));
        if (!description) {
            LogDataProblem(StrFormat(u"ride '%s' has no collision spot '%s'", GetName(), command.GetAttribute(u"name")));
            return 2;
        }
        // The collision spot becomes the last loading point and a customer spot. Loading points
        // defined before this command are disabled here; SwitchSide sets their state again later.
        mCollisionSpot = new OffloadingStationCollisionSpot(*this, *description);
        for (StationSpot* spot : mPoints[kLoading]) spot->SetDisabled(true);
        mPoints[kLoading].push_back(mCollisionSpot);
        mSpots.push_back(mCollisionSpot);
        mCustomerSpots.push_back(mCollisionSpot);
        AddChild(mCollisionSpot);
    } else if (name == u"switch-animation") {
        mSwitchAnimation = command.GetAttribute(u"name");
        mOpenScript = command.GetAttribute(u"open");
        mCloseScript = command.GetAttribute(u"close");
    } else if (name == u"start-state") {
        const WString& state = command.GetAttribute(u"state");
        // Only "unloading" (phase 3) and "waiting" (phase 2) change the start phase. Any other
        // value leaves the ride loading at 0.
        if (state == u"unloading") mPhase = 3;
        else if (state == u"waiting") mPhase = 2;
        if (mStationAnimation) mStationAnimation->PlayScriptByName(command.GetAttribute(u"move-to-animation"));
    } else if (name == u"follow-other-station") {
        const WString& follow = command.GetAttribute(u"follow");
        const WString& lead = command.GetAttribute(u"lead");
        // Follow counts only when the attribute is given and parses true, and lead defaults to the
        // opposite of follow. Example: a command with neither attribute gives mFollow false and
        // mLead true, so the ride is grouped; follow set true with no lead gives a grouped
        // follower.
        mFollow = !follow.empty() && ParseBool(follow);
        mLead = lead.empty() ? !mFollow : ParseBool(lead);
    } else {
        return Station::HandleScriptCommand(command);
    }
    return 2;
}

void OffLoadingStation::AddPoint(int side, const WString& name) {
    const SpotDescription* description = FindSpotDescription(name);
    if (!description) {
        LogDataProblem(StrFormat(u"ride '%s' names the point '%s', which it does not define", GetName(), name));
        return;
    }
    auto* spot = new StationSpot(*this, *description);
    // Unloading points stay disabled until the ride's side switches to them.
    if (side == kUnloading) spot->SetDisabled(true);
    mPoints[size_t(side)].push_back(spot);
    mSpots.push_back(spot);
    AddChild(spot);
}

// Lists loading points and then unloading ones as current. The first Update replaces this with the
// loading side alone.
void OffLoadingStation::CreateSpots() {
    mCurrentSpots.clear();
    for (int side : {kLoading, kUnloading})
        for (StationSpot* spot : mPoints[size_t(side)]) mCurrentSpots.push_back(spot);
}

// A spot being removed leaves both point lists and the current list, and the collision pointer is
// cleared, before the base removes it. This way no list here keeps pointing at it.
void OffLoadingStation::RemoveChild(Widget* child) {
    if (auto* spot = dynamic_cast<StationSpot*>(child)) {
        for (auto& points : mPoints) points.erase(std::remove(points.begin(), points.end(), spot), points.end());
        mCurrentSpots.erase(std::remove(mCurrentSpots.begin(), mCurrentSpots.end(), spot), mCurrentSpots.end());
        if (spot == mCollisionSpot) mCollisionSpot = nullptr;
    }
    Station::RemoveChild(child);
}

// Others are stations sharing this ride's name. Without a play board the list is empty, so every
// group check then sees no other ride.
std::vector<OffLoadingStation*> OffLoadingStation::Others() const {
    std::vector<OffLoadingStation*> others;
    if (!gCurrentPlayResort) return others;
    for (Station* station : gCurrentPlayResort->FindStations(GetName()))
        if (auto* ride = dynamic_cast<OffLoadingStation*>(station); ride && ride != this) others.push_back(ride);
    return others;
}

bool OffLoadingStation::AnyOtherInPhase(std::initializer_list<int> phases) const {
    for (const OffLoadingStation* other : Others())
        if (std::find(phases.begin(), phases.end(), other->mPhase) != phases.end()) return true;
    return false;
}

bool OffLoadingStation::HasOccupiedCurrentSpot() const {
    return std::any_of(mCurrentSpots.begin(), mCurrentSpots.end(), [](const StationSpot* s) { return s->IsOccupied(); });
}

// A customer on the collision spot is ignored, base arrival included. While loading (0) a customer
// waits without a bubble and carries the level value; while unloading (3) they go idle to be
// served. Arrivals in other phases get only the base handling.
void OffLoadingStation::CustomerArrived(Customer& customer, StationSpot& spot) {
    if (&spot == mCollisionSpot) return;
    Station::CustomerArrived(customer, spot);
    if (mPhase == 0) {
        RequestWithValue(customer, CustomerRequestQueue::kNoInputNoBubble, mLevelRecord ? mLevelRecord->mValue : 0);
        spot.SetPositionIndex(1);
    } else if (mPhase == 3) {
        customer.QueueState(CustomerStateRequest::Make(CustomerRequestQueue::kIdle));
        spot.SetPositionIndex(-1);
    }
}

// The heroine serves a spot only while unloading; a press on a seat in any other phase gives no
// action.
Action* OffLoadingStation::CreateAction(StationSpot& spot, int x, int y) {
    return mPhase == 3 ? Station::CreateAction(spot, x, y) : nullptr;
}

// A press inside any ride switch goes to that switch's first spot and stops there, so a switch
// drawn over the ride still gets its presses. Coordinates go from this ride to the screen and then
// to the switch's own.
void OffLoadingStation::MouseDown(int x, int y, int clickCode) {
    if (gCurrentPlayResort) {
        float bx = float(x), by = float(y);
        ToScreenCoords(bx, by);
        for (Station* station : gCurrentPlayResort->FindStations(u"OffloadingStation_switch")) {
            auto* rideSwitch = dynamic_cast<OffloadingStationSwitch*>(station);
            if (!rideSwitch || rideSwitch->mSpots.empty()) continue;
            float sx = bx, sy = by;
            rideSwitch->FromScreenCoords(sx, sy);
            if (!rideSwitch->ContainsPoint(int(sx), int(sy))) continue;
            rideSwitch->mSpots.front()->QueueStationAction();
            return;
        }
    }
    Station::MouseDown(x, y, clickCode);
}

StationSpot* OffLoadingStation::GetLeverFor(const StationSpot& seat) const {
    // A lever exists only for a loading point other than the collision spot, and only during phase
    // 0. It is the first spot of the first switch whose type equals this ride's name.
    if (mPhase != 0 || !gCurrentPlayResort || &seat == mCollisionSpot) return nullptr;
    const auto& loading = mPoints[kLoading];
    if (std::find(loading.begin(), loading.end(), &seat) == loading.end()) return nullptr;
    for (Station* station : gCurrentPlayResort->FindStations(u"OffloadingStation_switch"))
        if (auto* rideSwitch = dynamic_cast<OffloadingStationSwitch*>(station);
            rideSwitch && rideSwitch->mStationType == GetName() && !rideSwitch->mSpots.empty())
            return rideSwitch->mSpots.front();
    return nullptr;
}

void OffLoadingStation::PlayOnSwitches(const WString& script) const {
    // Plays the script on every ride switch on the board, not only on this ride's switch. An empty
    // script plays nothing.
    if (script.empty() || !gCurrentPlayResort) return;
    for (Station* station : gCurrentPlayResort->FindStations(u"OffloadingStation_switch"))
        if (auto* rideSwitch = dynamic_cast<OffloadingStationSwitch*>(station)) rideSwitch->PlaySwitchEffect(script);
}

void OffLoadingStation::flipSwitch() {
    // Outside loading, the heroine's action ends at once. Otherwise the ride and all switches play
    // their opening, and a grouped ride disables the other rides' current spots while it departs.
    if (mPhase != 0) return HeroineStationDone();
    if (mStationAnimation) mStationAnimation->PlayScriptByName(mSwitchAnimation);
    PlayOnSwitches(mOpenScript);
    if (IsGrouped())
        for (OffLoadingStation* other : Others())
            for (StationSpot* spot : other->mCurrentSpots) spot->SetDisabled(true);
}

void OffLoadingStation::startStation() {
    // Moves 0 to 1 only if no message moved the ride in the meantime. The heroine's action ends
    // either way.
    if (mPhase == 0) AdvancePhase();
    HeroineStationDone();
}

int OffLoadingStation::AdvancePhase() {
    // An ungrouped ride that is travelling (2) holds while another ride unloads (3), and it
    // returns the unchanged phase. Otherwise phase 4 wraps to 0, so the order is 0, 1, 2, 3, 4, 0.
    if (mPhase == 2 && !IsGrouped() && AnyOtherInPhase({3})) return mPhase;
    mPhase = (mPhase + 1) % kPhaseCount;
    PlayPhaseAnimations();
    // On leaving (1), the seats are disabled and their customers pause with a refreshed heart
    // timer.
    if (mPhase == 1)
        for (StationSpot* spot : mCurrentSpots) {
            spot->SetDisabled(true);
            if (Customer* customer = spot->mOccupant) {
                customer->RefreshHeartTimer();
                customer->QueueState(CustomerStateRequest::Make(CustomerRequestQueue::kPaused));
            }
        }
    return mPhase;
}

void OffLoadingStation::PlayPhaseAnimations() {
    const size_t phase = size_t(mPhase);
    if (mStationAnimation) mStationAnimation->PlayScriptByName(mStationAnimations[phase]);
    const WString& script = mCustomerAnimations[phase];
    if (script.empty()) return;
    // Each seated customer gets their own animation that ignores the mouse. It is placed at the
    // customer's position, bound by name to the customer, body and heart meter, and added as the
    // ride's child.
    for (StationSpot* spot : mCurrentSpots) {
        Customer* customer = spot->mOccupant;
        if (!customer) continue;
        if (mPhase == 1) {
            customer->RefreshHeartTimer();
            if (dynamic_cast<NoInputState*>(customer->GetState())) customer->PlayCalmPose();  // its idle mood
        }
        auto* ride = new AnimationWidget(script, int(customer->mX), int(customer->mY), true);
        ride->TakeNoMouse();
        // Watched names: the ride's script loses them when the customer goes.
        if (customer->mVisual.mBody) ride->AddNamedOnlyWidget(u"customer", customer->mVisual.mBody);
        ride->AddNamedOnlyWidget(u"c", customer);
        if (customer->mVisual.mHeartMeter) ride->AddNamedOnlyWidget(u"heart", customer->mVisual.mHeartMeter);
        ride->SetVariable(u"customer-name", customer->GetName());
        AddChild(ride);
    }
}

// Makes the target side current: the other side is disabled, the target side is enabled, and the
// collision spot is open only on loading. Customers move by index and keep their screen position.
// Example: loading [A, B, collision] to unloading [U0, U1] sends A to U0 and B to U1. A customer
// with no matching index, or whose match is the collision spot, leaves their spot and takes none.
void OffLoadingStation::SwitchSide(int target) {
    const int left = 1 - target;
    mCurrentSpots = mPoints[size_t(target)];
    for (StationSpot* spot : mPoints[size_t(left)]) spot->SetDisabled(true);
    for (StationSpot* spot : mPoints[size_t(target)]) spot->SetDisabled(false);
    if (mCollisionSpot) mCollisionSpot->SetDisabled(target == kUnloading);
    mActiveSide = target;
    const auto& from = mPoints[size_t(left)];
    const auto& to = mPoints[size_t(target)];
    for (size_t i = 0; i < from.size(); ++i) {
        Customer* customer = from[i]->mOccupant;
        if (!customer || from[i] == mCollisionSpot) continue;
        const float x = customer->mX, y = customer->mY;
        customer->LeaveSpot();
        if (i < to.size() && to[i] != mCollisionSpot) customer->OccupySpot(*to[i]);
        customer->mX = x;
        customer->mY = y;
    }
}

void OffLoadingStation::OnAnimationMessage(int senderWidgetId, const WString& text) {
    // Only messages from the ride's own station animation drive the phases; all other messages go
    // to the base.
    if (!mStationAnimation || senderWidgetId != mStationAnimation->GetId()) return Station::OnAnimationMessage(senderWidgetId, text);
    if (text == u"switch-complete") {
        HeroineSwitchDone();
    } else if (text == u"at-load") {
        // Back at loading (4 to 0). If loading is already active, switching to unloading first
        // makes the second call a real switch. Either way loading ends up current with its spot
        // states freshly set.
        AdvancePhase();
        if (mActiveSide == kLoading) SwitchSide(kUnloading);
        SwitchSide(kLoading);
        PlayOnSwitches(mCloseScript);
    } else if (text == u"at-unload") {
        // Arrival at unloading (2 to 3): customers move over, and each is queued idle with the
        // level value so they can be served.
        AdvancePhase();
        SwitchSide(kUnloading);
        for (StationSpot* spot : mCurrentSpots)
            if (Customer* customer = spot->mOccupant) {
                RequestWithValue(*customer, CustomerRequestQueue::kIdle, mLevelRecord ? mLevelRecord->mValue : 0);
                spot->SetPositionIndex(-1);
            }
    } else if (text == u"waiting-to-move-to-unload") {
        // An ungrouped ride about to travel blocks while another ride travels or unloads. Update
        // later clears mBlocked and advances it. mBlocked is not reset here, so a blocked ride
        // ignores repeats of this message.
        if (mPhase == 1 && !IsGrouped() && AnyOtherInPhase({2, 3})) mBlocked = true;
        if (!mBlocked) AdvancePhase();
    }
}

void OffLoadingStation::Update() {
    Station::Update();
    if (!gCurrentPlayResort) return;
    // Reports to the board on every frame while loading or unloading.
    if (mPhase == 0) gCurrentPlayResort->NotifyOffloadingLoad(GetName());
    else if (mPhase == 3) gCurrentPlayResort->NotifyOffloadingUnload(GetName());
    // On the first update, the ride starts from the loading list and switches out and back so both
    // sides get their states. It then moves to unloading if the start state put it there.
    if (mNeedsSetUp) {
        mNeedsSetUp = false;
        mCurrentSpots = mPoints[kLoading];
        SwitchSide(kUnloading);
        SwitchSide(kLoading);
        if (mPhase == 3) SwitchSide(kUnloading);
    }
    // For an ungrouped ride, a blocked leaving ride goes on once another ride returns or loads. An
    // emptied unloading ride returns only while no other ride is loading.
    if (!IsGrouped()) {
        if (mPhase == 1 && mBlocked && AnyOtherInPhase({4, 0})) {
            mBlocked = false;
            AdvancePhase();
        } else if (mPhase == 3 && !HasOccupiedCurrentSpot() && !AnyOtherInPhase({0})) {
            AdvancePhase();
        }
        return;
    }
    // For a grouped ride, a loading ride departs when another is leaving or returning. Unloading
    // ends only when no ride of this name has an occupied current spot.
    if (mPhase == 0 && AnyOtherInPhase({1, 4})) {
        AdvancePhase();
    } else if (mPhase == 3) {
        bool occupied = HasOccupiedCurrentSpot();
        for (const OffLoadingStation* other : Others()) occupied = occupied || other->HasOccupiedCurrentSpot();
        if (!occupied) AdvancePhase();
    }
}
