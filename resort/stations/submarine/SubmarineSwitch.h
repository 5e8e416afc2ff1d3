#pragma once
// The submarine's switch ("submarine_switch"): a press starts the dive of the first submarine
// that is ready, through that submarine's own action.
#include "resort/stations/Station.h"

class SubmarineSwitch : public Station {
public:
    using Station::Station;

    Action* CreateAction(StationSpot& spot, int x, int y) override;
    // A submarine is ready to dive.
    bool IsSwitchReady() const override;
    void Flip();
};
