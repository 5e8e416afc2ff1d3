/*
 * A switch that serves every station of one type. Update shows a ready sign while any spot of
 * those stations holds an idle customer wanting the configured service. CreateAction hands the
 * merchant a MultiSwitchAction with two callbacks. FlipSwitch plays the service effect at the
 * switch, and that effect's animation event reports the switch phase. StationSwitch plays spot and
 * station effects across the group, then reports the station phase. mSwitchAnimationStarted keeps
 * each action to one flip effect and is reset by every new action.
 */
#include "resort/stations/switches/MultiActionStationSwitch.h"

#include "anim/AnimationWidget.h"
#include "anim/ScriptCommand.h"
#include "core/StrFormat.h"
#include "data/Constants.h"
#include "gamedata/StationDescription.h"
#include "resort/guests/Customer.h"
#include "resort/heroine/Merchant.h"
#include "resort/heroine/MultiSwitchAction.h"
#include "resort/board/PlayResort.h"
#include "resort/board/ResortHost.h"
#include "resort/stations/StationSpot.h"
#include "resort/stations/switches/SwitchStations.h"

// The effect depth is read once from the constants, at construction.
MultiActionStationSwitch::MultiActionStationSwitch(const StationDescription& description)
    : Station(description), mServiceEffectDepth(gConstants.Get(u"service-effect-offset-depth")) {}

int MultiActionStationSwitch::HandleScriptCommand(const ScriptCommand& command) {
    if (command.mName == u"station_type") mStationType = command.GetAttribute(u"name");
    else if (command.mName == u"action_type") mActionType = command.GetAttribute(u"name");
    else if (command.mName == u"active_animation") mActiveAnimation = command.GetAttribute(u"name");
    else return Station::HandleScriptCommand(command);
    return 2;
}

std::vector<Station*> MultiActionStationSwitch::Group() const {
    // Without a current play resort the group is empty, so nothing is ever ready.
    return gCurrentPlayResort ? gCurrentPlayResort->FindStations(mStationType) : std::vector<Station*>{};
}

bool MultiActionStationSwitch::Wants(const Customer& customer) const {
    return customer.WantsService() && customer.GetWantPlace() == mActionType;
}

Station* MultiActionStationSwitch::FindReadyStation() const {
    for (Station* station : Group())
        for (StationSpot* spot : station->mSpots) {
            const Customer* customer = spot->mOccupant;
            // A customer is ready when it wants this service, its heart delay is below 1 and its
            // state kind is 0. The first station in group order with such a customer is returned.
            if (customer && Wants(*customer) && customer->mHeartDelay < 1 && customer->GetStateKind() == 0)
                return station;
        }
    return nullptr;
}

void MultiActionStationSwitch::Update() {
    Station::Update();
    // With no ready customer, any shown sign is removed. Otherwise an existing sign is kept, so
    // the sign is built only once.
    if (!FindReadyStation()) return RemoveReadySign(mReadySign);
    if (mReadySign) return;
    const SpotDescription* spot = FindSpotDescription(u"spot");
    // Without a "spot" description, the sign is placed at (0, 0).
    mReadySign = new AnimationWidget(mActiveAnimation, spot ? spot->mX : 0, spot ? spot->mY : 0, false);
    mReadySign->TakeNoMouse();
    AddChild(mReadySign);
    // The note is the booth's: a press on it plays the record.
    for (StationSpot* own : mSpots) own->SetSign(mReadySign);
}

Action* MultiActionStationSwitch::CreateAction(StationSpot& spot, int x, int y) {
    if (!gMerchant) return nullptr;
    // No order the booth cannot carry out: without a guest ready for the record (no note over
    // the booth) she would walk there for nothing, and an order not yet at its record already
    // serves every guest ready now.
    Station* ready = FindReadyStation();
    if (!ready) return nullptr;
    for (Action* queued : gMerchant->ActionsAt(spot))
        if (auto* record = dynamic_cast<MultiSwitchAction*>(queued); record && !record->IsCancelled() && record->mSubState < 2)
            return nullptr;
    // "silver" gives level 1, "gold" level 2 and any other action type level 0. For example,
    // "gold" takes the activity from the ready station's level record 2.
    int level = 0;
    if (mActionType == u"silver") level = 1;
    else if (mActionType == u"gold") level = 2;
    const StationLevelDescription* record = ready->GetLevelRecordAt(level);
    auto* action = new MultiSwitchAction(gMerchant, &spot, x, y, record ? record->mActivity : WString(), mStationType,
                                         mActionType);
    action->AddSwitchCallback(&mFlipCallback);
    action->AddStationCallback(&mStationCallback);
    // Reset so the coming flip may start its effect, once, for this action.
    mSwitchAnimationStarted = false;
    return action;
}

void MultiActionStationSwitch::SwitchRecorded(SwitchFunc* callback, bool station) {
    // Only a MultiSwitchAction at the front of the heroine's queue is told; otherwise the report
    // is dropped.
    auto* action = dynamic_cast<MultiSwitchAction*>(HeroineAction());
    if (!action) return;
    if (station) action->StationDone(callback);
    else action->SwitchDone(callback);
}

void MultiActionStationSwitch::FlipSwitch() {
    auto* action = dynamic_cast<MultiSwitchAction*>(HeroineAction());
    // A flip does nothing while its effect already runs, or when the action has no switch callback
    // left.
    if (mSwitchAnimationStarted || !action || !action->HasPendingSwitchCallbacks()) return;
    if (ResortHost* host = GetResortHost()) host->PlaySoundByName(u"service");
    RemoveReadySign(mReadySign);
    const StationLevelDescription* first = GetLevelRecordAt(0);
    // The effect name joins the switch name, the first level's activity and the merchant's outfit
    // tier with underscores. For example, booth, dance and silver give booth_dance_silver; without
    // a merchant the tier is bronze.
    const WString name = StrFormat(u"%s_%s_%s", GetName(), first ? first->mActivity : WString(),
                                   gMerchant ? gMerchant->GetOutfitTier() : WString(u"bronze"));
    const int x = mSpots.empty() ? 0 : int(mSpots.front()->GetBoardX());
    const int y = mSpots.empty() ? 0 : int(mSpots.front()->GetBoardY());
    auto* effect = new AnimationWidget(name, x, y, true);
    effect->TakeNoMouse();
    effect->mPriority = mServiceEffectDepth;
    // Listened to, so the effect's event reaches OnAnimationEvent, which matches it by the id
    // stored below.
    Listen(effect);
    if (mParent) mParent->AddChild(effect);
    else AddChild(effect);
    mSwitchAnimationId = effect->GetId();
    mSwitchAnimationStarted = true;
}

void MultiActionStationSwitch::OnAnimationEvent(int widgetId) {
    // Events from other widgets, and this one too, still go on to the base class.
    if (mSwitchAnimationStarted && widgetId == mSwitchAnimationId) SwitchRecorded(&mFlipCallback, false);
    Station::OnAnimationEvent(widgetId);
}

void MultiActionStationSwitch::StationSwitch() {
    // The switch phase is reported before the group effects, and the station phase after them.
    SwitchRecorded(&mFlipCallback, false);
    const StationLevelDescription* first = GetLevelRecordAt(0);
    float sumX = 0, sumY = 0;
    int count = 0;
    auto place = [&](const WString& script, int x, int y, int depth) {
        auto* effect = new AnimationWidget(script, x, y, true);
        effect->TakeNoMouse();
        effect->mPriority = depth;
        // Without a play resort, the effect is deleted instead of being left without a parent.
        if (gCurrentPlayResort) gCurrentPlayResort->AddChild(effect);
        else delete effect;
    };
    for (Station* station : Group())
        for (StationSpot* spot : station->mSpots) {
            const float x = spot->GetBoardX(), y = spot->GetBoardY();
            if (spot->mOccupant && Wants(*spot->mOccupant) && first && !first->mSpotAnimation.empty())
                place(first->mSpotAnimation, int(x), int(y), mServiceEffectDepth);
            // Every spot counts toward the centre, occupied or not. For example, spots at (100,
            // 40) and (200, 60) put the station effect at (150, 50).
            sumX += x;
            sumY += y;
            ++count;
        }
    if (first && !first->mStationAnimation.empty() && count > 0)
        place(first->mStationAnimation, int(sumX) / count, int(sumY) / count, 220);
    if (first && !first->mPlayOnStationAnimation.empty() && mStationAnimation)
        mStationAnimation->CallScriptFromStartByName(first->mPlayOnStationAnimation);
    SwitchRecorded(&mStationCallback, true);
}

void MultiActionStationSwitch::RemoveChild(Widget* child) {
    // The sign pointer is forgotten on removal, so Update builds a new sign instead of keeping a
    // stale pointer.
    if (child && child == mReadySign) mReadySign = nullptr;
    Station::RemoveChild(child);
}
