#pragma once
// The board of a running level. Attaching it starts the level: music, the timer and backdrop
// animations, the stations and the spawn line, the walk grid's routes, the heroine and the
// vendor, the hud and the level's tutorial. Each tick it counts the level time, walks the spawn
// table and, once the time is up and the last customer has left, judges the goals; when the
// persons have played their end it writes the results into the profile and opens the screen
// after the level (through the LevelHost). It keeps the level's cash, tips and customer counts
// with their scoring bubbles, runs the tutorial's commands and waits, and decides the cursor. Its
// OutOfHeartsGuide shows the way to a guest out of hearts who waits to be carried; its
// StationLesson explains a station no level lesson introduces, the first time a guest wants it.
#include <deque>
#include <vector>

#include "resort/board/LevelActor.h"
#include "resort/lessons/LessonsSeen.h"
#include "resort/lessons/OutOfHeartsGuide.h"
#include "resort/lessons/StationLesson.h"
#include "resort/board/Payment.h"
#include "resort/board/Resort.h"
#include "resort/walk/WalkGrid.h"
#include "widgets/RemovalListener.h"
#include "widgets/WidgetRef.h"

class AnimationWidget;
class Customer;
class Hud;
class LevelActor;
class LevelDisaster;
class SpawnStation;
class StationSpot;
struct LevelDescription;
struct SpawnRecord;

class PlayResort : public Resort, public RemovalListener {
public:
    // Cursor kinds (ApplyCursor, SetCursor).
    enum CursorKind {
        kCursorNotApplicable = 0,
        kCursorPointerDown = 1,
        kCursorOpenHand = 2,
        kCursorBlueLargeCloud = 3,
        kCursorBlueCloud = 4,
        kCursorRedLargeCloud = 5,
        kCursorRedCloud = 6,
        kCursorRedMamaCloud = 7,
        kCursorBlueMamaCloud = 8,
        kCursorPointer = 9,
        kCursorFinger = 10,
        kCursorClosedHand = 11,
    };

    // Tutorial waits (the wait kind the board's script stands at).
    enum TutorialWait {
        kWaitDragCustomer = 12,
        kWaitEnterStation = 13,
        kWaitStationActionQueued = 14,
        kWaitStationActionStarted = 15,
        kWaitNextCustomerStep = 16,
        kWaitReceiveItem = 17,
        kWaitDisasterStart = 18,
        kWaitDisasterEnd = 19,
        kWaitDisasterClick = 20,
        kWaitDisasterScared = 21,
        kWaitDisasterParalyze = 22,
        kWaitHeartPickup = 23,
        kWaitHeartDrop = 24,
        kWaitHeartGive = 25,
        kWaitDisasterStartPauseForClick = 26,
        kWaitInvalidAction = 27,
        kWaitOffloadingUnload = 28,
        kWaitOffloadingLoad = 29,
        kWaitDisasterKilled = 30,
        kWaitDisasterBlackout = 31,
        kWaitItemPickedUp = 32,
        // Ours: a guest (of "customer", when given) on a spot (named "spot", when given) of
        // "station", met by the board as it stands (a ride's riders back, for its next note).
        kWaitCustomerAt = 33,
    };

    // The walk grid of the current resort; the pointer (9) cursor.
    PlayResort();
    ~PlayResort() override;

    // The base attach, then the level start (once).
    void AttachedToManager(WidgetManager* manager) override;
    // Hands a software cursor back; clears gCurrentPlayResort when it is this board.
    void DetachedFromManager(WidgetManager* manager) override;
    // One level tick: raises, the tutorial's wait and pointer, then (while "timer" is enabled)
    // the tick count, the end of the level and the spawns.
    void Update() override;
    // A leaving customer counts as lost (no hearts left) or satisfied; a leaving widget leaves
    // the raise queue.
    void RemoveChild(Widget* child) override;
    // The software cursor widget left.
    void OnWidgetRemoved(int widgetId) override;

    // ---- The level ---------------------------------------------------------------------------
    // Music, timer and backdrop, the spawn table, the stations (in game.xml order; a level
    // below 0 is not built) with the spawn line cut to max-guests, the walk grid's routes, the
    // persons, the hud and the tutorial.
    void StartLevel();
    // The entry at the next spawn index: a customer placed in the spawn line when it has room.
    // A customer type the resort does not define skips the entry with a log line. True when the
    // entry was used up.
    bool SpawnNext();
    // Reached = cash + tips at least the goal; the heroine, then the vendor, play their end.
    void JudgeLevelEnd();
    // Both persons have finished their end (a missing one counts as done).
    bool ActorsDone() const;
    // Once per level: judges the result against both goals, writes it into the profile, saves
    // the profiles and opens the results (or, after the last level, the outro).
    void FinishLevel();
    bool IsLevelFinished() const { return mLevelFinished; }
    // The level's length has run out: nothing spawns, the level waits for its guests to leave.
    bool IsTimeUp() const;

    // The level's cash (never below 0) with a bubble at the cash offset from (x, y).
    void AddCash(int amount, int x, int y, int pauseTime, Payment::Kind kind, int guestId = 0);
    // A tip: counted, and shown when at least 1.
    void ShowReward(int tip, int x, int y, int pauseTime, int guestId = 0);
    // A typed code set the cash: the change is kept with the others.
    void NoteCodeCash(int change) { mPayments.push_back({Payment::Kind::kCode, change, 0}); }
    // Every change of the cash and tips in the order made. Kept for the checks of a test player;
    // the game never reads it.
    const std::vector<Payment>& GetPayments() const { return mPayments; }
    // Brought to the top of the board on the next tick.
    void QueueRaise(Widget* widget);
    size_t GetRaiseQueueSize() const { return mRaiseQueue.size(); }

    // Also switches the timers' updates ("timer") and the heroine's right press ("right-click").
    void SetFeatureDisabled(const WString& name, bool disabled) override;

    // The running disaster, set and cleared by it.
    void SetCurrentDisaster(LevelDisaster* disaster) { mCurrentDisaster = disaster; }
    void ClearCurrentDisaster() { mCurrentDisaster = nullptr; }
    LevelDisaster* GetCurrentDisaster() const { return mCurrentDisaster; }
    // A running disaster under the press (a board point) is clicked; false without one.
    virtual bool ClickDisasterAt(int x, int y);

    // ---- Cursor kinds ------------------------------------------------------------------------
    // Replaces the cursor kind (drag start, drop, clouds, disasters); nothing under the tutorial's
    // cursor lock.
    void ApplyCursor(int kind);
    // A hover's wish: applied only while the pointer, the finger or a hand is shown.
    void SetCursor(int kind);
    int GetCursorKind() const { return mCursorKind; }

    // ---- Tutorial ----------------------------------------------------------------------------
    // The tutorial's commands; 0 for any other command.
    int HandleScriptCommand(const ScriptCommand& command) override;
    // The tutorial ended (its last command ran, or it was stopped): the clock and the hearts
    // ("timer", "heart-timer") run again, its drop limits end and its pointer stops following.
    void OnScriptFinished() override;
    // Where the dragged customer may be dropped: the tutorial's spots while they hold her, else
    // every customer spot. They hold a guest its wait names (every guest when it names none) while
    // one of them is her place.
    std::vector<StationSpot*> GetDropTargets(const Customer& customer) const;
    bool IsClickPending() const { return mClickPending; }
    // Mouse input of every spot of every station blocked (true) or allowed.
    void EnableStations(bool disable);

    // Notifiers: each resumes the tutorial when it waits for that step. A step it does not wait
    // for is kept for the next wait of its kind, which it meets once.
    void NotifyCustomerStep(Customer& customer);
    void NotifyNextCustomerStep(Customer& customer);
    void NotifyItemReceived(Customer& customer);
    void CheckEnterStationStep(Customer& customer);
    void CheckEnterStationDone(Customer& customer);
    void NotifyStationStep(StationSpot* spot);
    void NotifyActionStarted(StationSpot* spot);
    void NotifyDisasterStarted();
    void NotifyDisasterEnded();
    void NotifyDisasterClicked();
    void NotifyDisasterScared();
    void NotifyDisasterParalyzed();
    void NotifyDisasterKilled();
    void NotifyDisasterBlackout();
    void NotifyHeartPickup();
    void NotifyHeartDrop();
    void NotifyHeartGive();
    void NotifyInvalidAction();
    void NotifyOffloadingUnload(const WString& stationName);
    void NotifyOffloadingLoad(const WString& stationName);
    void NotifyItemPickedUp();

    const std::vector<StationSpot*>& GetCustomerSpots() const { return mCustomerSpots; }
    const std::vector<Customer*>& GetCustomers() const { return mCustomers; }
    const LevelDescription* GetLevel() const { return mLevel; }
    Hud* GetHud() const { return mHud; }
    AnimationWidget* GetTimerWidget() const { return mTimerWidget; }
    AnimationWidget* GetBackdrop() const { return mBackdrop; }
    const WString& GetTutorialName() const { return mTutorialName; }
    // The level's lesson plays on.
    bool IsTutorialRunning() const;
    WalkGrid& GetWalkGrid() { return mWalkGrid; }
    const OutOfHeartsGuide& GetOutOfHeartsGuide() const { return mOutOfHeartsGuide; }
    // A lesson's note shows and its hold is live: a station's first lesson while it holds, or
    // the level's lesson while it holds the clock or the hearts. The guide waits for it; a
    // lesson that holds nothing gives way to the guide.
    bool IsLessonSpeaking() const;
    // The level's lesson runs with the clock or the hearts switched off.
    bool IsLessonHolding() const;
    // A step of the level's lesson could no longer be taken and was passed over.
    bool IsLessonStepPassedOver() const { return mLessonStepPassedOver; }
    // A picture of the level's lesson (its note, its words, its arrow) is on the board and shown.
    bool IsLessonNoteShown() const;
    // The level's lesson's pictures are hidden while the guide's note shows.
    bool IsLessonGivingWay() const { return !mHiddenLesson.empty(); }
    AnimationWidget* GetDisasterNote() const { return mDisasterNote; }
    const StationLesson& GetStationLesson() const { return mStationLesson; }
    // The lessons shown on this board, seen once the level is passed.
    LessonsSeen& GetLessonsSeen() { return mLessonsSeen; }

    AnimationWidget* mBackdrop = nullptr;
    int mTickCount = 0;
    int mCash = 0;
    int mTips = 0;
    std::vector<Payment> mPayments;
    int mCashOffsetX = 0, mCashOffsetY = 0;
    int mLostCustomers = 0;
    int mSatisfiedCustomers = 0;
    std::vector<Customer*> mCustomers;
    LevelDisaster* mCurrentDisaster = nullptr;
    std::vector<StationSpot*> mCustomerSpots;
    SpawnStation* mSpawnStation = nullptr;
    const std::vector<SpawnRecord>* mSpawnTable = nullptr;
    int mNextSpawnIndex = 0;
    int mTicksSinceSpawn = 0;
    Hud* mHud = nullptr;
    AnimationWidget* mTimerWidget = nullptr;
    WString mTutorialName;
    bool mLevelEnded = false;  // the goals were judged
    const LevelDescription* mLevel = nullptr;
    // The heroine and the vendor (none until BuildPersons makes them).
    LevelActor* mMerchant = nullptr;
    LevelActor* mVendor = nullptr;

    bool mClickPending = false;
    bool mDisasterClickLock = false;
    std::vector<StationSpot*> mTargetSpots;  // the tutorial's restriction of the drop targets
    WString mTargetCustomer;                 // the guests it holds; empty: every guest
    int mCursorKind = kCursorPointer;
    Widget* mCursorWidget = nullptr;
    bool mTutorialCursorLock = false;

protected:
    // The heroine (Merchant) from the resort's merchant description and, when the vendor
    // description has a name, the vendor: added to the board and kept in mMerchant, mVendor.
    virtual void BuildPersons();

private:
    struct Raise {
        Widget* widget;
        int id;
    };
    // A step the player took, as a notifier reports it: the wait it meets, the customer's or the
    // station's name and, for a customer's arrival, her spot.
    struct TutorialStep {
        int wait = 0;
        WString name;
        WString station;  // of the spot
        WidgetRef<StationSpot> spot;
    };
    // The tutorial's widget that follows a guest ("follow-customer"): placed each tick at the
    // offset from the top middle of her figure while she is on the board.
    struct Pointer {
        WString widget;
        WidgetRef<Customer> customer;
        int dx = 0, dy = 0;
    };

    // The step meets the wait the tutorial stands at: the tutorial goes on. Else it is kept for
    // the next wait of its kind, unless it is one that already met a wait.
    void TakeStep(int wait, const WString& name = {}, StationSpot* spot = nullptr);
    static TutorialStep MakeStep(int wait, const WString& name, StationSpot* spot = nullptr);
    static bool SameStep(const TutorialStep& a, const TutorialStep& b);
    bool Meets(const TutorialStep& step) const;
    // A step counts once: it leaves the kept steps for the used ones.
    void Consume(const TutorialStep& step);
    // The wait's own effect (as its notifier has it), then the script goes on.
    void GoOn(const TutorialStep& step);
    void ApplyWaitEffect(const TutorialStep& step);
    // The step can no longer be taken: its limits and locks go, and the script goes on.
    void PassOver();
    void Continue();
    // Each tick the wait is judged on the board as it stands: met by a kept step or by the state
    // it waits for, or impossible (passed over), or still to come.
    void CheckTutorialWait();
    // The state the wait waits for holds (for the register: a payment not yet counted, which
    // this counts).
    bool IsWaitMetByBoard();
    // Its step can no longer be taken: its guest gone (or out of hearts) and none of her kind to
    // come, its station or spot missing, nobody left it could serve, no disaster left to come.
    bool IsWaitImpossible() const;
    // On the board, with hearts, not on her way out.
    bool CanStillBeServed(const Customer& guest) const;
    // A customer (of that type; any when empty) or a disaster may still come from the spawn
    // table: the clock runs and the table holds one ahead.
    bool MayCome(bool customer, const WString& type) const;
    bool AtWaitsSpot(const StationSpot* spot) const;
    // A guest the "wait-for-customer-at" asks for stands on its station's spot.
    bool IsCustomerAtWaitsSpot() const;
    bool IsOrderedToWaitsSpot() const;
    bool WaitsFor(int wait) const;
    // A wait at the register is met by a guest paid there: a click on the desk is no payment.
    bool IsRegisterWait() const;
    // While the out-of-hearts guide's note shows, a lesson that holds nothing gives way: the
    // station lesson's note closes, the level lesson's pictures are hidden until the guide's
    // note has gone.
    void GiveWayToTheGuide();
    // A disaster that comes while the level's lesson stands at a step of its own (not one of its
    // disaster waits) is explained by the resort's note "<resort>_disaster_note" in the lesson's
    // place, shown until the disaster has gone; the lesson's pictures give way to it meanwhile.
    void UpdateDisasterNote();
    void SetTargets(std::vector<StationSpot*> spots, const WString& customer);
    // A station of the tutorial's drop targets.
    bool IsTargetStation(const Station& station) const;
    // A wait command: the wait kind is set and the script stands (1), unless (atOnce) a kept
    // step or the board's state meets it already: the script goes on (2).
    int Wait(int wait, bool atOnce = true);
    // "enable" and "disable".
    void SwitchInput(bool disable);
    void SetDisasterClickLock(bool locked);
    void TargetStationSpots(const WString& stationName);
    // The level's lesson is seen once its script has run to its end with every step done (none
    // passed over), while the level runs.
    void NoteLessonSeen();
    // "follow-customer": the first guest of that name on the board, or none (the pointer stays).
    void FollowCustomer();
    void PlacePointer();
    void PlayLevelMusic();
    void BuildTimerAndBackdrop();
    void BuildStations();
    void StartTutorial();
    // Money paid near an edge rises shifted in, whole on the screen (a "+$25" was cut).
    void KeepMoneyOnScreen();
    // The profile's part of FinishLevel; false when the outro took over.
    bool RecordResult(int result, int total, bool& newLevel, bool& newWallpaper);

    WalkGrid mWalkGrid;
    LessonsSeen mLessonsSeen;
    bool mLessonStepPassedOver = false;  // a step of the level's lesson could no longer be taken
    OutOfHeartsGuide mOutOfHeartsGuide{*this};
    StationLesson mStationLesson{*this};
    std::deque<Raise> mRaiseQueue;
    std::vector<TutorialStep> mKeptSteps;  // taken before the wait of their kind
    std::vector<TutorialStep> mUsedSteps;  // those that met a wait
    size_t mRegisterPaymentsUsed = 0;      // register payments that met a register wait
    std::vector<WidgetRef<Widget>> mHiddenLesson;  // the lesson's pictures hidden for another note
    WidgetRef<AnimationWidget> mDisasterNote;
    std::vector<WidgetRef<AnimationWidget>> mMoneyLabels;  // the rising money, kept on the screen
    Pointer mPointer;
    bool mLevelStarted = false;
    bool mLevelFinished = false;
};

// The running level board; null without one.
extern PlayResort* gCurrentPlayResort;

// Brings the widget to the top of its parent (its priority group), re-sorting it after a change
// of priority. On the running board this happens at the board's next tick: re-sorting a child
// in the middle of the board's pass would walk it twice (a customer would apply two requests in
// one tick). Elsewhere at once.
void RaiseOnBoard(Widget* widget);
