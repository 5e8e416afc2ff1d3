#pragma once
// A place on the board where customers sit or the heroine works: a scripted widget bound to a
// station of game.xml at the level the player's resort state gives it. It owns its spots, starts
// the services the heroine performs and plays their after-service effects. The concrete station
// kinds override the virtual operations.
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "anim/Animation.h"
#include "anim/DynamicWidget.h"
#include "core/Text.h"

class Action;
class AnimationWidget;
class Customer;
class StationSpot;
struct SpotDescription;
struct StationDescription;
struct StationLevelDescription;

class Station : public Animation<DynamicWidget> {
public:
    // The level from the current resort state; the station animation (unless the station is
    // obscured); the level record's metadata commands become the station's script.
    explicit Station(const StationDescription& description);
    ~Station() override;

    // The base attach (the script runs), the finger flag, then the spots (once).
    void AttachedToManager(WidgetManager* manager) override;
    // A leaving spot leaves the spot lists; a leaving station animation is forgotten.
    void RemoveChild(Widget* child) override;
    void Update() override;
    // The service animation's end is forgotten; the events and messages of a service effect go
    // on to the customers it serves (while they sit at the station), and to no one else.
    void OnAnimationEvent(int widgetId) override;
    void OnAnimationMessage(int senderWidgetId, const WString& text) override;

    // ---- Operations the station kinds override -------------------------------------------------
    virtual void CustomerArrived(Customer& customer, StationSpot& spot);
    virtual void CustomerLeft(Customer& customer, StationSpot& spot);
    // The heroine's action for a press on the spot (walk point x, y); owned by the caller.
    virtual Action* CreateAction(StationSpot& spot, int x, int y);
    // How many of a seated customer's hearts turn blue at the spot: the station's level.
    virtual int GetBlueHeartBonus(const StationSpot& spot) const;
    virtual bool IsAvailable() const { return true; }
    // A switch order given at the station would do something now: a ride with riders to send, a
    // guest of the group waiting for the service, the lights out. Such an order is a lesson's
    // station step only then (Action::WillAct). True for a station that is no switch.
    virtual bool IsSwitchReady() const { return true; }
    // The after-service step: the served action completes, then one pending effect plays.
    virtual void StationUpdate();
    virtual void CreateSpots();
    // The spot CreateSpots builds for a description: a plain StationSpot.
    virtual StationSpot* MakeSpot(const SpotDescription& description);
    // Seams for the station kinds that customer states call.
    virtual bool IsBlackoutOn() const { return false; }
    // The "blackout" disaster turns the lights of the "blackout_switch" station off.
    virtual void StartBlackout() {}
    // Ticks before the hearts run for a customer arriving at the spot.
    virtual int GetHeartDelay(const Customer& customer) const;
    // What a customer entering without a bubble earns (the submarine computes its own).
    virtual int GetArrivalCash(int requestedCash) const { return requestedCash; }
    virtual void ClearBusy() {}
    // The register's checkout animation: 0 without hearts, 1 with hearts, 2 with a full meter.
    virtual WString GetCheckoutAnimation(int /*index*/) const { return {}; }
    // A ride hands its customer over (the ski end takes it).
    virtual void TakeRider(Customer& /*customer*/, float /*rideX*/, float /*rideY*/, float /*bodyX*/,
                           float /*bodyY*/) {}
    // A customer paused in the station gave up waiting for it to let her go: she is let go as
    // the station's own signal would (here: idle).
    virtual void ReleaseRider(Customer& customer);
    // A ride that leaves when the player clicks its lever: that lever's spot while a rider on the
    // seat waits for it to be clicked; null for any other station or seat.
    virtual StationSpot* GetLeverFor(const StationSpot& /*seat*/) const { return nullptr; }

    // ---- Spots -------------------------------------------------------------------------------
    const SpotDescription* FindSpotDescription(WStringView name) const;
    // The spots whose description name is the name; all of them for an empty name.
    std::vector<StationSpot*> GetSpotsNamed(WStringView name) const;
    std::vector<StationSpot*> GetCustomerSpotsNamed(WStringView name) const;
    // A spot without occupant, no occupant being dragged and no guest held (or just moved) over
    // one of its spots.
    bool HasRoom() const;
    // The occupants of the leading occupied spots move one spot on; the customer goes idle at
    // spot 0. Nothing when every spot is taken.
    void PushIntoLine(Customer& customer);
    // Keeps the first count spots (count limited to the spots there are).
    void SetLineLength(int count);

    // ---- What is drawn for it: one hit rule for every station --------------------------------
    // How far from a picture's pixels a press or a drop still lands on it: a person's aim at a
    // picture that bobs or blinks (a boat on the water, a lamp).
    static constexpr float kAimSlack = 4;
    // The screen point lies on what is drawn for the station: a picture of it or of its spots (its
    // animation, a room's look, the blender; transparent pixels do not count beyond the aim's
    // slack) or the press area of one of its shown spots.
    bool ShowsAt(float screenX, float screenY) const;
    // The spot a press at the screen point reaches through what is drawn for the station, where
    // no spot of the board takes it by its own press area or sign: the station's spot that takes
    // presses nearest the point (to the middle of its press area; the first on a tie). Null: none.
    StationSpot* PressedSpotAt(float screenX, float screenY) const;
    // Among the spots that `takes` accepts, the one whose press area's middle is nearest the
    // screen point (the first on a tie); null when it accepts none.
    static StationSpot* NearestSpot(const std::vector<StationSpot*>& spots, float screenX, float screenY,
                                    const std::function<bool(StationSpot&)>& takes);

    // ---- Services ----------------------------------------------------------------------------
    // The heroine's serve action starts the service of its target spot at serviceLevel.
    void StartService(Action* action, int serviceLevel);
    void StartGroupService();
    void StartParalyzeEffect(Action* action);
    // The spots' mean position on the board ((0, 0) without spots).
    void GetMeanSpotPosition(float& x, float& y) const;

    const WString& GetName() const;
    const WString& GetType() const;
    // The level record at that level; null outside the description's levels.
    const StationLevelDescription* GetLevelRecordAt(int level) const;

    AnimationWidget* mStationAnimation = nullptr;
    const StationDescription* mDescription;
    int mLevel = 0;
    const StationLevelDescription* mLevelRecord = nullptr;
    std::vector<StationSpot*> mSpots;
    std::vector<StationSpot*> mCustomerSpots;
    int mServiceLevel = 0;
    Action* mServedAction = nullptr;  // compared, never called, until it is the heroine's front action
    AnimationWidget* mServiceAnimation = nullptr;
    int mPendingEffects = 0;
    bool mFingerFlag = false;

private:
    // The service's request for a customer: the values of the level record and the heroine.
    void QueueServiceRequest(Customer& customer, int effectId, const StationLevelDescription& record);
    // The seated customers the effect serves, by widget id.
    std::vector<Customer*> EffectRecipients(int effectId) const;
    bool mSpotsCreated = false;
    std::map<int, std::set<int>> mEffectRecipients;  // effect widget id -> customer widget ids
};
