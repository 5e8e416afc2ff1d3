// The level board's tutorial commands, waits and notifiers, its feature switches and its cursor
// kinds.
#include <algorithm>
#include <iterator>
#include <map>

#include "anim/AnimationWidget.h"
#include "anim/ScriptCommand.h"
#include "gamedata/ResortDescription.h"
#include "resort/Customer.h"
#include "resort/HeartMeter.h"
#include "resort/Hud.h"
#include "resort/LevelActor.h"
#include "resort/LevelDisaster.h"
#include "resort/Payment.h"
#include "resort/Person.h"
#include "resort/PlayResort.h"
#include "resort/Register.h"
#include "resort/ResortHost.h"
#include "resort/Station.h"
#include "resort/StationSpot.h"
#include "widgets/WidgetAppHost.h"

namespace {

struct CursorImage {
    const char16_t* image;  // null: none
    int dx, dy;
    int system;  // -1: unchanged
    bool systemAlways;  // the system cursor is set with custom cursors on too
};

// Kinds 0..11: the picture shown with custom cursors (at an offset from the pointer), else the
// system cursor number.
const CursorImage kCursors[12] = {
    {u"not_applicable", -2, -2, 4, false},   {u"custom_pointerDown", -2, -2, 0, false},
    {u"custom_pointer_2", -2, -2, -1, false}, {u"cloud_blue_big", -2, -2, 2, false},
    {u"cloud_blue_small", -2, -2, 2, false},  {u"cloud_red_big", -2, -2, 2, false},
    {u"cloud_red_small", -2, -2, 2, false},   {u"bigmama_red", -46, -30, 2, false},
    {u"bigmama_blue", -46, -30, 2, false},    {nullptr, 0, 0, 0, true},
    {nullptr, 0, 0, 1, true},                 {nullptr, 0, 0, 2, true},
};

// "set-tutorial-cursor" types.
const std::map<WString, int, std::less<>> kTutorialCursors = {
    {u"blue-heart-cloud", 4},       {u"red-heart-cloud", 6},      {u"blue-large-heart-cloud", 3},
    {u"red-large-heart-cloud", 5},  {u"blue-mama-heart-cloud", 8}, {u"red-mama-heart-cloud", 7},
    {u"wrong-action", 0},           {u"open-hand", 2},            {u"closed-hand", 11},
    {u"finger", 10},                {u"pointer", 9},
};

// The commands that only set a wait.
const std::map<WString, int, std::less<>> kPlainWaits = {
    {u"wait-for-drag-customer", PlayResort::kWaitDragCustomer},
    {u"wait-for-station-action-queued", PlayResort::kWaitStationActionQueued},
    {u"wait-for-station-action-started", PlayResort::kWaitStationActionStarted},
    {u"wait-for-item-picked-up", PlayResort::kWaitItemPickedUp},
    {u"wait-for-next-customer-step", PlayResort::kWaitNextCustomerStep},
    {u"wait-for-receive-item", PlayResort::kWaitReceiveItem},
    {u"wait-for-disaster-end", PlayResort::kWaitDisasterEnd},
    {u"wait-for-heart-pickup", PlayResort::kWaitHeartPickup},
    {u"wait-for-heart-drop", PlayResort::kWaitHeartDrop},
    {u"wait-for-heart-give", PlayResort::kWaitHeartGive},
    {u"wait-for-invalid-action", PlayResort::kWaitInvalidAction},
    {u"wait-for-offloading-state-unload", PlayResort::kWaitOffloadingUnload},
    {u"wait-for-offloading-state-load", PlayResort::kWaitOffloadingLoad},
};

// The waits that lock the disaster's click until the disaster has done its deed.
const std::map<WString, int, std::less<>> kLockingWaits = {
    {u"wait-for-disaster-scared", PlayResort::kWaitDisasterScared},
    {u"wait-for-disaster-paralyze", PlayResort::kWaitDisasterParalyze},
    {u"wait-for-disaster-killed", PlayResort::kWaitDisasterKilled},
    {u"wait-for-disaster-blackout", PlayResort::kWaitDisasterBlackout},
};

void SetMouseBlocked(Widget& widget, bool blocked) {
    if (blocked) widget.mWidgetFlagsMod.mRemoveFlags |= WIDGETFLAGS_MOUSE;
    else widget.mWidgetFlagsMod.mRemoveFlags &= ~WIDGETFLAGS_MOUSE;
}

void SetUpdateBlocked(Widget* widget, bool blocked) {
    if (!widget) return;
    if (blocked) widget->mWidgetFlagsMod.mRemoveFlags |= WIDGETFLAGS_UPDATE;
    else widget->mWidgetFlagsMod.mRemoveFlags &= ~WIDGETFLAGS_UPDATE;
}

}  // namespace

// ---- Commands --------------------------------------------------------------------------------

int PlayResort::HandleScriptCommand(const ScriptCommand& command) {
    const WString& name = command.mName;
    if (auto wait = kPlainWaits.find(name); wait != kPlainWaits.end()) return Wait(wait->second);
    if (auto wait = kLockingWaits.find(name); wait != kLockingWaits.end()) {
        SetDisasterClickLock(true);
        return Wait(wait->second);
    }
    if (name == u"disable-stations" || name == u"enable-stations") {
        EnableStations(name == u"disable-stations");
        return 2;
    }
    if (name == u"enable" || name == u"disable") {
        SwitchInput(name == u"disable");
        return 2;
    }
    if (name == u"enable-all") {
        mClickPending = false;
        mDisasterClickLock = false;
        if (mCurrentDisaster) {
            mCurrentDisaster->SetClickLock(false);
            mCurrentDisaster->SetTutorialFlag();
        }
        EnableStations(false);
        while (!mDisabledFeatures.empty()) SetFeatureDisabled(*mDisabledFeatures.begin(), false);
        SetTargets({}, {});
        for (Customer* customer : mCustomers) SetMouseBlocked(*customer, false);
        return 2;
    }
    if (name == u"next-step") {
        SpawnNext();
        return 2;
    }
    if (name == u"follow-customer") {
        FollowCustomer();
        return 2;
    }
    if (name == u"wait-for-enter-station") {
        SetTargets({}, {});
        if (HasAttribute(u"station")) {
            if (Station* station = FindStation(GetAttribute(u"station")))
                SetTargets(station->GetCustomerSpotsNamed(GetAttribute(u"spot")), GetAttribute(u"customer"));
        }
        return Wait(kWaitEnterStation);
    }
    if (name == u"wait-for-disaster-start") {
        mDisasterClickLock = GetAttributeBoolOr(u"disable-click", false);
        const int result = Wait(kWaitDisasterStart);
        // The level runs until the disaster comes.
        SetFeatureDisabled(u"timer", false);
        return result;
    }
    if (name == u"wait-for-disaster-start-pause-for-click") {
        const int result = Wait(kWaitDisasterStartPauseForClick);
        mClickPending = true;
        SetFeatureDisabled(u"timer", false);
        return result;
    }
    if (name == u"wait-for-disaster-click") {
        const int result = Wait(kWaitDisasterClick);
        if (mClickPending) return result;
        mClickPending = true;
        if (mCurrentDisaster) {
            mCurrentDisaster->SetTutorialFlag();
            mCurrentDisaster->SetClickLock(mDisasterClickLock);
        }
        return result;
    }
    if (name == u"set-tutorial-cursor") {
        auto type = kTutorialCursors.find(GetAttribute(u"type"));
        if (type != kTutorialCursors.end()) {
            mTutorialCursorLock = false;
            ApplyCursor(type->second);
            mTutorialCursorLock = true;
        }
        // Goes on: nothing would ever resume a script standing here.
        return 2;
    }
    if (name == u"stop-tutorial-cursor") {
        mTutorialCursorLock = false;
        return 2;
    }
    if (name == u"fill-hearts") {
        const WString type = GetAttribute(u"customer");
        for (StationSpot* spot : mCustomerSpots) {
            Customer* occupant = spot->mOccupant;
            if (!occupant || occupant->GetType().mName != type) continue;
            if (HeartMeter* meter = occupant->GetHeartMeter()) meter->FillToMax();
        }
        return 2;
    }
    return 0;
}

// A lesson holds the clock, the line and the hearts only while it runs: one that ends (or is
// stopped) before it let them go would leave the level standing for good.
void PlayResort::OnScriptFinished() {
    Resort::OnScriptFinished();
    mPointer = {};
    // Nothing it waited for can come now: its drop limits go with it.
    SetTargets({}, {});
    mKeptSteps.clear();
    SetFeatureDisabled(u"timer", false);
    SetFeatureDisabled(u"heart-timer", false);
}

int PlayResort::Wait(int wait) {
    SetWaitKind(wait);
    mWaitGuestSeen = false;
    return 1;
}

void PlayResort::EnableStations(bool disable) {
    for (Station* station : mStations)
        for (StationSpot* spot : station->mSpots) SetMouseBlocked(*spot, disable);
}

void PlayResort::SwitchInput(bool disable) {
    if (HasAttribute(u"feature")) {
        SetFeatureDisabled(GetAttribute(u"feature"), disable);
    } else if (HasAttribute(u"station")) {
        if (Station* station = FindStation(GetAttribute(u"station")))
            for (StationSpot* spot : station->GetSpotsNamed(GetAttribute(u"spot"))) SetMouseBlocked(*spot, disable);
    } else if (HasAttribute(u"customer")) {
        const WString name = GetAttribute(u"customer");
        for (Customer* customer : mCustomers)
            if (customer->GetName() == name) {
                SetMouseBlocked(*customer, disable);
                break;
            }
    } else if (HasAttribute(u"disaster")) {
        if (mCurrentDisaster) SetMouseBlocked(mCurrentDisaster->GetDisasterWidget(), disable);
    } else if (HasAttribute(u"heart-cloud")) {
        if (Station* clouds = FindStation(u"heartcloud"))
            for (StationSpot* spot : clouds->mSpots) SetMouseBlocked(*spot, disable);
    }
}

void PlayResort::SetDisasterClickLock(bool locked) {
    mDisasterClickLock = locked;
    if (mCurrentDisaster) mCurrentDisaster->SetClickLock(locked);
}

void PlayResort::SetFeatureDisabled(const WString& name, bool disabled) {
    if (name == u"timer") {
        SetUpdateBlocked(mTimerWidget, disabled);
        if (mHud) SetUpdateBlocked(mHud->GetTimerWidget(), disabled);
    } else if (name == u"right-click") {
        if (mMerchant) mMerchant->SetRightClickDisabled(disabled);
    }
    Resort::SetFeatureDisabled(name, disabled);
}

// A guest the lesson does not name, or one none of its spots is the place of, could never meet
// its wait there: held to them she could be carried nowhere (a tourist on the lagoon's wave).
std::vector<StationSpot*> PlayResort::GetDropTargets(const Customer& customer) const {
    if (mTargetSpots.empty() || (!mTargetCustomer.empty() && customer.GetName() != mTargetCustomer))
        return mCustomerSpots;
    const WString place = customer.GetWantPlace();
    const bool herPlace =
        std::any_of(mTargetSpots.begin(), mTargetSpots.end(), [&](StationSpot* spot) { return spot->IsPlace(place); });
    return herPlace ? mTargetSpots : mCustomerSpots;
}

bool PlayResort::IsTargetStation(const Station& station) const {
    return std::any_of(mTargetSpots.begin(), mTargetSpots.end(),
                       [&](const StationSpot* spot) { return spot->mStation == &station; });
}

void PlayResort::SetTargets(std::vector<StationSpot*> spots, const WString& customer) {
    mTargetSpots = std::move(spots);
    mTargetCustomer = mTargetSpots.empty() ? WString() : customer;
}

void PlayResort::TargetStationSpots(const WString& stationName) {
    std::vector<StationSpot*> spots;
    for (Station* station : FindStations(stationName))
        spots.insert(spots.end(), station->mCustomerSpots.begin(), station->mCustomerSpots.end());
    SetTargets(std::move(spots), {});
}

void PlayResort::FollowCustomer() {
    mPointer = {};
    const WString name = GetAttribute(u"customer");
    if (name.empty()) return;
    for (Customer* customer : mCustomers)
        if (customer->GetName() == name) {
            mPointer = {GetAttribute(u"id"), customer, GetAttributeInt(u"x"), GetAttributeInt(u"y")};
            break;
        }
    PlacePointer();
}

void PlayResort::PlacePointer() {
    Customer* customer = mPointer.customer;
    if (!customer) return;
    // She left the board: the pointer stays where it was.
    if (customer->mParent != this) {
        mPointer = {};
        return;
    }
    auto* widget = dynamic_cast<DynamicWidget*>(FindNamedWidget(mPointer.widget));
    float x = 0, y = 0;
    if (!widget || !widget->mParent || !customer->GetFigureTop(x, y)) return;
    ToScreenCoords(x, y);
    widget->mParent->FromScreenCoords(x, y);
    widget->MoveTo(x + float(mPointer.dx), y + float(mPointer.dy));
}

// ---- Notifiers -------------------------------------------------------------------------------

bool PlayResort::WaitsFor(int wait) const { return GetWaitKind() == wait; }

bool PlayResort::IsRegisterWait() const {
    if (!WaitsFor(kWaitStationActionQueued) || !HasAttribute(u"station")) return false;
    return dynamic_cast<const Register*>(FindStation(GetAttribute(u"station"))) != nullptr;
}

bool PlayResort::HasRegisterPayment() const {
    return std::any_of(mPayments.begin(), mPayments.end(),
                       [](const Payment& payment) { return payment.kind == Payment::Kind::kRegister; });
}

bool PlayResort::IsWaitGuestGone() {
    const int wait = GetWaitKind();
    const bool register_ = IsRegisterWait();
    const bool namesGuest = wait == kWaitDragCustomer || wait == kWaitEnterStation || wait == kWaitNextCustomerStep ||
                            wait == kWaitReceiveItem;
    if (!register_ && !(namesGuest && HasAttribute(u"customer"))) return false;
    const WString name = register_ ? WString() : GetAttribute(u"customer");
    const bool there = std::any_of(mCustomers.begin(), mCustomers.end(), [&](const Customer* guest) {
        return (register_ || guest->GetName() == name) && !guest->HasNoHearts();
    });
    // Gone once she was there at this wait: a wait for a guest yet to come stands.
    mWaitGuestSeen = mWaitGuestSeen || there;
    return mWaitGuestSeen && !there;
}

bool PlayResort::IsLessonSpeaking() const {
    if (mStationLesson.GetNote()) return true;
    if (!IsTutorialRunning()) return false;
    const int wait = GetWaitKind();
    return wait != kWaitDisasterStart && wait != kWaitDisasterStartPauseForClick && wait != kWaitDisasterBlackout;
}

bool PlayResort::IsTutorialRunning() const { return !mTutorialName.empty() && !IsScriptFinished(); }

void PlayResort::TakeStep(int wait, const WString& name, StationSpot* spot) {
    if (!IsTutorialRunning()) return;
    TutorialStep step{wait, name, spot};
    if (Meets(step)) {
        GoOn(step);
        return;
    }
    // A quick hand, or a step taken while the script pauses or stands at another wait: the wait
    // that comes next is met by it. What the script's own commands cause (a guest it brings in
    // takes her first step) is no step of the player's.
    if (GetWaitKind() == kWaitNone) return;
    const bool kept = std::any_of(mKeptSteps.begin(), mKeptSteps.end(), [&](const TutorialStep& other) {
        return other.wait == wait && other.name == name && other.spot.Get() == spot;
    });
    if (!kept) mKeptSteps.push_back(std::move(step));
}

bool PlayResort::Meets(const TutorialStep& step) const {
    const int wait = GetWaitKind();
    const bool disasterStart = step.wait == kWaitDisasterStart && wait == kWaitDisasterStartPauseForClick;
    if (step.wait != wait && !disasterStart) return false;
    switch (wait) {
    case kWaitDragCustomer:
    case kWaitNextCustomerStep:
    case kWaitReceiveItem:
        return step.name == GetAttribute(u"customer");
    case kWaitEnterStation: {
        // At the wait's station, when it names one: a guest the limits let go elsewhere did not
        // take this step. (A drop may seat her on another spot of the station than the one she
        // was let go over.)
        const StationSpot* spot = step.spot;
        if (step.name != GetAttribute(u"customer")) return false;
        return mTargetSpots.empty() || (spot && IsTargetStation(*spot->mStation));
    }
    case kWaitStationActionQueued:
        // Met at the register by her payment alone (checked each tick): the desk clicked while
        // nobody waits there, or her arrival in the line, pays nobody.
        return step.name == GetAttribute(u"station") && !IsRegisterWait() && AtWaitsSpot(step.spot);
    case kWaitStationActionStarted:
        return step.name == GetAttribute(u"station") && AtWaitsSpot(step.spot);
    default:
        return true;
    }
}

void PlayResort::GoOn(const TutorialStep& step) {
    switch (GetWaitKind()) {
    case kWaitEnterStation:
        if (const WString* fail = FindAttribute(u"fail")) SetVariableInt(*fail, 0);
        // Its drop limits end with it.
        SetTargets({}, {});
        break;
    case kWaitDisasterStart:
    case kWaitDisasterStartPauseForClick:
        SetFeatureDisabled(u"timer", true);
        break;
    case kWaitDisasterClick:
        mClickPending = false;
        break;
    case kWaitDisasterScared:
    case kWaitDisasterParalyze:
    case kWaitDisasterKilled:
    case kWaitDisasterBlackout:
        // The disaster did its deed: the board's click lock goes.
        mDisasterClickLock = false;
        break;
    case kWaitOffloadingUnload:
    case kWaitOffloadingLoad:
        // Drops go to the customer spots of every station of that name.
        TargetStationSpots(step.name);
        break;
    default:
        break;
    }
    Continue();
}

void PlayResort::Continue() {
    mKeptSteps.clear();
    Execute(true);
}

// A station wait naming a "spot" (the blender, not the trays beside it) is met only there.
bool PlayResort::AtWaitsSpot(const StationSpot* spot) const {
    const WString* name = FindAttribute(u"spot");
    return !name || name->empty() || (spot && spot->GetName() == *name);
}

bool PlayResort::IsOrderedToWaitsSpot() const {
    Station* station = FindStation(GetAttribute(u"station"));
    if (!station) return false;
    const std::vector<StationSpot*> spots = station->GetSpotsNamed(GetAttribute(u"spot"));
    if (spots.empty()) return true;
    for (const StationSpot* spot : spots)
        for (const LevelActor* actor : {mMerchant, mVendor})
            if (const auto* person = dynamic_cast<const Person*>(actor); person && person->HasActionAt(*spot)) return true;
    return false;
}

void PlayResort::CheckTutorialWait() {
    const int wait = GetWaitKind();
    if (wait < kWaitDragCustomer || !IsTutorialRunning()) return;
    for (const TutorialStep& step : mKeptSteps)
        if (Meets(step)) {
            GoOn(TutorialStep(step));
            return;
        }
    // The guest it asks for is already at its station: dropped there before the wait began.
    if (wait == kWaitEnterStation && !mTargetSpots.empty()) {
        const WString& customer = GetAttribute(u"customer");
        for (Customer* guest : mCustomers) {
            StationSpot* spot = guest->GetSpot();
            if (!spot || guest->GetName() != customer || !IsTargetStation(*spot->mStation)) continue;
            GoOn({wait, customer, spot});
            return;
        }
    }
    if (wait == kWaitStationActionQueued && IsRegisterWait() && HasRegisterPayment()) {
        GoOn({wait, GetAttribute(u"station"), nullptr});
        return;
    }
    // Her step cannot come now: the note gives way.
    if (IsWaitGuestGone()) {
        if (wait == kWaitEnterStation) SetTargets({}, {});
        GoOn({wait, {}, nullptr});
        return;
    }
    // An order standing at the spot it names (given before the wait began, or missed) is its
    // step; a spot the station lacks cannot be ordered to.
    if (wait == kWaitStationActionQueued && HasAttribute(u"spot") && IsOrderedToWaitsSpot()) {
        GoOn({wait, GetAttribute(u"station"), nullptr});
        return;
    }
    // A step at a station the board lacks cannot be taken.
    const bool atStation =
        wait == kWaitEnterStation || wait == kWaitStationActionQueued || wait == kWaitStationActionStarted;
    const bool atClouds = wait == kWaitHeartPickup || wait == kWaitHeartDrop || wait == kWaitHeartGive;
    if ((atStation && HasAttribute(u"station") && !FindStation(GetAttribute(u"station"))) ||
        (atClouds && !FindStation(u"heartcloud")))
        GoOn({wait, {}, nullptr});
}

void PlayResort::NotifyCustomerStep(Customer& customer) { TakeStep(kWaitDragCustomer, customer.GetName()); }
void PlayResort::NotifyNextCustomerStep(Customer& customer) { TakeStep(kWaitNextCustomerStep, customer.GetName()); }
void PlayResort::NotifyItemReceived(Customer& customer) { TakeStep(kWaitReceiveItem, customer.GetName()); }

// "fail" names a variable: its text is taken as written, not as the variable's value.
void PlayResort::CheckEnterStationStep(Customer& customer) {
    const WString* fail = FindAttribute(u"fail");
    if (!WaitsFor(kWaitEnterStation) || customer.GetName() != GetAttribute(u"customer") || !fail) return;
    SetVariableInt(*fail, 1);
    SetTargets({}, {});
    Continue();
}

void PlayResort::CheckEnterStationDone(Customer& customer) {
    TakeStep(kWaitEnterStation, customer.GetName(), customer.GetSpot());
}

void PlayResort::NotifyStationStep(StationSpot* spot) {
    if (spot) TakeStep(kWaitStationActionQueued, spot->mStation->GetName(), spot);
}

void PlayResort::NotifyActionStarted(StationSpot* spot) {
    if (spot) TakeStep(kWaitStationActionStarted, spot->mStation->GetName(), spot);
}

bool PlayResort::ClickDisasterAt(int x, int y) { return mCurrentDisaster && mCurrentDisaster->OnCustomerPress(x, y); }

void PlayResort::NotifyDisasterStarted() { TakeStep(kWaitDisasterStart); }
void PlayResort::NotifyDisasterEnded() { TakeStep(kWaitDisasterEnd); }
void PlayResort::NotifyDisasterClicked() { TakeStep(kWaitDisasterClick); }
void PlayResort::NotifyDisasterScared() { TakeStep(kWaitDisasterScared); }
void PlayResort::NotifyDisasterParalyzed() { TakeStep(kWaitDisasterParalyze); }
void PlayResort::NotifyDisasterKilled() { TakeStep(kWaitDisasterKilled); }
void PlayResort::NotifyDisasterBlackout() { TakeStep(kWaitDisasterBlackout); }
void PlayResort::NotifyHeartPickup() { TakeStep(kWaitHeartPickup); }
void PlayResort::NotifyHeartDrop() { TakeStep(kWaitHeartDrop); }
void PlayResort::NotifyHeartGive() { TakeStep(kWaitHeartGive); }
void PlayResort::NotifyInvalidAction() { TakeStep(kWaitInvalidAction); }
void PlayResort::NotifyItemPickedUp() { TakeStep(kWaitItemPickedUp); }
void PlayResort::NotifyOffloadingUnload(const WString& stationName) { TakeStep(kWaitOffloadingUnload, stationName); }
void PlayResort::NotifyOffloadingLoad(const WString& stationName) { TakeStep(kWaitOffloadingLoad, stationName); }

// ---- Cursor kinds ----------------------------------------------------------------------------

void PlayResort::ApplyCursor(int kind) {
    if (kind == mCursorKind || mTutorialCursorLock) return;
    mCursorKind = kind;
    ResortHost* host = GetResortHost();
    if (Widget* cursor = mCursorWidget) {
        mCursorWidget = nullptr;
        if (host) host->SetSoftwareCursor(nullptr);
        cursor->RemoveFromParent();
    }
    if (kind >= 0 && kind < int(std::size(kCursors))) {
        const CursorImage& entry = kCursors[kind];
        const bool custom = host && host->UsesCustomCursors();
        if (entry.image && custom) {
            WidgetAppHost* app = GetWidgetAppHost();
            auto* cursor = new DynamicWidget(entry.dx, entry.dy, app ? app->GetImage(entry.image) : nullptr, 1.0f);
            cursor->mMouseVisible = false;
            mCursorWidget = cursor;
            Watch(cursor);
            AddChild(cursor);
            host->SetSoftwareCursor(cursor);
        } else if ((entry.systemAlways || !custom) && entry.system >= 0 && host) {
            host->SetCursor(entry.system);
        }
    }
    if (kind == kCursorNotApplicable) NotifyInvalidAction();
}

void PlayResort::SetCursor(int kind) {
    if (mCursorKind == kCursorPointerDown || mCursorKind == kCursorOpenHand || mCursorKind == kCursorPointer ||
        mCursorKind == kCursorFinger)
        ApplyCursor(kind);
}
