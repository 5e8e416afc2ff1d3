// The level board's tutorial commands, waits and notifiers, its feature switches and its cursor
// kinds.
#include <algorithm>
#include <iterator>
#include <map>

#include "anim/AnimationWidget.h"
#include "anim/Script.h"
#include "anim/ScriptCommand.h"
#include "gamedata/ResortDescription.h"
#include "resort/guests/Customer.h"
#include "resort/guests/HeartMeter.h"
#include "resort/board/Hud.h"
#include "resort/board/LevelActor.h"
#include "resort/board/LevelDisaster.h"
#include "resort/board/Payment.h"
#include "resort/heroine/Action.h"
#include "resort/heroine/Person.h"
#include "resort/board/PlayResort.h"
#include "resort/stations/line/Register.h"
#include "resort/board/ResortHost.h"
#include "resort/stations/Station.h"
#include "resort/stations/StationSpot.h"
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
    {u"wait-for-customer-at", PlayResort::kWaitCustomerAt},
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
        const int result = Wait(kWaitDisasterStart, false);
        // The level runs until the disaster comes.
        SetFeatureDisabled(u"timer", false);
        return result;
    }
    if (name == u"wait-for-disaster-start-pause-for-click") {
        const int result = Wait(kWaitDisasterStartPauseForClick, false);
        mClickPending = true;
        SetFeatureDisabled(u"timer", false);
        return result;
    }
    if (name == u"wait-for-disaster-click") {
        const int result = Wait(kWaitDisasterClick, false);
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
    mUsedSteps.clear();
    SetFeatureDisabled(u"timer", false);
    SetFeatureDisabled(u"heart-timer", false);
}

int PlayResort::Wait(int wait, bool atOnce) {
    SetWaitKind(wait);
    if (!atOnce || !IsTutorialRunning()) return 1;
    // A step kept for it, or the state it waits for: the script goes on at once, and its note
    // does not show for a tick.
    for (const TutorialStep& step : mKeptSteps)
        if (Meets(step)) {
            const TutorialStep met = step;
            Consume(met);
            ApplyWaitEffect(met);
            SetWaitKind(kWaitNone);
            return 2;
        }
    if (!IsWaitMetByBoard()) return 1;
    ApplyWaitEffect(MakeStep(wait, GetAttribute(u"station")));
    SetWaitKind(kWaitNone);
    return 2;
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

// ---- Notifiers and the wait's rule ------------------------------------------------------------

bool PlayResort::WaitsFor(int wait) const { return GetWaitKind() == wait; }

bool PlayResort::IsRegisterWait() const {
    if (!WaitsFor(kWaitStationActionQueued) || !HasAttribute(u"station")) return false;
    return dynamic_cast<const Register*>(FindStation(GetAttribute(u"station"))) != nullptr;
}

bool PlayResort::CanStillBeServed(const Customer& guest) const {
    return guest.mParent == this && !guest.HasNoHearts() && !guest.IsOnHerWayOut();
}

bool PlayResort::MayCome(bool customer, const WString& type) const {
    // While the clock stands (the lesson holds it) or has run out, the spawn table moves no more.
    if (!IsFeatureEnabled(u"timer") || IsTimeUp() || !mSpawnTable) return false;
    for (size_t i = size_t(std::max(mNextSpawnIndex, 0)); i < mSpawnTable->size(); ++i) {
        const SpawnRecord& entry = (*mSpawnTable)[i];
        if (entry.mIsCustomer == customer && (type.empty() || entry.mCustomerType == type)) return true;
    }
    return false;
}

bool PlayResort::IsWaitMetByBoard() {
    const int wait = GetWaitKind();
    if (wait == kWaitEnterStation && !mTargetSpots.empty()) {
        // The guest it asks for is already at its station: dropped there before the wait began.
        const WString& customer = GetAttribute(u"customer");
        return std::any_of(mCustomers.begin(), mCustomers.end(), [&](const Customer* guest) {
            const StationSpot* spot = guest->GetSpot();
            return spot && guest->GetName() == customer && IsTargetStation(*spot->mStation);
        });
    }
    if (wait == kWaitStationActionQueued && IsRegisterWait()) {
        // A payment at the register counts once: for the first register wait after it.
        size_t paid = 0;
        for (const Payment& payment : mPayments) paid += payment.kind == Payment::Kind::kRegister ? 1 : 0;
        if (paid <= mRegisterPaymentsUsed) return false;
        ++mRegisterPaymentsUsed;
        return true;
    }
    // Mirel or Pip at, or on her way to, the station (or the spot) it names: sent before the
    // wait began, or the notice missed.
    if (wait == kWaitStationActionQueued) return IsOrderedToWaitsSpot();
    if (wait == kWaitDisasterStart || wait == kWaitDisasterStartPauseForClick) return mCurrentDisaster != nullptr;
    if (wait == kWaitCustomerAt) return IsCustomerAtWaitsSpot();
    return false;
}

bool PlayResort::IsCustomerAtWaitsSpot() const {
    const WString station = GetAttribute(u"station");
    const WString* spot = FindAttribute(u"spot");
    const WString* customer = FindAttribute(u"customer");
    // "idle": she stands there waiting, nothing more queued for her (a surfer back ashore on her
    // wave's spot; at the drop she is idle a moment, her ride queued).
    const bool idle = GetAttributeBool(u"idle");
    return std::any_of(mCustomers.begin(), mCustomers.end(), [&](const Customer* guest) {
        const StationSpot* at = guest->GetSpot();
        return at && at->mStation->GetName() == station && (!spot || spot->empty() || at->GetName() == *spot) &&
               (!customer || customer->empty() || guest->GetName() == *customer) && !guest->IsBeingDragged() &&
               (!idle || (guest->GetStateId() == CustomerRequestQueue::kIdle && guest->mRequests.IsEmpty()));
    });
}

bool PlayResort::IsWaitImpossible() const {
    const int wait = GetWaitKind();
    auto nobodyToServe = [&] {
        return std::none_of(mCustomers.begin(), mCustomers.end(),
                            [&](const Customer* guest) { return CanStillBeServed(*guest); }) &&
               !MayCome(true, {});
    };
    auto noDisaster = [&] { return !mCurrentDisaster && !MayCome(false, {}); };
    switch (wait) {
    case kWaitDragCustomer:
    case kWaitEnterStation:
    case kWaitNextCustomerStep:
    case kWaitReceiveItem: {
        if (wait == kWaitEnterStation && HasAttribute(u"station") && !FindStation(GetAttribute(u"station"))) return true;
        if (!HasAttribute(u"customer")) return false;
        const WString name = GetAttribute(u"customer");
        const bool there = std::any_of(mCustomers.begin(), mCustomers.end(), [&](const Customer* guest) {
            return guest->GetName() == name && CanStillBeServed(*guest);
        });
        return !there && !MayCome(true, name);
    }
    case kWaitStationActionQueued:
    case kWaitStationActionStarted: {
        if (!HasAttribute(u"station")) return nobodyToServe();
        Station* station = FindStation(GetAttribute(u"station"));
        if (!station) return true;
        // A spot it names that the station lacks cannot be ordered to.
        if (const WString* spot = FindAttribute(u"spot"); spot && !spot->empty() && station->GetSpotsNamed(*spot).empty())
            return true;
        if (IsRegisterWait()) {
            // Somebody still pays there: one who can be served, or one paying now.
            const bool payer = std::any_of(mCustomers.begin(), mCustomers.end(), [&](const Customer* guest) {
                return CanStillBeServed(*guest) ||
                       (guest->mParent == this && !guest->HasNoHearts() &&
                        (guest->GetStateId() == CustomerRequestQueue::kRegisterService ||
                         guest->mRequests.Contains(CustomerRequestQueue::kRegisterService)));
            });
            return !payer && !MayCome(true, {});
        }
        return nobodyToServe();
    }
    case kWaitCustomerAt: {
        const Station* station = FindStation(GetAttribute(u"station"));
        if (!station) return true;
        if (const WString* spot = FindAttribute(u"spot"); spot && !spot->empty() && station->GetSpotsNamed(*spot).empty())
            return true;
        // Nobody on the station to come to that spot, and nobody left who could be brought there.
        const bool aboard = std::any_of(mCustomers.begin(), mCustomers.end(), [&](const Customer* guest) {
            return guest->GetSpot() && guest->GetSpot()->mStation == station && guest->mParent == this;
        });
        return !aboard && nobodyToServe();
    }
    case kWaitHeartPickup:
    case kWaitHeartDrop:
        return !FindStation(u"heartcloud");
    case kWaitHeartGive:
        return !FindStation(u"heartcloud") || nobodyToServe();
    case kWaitDisasterStart:
    case kWaitDisasterStartPauseForClick:
    case kWaitDisasterEnd:
    case kWaitDisasterClick:
    case kWaitDisasterScared:
    case kWaitDisasterParalyze:
    case kWaitDisasterKilled:
    case kWaitDisasterBlackout:
        return noDisaster();
    default:
        return false;
    }
}

bool PlayResort::IsLessonSpeaking() const {
    if (mStationLesson.GetNote() && mStationLesson.IsHolding()) return true;
    return IsLessonHolding();
}

bool PlayResort::IsLessonHolding() const {
    return IsTutorialRunning() && (!IsFeatureEnabled(u"timer") || !IsFeatureEnabled(u"heart-timer"));
}

bool PlayResort::IsTutorialRunning() const { return !mTutorialName.empty() && !IsScriptFinished(); }

bool PlayResort::IsLessonNoteShown() const {
    const NamedWidgets& widgets = GetNamedWidgets();
    return std::any_of(widgets.begin(), widgets.end(), [](const auto& item) {
        const Widget* widget = item.second;
        return widget && widget->mVisible && widget->mParent;
    });
}

void PlayResort::UpdateDisasterNote() {
    const int wait = GetWaitKind();
    const bool lessonsOwn = wait == kWaitDisasterStart || wait == kWaitDisasterStartPauseForClick ||
                            wait == kWaitDisasterEnd || wait == kWaitDisasterClick || wait == kWaitDisasterScared ||
                            wait == kWaitDisasterParalyze || wait == kWaitDisasterKilled ||
                            wait == kWaitDisasterBlackout;
    const WString script = mResortName + u"_disaster_note";
    // One note at a time: the guide's, for a guest who holds the day, comes first.
    const bool wanted = mCurrentDisaster && IsTutorialRunning() && !lessonsOwn && !mOutOfHeartsGuide.GetNote() &&
                        !mLevelFinished;
    if (!wanted) {
        if (AnimationWidget* note = mDisasterNote) note->StartPropertyTween(0.0f, 0.08f, true);
        mDisasterNote.Reset();
        return;
    }
    if (mDisasterNote || !HasScript(script)) return;
    auto* note = new AnimationWidget(script, 0, 0, false);
    note->mMouseVisible = false;
    note->mPriority = 5500;
    mDisasterNote = note;
    AddChild(note);
}

void PlayResort::GiveWayToTheGuide() {
    UpdateDisasterNote();
    if (mOutOfHeartsGuide.GetNote() || mDisasterNote) {
        mStationLesson.GiveWay();
        // Also what the lesson adds while the guide speaks.
        for (const auto& [name, ref] : GetNamedWidgets()) {
            Widget* widget = ref;
            if (!widget || !widget->mVisible || !widget->mParent) continue;
            widget->SetVisible(false);
            mHiddenLesson.emplace_back(widget);
        }
        return;
    }
    for (const WidgetRef<Widget>& ref : mHiddenLesson)
        if (Widget* widget = ref) widget->SetVisible(true);
    mHiddenLesson.clear();
}

PlayResort::TutorialStep PlayResort::MakeStep(int wait, const WString& name, StationSpot* spot) {
    TutorialStep step{wait, name, {}, spot};
    if (spot && spot->mStation) step.station = spot->mStation->GetName();
    return step;
}

bool PlayResort::SameStep(const TutorialStep& a, const TutorialStep& b) {
    return a.wait == b.wait && a.name == b.name && a.station == b.station;
}

void PlayResort::TakeStep(int wait, const WString& name, StationSpot* spot) {
    if (!IsTutorialRunning()) return;
    TutorialStep step = MakeStep(wait, name, spot);
    if (Meets(step)) {
        Consume(step);
        GoOn(step);
        return;
    }
    // A quick hand, or a step taken while the script pauses or stands at another wait: the wait
    // of its kind that comes next is met by it. What the script's own commands cause (a guest it
    // brings in takes her first step) is no step of the player's; a step taken again after it
    // met a wait (a guest carried from one massage table to the next) is the same step.
    if (GetWaitKind() == kWaitNone) return;
    auto same = [&](const TutorialStep& other) { return SameStep(other, step); };
    if (std::any_of(mUsedSteps.begin(), mUsedSteps.end(), same)) return;
    if (std::any_of(mKeptSteps.begin(), mKeptSteps.end(), same)) return;
    mKeptSteps.push_back(std::move(step));
}

void PlayResort::Consume(const TutorialStep& step) {
    std::erase_if(mKeptSteps, [&](const TutorialStep& other) { return SameStep(other, step); });
    mUsedSteps.push_back(step);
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
    case kWaitEnterStation:
        // At the wait's station, when it names one: a guest the limits let go elsewhere did not
        // take this step. (A drop may seat her on another spot of the station than the one she
        // was let go over.)
        if (step.name != GetAttribute(u"customer")) return false;
        return mTargetSpots.empty() || std::any_of(mTargetSpots.begin(), mTargetSpots.end(), [&](const StationSpot* spot) {
                   return spot->mStation && spot->mStation->GetName() == step.station;
               });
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
    ApplyWaitEffect(step);
    Continue();
}

void PlayResort::ApplyWaitEffect(const TutorialStep& step) {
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
}

// The step can no longer be taken: nothing of the wait stays behind it (no drop limit, no
// pending click, no lock), and the script goes on to whatever follows, its holds' ends included.
void PlayResort::PassOver() {
    mLessonStepPassedOver = true;
    switch (GetWaitKind()) {
    case kWaitEnterStation:
        if (const WString* fail = FindAttribute(u"fail")) SetVariableInt(*fail, 1);
        SetTargets({}, {});
        break;
    case kWaitDisasterStartPauseForClick:
    case kWaitDisasterClick:
        mClickPending = false;
        break;
    case kWaitDisasterScared:
    case kWaitDisasterParalyze:
    case kWaitDisasterKilled:
    case kWaitDisasterBlackout:
        SetDisasterClickLock(false);
        break;
    default:
        break;
    }
    Continue();
}

void PlayResort::Continue() {
    // A guest's own step along her wishes belongs to the wait that stood when she took it: kept
    // longer, her first step would pass over a note that asks for a later one.
    std::erase_if(mKeptSteps, [](const TutorialStep& step) {
        return step.wait == kWaitDragCustomer || step.wait == kWaitNextCustomerStep;
    });
    Execute(true);
}

// A station wait naming a "spot" (the blender, not the trays beside it) is met only there.
bool PlayResort::AtWaitsSpot(const StationSpot* spot) const {
    const WString* name = FindAttribute(u"spot");
    return !name || name->empty() || (spot && spot->GetName() == *name);
}

bool PlayResort::IsOrderedToWaitsSpot() const {
    if (!HasAttribute(u"station")) return false;
    Station* station = FindStation(GetAttribute(u"station"));
    if (!station) return false;
    for (const StationSpot* spot : station->GetSpotsNamed(GetAttribute(u"spot")))
        for (const LevelActor* actor : {mMerchant, mVendor})
            if (const auto* person = dynamic_cast<const Person*>(actor)) {
                // Only an order that does something there: not a walk, nor a lever with nobody to send.
                const std::vector<Action*> actions = person->ActionsAt(*spot);
                if (std::any_of(actions.begin(), actions.end(), [](const Action* a) { return a->IsStationStep(); }))
                    return true;
            }
    return false;
}

// The wait the lesson stands at, judged on the board as it stands each tick: met (by a step
// kept for it, or by the state it waits for), impossible (passed over), or pending.
void PlayResort::CheckTutorialWait() {
    const int wait = GetWaitKind();
    if (wait < kWaitDragCustomer || !IsTutorialRunning()) return;
    for (const TutorialStep& step : mKeptSteps)
        if (Meets(step)) {
            const TutorialStep met = step;
            Consume(met);
            GoOn(met);
            return;
        }
    if (IsWaitMetByBoard()) {
        GoOn(MakeStep(wait, GetAttribute(u"station")));
        return;
    }
    if (IsWaitImpossible()) PassOver();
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
