#pragma once
// An action whose job is the walk: done on arrival.
#include "resort/heroine/Action.h"

class Walk : public Action {
public:
    using Action::Action;
    bool Execute(float /*dt*/) override { return true; }
    bool WillAct() const override { return false; }
};
