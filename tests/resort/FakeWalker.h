#pragma once
// A walker for tests: a position it moves in float arithmetic, as a person does, a speed, and a
// record of every move.
#include <vector>

#include "resort/walk/Walker.h"

struct FakeWalker : Walker {
    struct Move {
        bool vertical;
        float distance;
        Facing facing;
    };

    FakeWalker(float x, float y, float speed = 2.0f) : mX(x), mY(y), mSpeed(speed) {}

    float GetWalkX() const override { return mX; }
    float GetWalkY() const override { return mY; }
    float GetWalkSpeed() override { return mSpeed; }
    bool IsOnVerticalSegment() const override { return mOnVertical; }
    void MoveVertical(float distance, Facing facing) override {
        mY += distance;
        mMoves.push_back({true, distance, facing});
    }
    void MoveHorizontal(float distance, Facing facing) override {
        mX += distance;
        mMoves.push_back({false, distance, facing});
    }

    float mX;
    float mY;
    float mSpeed;
    bool mOnVertical = false;
    std::vector<Move> mMoves;
};
