/*
 * Runs a submarine ride. Customers wait on the queue spots, their arrival request carrying their
 * spot's level value, and the first arrival raises a ready arrow that is also the sign of the
 * lever's spots. CloseLid plays the lid script and flips the lever; the station animation's
 * messages then drive the dive: hatch-closed hides and pauses the riders, submarine-surfaced shows
 * them, hatch-open brings them out. Board moves one rider at a time from the next active queue
 * spot onto the interactive spot, the hatch, where the heroine serves her; each departure boards
 * the next, and with none left OpenLine lets new customers in. mSubmerged holds from CloseLid to
 * OpenHatch.
 */
#include "resort/stations/submarine/Submarine.h"

#include <algorithm>

#include "anim/AnimationWidget.h"
#include "anim/ScriptCommand.h"
#include "core/StrFormat.h"
#include "gamedata/DataLog.h"
#include "gamedata/StationDescription.h"
#include "resort/guests/Customer.h"
#include "resort/guests/HeartMeter.h"
#include "resort/heroine/Merchant.h"
#include "resort/board/PlayResort.h"
#include "resort/heroine/ServeCustomer.h"
#include "resort/stations/StationSpot.h"
#include "resort/stations/submarine/SubmarineSwitch.h"
#include "resort/heroine/SwitchAction.h"
#include "resort/stations/switches/SwitchStations.h"
#include "resort/walk/Walk.h"

namespace {
// The customer's heart row and body shown or hidden at once: their opacity (an alpha of 0 would
// draw them added over the water, as glowing ghosts).
void ShowCustomer(Customer& customer, float opacity) {
    for (DynamicWidget* widget : {static_cast<DynamicWidget*>(customer.mVisual.mBody),
                                  static_cast<DynamicWidget*>(customer.mVisual.mHeartMeter)})
        if (widget) {
            widget->SetRecursiveColor(true);
            widget->StartPropertyTween(opacity, 0.0f, false);
        }
}
}  // namespace

Submarine::Submarine(const StationDescription& description) : QueuedStation(description) {
    // Its own animation's end and messages drive the boarding and the dive.
    if (mStationAnimation) Listen(mStationAnimation);
}

int Submarine::HandleScriptCommand(const ScriptCommand& command) {
    // The three submarine commands return 2, a missing spot included after logging; any other
    // command goes to QueuedStation.
    if (command.mName == u"interactive-spot") {
        const SpotDescription* description = FindSpotDescription(command.GetAttribute(u"name"));
        if (!description) {
            LogDataProblem(StrFormat(u"submarine '%s' has no interactive spot '%s'", GetName(), command.GetAttribute(u"name")));
            return 2;
        }
        // The hatch spot starts hidden and disabled. It sits in mCustomerSpots, so
        // DisableWatchedSpots and Clear reach it too.
        mInteractiveSpot = new StationSpot(*this, *description);
        mSpots.push_back(mInteractiveSpot);
        mCustomerSpots.push_back(mInteractiveSpot);
        mInteractiveSpot->mVisible = false;
        mInteractiveSpot->SetDisabled(true);
        AddChild(mInteractiveSpot);
    } else if (command.mName == u"submersion-animations") {
        mStationSubmersionAnimation = command.GetAttribute(u"station");
        mCustomerSubmersionAnimation = command.GetAttribute(u"customer");
        mLidAnimation = command.GetAttribute(u"lid");
    } else if (command.mName == u"station-ready") {
        mReadyAnimation = command.GetAttribute(u"lift-ready-animation");
        mReadyOffsetX = command.GetAttributeInt(u"offset-x");
        mReadyOffsetY = command.GetAttributeInt(u"offset-y");
    } else {
        return QueuedStation::HandleScriptCommand(command);
    }
    return 2;
}

void Submarine::CreateSpots() {
    if (mLevelRecord) mUpgradeSpotNames = mLevelRecord->mUpgradeSpots;
    // Unless this is "submarine_2", it takes over the upgrade names of each other Submarine whose
    // name does not contain its own, then clears that one. So "submarine_1" absorbs "submarine_2",
    // but "submarine" skips "submarine_2". Only the names the other holds at this moment are
    // taken.
    if (gCurrentPlayResort && GetName() != u"submarine_2")
        for (Station* station : gCurrentPlayResort->FindStations(u"submarine")) {
            auto* other = dynamic_cast<Submarine*>(station);
            if (!other || other == this || other->GetName().find(GetName()) != WString::npos) continue;
            mUpgradeSpotNames.insert(mUpgradeSpotNames.end(), other->mUpgradeSpotNames.begin(), other->mUpgradeSpotNames.end());
            other->Clear();
        }
    // Window scripts run after the base has built the queue spots, so their count is known.
    QueuedStation::CreateSpots();
    if (!gCurrentPlayResort || !mStationAnimation) return;
    // One bronze window per queue spot, numbered from 1: three queue spots play _spot_1 to
    // _spot_3. After them comes one silver window per upgrade name.
    for (size_t n = 1; n <= mQueueSpots.size(); ++n)
        mStationAnimation->PlayScriptByName(StrFormat(u"submarine_window_bronze_spot_%i", int(n)));
    for (const WString& name : mUpgradeSpotNames)
        mStationAnimation->PlayScriptByName(StrFormat(u"submarine_window_silver_%s", name));
}

void Submarine::Clear() {
    if (mStationAnimation) mStationAnimation->PlayScriptByName(u"Clear_Submarine");
    // The cleared station's customer spots stop taking input and vanish.
    for (StationSpot* spot : mCustomerSpots) {
        spot->SetDisabled(true);
        spot->mVisible = false;
    }
    // The hatch also leaves the mouse and is forgotten, so later hatch checks in this station see
    // none.
    if (mInteractiveSpot) {
        mInteractiveSpot->SetDisabled(true);
        mInteractiveSpot->mVisible = false;
        mInteractiveSpot->mMouseVisible = false;
    }
    mInteractiveSpot = nullptr;
}

bool Submarine::IsUpgradeSpot(const StationSpot& spot) const {
    return std::find(mUpgradeSpotNames.begin(), mUpgradeSpotNames.end(), spot.GetName()) != mUpgradeSpotNames.end();
}

int Submarine::GetBlueHeartBonus(const StationSpot& spot) const {
    // Only a queue spot whose name is an upgrade name earns the extra blue heart: 1, else 0.
    const bool queued = std::find(mQueueSpots.begin(), mQueueSpots.end(), &spot) != mQueueSpots.end();
    return queued && IsUpgradeSpot(spot) ? 1 : 0;
}

int Submarine::GetSpotValue(const StationSpot& spot) const {
    // Upgrade spots take their price from the level record at index 1, others from index 0; a
    // missing record prices 0.
    const StationLevelDescription* record = GetLevelRecordAt(IsUpgradeSpot(spot) ? 1 : 0);
    return record ? record->mValue : 0;
}

void Submarine::DisableWatchedSpots(bool disabled) {
    // Covers the hatch too, since it sits in mCustomerSpots; callers that want the hatch usable
    // re-enable it afterwards.
    for (StationSpot* spot : mCustomerSpots) spot->SetDisabled(disabled);
}

Action* Submarine::CreateAction(StationSpot& spot, int x, int y) {
    // Priority: a guest at the hatch is served. Failing that, a shown arrow means a lever pull
    // with the lid and dive callbacks; otherwise the heroine just walks there.
    if (!gMerchant) return nullptr;
    if (mInteractiveSpot && mInteractiveSpot->mOccupant) return new ServeCustomer(gMerchant, mInteractiveSpot, x, y);
    if (mReadyWidget) return new SwitchAction(gMerchant, &spot, x, y, &mCloseLidCallback, &mSubmersionCallback);
    return new Walk(gMerchant, &spot, x, y);
}

void Submarine::EnqueueCustomer(Customer* customer) {
    if (!customer) return;
    auto request = CustomerStateRequest::Make(CustomerRequestQueue::kNoInputNoBubble);
    // The submarine's own arrival pay: an upgraded spot pays the second level's value.
    const StationSpot* spot = customer->GetSpot();
    // Example with level values 20 and 35: a rider on an upgrade spot carries 35 and one on a
    // plain spot 20. A rider with no spot carries the current level record's value.
    request->mCash = spot ? GetSpotValue(*spot) : (mLevelRecord ? mLevelRecord->mValue : 0);
    customer->QueueState(std::move(request));
    // While someone is at the hatch, every customer spot stops taking input, the hatch's own
    // included.
    if (mInteractiveSpot && mInteractiveSpot->IsOccupied()) DisableWatchedSpots(true);
}

void Submarine::EnqueueWaiting(Customer* customer) {
    if (customer) customer->QueueState(CustomerStateRequest::Make(CustomerRequestQueue::kNoInputNoBubble));
    if (mInteractiveSpot && mInteractiveSpot->IsOccupied()) DisableWatchedSpots(true);
}

void Submarine::CustomerArrived(Customer& customer, StationSpot& spot) {
    // While busy, an arrival is ignored entirely, QueuedStation's handling included.
    if (mBusy) return;
    QueuedStation::CustomerArrived(customer, spot);
    if (&spot == mInteractiveSpot) {
        // The boarded guest drops her queued requests and idles, and the hatch takes presses so
        // she can be served.
        customer.GetRequests().Clear();
        customer.RequestState(CustomerStateRequest::Make(CustomerRequestQueue::kIdle));
        mInteractiveSpot->SetDisabled(false);
        return;
    }
    // Only one arrow at a time: later arrivals find it set.
    if (mReadyWidget) return;
    mReadyWidget = new AnimationWidget(mReadyAnimation, mReadyOffsetX, mReadyOffsetY, true);
    mReadyWidget->TakeNoMouse();
    mReadyWidget->mPriority = 1000;
    Watch(mReadyWidget);
    // With a parent, the arrow goes into the parent and is raised on the board; otherwise it is
    // the station's own child.
    if (mParent) {
        mParent->AddChild(mReadyWidget);
        RaiseOnBoard(mReadyWidget);
    } else {
        AddChild(mReadyWidget);
    }
    // The arrow points at the lever and is the lever's: a press on it starts the dive.
    if (gCurrentPlayResort)
        for (Station* lever : gCurrentPlayResort->FindStations(u"submarine_switch"))
            for (StationSpot* own : lever->mSpots) own->SetSign(mReadyWidget);
}

void Submarine::Board() {
    // With no hatch, or the hatch taken, nobody boards.
    if (!mInteractiveSpot || mInteractiveSpot->IsOccupied()) return;
    StationSpot* next = NextActiveSpot();
    // An empty next spot, or none, leaves the hatch empty.
    if (Customer* customer = next ? next->mOccupant : nullptr) {
        // Her seat's departure moves the line up behind her.
        customer->LeaveSpot();
        customer->OccupySpot(*mInteractiveSpot);
    }
}

void Submarine::CustomerLeft(Customer& customer, StationSpot& spot) {
    // Queue departures go to QueuedStation. A hatch departure goes straight to Station's handling,
    // then the next rider boards.
    if (&spot != mInteractiveSpot) return QueuedStation::CustomerLeft(customer, spot);
    Station::CustomerLeft(customer, spot);
    Board();
    // Nobody boarded, so the ride is over and the line opens.
    if (!mInteractiveSpot->IsOccupied()) OpenLine();
}

void Submarine::OpenLine() {
    // Order matters: enabling the watched spots also enables the hatch, which the next lines hide
    // and disable again.
    DisableWatchedSpots(false);
    if (mInteractiveSpot) {
        mInteractiveSpot->mVisible = false;
        mInteractiveSpot->SetDisabled(true);
    }
    // Queue spots are enabled one by one, as StartSubmersion disabled them.
    for (StationSpot* queued : mQueueSpots) queued->SetDisabled(false);
}

void Submarine::OnAnimationEvent(int widgetId) {
    // The end of the station's own script boards the next rider, and if the hatch stays empty the
    // customer spots take input again. This event is not passed to QueuedStation.
    if (mStationAnimation && widgetId == mStationAnimation->GetId()) {
        Board();
        if (mInteractiveSpot && !mInteractiveSpot->IsOccupied()) DisableWatchedSpots(false);
        return;
    }
    QueuedStation::OnAnimationEvent(widgetId);
}

void Submarine::RemoveReadyWidget() {
    if (mReadyWidget) mReadyWidget->RemoveFromParent();
    mReadyWidget = nullptr;
}

void Submarine::CloseLid() {
    // A second pull while submerged only ends the heroine's station step.
    if (mSubmerged) return HeroineStationDone();
    mSubmerged = true;
    RemoveReadyWidget();
    if (mStationAnimation) mStationAnimation->PlayScriptByName(mLidAnimation);
    // The lever shown flipped is the one named "submarine_switch", when it is a SubmarineSwitch.
    if (gCurrentPlayResort)
        if (auto* lever = dynamic_cast<SubmarineSwitch*>(gCurrentPlayResort->FindStation(u"submarine_switch"))) lever->Flip();
}

void Submarine::StartSubmersion() {
    // Customer spots stop taking input for the whole dive.
    DisableWatchedSpots(true);
    if (mStationAnimation) {
        mStationAnimation->PlayScriptByName(mStationSubmersionAnimation);
        mStationAnimation->SetNamedWidget(u"submarine", mStationAnimation);
    }
    for (StationSpot* spot : mQueueSpots) {
        Customer* customer = spot->mOccupant;
        if (!customer) continue;
        // Each seated rider gets a window widget holding her body under the name "customer". Her
        // own body and hearts go to opacity 0, and she is paused with her heart timer refreshed.
        auto* window = new AnimationWidget(mCustomerSubmersionAnimation, 0, 0, true);
        window->TakeNoMouse();
        if (customer->mVisual.mBody) window->AddNamedOnlyWidget(u"customer", customer->mVisual.mBody);
        ShowCustomer(*customer, 0.0f);
        AddChild(window);
        customer->QueueState(CustomerStateRequest::Make(CustomerRequestQueue::kPaused));
        customer->RefreshHeartTimer();
    }
    for (StationSpot* spot : mQueueSpots) spot->SetDisabled(true);
}

void Submarine::OnAnimationMessage(int senderWidgetId, const WString& text) {
    // Only the station animation's messages are handled here and the rest go to QueuedStation;
    // other texts from the station animation are ignored.
    if (!mStationAnimation || senderWidgetId != mStationAnimation->GetId())
        return QueuedStation::OnAnimationMessage(senderWidgetId, text);
    if (text == u"hatch-closed") {
        RemoveReadyWidget();
        StartSubmersion();
        // The dive is under way: the heroine's pull of this lever is over (nothing else ends her
        // switch step, which would otherwise wait out its fallback and dive a second time).
        if (auto* pull = dynamic_cast<SwitchAction*>(HeroineAction()); pull && pull->mSwitchCallback == &mCloseLidCallback)
            pull->OnStationDone();
    } else if (text == u"submarine-surfaced") {
        Surface();
    } else if (text == u"hatch-open") {
        OpenHatch();
    }
}

void Submarine::Surface() {
    // Undoes StartSubmersion's hiding for every rider still seated.
    for (StationSpot* spot : mQueueSpots)
        if (spot->mOccupant) ShowCustomer(*spot->mOccupant, 1.0f);
}

void Submarine::OpenHatch() {
    for (StationSpot* spot : mQueueSpots)
        if (Customer* customer = spot->mOccupant) {
            // Riders go from paused back to the queued state without input or bubble.
            customer->QueueState(CustomerStateRequest::Make(CustomerRequestQueue::kNoInputNoBubble));
            customer->RefreshHeartTimer();
        }
    // Boarding comes before the hatch is shown, so the branch below sees whether anyone stepped
    // in.
    Board();
    if (mInteractiveSpot && mInteractiveSpot->IsOccupied()) {
        // Disabling first matters: DisableWatchedSpots covers the hatch, which is then enabled and
        // shown.
        DisableWatchedSpots(true);
        mInteractiveSpot->SetDisabled(false);
        mInteractiveSpot->mVisible = true;
    } else {
        // Back up with nobody to step out (an empty dive): no departure from the hatch will
        // open the line, so it opens now.
        OpenLine();
    }
    // Cleared last, once the riders are back and the hatch or the line is open.
    mSubmerged = false;
}

void Submarine::ReleaseRider(Customer& customer) {
    // While the submarine stands, releasing a rider is left to QueuedStation. While it is
    // submerged, every rider is brought up and the hatch opens, whichever customer was named.
    if (!mSubmerged) return QueuedStation::ReleaseRider(customer);
    // The dive's script never brought them up: up they come, and out.
    Surface();
    OpenHatch();
}

StationSpot* Submarine::GetLeverFor(const StationSpot& seat) const {
    // A lever is given only while the arrow shows and the submarine is up, and only for queue
    // seats; it is the first spot of "submarine_switch".
    if (!mReadyWidget || mSubmerged || !gCurrentPlayResort) return nullptr;
    if (std::find(mQueueSpots.begin(), mQueueSpots.end(), &seat) == mQueueSpots.end()) return nullptr;
    Station* lever = gCurrentPlayResort->FindStation(u"submarine_switch");
    return lever && !lever->mSpots.empty() ? lever->mSpots.front() : nullptr;
}

void Submarine::RemoveChild(Widget* child) {
    // A removed hatch is forgotten, so later calls do not reach it.
    if (child && child == mInteractiveSpot) mInteractiveSpot = nullptr;
    QueuedStation::RemoveChild(child);
}

void Submarine::OnWidgetRemoved(int widgetId) {
    // An arrow removed elsewhere is forgotten; only its widget id is compared.
    if (mReadyWidget && mReadyWidget->GetId() == widgetId) mReadyWidget = nullptr;
}
