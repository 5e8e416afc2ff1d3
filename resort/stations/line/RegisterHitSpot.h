#pragma once
// The register's drop target: a customer dropped on it goes to the first free place of the line.
#include "resort/stations/StationSpot.h"

class Register;

class RegisterHitSpot : public StationSpot {
public:
    // Not mouse-visible: found only as a drop target.
    RegisterHitSpot(Register& owner, const SpotDescription& description);

    // The line's first free spot; null when the line is full.
    StationSpot* GetDropSpot() override;

    Register* mOwner;
};
