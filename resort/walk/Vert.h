#pragma once
// A segment along y: down when the target is below the walker, up otherwise.
#include "resort/walk/Motion.h"

class Vert : public Motion {
public:
    Vert(Walker& walker, float targetY) : Motion(walker, targetY) {}
    bool IsVertical() const override { return true; }

protected:
    float Position() const override;
    void Move(float distance, bool increasing) override;
};
