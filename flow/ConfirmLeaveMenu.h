#pragma once
// The question before a way out of a day (Restart, Map, Main menu) where leaving loses something:
// its title and text name what goes, over the screen being left, shaded. Confirming takes the
// way out it was asked for (LeaveBy); "Stay" leaves everything as it was.
#include "anim/ConfirmMenu.h"
#include "flow/WayOut.h"

class ConfirmLeaveMenu : public ConfirmMenu {
public:
    ConfirmLeaveMenu(WayOut way, const LeaveQuestion& question, Menu* owner);

    void Confirm() override;

    WayOut GetWay() const { return mWay; }

private:
    WayOut mWay;
};
