#pragma once
// The walk grid of a resort: the points persons may stand on, joined by horizontal and
// vertical lines that may be walked one way or both, read from "properties/<resort>.txt".
// Routes between all pairs of points are computed once per level (`Reset`), so a walk request
// is answered by table lookups into a queue of straight segments.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Text.h"
#include "resort/walk/GridNode.h"
#include "resort/walk/Motion.h"
#include "resort/walk/Walker.h"

// One straight piece of a planned route.
struct WalkLeg {
    bool mVertical = false;
    int32_t mTarget = 0;  // the y a vertical leg ends at, the x of a horizontal one
};

class WalkGrid {
public:
    // The route cost of a pair without a route.
    static constexpr int32_t kNoRoute = 0x3FFFFFFF;
    // Limits of a grid file. The tables take 8 N x N bytes and N x N x N steps to fill; with
    // coordinates within +-kMaxCoordinate no route cost can reach kNoRoute.
    static constexpr size_t kMaxPoints = 1024;
    static constexpr int32_t kMaxCoordinate = 100000;
    static constexpr size_t kMaxFileBytes = 1 << 20;

    using MotionQueue = std::deque<std::unique_ptr<Motion>>;

    // An empty grid: nobody walks.
    WalkGrid();
    // Reads "<folder><resort name>.txt" through the pak layer; a missing or refused file gives
    // an empty grid.
    explicit WalkGrid(WStringView resortName, const std::string& folder = "properties/");
    ~WalkGrid();
    WalkGrid(const WalkGrid&) = delete;
    WalkGrid& operator=(const WalkGrid&) = delete;

    // Replace the lattice with the file's (the text's) points; false, with a log line naming
    // the file and line, when the file is missing or refused, which leaves the grid empty.
    bool ReadFile(const std::string& path);
    bool ReadText(std::string_view text, std::string_view fileName);

    // Computes the route tables; the board calls it at every level start.
    void Reset();
    bool HasRoutes() const { return mRoutesComputed; }

    // The segments that take the walker from where it stands to the point (destX, destY).
    // Empty when it is there already, when the destination is not a point of the grid, when
    // no route leads there, and when the walker stands neither on a point nor on a line.
    MotionQueue FindPath(Walker& walker, int32_t destX, int32_t destY) const;
    // The same on the current grid; empty without one.
    static MotionQueue FindPathFor(Walker& walker, int32_t destX, int32_t destY);
    // The route as legs: false (and no legs) when there is none, true with no legs when the
    // walker is on the destination already.
    bool PlanRoute(float x, float y, bool onVerticalSegment, int32_t destX, int32_t destY,
                   std::vector<WalkLeg>& legs) const;

    // Points in the order they first appear in the file.
    const std::vector<std::pair<int32_t, int32_t>>& GetPoints() const { return mPoints; }
    // The point's index, or -1.
    int FindPoint(int32_t x, int32_t y) const;
    bool MayGo(int point, GridDirection direction) const;
    // The route cost (Manhattan length plus one per point passed), kNoRoute without a route.
    int32_t GetRouteCost(int from, int to) const;
    // The first point after `from` on the route to `to`; -1 when from == to or without a route.
    int GetNextPoint(int from, int to) const;

private:
    struct Snap {
        WalkLeg leg;
        int point = -1;
    };

    void Clear();
    GridNode* NewNode(int32_t x, int32_t y);
    // Adds the point, or narrows the flags of the point already there.
    void AddPoint(int32_t x, int32_t y, const bool directions[GridNode::kDirections]);
    void ComputeRoutes();
    // The column (row) head at that coordinate, or null.
    GridNode* FindColumn(int32_t x) const;
    GridNode* FindRow(int32_t y) const;
    bool SnapToColumn(float y, int32_t px, int dest, Snap& snap) const;
    bool SnapToRow(float x, int32_t py, int dest, Snap& snap) const;
    int32_t Cost(int from, int to) const { return mDist[size_t(from) * mPoints.size() + size_t(to)]; }

    std::deque<GridNode> mNodes;  // owns every node; the front one is the corner
    GridNode* mCorner = nullptr;
    std::vector<GridNode*> mPointNodes;
    std::vector<int32_t> mNext;
    std::vector<int32_t> mDist;
    std::map<std::pair<int32_t, int32_t>, int> mIndex;
    std::vector<std::pair<int32_t, int32_t>> mPoints;
    bool mRoutesComputed = false;
};

// The grid of the running level; set when a grid is made, cleared when it goes.
extern WalkGrid* gWalkGrid;
