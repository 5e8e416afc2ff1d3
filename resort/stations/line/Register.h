#pragma once
// The checkout counter: customers who want to pay are dropped on its hit spot and wait in its
// line of customer spots; a press sends the heroine to check the first one out. Its layout comes
// from its station script's definition commands.
#include <vector>

#include "resort/stations/Station.h"

class RegisterHitSpot;

class Register : public Station {
public:
    explicit Register(const StationDescription& description);

    // "metadata" (checkout), "hit-spot", "register-spot", "customer-spot", "animations".
    int HandleScriptCommand(const ScriptCommand& command) override;
    // The spots come from the definition commands.
    void CreateSpots() override {}
    // A customer who wants to pay waits (request 4, with the register's money and its booked
    // room's resident money); one who wants a room goes idle; the line closes up. A full line
    // takes no more drops.
    void CustomerArrived(Customer& customer, StationSpot& spot) override;
    // The line closes up and takes drops again.
    void CustomerLeft(Customer& customer, StationSpot& spot) override;
    // The heroine's checkout at (x, y), starting at the first customer spot.
    Action* CreateAction(StationSpot& spot, int x, int y) override;
    WString GetCheckoutAnimation(int index) const override;

    // The station animation plays the checkout animation.
    void PlayCheckout();
    // The first customer spot whose customer wants to pay and is there to (waiting, about to wait
    // or being checked out); null when none.
    StationSpot* FindReadyCustomerSpot() const;
    // The first customer spot without a customer; null when the line is full.
    StationSpot* FirstFreeSpot() const;
    // Customers after a gap move up, and so do the highlights of customers dragged over the line.
    void CompactLine();

    RegisterHitSpot* mHitSpot = nullptr;
    StationSpot* mRegisterSpot = nullptr;
    std::vector<StationSpot*> mLineSpots;  // the waiting line, front first
    WString mCheckoutAnimation;
    WString mCheckoutWithoutHearts, mCheckoutWithHearts, mCheckoutWithGoldHearts;
    int mTipXOffset = 0, mTipYOffset = 0, mTipDelay = 0;
    bool mBusy = false;

private:
    // The spot of the definition's "name", or null with a log line.
    const SpotDescription* NamedSpot(const ScriptCommand& command);
    void UpdateHitSpot();
};
