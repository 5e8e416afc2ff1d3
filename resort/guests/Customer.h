#pragma once
// One resort guest on the level board: a scripted widget driven by a queue of state requests
// and one current state. Everything that wants a customer to do something (the mouse, stations,
// the heroine's actions, disasters, clouds, its own heart meter) queues a request; the customer
// applies at most one per tick, in its own update, by leaving the old state and entering the one
// the request names (CustomerRequestQueue holds the table). The customer walks through its list
// of wants: the current want decides which spots take it, what its bubble shows and where it
// goes next.
#include <memory>
#include <vector>

#include "anim/Animation.h"
#include "anim/DynamicWidget.h"
#include "core/Text.h"
#include "resort/guests/CustomerRequestQueue.h"
#include "resort/guests/CustomerStateRequest.h"
#include "resort/guests/CustomerVisual.h"
#include "resort/board/Payment.h"
#include "widgets/RemovalListener.h"

class HeartMeter;
class StationSpot;
struct CustomerType;
struct ItemRecord;
struct SpawnRecord;
struct WantStep;

class Customer : public Animation<DynamicWidget>, public RemovalListener {
public:
    // A state the customer is in; the states are specified one class each.
    class IState {
    public:
        IState(Customer& customer, uint32_t stateId);
        virtual ~IState() = default;
        IState(const IState&) = delete;
        IState& operator=(const IState&) = delete;

        virtual void MouseDrag(int /*x*/, int /*y*/) {}
        virtual void MouseDown(int /*x*/, int /*y*/, int /*button*/) {}
        virtual void MouseEnter() {}
        virtual void MouseLeave() {}
        virtual void MouseMove(int /*x*/, int /*y*/) {}
        virtual void MouseUp(int /*x*/, int /*y*/, int /*button*/) {}
        // An event ("complete", or the animation left the tree) of an animation the customer hears.
        virtual void OnAnimationEvent(int /*widgetId*/) {}
        // A message of an animation script ("done", "done-celebrating", "resume-activity", ...).
        virtual void OnAnimationFinished(int /*widgetId*/, const WString& /*message*/) {}
        virtual WString GetWantKind() const { return {}; }
        virtual WString GetWantPlace() const { return {}; }
        virtual void Update() {}
        virtual void UpdateF(float /*fraction*/) {}
        virtual void Enter(const CustomerStateRequest& /*request*/) {}
        virtual void Exit() {}
        virtual void PlayMood(const WString& /*mood*/) {}
        // A request the gate holds back until the state is ready to leave (the services).
        virtual void Hold(CustomerStateRequestPtr /*request*/) {}
        // Every request offered to the gate, kept or refused (the register syncs its depth).
        virtual void OnRequestOffered() {}
        // A press on her picks her up in this state (the idle states): a press queued in another
        // state is dropped when it lands here otherwise.
        virtual bool PicksUpOnPress() const { return false; }

        // The customer's body for a mood at its spot (see Customer::PlayPose).
        void PlayPose(CustomerVisual& record, const WString& mood, int heartDelta, int bubbleDelta, bool mirror,
                      bool fallback);

        // A wait that only an animation can end gives up after this many ticks, so a missing or
        // broken script never freezes a customer (and with it the level's end).
        static constexpr int kAnimationFallbackTicks = 1000;
        // Starts (or restarts) the countdown; Disarm stops it.
        void ArmFallback(int ticks = kAnimationFallbackTicks) { mFallback = ticks; }
        void DisarmFallback() { mFallback = -1; }
        bool IsFallbackArmed() const { return mFallback >= 0; }
        // One tick of the countdown; true on the tick it runs out.
        bool StepFallback();
        // What the awaited message would have done.
        virtual void OnFallback() {}

        uint32_t GetStateId() const { return mStateId; }
        int GetKind() const { return mKind; }

        Customer& mCustomer;
        uint32_t mStateId;
        int mKind;

    private:
        int mFallback = -1;
    };

    // type: the resort's customer type named by the spawn entry; the entry's wants are kept by
    // reference (game data lives for the whole run).
    Customer(const CustomerType& type, const SpawnRecord& entry);
    ~Customer() override;

    // ---- Widget operations -----------------------------------------------------------------------
    // The widget update, then one pending request, then the state's tick.
    void Update() override;
    void UpdateF(float fraction) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCode) override;
    void MouseUp(int x, int y, int clickCode) override;
    void MouseDrag(int x, int y) override;
    bool HitTest(float x, float y) override;
    // In the own figure's hit rectangle (at its spot), or in the dragged figure's.
    bool ContainsPoint(int x, int y) override;
    void OnAnimationEvent(int widgetId) override;
    void OnAnimationMessage(int senderWidgetId, const WString& text) override;
    // Leaving the board takes its meter and its dragged figure with it.
    void RemovedFromParent(WidgetContainer* parent) override;
    void OnWidgetRemoved(int widgetId) override;

    // ---- Requests --------------------------------------------------------------------------------
    // Appends, unconditionally (stations and actions that must be obeyed).
    void QueueState(CustomerStateRequestPtr request);
    // Through the current state's gate; the state it lands in checks it again.
    void RequestState(CustomerStateRequestPtr request);
    // A request for the state would be applied as it stands: nothing is pending before it and
    // her state lets it through (an item is handed over only then).
    bool WouldTake(uint32_t stateId) const;
    // While her state exits: the state she leaves it for is this one.
    bool IsLeavingFor(uint32_t stateId) const;
    CustomerRequestQueue& GetRequests() { return mRequests; }
    // Builders: scared (the "scare" disaster), paralysed (with leaveAsZombie the second kind,
    // nothing for a zombie), the ski lift ride, the ski end, an item given at a spot.
    void RequestScared(int ticks, const WString& pose);
    void RequestParalyze(const WString& pose, bool leaveAsZombie);
    void RequestSkiLiftRide(const WString& ride);
    void RequestSkiEnd(const WString& animation);
    void RequestItem(const ItemRecord& item);

    // ---- Arrival ---------------------------------------------------------------------------------
    // The want index moves to the first want the spot is (it stops at the last want); the
    // customer sits there and enters the idle state at once.
    void StartAtSpawnSpot(StationSpot& spot);
    void GoIdleAtSpot(StationSpot& spot);
    // The first pending request (one made from the customer type when none is pending) enters
    // an IdleState at once.
    void EnterIdleState();

    // ---- Queries ---------------------------------------------------------------------------------
    const WString& GetName() const { return mName; }
    const CustomerType& GetType() const { return *mType; }
    // Hearts in the meter, one more while it is full.
    int GetHeartCount() const;
    // Hanging from the cursor or held over a drop spot (the two drag states).
    bool IsBeingDragged() const;
    // The drop spot she has just been moved over, her request to sit over it not yet applied;
    // null when none.
    StationSpot* GetPendingDropSpot() const;
    // In a service state, or with a service request waiting to be applied.
    bool IsBeingServed() const;
    // In the register's line to pay: waiting there (or about to), or being checked out.
    bool IsAtCheckout() const;
    // On her way out: her last animation plays, or she pays at the register and goes (or is
    // about to).
    bool IsOnHerWayOut() const;
    // The spot is free for her (a guest with a booked room: that room only).
    bool CanSitAt(const StationSpot& spot) const;
    // Her bubble shows and asks for a place she is carried to (a room or a station): in an idle
    // state a press on her picks her up.
    bool AsksToBeCarried() const;
    // Out of hearts and idle on a spot that is not her last want's place: she leaves only once
    // the player carries her there.
    bool WaitsToBeCarried() const;
    // The meter shows no heart (and is not full).
    bool HasNoHearts() const;
    bool WantsRoom() const;
    bool WantsRegister() const;
    bool WantsService() const;
    bool WantsItem() const;
    bool WantsStation() const;
    bool WantsServiceGrade(int grade) const;
    // "gold" 2, "silver" 1, anything else 0.
    static int ParseHeartGrade(WStringView place);
    // Heart count x the type's tip, to the nearest integer.
    int GetHeartPay() const;
    WString GetWantPlace() const;
    WString GetWantTarget() const;
    const WantStep* GetCurrentWant() const;
    int GetWantIndex() const { return mWantIndex; }
    int GetWantCount() const;
    IState* GetState() const { return mState.get(); }
    // The state's kind code; -1 before the first state.
    int GetStateKind() const;
    uint32_t GetStateId() const;
    StationSpot* GetSpot() const { return mVisual.mSpot; }
    CustomerVisual& GetVisual() { return mVisual; }
    CustomerVisual* GetDragVisual() { return mDrag.get(); }
    HeartMeter* GetHeartMeter() const { return mVisual.mHeartMeter; }
    // The top middle of the picture the player sees of her (the carried one while she hangs
    // from the cursor), or of her hearts where they stand over her head, in her parent's
    // coordinates; false while no figure shows.
    bool GetFigureTop(float& x, float& y) const;

    // ---- Display ---------------------------------------------------------------------------------
    // Sits on the spot: its Occupy, telling the station once; the hit rectangle follows.
    void OccupySpot(StationSpot& spot);
    // The spot's Vacate (the station hears of the departure).
    void LeaveSpot();
    // Leave, occupy, place at the spot (depth deltas 1 and -1).
    void MoveToSpot(StationSpot& spot);
    // Body at the image offset from (x, y); bubble and meter at the spot's points (else the
    // record's offsets) from (x, y); their depths the body's plus the deltas.
    void PlaceAt(CustomerVisual& record, float x, float y, int heartDelta, int bubbleDelta);
    void PlaceAtSpot(CustomerVisual& record, int heartDelta, int bubbleDelta);
    // Body depth = the spot's depth, meter depth = that plus the heart depth offset; the
    // customer is re-sorted on the board when it changed.
    void SyncDepth(CustomerVisual& record);
    // The body for a mood: "<name>_<pose>_<mood>" (pose: the spot's, or "zombie"), a missing
    // image falling back to the mood "idle" when asked; the script of that name, else
    // "customer_<pose>_<mood>".
    void PlayPose(CustomerVisual& record, const WString& mood, int heartDelta, int bubbleDelta, bool mirror,
                  bool fallback);
    // PlayPose (deltas 1, -1), placed and synced, the body added.
    void PlayMood(CustomerVisual& record, const WString& mood);
    // The record's body joins the customer (the dragged figure's joins the board).
    void AddBody(CustomerVisual& record);
    void RemoveBody(CustomerVisual& record);
    void RemoveBubbleWidgets(CustomerVisual& record);
    // Both figures' bubbles.
    void KillBubbles();
    // The meter back at full alpha, refreshed.
    void ShowHearts();
    // kind 1: count times, the first heart of the type turns normal; 2: the last heart of the
    // type turns blue; 4: the fast main heart. On the dragged figure's meter when there is one.
    void ChangeHearts(int kind, int heartType, int count);
    void RefreshHeartTimer();
    // The bubble of the current want (of the dragged figure while there is one).
    void ShowWantBubble();
    void SetScaredLevel(int level);
    // The calm pose on the own figure: "upset" or "upset_idle" while the meter is not calm,
    // else "continual_scared" while scared, else "idle".
    void PlayCalmPose();
    // Whether the meter is calm (no meter: calm).
    bool IsMeterCalm() const;
    // The bubble of the record runs the script (the paralysed bubble, the drag bubble); a want's
    // bubble is told the wanted place ("place"), so one script can picture every station.
    void ShowBubbleScript(CustomerVisual& record, const WString& script, const WString& image,
                          const WString& place = WString());
    // A heart of the type (unless 5) with the gain animation; "happy" when waiting.
    void PlayHappy(int heartType);
    // A hover widget "customer_hover" one depth below the spot.
    void ShowHover();
    void RemoveHover();
    // The dragged figure: a copy of the own record with its own meter copy (on the board).
    CustomerVisual& MakeDragVisual();
    // Removes the dragged figure's widgets and forgets it.
    void DropDragVisual();

    // ---- Wants and leaving -----------------------------------------------------------------------
    void AdvanceWant();
    // The meter's last heart went.
    void OnOutOfHearts();
    // A heart went and hearts remain.
    void OnHeartLost();
    // The service ended: the service pose, the station's after-service step, the cash.
    void ServiceComplete(const WString& poseText, int cash);
    // Every way out of the resort: the spot vacated, the booked room released, the customer off
    // the board.
    void Leave();
    // The level's cash from the spot's cash point (nothing off the board).
    void EarnCash(int amount, Payment::Kind kind, int pauseTime = 0);

    // ---- State shared with the states ------------------------------------------------------------
    CustomerRequestQueue mRequests;
    std::unique_ptr<IState> mState;
    std::unique_ptr<CustomerVisual> mDrag;
    CustomerVisual mVisual;
    AnimationWidget* mHover = nullptr;
    const std::vector<WantStep>* mWants;
    const CustomerType* mType;
    WString mName;
    int mWantIndex = 0;
    int mUpsetId = -1;
    bool mOutOfHearts = false;
    int mBlueTally = 0;
    int mHeartDelay = 0;
    bool mEffectShown = false;
    int mScaredLevel = 0;
    int mHeartDepthOffset = 0;
    int mDraggingHeartDepthOffset = 0;
    bool mZombie = false;
    // The left button went down on her and has not come up yet: a drag state that begins after
    // the release (both in one tick) acts on that release at once.
    bool mPressed = false;

    static constexpr int kStartDepth = 100000;

private:
    std::unique_ptr<IState> MakeState(uint32_t stateId);
    // Drops (or holds) the front requests that the current state would not have let in: a press
    // or a gated request queued behind one that has since changed her state.
    void CheckFrontRequests();
    // Forgets a widget that left the tree wherever a record points at it.
    void ForgetWidget(CustomerVisual& record, int widgetId);
    void WatchWidget(Widget* widget);
    // Takes the station heart delay of the spot's station.
    void TakeHeartDelay(StationSpot& spot);
};
