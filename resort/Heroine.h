#pragma once
// The heroine as stations and customers see her: a performer with an outfit tier, the action a
// pressed spot gives her, and her checkout orders. The Merchant implements it and installs
// itself while it is on the board; without one a pressed spot orders nothing and services use
// the plain values (no blue hearts, no bonus, "bronze").
#include "core/Text.h"
#include "resort/Performer.h"

class Customer;
class StationSpot;

class Heroine : public Performer {
public:
    // "bronze", "silver", "gold", "platinum" or "diamond", by her service upgrade.
    virtual WString GetOutfitTier() const = 0;
    // The plain station's action for a press on the spot: serving its occupant, else walking
    // to (x, y). Owned by the caller; null for none.
    virtual Action* MakeSpotAction(StationSpot& spot, int x, int y) = 0;
    // Cancels her running checkout when it is for this customer (the customer left).
    virtual void CancelCheckoutOf(const Customer& customer) = 0;
    // Her drawing depth on the board.
    virtual int GetDepth() const = 0;
};

Heroine* GetHeroine();
void SetHeroine(Heroine* heroine);  // nullptr: none on the board
