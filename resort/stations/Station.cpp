/*
 * Drives a station on the board from its level record. Construction takes the level from the
 * resort state, adds the station animation and plays the record's metadata as a script. The first
 * attach builds the spots. The heroine's serve action calls StartService (or StartGroupService for
 * a station-wide service). That creates an effect widget, queues a service request on each served
 * customer and records those customers against the effect's id, so the effect's events and
 * messages reach only them. StationUpdate then completes the served action once it is the
 * heroine's front action, and plays one pending after-service animation per call.
 */
#include "resort/stations/Station.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "anim/AnimationWidget.h"
#include "anim/Script.h"
#include "core/StrFormat.h"
#include "data/Constants.h"
#include "gamedata/DataLog.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ResortState.h"
#include "gamedata/StationDescription.h"
#include "resort/heroine/Action.h"
#include "resort/guests/Customer.h"
#include "resort/guests/CustomerRequestQueue.h"
#include "resort/heroine/ItemRecord.h"
#include "resort/heroine/Merchant.h"
#include "resort/board/PlayResort.h"
#include "resort/board/Resort.h"
#include "resort/board/ResortHost.h"
#include "resort/heroine/ServeCustomer.h"
#include "resort/stations/StationSpot.h"
#include "resort/walk/Walk.h"

Station::Station(const StationDescription& description)
    : Animation<DynamicWidget>(u"", 0, 0, nullptr, 1.0f), mDescription(&description) {
    mMouseVisible = false;
    // Without a resort state the station is at level 0. When the level has no record, the station
    // gets no animation and no script.
    mLevel = gCurrentResortState ? gCurrentResortState->GetStationLevel(description.mName) : 0;
    mLevelRecord = GetLevelRecordAt(mLevel);
    if (!mLevelRecord) return;
    const bool obscured = gCurrentResortState && gCurrentResortState->mObscuredStations.count(description.mName) != 0;
    if (!mLevelRecord->mAnimation.empty() && !obscured) {
        mStationAnimation = new AnimationWidget(mLevelRecord->mAnimation, 0, 0, false);
        // The station's pictures take no mouse: its spots take the presses, and a picture
        // reaching over another station's spot (the ski end's arch over the lever) would not.
        mStationAnimation->TakeNoMouse();
        if (gCurrentResort) gCurrentResort->Listen(mStationAnimation);
        AddChild(mStationAnimation);
    }
    // The script is named after the station and runs the record's metadata commands. Its running
    // starts with the base attach.
    auto script = std::make_shared<Script>();
    script->mName = description.mName;
    script->mCommands = mLevelRecord->mMetadata;
    PlayScript(script);
}

Station::~Station() = default;

const WString& Station::GetName() const { return mDescription->mName; }
const WString& Station::GetType() const { return mDescription->mType; }

const StationLevelDescription* Station::GetLevelRecordAt(int level) const {
    if (level < 0 || size_t(level) >= mDescription->mLevels.size()) return nullptr;
    return &mDescription->mLevels[level];
}

void Station::AttachedToManager(WidgetManager* manager) {
    Animation<DynamicWidget>::AttachedToManager(manager);
    // The station script may have set the hand cursor; the station shows it through the board.
    if (mHasHandCursor) mFingerFlag = true;
    mHasHandCursor = false;
    // A re-attach must not build the spots a second time.
    if (mSpotsCreated) return;
    mSpotsCreated = true;
    CreateSpots();
}

void Station::CreateSpots() {
    if (!mLevelRecord) return;
    for (const WString& name : mLevelRecord->mUpgradeSpots) {
        const SpotDescription* description = FindSpotDescription(name);
        // A spot name without a description is logged and skipped, so the station can still work
        // with fewer spots.
        if (!description) {
            LogDataProblem(StrFormat(u"station '%s' names the spot '%s', which it does not define", GetName(), name));
            continue;
        }
        StationSpot* spot = MakeSpot(*description);
        mSpots.push_back(spot);
        // Only spots whose first customer-position list is non-empty count as customer spots.
        if (!description->mCustomerPositions.empty() && !description->mCustomerPositions.front().empty())
            mCustomerSpots.push_back(spot);
        AddChild(spot);
    }
}

StationSpot* Station::MakeSpot(const SpotDescription& description) { return new StationSpot(*this, description); }

const SpotDescription* Station::FindSpotDescription(WStringView name) const {
    return mDescription->FindSpotDescription(name);
}

void Station::RemoveChild(Widget* child) {
    if (auto* spot = dynamic_cast<StationSpot*>(child)) {
        // The spot is dropped from both lists before the base removes it, so no list keeps a
        // pointer to a removed spot.
        mSpots.erase(std::remove(mSpots.begin(), mSpots.end(), spot), mSpots.end());
        mCustomerSpots.erase(std::remove(mCustomerSpots.begin(), mCustomerSpots.end(), spot), mCustomerSpots.end());
    }
    if (child && child == mStationAnimation) mStationAnimation = nullptr;
    Animation<DynamicWidget>::RemoveChild(child);
}

void Station::Update() { Animation<DynamicWidget>::Update(); }

void Station::OnAnimationEvent(int widgetId) {
    Animation<DynamicWidget>::OnAnimationEvent(widgetId);
    // Once the service animation ends, StationUpdate's pointer to it is cleared.
    if (mServiceAnimation && mServiceAnimation->GetId() == widgetId) mServiceAnimation = nullptr;
    for (Customer* customer : EffectRecipients(widgetId)) customer->OnAnimationEvent(widgetId);
}

void Station::OnAnimationMessage(int senderWidgetId, const WString& text) {
    Animation<DynamicWidget>::OnAnimationMessage(senderWidgetId, text);
    for (Customer* customer : EffectRecipients(senderWidgetId)) customer->OnAnimationMessage(senderWidgetId, text);
}

std::vector<Customer*> Station::EffectRecipients(int effectId) const {
    std::vector<Customer*> recipients;
    auto it = mEffectRecipients.find(effectId);
    // An effect with no recorded customers reaches no one.
    if (it == mEffectRecipients.end()) return recipients;
    // Looked up among the seated customers at every message: one that left is not reached.
    for (const StationSpot* spot : mSpots)
        if (Customer* occupant = spot->mOccupant; occupant && it->second.count(occupant->GetId()))
            recipients.push_back(occupant);
    return recipients;
}

void Station::CustomerArrived(Customer& /*customer*/, StationSpot& /*spot*/) {
    // The finger cursor is set while a customer sits at the station and reset when she leaves,
    // only for stations whose script set the hand cursor.
    if (mFingerFlag && gCurrentPlayResort) gCurrentPlayResort->SetCursor(PlayResort::kCursorFinger);
}

void Station::CustomerLeft(Customer& /*customer*/, StationSpot& /*spot*/) {
    if (mFingerFlag && gCurrentPlayResort) gCurrentPlayResort->SetCursor(PlayResort::kCursorPointer);
}

void Station::ReleaseRider(Customer& customer) {
    customer.QueueState(CustomerStateRequest::Make(CustomerRequestQueue::kIdle));
}

Action* Station::CreateAction(StationSpot& spot, int x, int y) {
    if (!gMerchant) return nullptr;
    // An occupied spot gets a serve action and an empty one a walk. Without the heroine there is
    // no action.
    if (spot.mOccupant) return new ServeCustomer(gMerchant, &spot, x, y);
    return new Walk(gMerchant, &spot, x, y);
}

// The blue-heart bonus equals the level, so a level-2 station turns two hearts blue.
int Station::GetBlueHeartBonus(const StationSpot& /*spot*/) const { return mLevel; }

int Station::GetHeartDelay(const Customer& /*customer*/) const {
    return mLevelRecord ? mLevelRecord->mCustomerTime : 0;
}

std::vector<StationSpot*> Station::GetSpotsNamed(WStringView name) const {
    std::vector<StationSpot*> found;
    for (StationSpot* spot : mSpots)
        if (name.empty() || spot->GetName() == name) found.push_back(spot);
    return found;
}

std::vector<StationSpot*> Station::GetCustomerSpotsNamed(WStringView name) const {
    std::vector<StationSpot*> found;
    for (StationSpot* spot : mCustomerSpots)
        if (name.empty() || spot->GetName() == name) found.push_back(spot);
    return found;
}

bool Station::HasRoom() const {
    bool free = false;
    for (const StationSpot* spot : mSpots) {
        // A guest held over a spot takes it when she is let go: no newcomer may be pushed there.
        if (spot->IsHeldOver()) return false;
        if (!spot->mOccupant) free = true;
        else if (spot->mOccupant->IsBeingDragged()) return false;
    }
    // The spot a guest was moved over in this tick's input is hers already, though she sits over
    // it only when she applies the move (the board's own tick, which spawns, runs before hers).
    if (free && gCurrentPlayResort)
        for (const Customer* customer : gCurrentPlayResort->GetCustomers())
            if (const StationSpot* spot = customer->GetPendingDropSpot(); spot && spot->mStation == this) return false;
    return free;
}

void Station::PushIntoLine(Customer& customer) {
    size_t free = 0;
    while (free < mSpots.size() && mSpots[free]->mOccupant) ++free;
    if (free == mSpots.size()) return;
    // Occupants move from back to front, so each target is already empty. In the example, spot 1's
    // occupant moves to 2, then spot 0's to 1, and the customer takes spot 0. Spots after the free
    // one are untouched.
    for (size_t i = free; i >= 1; --i)
        if (Customer* occupant = mSpots[i - 1]->mOccupant) occupant->MoveToSpot(*mSpots[i]);
    customer.GoIdleAtSpot(*mSpots[0]);
}

void Station::SetLineLength(int count) {
    // The count is clamped: -1 keeps no spots, and a count above the spot count keeps all of them.
    const size_t keep = size_t(std::clamp(count, 0, int(mSpots.size())));
    while (mSpots.size() > keep) mSpots.back()->RemoveFromParent();
}

// ---- What is drawn for it ----------------------------------------------------------------------

bool Station::ShowsAt(float screenX, float screenY) const {
    // A hidden station shows nothing, not even through its spots.
    if (!mVisible) return false;
    if (DrawsNear(screenX, screenY, kAimSlack)) return true;
    for (const StationSpot* spot : mSpots)
        if (spot->mVisible && spot->InPressAreaAt(screenX, screenY)) return true;
    return false;
}

StationSpot* Station::PressedSpotAt(float screenX, float screenY) const {
    // Whatever takes a press by its own press area or sign comes first, on any station.
    if (const auto* board = dynamic_cast<const Resort*>(mParent))
        for (const Station* station : board->mStations)
            for (StationSpot* spot : station->mSpots)
                if (spot->TakesPresses() && spot->TakesPressAt(screenX, screenY)) return nullptr;
    if (!ShowsAt(screenX, screenY)) return nullptr;
    return NearestSpot(mSpots, screenX, screenY, [](StationSpot& spot) { return spot.TakesPresses(); });
}

StationSpot* Station::NearestSpot(const std::vector<StationSpot*>& spots, float screenX, float screenY,
                                  const std::function<bool(StationSpot&)>& takes) {
    StationSpot* nearest = nullptr;
    float best = 0;
    for (StationSpot* spot : spots) {
        if (!takes(*spot)) continue;
        float x = 0, y = 0;
        spot->GetPressAreaMiddle(x, y);
        // Squared distances are compared; no root is needed for ordering.
        const float distance = (x - screenX) * (x - screenX) + (y - screenY) * (y - screenY);
        // Only a strictly nearer spot replaces the current choice, so the first spot wins a tie.
        // Example: two accepted spots each 5 pixels away (distance 25) give the first.
        if (nearest && distance >= best) continue;
        nearest = spot;
        best = distance;
    }
    return nearest;
}

// ---- Services --------------------------------------------------------------------------------

void Station::GetMeanSpotPosition(float& x, float& y) const {
    x = 0;
    y = 0;
    if (mSpots.empty()) return;
    for (const StationSpot* spot : mSpots) {
        x += spot->GetBoardX();
        y += spot->GetBoardY();
    }
    // The average is in board coordinates. Example: spots at (10, 0) and (30, 20) give (20, 10).
    x /= float(mSpots.size());
    y /= float(mSpots.size());
}

namespace {

// The served action's person, else the heroine: blue hearts and the bonus of a service.
const Person* ServingPerson(const Action* action) {
    if (action && action->mPerson) return action->mPerson;
    return gMerchant;
}

// Without the heroine, the effect names use the "bronze" tier.
WString OutfitTier() { return gMerchant ? gMerchant->GetOutfitTier() : WString(u"bronze"); }

// A service effect on the board at the constant depth; the station hears it.
AnimationWidget* MakeEffect(const WString& name, float x, float y) {
    auto* effect = new AnimationWidget(name, int(x), int(y), false);
    effect->TakeNoMouse();
    // Every service effect is drawn at the depth given by this constant, whatever the spot's own
    // depth.
    effect->mPriority = gConstants.Get(u"service-effect-offset-depth");
    return effect;
}

}  // namespace

void Station::QueueServiceRequest(Customer& customer, int effectId, const StationLevelDescription& record) {
    const Person* person = ServingPerson(mServedAction);
    auto request = CustomerStateRequest::Make(CustomerRequestQueue::kServiceSpot);
    request->mParameter = effectId;
    request->mText = record.mActivity;
    request->mText2 = record.mSpotAnimation;
    // Heart type 2 when the serving person gives blue hearts, otherwise 1.
    request->mHeartType = person && person->GivesBlueHearts(ItemRecord{}) ? 2 : 1;
    request->mCount = 1;
    // The bonus is truncated when added. Example: service money 10 and a bonus of 2.5 give 12.
    request->mCash = record.mServiceMoney + int(person ? person->GetServiceBonus() : 0.0f);
    request->mParameter2 = record.mAnimationTime;
    request->mParameter3 = record.mParticleTime;
    customer.QueueState(std::move(request));
    // Recording the customer under the effect's id is what lets that effect's events and messages
    // reach her.
    mEffectRecipients[effectId].insert(customer.GetId());
}

void Station::StartService(Action* action, int serviceLevel) {
    // The action and level are stored before the record is checked, so they are set even when the
    // level is missing.
    mServedAction = action;
    mServiceLevel = serviceLevel;
    PlayResortSound(u"service");
    const StationLevelDescription* record = GetLevelRecordAt(serviceLevel);
    if (!record) {
        LogDataProblem(StrFormat(u"station '%s' has no level %d for a service", GetName(), serviceLevel));
        return;
    }
    if (record->mIsStationService) {
        StartGroupService();
        return;
    }
    auto* spot = action ? dynamic_cast<StationSpot*>(action->mTarget) : nullptr;
    Customer* occupant = spot ? spot->mOccupant : nullptr;
    if (!occupant) return;
    // The effect's name is "<type>_<spot name>_<activity>_<tier>". It goes on the resort when
    // there is one, otherwise on the station's parent.
    AnimationWidget* effect = MakeEffect(StrFormat(u"%s_%s_%s_%s", GetType(), spot->GetName(), record->mActivity,
                                                   OutfitTier()),
                                         spot->GetBoardX(), spot->GetBoardY());
    Listen(effect);
    WidgetContainer* board = gCurrentResort ? static_cast<WidgetContainer*>(gCurrentResort) : mParent;
    if (board) board->AddChild(effect);
    QueueServiceRequest(*occupant, effect->GetId(), *record);
    // The customer and the effect are raised only when the customer is on a board.
    if (occupant->mParent) {
        RaiseOnBoard(occupant);
        RaiseOnBoard(effect);
    }
    // StationUpdate plays one pending effect per call, so each spot adds one after-service round.
    mPendingEffects = int(mSpots.size());
}

void Station::StartGroupService() {
    const StationLevelDescription* record = GetLevelRecordAt(mServiceLevel);
    if (!record) return;
    float x = 0, y = 0;
    GetMeanSpotPosition(x, y);
    // A group service uses one effect at the spots' mean position, named without a spot
    // ("<type>_<activity>_<tier>").
    AnimationWidget* effect = MakeEffect(StrFormat(u"%s_%s_%s", GetType(), record->mActivity, OutfitTier()), x, y);
    WidgetContainer* board = gCurrentResort ? static_cast<WidgetContainer*>(gCurrentResort) : mParent;
    if (board) board->AddChild(effect);
    bool listening = false;
    for (StationSpot* spot : mSpots) {
        Customer* occupant = spot->mOccupant;
        // One being served already is not served again (she would pay twice and skip a want).
        if (!occupant || !occupant->WantsServiceGrade(mServiceLevel) || occupant->IsBeingServed()) continue;
        QueueServiceRequest(*occupant, effect->GetId(), *record);
        // The station listens to the shared effect only once, and only when at least one customer
        // was queued.
        if (!listening) {
            Listen(effect);
            listening = true;
        }
    }
    // A group service leaves one after-service round, whatever number of customers were served.
    mPendingEffects = 1;
}

void Station::StartParalyzeEffect(Action* action) {
    mServedAction = action;
    auto* spot = action ? dynamic_cast<StationSpot*>(action->mTarget) : nullptr;
    Customer* occupant = spot ? spot->mOccupant : nullptr;
    if (!occupant) return;
    // The paralyze effect is named after the customer's want target. It is a child of the
    // customer, so it moves with her.
    AnimationWidget* effect = MakeEffect(StrFormat(u"%s_paralyzed_effect", occupant->GetWantTarget()),
                                         spot->GetBoardX(), spot->GetBoardY());
    Listen(effect);
    mEffectRecipients[effect->GetId()].insert(occupant->GetId());
    occupant->AddChild(effect);
    auto request = CustomerStateRequest::Make(CustomerRequestQueue::kServiceParalyze);
    request->mParameter = effect->GetId();
    request->mParameter2 = -1;  // completes when the effect ends
    occupant->QueueState(std::move(request));
}

void Station::StationUpdate() {
    if (gMerchant && mServedAction && gMerchant->GetFrontAction() == mServedAction) {
        Action* served = mServedAction;
        // The pointer is cleared before OnComplete, so a reentrant StationUpdate does not complete
        // the action twice.
        mServedAction = nullptr;
        served->OnComplete();
    }
    // Each call takes one pending effect. With none left, the call only checks the served action.
    if (mPendingEffects == 0) return;
    --mPendingEffects;
    const StationLevelDescription* record = GetLevelRecordAt(mServiceLevel);
    if (!record) return;
    if (!record->mSpotAnimation.empty()) {
        // The loop runs over a copy of the spot list, so changes to mSpots while the animations
        // start do not affect it.
        for (StationSpot* spot : std::vector<StationSpot*>(mSpots)) spot->PlayServiceAnimation(record->mSpotAnimation);
    } else if (!record->mStationAnimation.empty()) {
        float x = 0, y = 0;
        GetMeanSpotPosition(x, y);
        auto* animation = new AnimationWidget(record->mStationAnimation, int(x), int(y), false);
        animation->TakeNoMouse();
        // The animation is drawn one above the first customer spot's depth, or at 1 without
        // customer spots.
        animation->mPriority = (mCustomerSpots.empty() ? 0 : mCustomerSpots.front()->mDescription->mDepth) + 1;
        Listen(animation);
        mServiceAnimation = animation;
        if (WidgetContainer* board = gCurrentResort ? static_cast<WidgetContainer*>(gCurrentResort) : mParent) {
            board->AddChild(animation);
            RaiseOnBoard(animation);
        }
    }
    // The station's own animation also plays the record's script, when the station has that
    // animation.
    if (!record->mPlayOnStationAnimation.empty() && mStationAnimation)
        mStationAnimation->PlayScriptByName(record->mPlayOnStationAnimation);
}
