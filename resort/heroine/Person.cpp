/*
 * Implements the shared character. Construction reads drawing offsets and the particle delay from
 * the constants and shows the idle animation. The queue owns its actions, runs the front one each
 * update and pops finished ones, keeping the station-spot markers numbered in queue order. Walker
 * moves change x or y, switch the walk animation only when the facing changes, and re-sort the
 * drawing depth. Level end cancels the queue and swaps in the level-end animation; mDone is set on
 * its "finished" message or after the fallback wait.
 */
#include "resort/heroine/Person.h"

#include <algorithm>
#include <map>

#include "anim/AnimationWidget.h"
#include "core/StrFormat.h"
#include "data/Constants.h"
#include "gamedata/PersonDescription.h"
#include "resort/heroine/Action.h"
#include "resort/heroine/ItemRecord.h"
#include "resort/board/PlayResort.h"
#include "resort/board/Resort.h"
#include "resort/board/ResortHost.h"
#include "resort/stations/StationSpot.h"

Person::Person(const PersonDescription& description)
    : DynamicWidget(description.mX, description.mY, nullptr, 1.0f), mDescription(&description) {
    // Nor do her pictures (her poses' and her items'): standing at a station, she would take the
    // presses meant for it.
    TakeNoMouse();
    mImageXOffset = gConstants.Get(u"image-x-offset");
    mImageYOffset = gConstants.Get(u"image-y-offset");
    mImageXOffsetWalkLeft = gConstants.Get(u"image-x-offset-walk-left");
    mImageXOffsetWalkUp = gConstants.Get(u"image-x-offset-walk-up");
    mParticleDelay = gConstants.Get(u"mirel_walk_particle_delay");
    mHeight = gConstants.Get(u"merchant-height");
    // Depth starts from the feet, height plus y, by the same formula SyncDepth uses on each move.
    mPriority = int(float(mHeight) + mY);
    // The facing is already Idle, so StopMoving here serves only to show the first animation.
    StopMoving();
}

Person::~Person() = default;

float Person::GetWalkSpeed() { return mDescription->mSpeed; }

bool Person::GivesBlueHearts(const ItemRecord& /*item*/) const { return false; }

int Person::UpgradeLevelOf(WStringView track, int profileLevel) const {
    auto it = mDescription->mUpgrades.find(track);
    if (it == mDescription->mUpgrades.end()) return 0;
    // For example, a track of 3 entries with profile level 5 gives 3, and a negative level gives
    // 0.
    return std::clamp(profileLevel, 0, int(it->second.size()));
}

const UpgradeLevel* Person::CurrentUpgrade(WStringView track, int profileLevel) const {
    const int level = UpgradeLevelOf(track, profileLevel);
    // Level n maps to entry n-1, so level 1 is the track's first entry.
    return level > 0 ? &mDescription->mUpgrades.find(track)->second[size_t(level - 1)] : nullptr;
}

// ---- The queue -----------------------------------------------------------------------------------

void Person::QueueAction(Action* action, bool playSound) {
    // The action is held by a unique_ptr first, so each early return deletes it.
    std::unique_ptr<Action> owned(action);
    if (!owned) return;
    // A negative queue limit counts as 0, which refuses every action.
    if (mActions.size() >= size_t(std::max(mDescription->mQueueLimit, 0)) || mLevelEnded) return;
    if (playSound) PlayResortSound(u"checkmark_sound");
    mActions.push_back(std::move(owned));
    RebuildQueueMarkers();
    // The raw pointer stays valid after the move, since the list now owns the action.
    action->ReportStationStep();
}

std::vector<Action*> Person::ActionsAt(const Widget& target) const {
    std::vector<Action*> found;
    for (const std::unique_ptr<Action>& action : mActions)
        if (action->mTarget == &target) found.push_back(action.get());
    return found;
}

void Person::CancelActions() {
    if (mActions.empty()) return;
    // The front action is only told to cancel and stays queued to finish by itself; the actions
    // behind it are destroyed.
    mActions.front()->Cancel();
    while (mActions.size() > 1) mActions.pop_back();
    RebuildQueueMarkers();
}

void Person::DeleteActions() {
    mActions.clear();
    RebuildQueueMarkers();
}

void Person::RebuildQueueMarkers() {
    // Old markers are hidden first, so a spot that is no longer targeted loses its number.
    for (StationSpot* spot : mQueueMarkers) spot->HideClickOrder();
    mQueueMarkers.clear();
    std::map<StationSpot*, int> counts;
    for (const auto& action : mActions) {
        auto* spot = dynamic_cast<StationSpot*>(action->mTarget);
        if (!spot) continue;
        // Spots are numbered by first appearance, and each count is the number of actions queued
        // there: a queue A, B, A gives A order 1 with count 2 and B order 2 with count 1.
        if (counts[spot]++ == 0) mQueueMarkers.push_back(spot);
    }
    for (size_t i = 0; i < mQueueMarkers.size(); ++i)
        mQueueMarkers[i]->ShowClickOrder(int(i) + 1, counts[mQueueMarkers[i]]);
}

void Person::UpdateF(float dt) {
    DynamicWidget::UpdateF(dt);
    const bool wasMoving = mMoving;
    // Move sets mMoving again only if an action walked during this update, so comparing it with
    // wasMoving finds the update on which she stopped.
    mMoving = false;
    if (!mActions.empty()) {
        // A front action that belongs to another person is dropped without running.
        if (mActions.front()->mPerson != this) {
            mActions.pop_front();
            RebuildQueueMarkers();
        } else {
            // Several actions can finish in one update; the loop runs each new front until one is
            // not done.
            while (!mActions.empty()) {
                Action* front = mActions.front().get();
                front->Update(dt);
                // The action may have emptied or changed the queue meanwhile.
                if (mActions.empty() || mActions.front().get() != front || !front->IsDone()) break;
                mActions.pop_front();
                RebuildQueueMarkers();
            }
        }
        // This fires only on the update that empties the queue, because the outer check needs a
        // non-empty queue at the start.
        if (mActions.empty()) OnActionsDone();
    }
    // A work animation begun as she arrived stays: she has stopped already.
    if (wasMoving && !mMoving && !mWorking) StopMoving();
    if (mLevelEnded && !mDone) {
        mLevelEndTime += dt;
        // The fallback sets mDone even if "finished" never arrives.
        if (mLevelEndTime >= kLevelEndFallbackTicks) mDone = true;
    }
}

void Person::DetachedFromManager(WidgetManager* manager) {
    DeleteActions();
    DynamicWidget::DetachedFromManager(manager);
}

void Person::OnAnimationMessage(int senderWidgetId, const WString& text) {
    DynamicWidget::OnAnimationMessage(senderWidgetId, text);
    // The widget id is matched, so a removed animation's message cannot set mDone.
    if (text == u"finished" && mCurrentAnimation && mCurrentAnimation->GetId() == senderWidgetId) mDone = true;
}

// ---- Walking -------------------------------------------------------------------------------------

void Person::MoveVertical(float distance, Facing facing) { Move(mY, distance, facing); }

void Person::MoveHorizontal(float distance, Facing facing) { Move(mX, distance, facing); }

void Person::Move(float& coordinate, float distance, Facing facing) {
    mMoving = true;
    coordinate += distance;
    // The animation restarts only when the facing changes, so steady walking keeps one animation
    // running.
    if (facing != mFacing) {
        mFacing = facing;
        PlayMoveAnimation();
    }
    SyncDepth();
}

void Person::StopMoving() {
    mFacing = Facing::Idle;
    PlayMoveAnimation();
}

const char16_t* Person::FacingWord(Facing facing) {
    switch (facing) {
    case Facing::Up: return u"up";
    case Facing::Down: return u"down";
    case Facing::Left: return u"left";
    case Facing::Right: return u"right";
    default: return u"idle";
    }
}

void Person::ShowAnimation(const WString& script, int x, int y) {
    if (AnimationWidget* old = mCurrentAnimation) {
        // The pointer is cleared before removal, so the old widget is never used again as current.
        mCurrentAnimation = nullptr;
        old->RemoveFromParent();
    }
    auto* animation = new AnimationWidget(script, x, y, false);
    animation->TakeNoMouse();
    // The script's "speed" variable gets the current walk speed, so speed upgrades also speed up
    // the animation.
    animation->SetVariableFloat(u"speed", GetWalkSpeed());
    mCurrentAnimation = animation;
    Listen(animation);
    AddChild(animation);
}

void Person::PlayMoveAnimation() {
    if (mLevelEnded) return;
    // Walking up or left uses its own x offset; every other facing uses the idle offset.
    const int x = mFacing == Facing::Up     ? mImageXOffsetWalkUp
                  : mFacing == Facing::Left ? mImageXOffsetWalkLeft
                                            : mImageXOffset;
    // Any move animation ends the working state, so the next stop shows the idle animation again.
    mWorking = false;
    const WString carry = GetCarryAnimation();
    const WString name = carry.empty() ? StrFormat(u"%s_move_%s", mDescription->mName, FacingWord(mFacing))
                                       : StrFormat(u"%s_move_%s_%s", mDescription->mName, FacingWord(mFacing), carry);
    ShowAnimation(name, x, mImageYOffset);
}

void Person::PlayWorkAnimation(const WString& script) {
    if (mLevelEnded || script.empty()) return;
    mFacing = Facing::Idle;
    ShowAnimation(script, mImageXOffset, mImageYOffset);
    mWorking = true;
}

void Person::SyncDepth() {
    RequestRedraw();
    const int priority = int(float(mHeight) + mY);
    if (priority != mPriority) {
        mPriority = priority;
        RaiseOnBoard(this);
    }
    const int speedLevel = GetSpeedLevel();
    if (mLevelEnded || speedLevel == 0) return;
    // Particles come only at speed level 1 or higher, one for every mParticleDelay moves: with a
    // delay of 4, the 4th, 8th and later moves each leave one.
    if (++mParticleCounter != mParticleDelay) return;
    mParticleCounter = 0;
    const char16_t* speed = speedLevel == 1 ? u"slow" : speedLevel == 2 ? u"fast" : u"ultra";
    auto* particle = new AnimationWidget(StrFormat(u"%s_run_%s_%s", mDescription->mName, speed, FacingWord(mFacing)),
                                         int(mX), int(mY), true);
    particle->TakeNoMouse();
    particle->mPriority = mPriority;
    // The particle goes on the resort board rather than on her, so it stays behind as she walks
    // on; without a resort it is deleted.
    if (gCurrentResort) gCurrentResort->AddChild(particle);
    else delete particle;
}

// ---- Level end -----------------------------------------------------------------------------------

void Person::PlayLevelEnd(bool reached) {
    // mLevelEnded is set first, so later move or work animation requests are ignored and the
    // level-end animation stays.
    mLevelEnded = true;
    CancelActions();
    if (AnimationWidget* old = mCurrentAnimation) {
        mCurrentAnimation = nullptr;
        old->RemoveFromParent();
    }
    // This replaces the current animation the way ShowAnimation does, at the idle offsets, but
    // without setting the speed variable.
    auto* animation = new AnimationWidget(
        StrFormat(u"level_end_%s_%s", mDescription->mName, reached ? u"victory" : u"failure"), mImageXOffset,
        mImageYOffset, false);
    animation->TakeNoMouse();
    mCurrentAnimation = animation;
    Listen(animation);
    AddChild(animation);
}
