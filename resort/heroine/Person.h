#pragma once
// A character who walks about the level board and carries out queued actions: the heroine
// (Merchant) and the vendor. Actions walk it along the walk grid through its move operations,
// which turn it, play its walk animation, keep its drawing depth and leave walk particles. At the
// end of a level it plays a victory or failure animation and reports when that has finished.
#include <list>
#include <memory>
#include <vector>

#include "anim/DynamicWidget.h"
#include "core/Text.h"
#include "resort/board/LevelActor.h"
#include "resort/walk/Walker.h"

class Action;
class AnimationWidget;
class StationSpot;
struct ItemRecord;
struct PersonDescription;
struct UpgradeLevel;

class Person : public DynamicWidget, public Walker, public LevelActor {
public:
    // The level-end animation's "finished" is awaited at most this many ticks of game time, so a
    // missing script never holds the level's end.
    static constexpr float kLevelEndFallbackTicks = 1000.0f;

    // At the description's start point, idle.
    explicit Person(const PersonDescription& description);
    ~Person() override;

    // ---- Widget operations -------------------------------------------------------------------------
    // The widget's own update, then the front actions with dt; the idle animation when it stopped.
    void UpdateF(float dt) override;
    // Every queued action goes and every queue marker is hidden.
    void DetachedFromManager(WidgetManager* manager) override;
    // The current animation's "finished" ends the level-end animation.
    void OnAnimationMessage(int senderWidgetId, const WString& text) override;

    // ---- What the kinds of person override ----------------------------------------------------------
    // Pixels per tick: the description's speed.
    float GetWalkSpeed() override;
    virtual bool GivesBlueHearts(const ItemRecord& item) const;
    virtual float GetServiceBonus() const { return 0.0f; }
    virtual int GetSpeedLevel() const { return 0; }
    // Added to the move animation's name ("carry_single", "carry_double"); empty: nothing.
    virtual WString GetCarryAnimation() const { return {}; }
    // Cancels the orders and plays "level_end_<name>_victory" (or "_failure").
    void PlayLevelEnd(bool reached) override;
    bool IsDone() const override { return mDone; }
    // The queue has just run empty.
    virtual void OnActionsDone() {}

    // ---- The queue ------------------------------------------------------------------------------------
    // Takes the action over. Refused (deleted) when the queue is at the description's limit or the
    // level has ended; else with playSound the confirmation sound plays, and an action at a spot
    // that will act there is a lesson's station step (Action::ReportStationStep).
    void QueueAction(Action* action, bool playSound);
    // The running action is cancelled (it finishes on its own); every other one is deleted.
    void CancelActions();
    Action* GetFrontAction() const { return mActions.empty() ? nullptr : mActions.front().get(); }
    size_t GetActionCount() const { return mActions.size(); }
    // The orders of the queue at that widget, in queue order.
    std::vector<Action*> ActionsAt(const Widget& target) const;
    const std::vector<StationSpot*>& GetQueueMarkers() const { return mQueueMarkers; }

    // ---- Walking (Walker) -----------------------------------------------------------------------------
    float GetWalkX() const override { return mX; }
    float GetWalkY() const override { return mY; }
    bool IsOnVerticalSegment() const override { return mOnVerticalSegment; }
    void SetOnVerticalSegment(bool vertical) { mOnVerticalSegment = vertical; }
    void MoveVertical(float distance, Facing facing) override;
    void MoveHorizontal(float distance, Facing facing) override;
    // Idle, with the idle animation.
    void StopMoving();
    // The animation of the facing: "<name>_move_<facing>", with "_<carry>" while carrying.
    void PlayMoveAnimation();
    // The script plays in place of the idle animation until the person moves or stops again.
    void PlayWorkAnimation(const WString& script);
    // Depth from the feet (priority = height + y); a walk particle every so many moves.
    void SyncDepth();
    void RebuildQueueMarkers();

    Facing GetFacing() const { return mFacing; }
    bool IsLevelEnded() const { return mLevelEnded; }
    AnimationWidget* GetCurrentAnimation() const { return mCurrentAnimation; }
    const PersonDescription& GetDescription() const { return *mDescription; }

protected:
    // An upgrade track of the description: the profile's level on it, at most the track's length
    // (0 without the track), and the entry that applies (none at level 0).
    int UpgradeLevelOf(WStringView track, int profileLevel) const;
    const UpgradeLevel* CurrentUpgrade(WStringView track, int profileLevel) const;
    // The facing's word in animation names.
    static const char16_t* FacingWord(Facing facing);
    // Replaces the current animation with the script at (x, y).
    void ShowAnimation(const WString& script, int x, int y);
    void DeleteActions();
    // One step of a walk along x or y.
    void Move(float& coordinate, float distance, Facing facing);

    std::vector<StationSpot*> mQueueMarkers;
    std::list<std::unique_ptr<Action>> mActions;
    int mImageXOffset = 0;
    int mImageYOffset = 0;
    int mImageXOffsetWalkLeft = 0;
    int mImageXOffsetWalkUp = 0;
    bool mOnVerticalSegment = false;
    Facing mFacing = Facing::Idle;
    bool mMoving = false;
    bool mDone = false;
    bool mLevelEnded = false;
    bool mWorking = false;  // a work animation shows in place of the idle one
    int mParticleDelay = 0;
    int mParticleCounter = 0;
    const PersonDescription* mDescription;
    AnimationWidget* mCurrentAnimation = nullptr;
    float mLevelEndTime = 0.0f;  // game time since PlayLevelEnd
};
