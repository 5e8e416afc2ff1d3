#pragma once
// State 13: waiting at the ski lift without a bubble.
#include "resort/guests/states/NoInputState.h"

class SkiLiftIdle : public NoInputState {
public:
    explicit SkiLiftIdle(Customer& customer);

    void Enter(const CustomerStateRequest& request) override;
    void Update() override;

    int mCashX, mCashY;
};
