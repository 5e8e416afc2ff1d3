#pragma once
// The heroine serves the customer seated at the target spot: hands over the item it wants, or
// starts the station's service and stays until the station says the service is over.
#include "resort/heroine/Action.h"

class ServeCustomer : public Action {
public:
    enum SubState { kStart = 0, kRunning = 1, kComplete = 2 };

    using Action::Action;
    bool Execute(float dt) override;
    // A guest at the spot it can serve now: one not being served already, freed from a paralysis,
    // handed the item she wants from her hands, or given the service she wants at a grade the
    // station has.
    bool WillAct() const override;
    void OnComplete() override { mSubState = kComplete; }

    int mSubState = kStart;
};
