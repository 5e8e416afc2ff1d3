#pragma once
// What a motion needs of the person it walks: its position, its speed and its moves. Persons
// implement it; tests and tools use small stand-ins.
#include <cstdint>

// The way a walker faces: the values a person stores and its move animations are named after.
enum class Facing : int32_t { Idle = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

class Walker {
public:
    virtual ~Walker() = default;

    virtual float GetWalkX() const = 0;
    virtual float GetWalkY() const = 0;
    // Pixels per tick.
    virtual float GetWalkSpeed() = 0;
    // Whether the walker stopped in the middle of a vertical segment (a cancelled walk);
    // the route search snaps it back onto that segment's column.
    virtual bool IsOnVerticalSegment() const = 0;
    // Adds the distance to y (x) in float arithmetic and shows the walk in that facing.
    virtual void MoveVertical(float distance, Facing facing) = 0;
    virtual void MoveHorizontal(float distance, Facing facing) = 0;
};
