#pragma once
// A segment along x: right when the target lies to the right of the walker, left otherwise.
#include "resort/walk/Motion.h"

class Horiz : public Motion {
public:
    Horiz(Walker& walker, float targetX) : Motion(walker, targetX) {}
    bool IsVertical() const override { return false; }

protected:
    float Position() const override;
    void Move(float distance, bool increasing) override;
};
