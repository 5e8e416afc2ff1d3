/*
 * Ties segments to the walker's x; increasing x walks facing right.
 */
#include "resort/walk/Horiz.h"

float Horiz::Position() const { return mWalker.GetWalkX(); }

void Horiz::Move(float distance, bool increasing) {
    mWalker.MoveHorizontal(distance, increasing ? Facing::Right : Facing::Left);
}
