#pragma once
// The vendor prepares an item at a preparation spot of his station: he starts it when the spot
// can take one, and the spot places the item when the preparation time (game time) has run.
#include "resort/heroine/Action.h"

class PrepareVendorItem : public Action {
public:
    // What the action needs of a preparation spot.
    class PrepSpot {
    public:
        virtual ~PrepSpot() = default;
        virtual bool CanPrepare() const = 0;
        // Starts the preparation; its time in ticks.
        virtual float StartPrepare() = 0;
        // Places the finished item.
        virtual void FinishPrepare() = 0;
    };

    PrepareVendorItem(Person* person, Widget* target, int x, int y, PrepSpot* prepSpot);

    bool Execute(float dt) override;
    // He prepares an item there (waiting for the spot to take one if need be).
    bool WillAct() const override { return mPrepSpot != nullptr; }

    PrepSpot* mPrepSpot;
    float mTimer = -1.0f;

private:
    bool mStarted = false;
};
