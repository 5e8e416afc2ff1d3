#pragma once
// One clickable place of a station: it holds at most one customer, the heroine walks to it, and
// a press on it orders her action there. Its rectangle, walk point, depth, poses and animations
// come from its spot description.
#include <vector>

#include "core/Text.h"
#include "widgets/PassiveWidget.h"
#include "widgets/RemovalListener.h"
#include "widgets/WidgetRef.h"

class AnimationWidget;
class Customer;
class Station;
struct ItemRecord;
struct SpotDescription;

class StationSpot : public PassiveWidget, public RemovalListener {
public:
    // At the description's position. Outside the shop, a spot with a walk point takes mouse
    // input and shows the finger cursor.
    StationSpot(Station& station, const SpotDescription& description);
    ~StationSpot() override;

    // ---- Operations the spot kinds override ----------------------------------------------------
    // notify: tell the station that a customer arrived (once per arrival; see Customer::OccupySpot).
    virtual void Occupy(Customer* customer, bool notify);
    virtual void Vacate();
    virtual void Highlight(Customer* customer);
    virtual void Unhighlight();
    virtual bool IsOccupied() const { return mOccupant != nullptr; }
    virtual bool IsHighlighted() const { return mHighlighting != nullptr; }
    // A guest being dragged sits over it, not yet dropped (a dropped guest keeps the highlight).
    bool IsHeldOver() const { return mHighlighting && mHighlighting != mOccupant; }
    // Where a customer dropped here goes: the spot itself; null when it cannot take one.
    virtual StationSpot* GetDropSpot() { return this; }
    // A guest carried here is taken at the point (spot coordinates) beyond the spot's own
    // rectangle, besides anywhere on what is drawn for its station (Station::ShowsAt): where the
    // spot shows (ContainsPoint), for a plain spot.
    virtual bool TakesDropAt(int x, int y) { return ContainsPoint(x, y); }
    virtual void OnItemTaken() {}
    virtual int GetBlueHeartBonus() const;
    // The booking customer left the resort (a room spot frees its room).
    virtual void ReleaseBooking() {}

    // ---- Widget operations ---------------------------------------------------------------------
    void Update() override {}
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDown(int x, int y, int clickCode) override;
    void MouseUp(int x, int y, int clickCode) override;
    // Takes its order marker off the board.
    void DetachedFromManager(WidgetManager* manager) override;
    // False while disabled; else ReachedAt the point in whole pixels.
    bool HitTest(float x, float y) override;
    // Inside the click rectangle (spot coordinates): lower bounds inclusive, upper exclusive.
    bool ContainsPoint(int x, int y) override;
    // The click rectangle alone, whatever a spot kind adds to ContainsPoint.
    bool InClickRect(int x, int y) const;
    // A press at the point (spot coordinates) reaches the spot: on its press area (ContainsPoint)
    // or its sign, or elsewhere on what is drawn for its station when it is the station's spot the
    // press goes to there (Station::PressedSpotAt).
    bool ReachedAt(int x, int y);
    // Shown, enabled and mouse-visible: a press on it does what the spot does.
    bool TakesPresses() const { return mVisible && mMouseVisible && !mDisabled; }
    // The screen point lies on the spot's own press area or sign.
    bool TakesPressAt(float screenX, float screenY);
    // The screen point lies in the click rectangle.
    bool InPressAreaAt(float screenX, float screenY) const;
    // The middle of the click rectangle on the screen.
    void GetPressAreaMiddle(float& screenX, float& screenY) const;
    void OnAnimationEvent(int widgetId) override;
    void OnAnimationMessage(int senderWidgetId, const WString& text) override;
    void OnWidgetRemoved(int widgetId) override;

    // ---- The one comparison of a spot with a wanted place ----------------------------------------
    // A want names a spot by its description's name or by its type: several spawn spots or rooms
    // cannot share a name, so "spawn" and "room" reach them through the type.
    bool IsPlace(WStringView place) const;

    void QueueStationAction();
    void ShowHover();
    void SetPositionIndex(int index);
    void SetZombiePosition();
    // The marker of the heroine's orders here, at the description's click-order point (from the
    // spot) on the board, at its click-order depth.
    void ShowClickOrder(int number, int actions);
    void HideClickOrder();
    // After a service: the spot's occupant gets the animation "<name>_<spot name>".
    void PlayServiceAnimation(const WString& name);

    const WString& GetName() const;
    const WString& GetStationType() const;
    int GetResidentMoney() const;
    void GiveItemToOccupant(const ItemRecord& item);
    // The pose of a customer at the spot: the customer position at the position index.
    WString GetPoseName() const;
    // The spot's position on the board (the station's position plus its own).
    float GetBoardX() const;
    float GetBoardY() const;
    // A board point in the spot's coordinates.
    bool ContainsBoardPoint(int x, int y);
    // A picture its station shows for the spot (a ride's ready sign over its lever): while it is
    // shown, a press on it is a press on the spot. Null: none.
    void SetSign(Widget* sign) { mSign = sign; }
    // The point (spot coordinates) lies on one of the sign's pictures (within Station::kAimSlack).
    bool OnSign(int x, int y) const;

    bool mHoverEnabled = false;
    Station* mStation;
    const SpotDescription* mDescription;
    // A guest may leave the board by another road than the spot (a ride's script may take her):
    // the references read null once she is deleted.
    WidgetRef<Customer> mOccupant;
    WidgetRef<Customer> mHighlighting;
    int mPositionIndex = 0;
    bool mZombie = false;
    AnimationWidget* mServiceAnimation = nullptr;
    AnimationWidget* mHoverWidget = nullptr;
    AnimationWidget* mClickOrderWidget = nullptr;
    bool mFingerFlag = false;
    WidgetRef<Widget> mSign;

private:
    // The attach or detach animation, as a child listened to by the spot.
    void PlayHighlightAnimation(const WString& name);
};
