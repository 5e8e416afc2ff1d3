#pragma once
// The board of a running level, as far as the stations, customers and persons need it: the
// level's stations and spawn line, the walk grid with its routes, the heroine and the vendor,
// the spawn table walked tick by tick, the customers on the board and how they left, the level's
// cash and tips with their scoring bubbles, the drop targets of a dragged customer and the
// board's cursor kinds.
//
// The rest of the level (music, the timer and backdrop widgets, the hud, the tutorial script with
// its commands and waits, judging the goals and the screens after the level) joins this class
// with the level loop. The tutorial's notifiers are here already as operations that do nothing
// while no tutorial waits.
#include <deque>
#include <vector>

#include "resort/LevelActor.h"
#include "resort/Resort.h"
#include "resort/WalkGrid.h"
#include "widgets/RemovalListener.h"

class Customer;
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
        kCursorFinger = 10,
        kCursorPointer = 9,
        kCursorClosedHand = 11,
    };

    PlayResort();
    ~PlayResort() override;

    // The base attach, then the level start (stations and the spawn table).
    void AttachedToManager(WidgetManager* manager) override;
    // Hands a software cursor back; clears gCurrentPlayResort when it is this board.
    void DetachedFromManager(WidgetManager* manager) override;
    // One level tick: raises, then (while "timer" is enabled) the tick count and the spawns.
    void Update() override;
    // A leaving customer counts as lost (no hearts left) or satisfied.
    void RemoveChild(Widget* child) override;
    // The software cursor widget left.
    void OnWidgetRemoved(int widgetId) override;

    // Builds the level's stations in game.xml order (a level below 0 is not built), cuts the spawn
    // line to the level's max-guests and gathers the customer spots; then the walk grid's routes
    // and the persons.
    void StartLevel();
    // "right-click" also switches the heroine's right-click cancel.
    void SetFeatureDisabled(const WString& name, bool disabled) override;
    // The entry at the next spawn index: a customer placed in the spawn line when it has room.
    // A customer type the resort does not define skips the entry with a log line. True when the
    // entry was used up.
    bool SpawnNext();

    // The level's cash (never below 0) with a bubble at the cash offset from (x, y).
    void AddCash(int amount, int x, int y, int pauseTime);
    // A tip: counted, and shown when at least 1.
    void ShowReward(int tip, int x, int y, int pauseTime);
    // Brought to the top of the board on the next tick.
    void QueueRaise(Widget* widget);

    // Replaces the cursor kind (drag start, drop, clouds, disasters); nothing under the tutorial's
    // cursor lock.
    void ApplyCursor(int kind);
    // A hover's wish: applied only while the pointer, the finger or a hand is shown.
    void SetCursor(int kind);
    int GetCursorKind() const { return mCursorKind; }

    // Where a dragged customer may be dropped: the tutorial's spots, else every customer spot.
    std::vector<StationSpot*> GetDropTargets() const;
    const std::vector<StationSpot*>& GetCustomerSpots() const { return mCustomerSpots; }
    const std::vector<Customer*>& GetCustomers() const { return mCustomers; }
    const LevelDescription* GetLevel() const { return mLevel; }

    // A running disaster under the press is clicked; false without one (disasters come later).
    virtual bool ClickDisasterAt(int /*x*/, int /*y*/) { return false; }

    // ---- Tutorial notifiers: each resumes the tutorial when it waits for that step ---------------
    virtual void NotifyCustomerStep(Customer& /*customer*/) {}
    virtual void NotifyNextCustomerStep(Customer& /*customer*/) {}
    virtual void NotifyItemReceived(Customer& /*customer*/) {}
    virtual void CheckEnterStationStep(Customer& /*customer*/) {}
    virtual void CheckEnterStationDone(Customer& /*customer*/) {}
    virtual void NotifyStationStep(StationSpot* /*spot*/) {}
    virtual void NotifyActionStarted(StationSpot* /*spot*/) {}
    virtual void NotifyInvalidAction() {}

    int mTickCount = 0;
    int mCash = 0;
    int mTips = 0;
    int mCashOffsetX = 0, mCashOffsetY = 0;
    int mLostCustomers = 0;
    int mSatisfiedCustomers = 0;
    std::vector<Customer*> mCustomers;
    std::vector<StationSpot*> mCustomerSpots;
    SpawnStation* mSpawnStation = nullptr;
    const std::vector<SpawnRecord>* mSpawnTable = nullptr;
    int mNextSpawnIndex = 0;
    int mTicksSinceSpawn = 0;
    const LevelDescription* mLevel = nullptr;
    std::vector<StationSpot*> mTargetSpots;  // the tutorial's restriction of the drop targets
    int mCursorKind = kCursorPointer;
    Widget* mCursorWidget = nullptr;
    bool mTutorialCursorLock = false;
    bool mLevelEnded = false;
    WalkGrid mWalkGrid;  // the resort's "properties/<resort>.txt"
    // The heroine and the vendor (none until BuildPersons makes them).
    LevelActor* mMerchant = nullptr;
    LevelActor* mVendor = nullptr;

protected:
    // The heroine (Merchant) from the resort's merchant description and, when the vendor
    // description has a name, the vendor: added to the board and kept in mMerchant, mVendor.
    virtual void BuildPersons();

private:
    struct Raise {
        Widget* widget;
        int id;
    };
    std::deque<Raise> mRaiseQueue;
    bool mLevelStarted = false;
};

// The running level board; null without one.
extern PlayResort* gCurrentPlayResort;

// Brings the widget to the top of its parent (its priority group), re-sorting it after a change
// of priority. On the running board this happens at the board's next tick: re-sorting a child
// in the middle of the board's pass would walk it twice (a customer would apply two requests in
// one tick). Elsewhere at once.
void RaiseOnBoard(Widget* widget);
