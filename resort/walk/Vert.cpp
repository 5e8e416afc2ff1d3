/*
 * Ties segments to the walker's y; increasing y walks facing down.
 */
#include "resort/walk/Vert.h"

float Vert::Position() const { return mWalker.GetWalkY(); }

void Vert::Move(float distance, bool increasing) {
    mWalker.MoveVertical(distance, increasing ? Facing::Down : Facing::Up);
}
