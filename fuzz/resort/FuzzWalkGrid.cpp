// Reads the input as a walk-grid file. Small grids also get their route tables, and a walker
// follows routes from every point and from between points to a few destinations.
#include <algorithm>

#include "fuzz/data/FuzzInput.h"
#include "gamedata/DataLog.h"
#include "resort/walk/WalkGrid.h"

namespace {
// Route tables take N x N x N steps: enough points to reach every branch, few enough to stay fast.
constexpr size_t kMaxRoutedPoints = 48;

struct Walker1 : Walker {
    float GetWalkX() const override { return x; }
    float GetWalkY() const override { return y; }
    float GetWalkSpeed() override { return 1000.0f; }
    bool IsOnVerticalSegment() const override { return vertical; }
    void MoveVertical(float distance, Facing) override { y += distance; }
    void MoveHorizontal(float distance, Facing) override { x += distance; }
    float x = 0, y = 0;
    bool vertical = false;
};

// Walks the whole route, as an action does, within a bounded number of frames.
void Walk(WalkGrid& grid, Walker1& walker, int32_t toX, int32_t toY) {
    WalkGrid::MotionQueue path = grid.FindPath(walker, toX, toY);
    for (int frame = 0; frame < 100000 && !path.empty(); ++frame) {
        float left = 1.0f;
        for (;;) {
            while (!path.empty() && path.front()->IsDone()) path.pop_front();
            if (path.empty() || left == 0.0f) break;
            left = path.front()->Step(left);
        }
    }
    if (!path.empty()) __builtin_trap();  // a route that never ends
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetDataProblemSink([](const WString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WalkGrid grid;
    grid.ReadFile(FuzzWriteInput(data, size));
    const auto points = grid.GetPoints();
    if (points.empty() || points.size() > kMaxRoutedPoints) return 0;
    grid.Reset();
    const size_t destinations = std::min<size_t>(points.size(), 4);
    for (size_t from = 0; from < points.size(); ++from) {
        for (size_t to = 0; to < destinations; ++to) {
            const auto [fx, fy] = points[from];
            const auto [tx, ty] = points[to];
            Walker1 walker;
            walker.x = float(fx);
            walker.y = float(fy);
            Walk(grid, walker, tx, ty);
            // Between this point and the next one, on either kind of line.
            const auto [nx, ny] = points[(from + 1) % points.size()];
            walker.x = float(fx) + float(nx - fx) / 3.0f;
            walker.y = float(fy) + float(ny - fy) / 3.0f;
            walker.vertical = (from & 1) != 0;
            Walk(grid, walker, tx, ty);
            Walk(grid, walker, tx + 1, ty);  // not a point
        }
    }
    return 0;
}
