#pragma once
// A callback into a station (or an action) that a switch action invokes; owned by the object it
// is bound to, borrowed by the actions.
class SwitchFunc {
public:
    virtual ~SwitchFunc() = default;
    virtual void Invoke() = 0;
};
