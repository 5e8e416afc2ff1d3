#pragma once
// One node of the walk grid's lattice: a point, a column head (x, 0), a row head (0, y) or the
// corner (0, 0). Every node links to its nearest neighbour in each direction within its
// column and row; the lists are circular, so a point without a neighbour on one side links to
// its head there.
#include <cstdint>

enum class GridDirection : int { Up = 0, Down = 1, Left = 2, Right = 3 };

struct GridNode {
    static constexpr int kDirections = 4;

    GridNode* Next(GridDirection direction) const { return mLink[int(direction)]; }
    bool MayGo(GridDirection direction) const { return mMayGo[int(direction)]; }
    bool IsPoint() const { return mPoint >= 0; }

    // Indexed by GridDirection: up (smaller y), down, left (smaller x), right.
    GridNode* mLink[kDirections] = {};
    int32_t mX = 0;
    int32_t mY = 0;
    // A flag lets a walker leave the node that way; heads and the corner have none.
    bool mMayGo[kDirections] = {};
    int32_t mPoint = -1;  // index into the grid's points; -1 for heads and the corner
};
