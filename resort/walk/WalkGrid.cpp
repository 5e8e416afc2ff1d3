#include "resort/walk/WalkGrid.h"

#include <cerrno>
#include <cmath>
#include <string_view>
#include <vector>

#include "core/StrFormat.h"
#include "core/StringUtil.h"
#include "data/PakInterface.h"
#include "gamedata/DataLog.h"
#include "resort/walk/Horiz.h"
#include "resort/walk/Vert.h"

WalkGrid* gWalkGrid = nullptr;

namespace {
constexpr int kUp = int(GridDirection::Up);
constexpr int kDown = int(GridDirection::Down);
constexpr int kLeft = int(GridDirection::Left);
constexpr int kRight = int(GridDirection::Right);

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\n'; }

// How much of a field a log line quotes.
std::string Quote(std::string_view field) {
    constexpr size_t kMaxQuoted = 24;
    return field.size() <= kMaxQuoted ? std::string(field) : std::string(field.substr(0, kMaxQuoted)) + "...";
}

enum class FieldResult { Ok, NotANumber, OutOfRange };

// A coordinate field: "." (as its first character) repeats the previous line's value; anything
// else is a whole decimal number with optional blanks around it and an optional sign.
FieldResult ReadCoordinate(std::string_view field, int32_t previous, int32_t& out) {
    if (!field.empty() && field[0] == '.') {
        out = previous;
        return FieldResult::Ok;
    }
    size_t i = 0;
    while (i < field.size() && IsBlank(field[i])) ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    int64_t value = 0;
    size_t digits = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i, ++digits) {
        // Past the range the value only needs to stay past it.
        if (value <= WalkGrid::kMaxCoordinate) value = value * 10 + (field[i] - '0');
    }
    while (i < field.size() && IsBlank(field[i])) ++i;
    if (digits == 0 || i != field.size()) return FieldResult::NotANumber;
    if (value > WalkGrid::kMaxCoordinate) return FieldResult::OutOfRange;
    out = int32_t(negative ? -value : value);
    return FieldResult::Ok;
}

// Truncates a walker's coordinate toward zero; false when it lies outside every grid.
bool TruncCoordinate(float value, int32_t& out) {
    if (!(std::fabs(value) < float(WalkGrid::kMaxCoordinate + 1))) return false;
    out = int32_t(value);
    return true;
}
}  // namespace

WalkGrid::WalkGrid() {
    Clear();
    gWalkGrid = this;
}

WalkGrid::WalkGrid(WStringView resortName, const std::string& folder) : WalkGrid() {
    ReadFile(folder + WStringToString(resortName) + ".txt");
}

WalkGrid::~WalkGrid() {
    if (gWalkGrid == this) gWalkGrid = nullptr;
}

void WalkGrid::Clear() {
    mNodes.clear();
    mPointNodes.clear();
    mNext.clear();
    mDist.clear();
    mIndex.clear();
    mPoints.clear();
    mRoutesComputed = false;
    mCorner = NewNode(0, 0);
}

GridNode* WalkGrid::NewNode(int32_t x, int32_t y) {
    GridNode& node = mNodes.emplace_back();
    node.mX = x;
    node.mY = y;
    for (GridNode*& link : node.mLink) link = &node;
    return &node;
}

bool WalkGrid::ReadFile(const std::string& path) {
    Clear();
    std::vector<uint8_t> bytes;
    if (!PakReadAll(path, bytes, kMaxFileBytes)) {
        if (errno == EFBIG)
            LogDataProblem(StrFormat(u"%s: larger than %d bytes; the walk grid is refused", path, int(kMaxFileBytes)));
        else
            LogDataProblem(StrFormat(u"%s: cannot open the file; nobody walks", path));
        return false;
    }
    return ReadText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path);
}

bool WalkGrid::ReadText(std::string_view text, std::string_view fileName) {
    Clear();
    int32_t x = 0;
    int32_t y = 0;
    int lineNumber = 0;
    auto refuse = [&](const WString& why) {
        LogDataProblem(StrFormat(u"%s line %d: %s; the walk grid is refused", fileName, lineNumber, why));
        Clear();
        return false;
    };
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        // Lines without a TAB are comments.
        const size_t tab1 = line.find('\t');
        if (tab1 == std::string_view::npos) continue;
        const size_t tab2 = line.find('\t', tab1 + 1);
        if (tab2 == std::string_view::npos) return refuse(u"no y field after the x field");
        const std::string_view directions = line.substr(0, tab1);
        const std::string_view xField = line.substr(tab1 + 1, tab2 - tab1 - 1);
        std::string_view yField = line.substr(tab2 + 1);
        yField = yField.substr(0, yField.find('\t'));  // anything after a third TAB is a remark

        auto read = [&](std::string_view field, int32_t previous, int32_t& out, const char* name) {
            switch (ReadCoordinate(field, previous, out)) {
                case FieldResult::Ok: return true;
                case FieldResult::NotANumber:
                    refuse(StrFormat(u"%s '%s' is not a whole number", name, Quote(field)));
                    return false;
                case FieldResult::OutOfRange:
                    refuse(StrFormat(u"%s '%s' is outside -%d..%d", name, Quote(field), kMaxCoordinate, kMaxCoordinate));
                    return false;
            }
            return false;
        };
        int32_t newX = 0;
        int32_t newY = 0;
        if (!read(xField, x, newX, "x") || !read(yField, y, newY, "y")) return false;
        x = newX;
        y = newY;

        bool go[GridNode::kDirections] = {};
        for (char c : directions) {
            switch (c) {
                case '+': go[kUp] = go[kDown] = go[kLeft] = go[kRight] = true; break;
                case '-': go[kLeft] = go[kRight] = true; break;
                case '|': go[kUp] = go[kDown] = true; break;
                case '<': go[kLeft] = true; break;
                case '>': go[kRight] = true; break;
                case '^': go[kUp] = true; break;
                case 'v': go[kDown] = true; break;
                default: break;
            }
        }
        // The lines x = 0 and y = 0 hold the lattice's heads; no point can stand there.
        if (x == 0 || y == 0) {
            LogDataProblem(StrFormat(u"%s line %d: (%d, %d) lies on a reserved line (x or y 0) and is ignored",
                                     fileName, lineNumber, x, y));
            continue;
        }
        if (mPoints.size() >= kMaxPoints && FindPoint(x, y) < 0)
            return refuse(StrFormat(u"more than %d points", int(kMaxPoints)));
        AddPoint(x, y, go);
    }
    return true;
}

GridNode* WalkGrid::FindColumn(int32_t x) const {
    for (GridNode* head = mCorner->mLink[kRight]; head != mCorner; head = head->mLink[kRight]) {
        if (head->mX == x) return head;
        if (head->mX > x) break;
    }
    return nullptr;
}

GridNode* WalkGrid::FindRow(int32_t y) const {
    for (GridNode* head = mCorner->mLink[kDown]; head != mCorner; head = head->mLink[kDown]) {
        if (head->mY == y) return head;
        if (head->mY > y) break;
    }
    return nullptr;
}

namespace {
// Links `node` into a circular list just before `before`; `back` and `forward` name the list's
// two link directions.
void LinkBefore(GridNode* node, GridNode* before, int back, int forward) {
    node->mLink[back] = before->mLink[back];
    node->mLink[forward] = before;
    before->mLink[back]->mLink[forward] = node;
    before->mLink[back] = node;
}
}  // namespace

void WalkGrid::AddPoint(int32_t x, int32_t y, const bool directions[GridNode::kDirections]) {
    GridNode* node = nullptr;
    if (const auto found = mIndex.find({x, y}); found != mIndex.end()) {
        node = mPointNodes[size_t(found->second)];
    } else {
        // Column head in x order, then row head in y order (the corner ends both lists).
        GridNode* column = mCorner->mLink[kRight];
        while (column != mCorner && column->mX < x) column = column->mLink[kRight];
        if (column == mCorner || column->mX != x) {
            GridNode* head = NewNode(x, 0);
            LinkBefore(head, column, kLeft, kRight);
            column = head;
        }
        GridNode* row = mCorner->mLink[kDown];
        while (row != mCorner && row->mY < y) row = row->mLink[kDown];
        if (row == mCorner || row->mY != y) {
            GridNode* head = NewNode(0, y);
            LinkBefore(head, row, kUp, kDown);
            row = head;
        }
        node = NewNode(x, y);
        GridNode* below = column->mLink[kDown];
        while (below != column && below->mY < y) below = below->mLink[kDown];
        LinkBefore(node, below, kUp, kDown);
        GridNode* after = row->mLink[kRight];
        while (after != row && after->mX < x) after = after->mLink[kRight];
        LinkBefore(node, after, kLeft, kRight);
        for (bool& go : node->mMayGo) go = true;
        node->mPoint = int32_t(mPoints.size());
        mIndex.emplace(std::pair{x, y}, node->mPoint);
        mPoints.emplace_back(x, y);
        mPointNodes.push_back(node);
        mRoutesComputed = false;
    }
    // A later line for the same point can only take directions away.
    for (int d = 0; d < GridNode::kDirections; ++d) node->mMayGo[d] = node->mMayGo[d] && directions[d];
}

void WalkGrid::Reset() { ComputeRoutes(); }

void WalkGrid::ComputeRoutes() {
    const size_t n = mPoints.size();
    mDist.assign(n * n, kNoRoute);
    mNext.assign(n * n, -1);
    for (size_t i = 0; i < n; ++i) mDist[i * n + i] = 0;

    // Direct edges: a point reaches every point of a straight run for as long as each point on
    // the way lets the walker go on in the same direction.
    for (size_t i = 0; i < n; ++i) {
        const GridNode* from = mPointNodes[i];
        for (int d = 0; d < GridNode::kDirections; ++d) {
            for (const GridNode* p = from; p->mMayGo[d];) {
                const GridNode* q = p->mLink[d];
                if (!q->IsPoint()) break;
                mDist[i * n + size_t(q->mPoint)] = std::abs(from->mX - q->mX) + std::abs(from->mY - q->mY);
                mNext[i * n + size_t(q->mPoint)] = q->mPoint;
                p = q;
            }
        }
    }

    // All pairs. Each point passed costs one more than the length, so of two routes of equal
    // length the one through fewer points wins; a tie keeps the route found first. Costs stay
    // below kNoRoute, so the sum of two entries never overflows.
    for (size_t k = 0; k < n; ++k) {
        const int32_t* distK = &mDist[k * n];
        for (size_t i = 0; i < n; ++i) {
            const int32_t ik = mDist[i * n + k];
            if (ik >= kNoRoute) continue;
            const int32_t nextIK = mNext[i * n + k];
            int32_t* distI = &mDist[i * n];
            int32_t* nextI = &mNext[i * n];
            for (size_t j = 0; j < n; ++j) {
                const int32_t c = ik + 1 + distK[j];
                if (c < distI[j]) {
                    distI[j] = c;
                    nextI[j] = nextIK;
                }
            }
        }
    }
    mRoutesComputed = true;
}

int WalkGrid::FindPoint(int32_t x, int32_t y) const {
    const auto found = mIndex.find({x, y});
    return found == mIndex.end() ? -1 : found->second;
}

bool WalkGrid::MayGo(int point, GridDirection direction) const {
    if (point < 0 || size_t(point) >= mPointNodes.size()) return false;
    return mPointNodes[size_t(point)]->MayGo(direction);
}

int32_t WalkGrid::GetRouteCost(int from, int to) const {
    const size_t n = mPoints.size();
    if (!mRoutesComputed || from < 0 || to < 0 || size_t(from) >= n || size_t(to) >= n) return kNoRoute;
    return Cost(from, to);
}

int WalkGrid::GetNextPoint(int from, int to) const {
    if (GetRouteCost(from, to) >= kNoRoute) return -1;
    return mNext[size_t(from) * mPoints.size() + size_t(to)];
}

bool WalkGrid::SnapToColumn(float y, int32_t px, int dest, Snap& snap) const {
    const GridNode* column = FindColumn(px);
    if (!column) return false;
    const GridNode* below = column->mLink[kDown];
    while (below != column && !(float(below->mY) >= y)) below = below->mLink[kDown];
    const GridNode* target;
    if (below == column) {
        target = column->mLink[kUp];  // below the lowest point: up onto it
    } else {
        const GridNode* above = below->mLink[kUp];
        // Above the topmost point there is only one way onto the column.
        target = above == column || !(Cost(above->mPoint, dest) < Cost(below->mPoint, dest)) ? below : above;
    }
    snap.leg = WalkLeg{true, target->mY};
    snap.point = target->mPoint;
    return true;
}

bool WalkGrid::SnapToRow(float x, int32_t py, int dest, Snap& snap) const {
    const GridNode* row = FindRow(py);
    if (!row) return false;
    const GridNode* right = row->mLink[kRight];
    while (right != row && !(float(right->mX) >= x)) right = right->mLink[kRight];
    const GridNode* target;
    if (right == row) {
        target = row->mLink[kLeft];  // right of the rightmost point: left onto it
    } else {
        const GridNode* left = right->mLink[kLeft];
        target = left == row || !(Cost(left->mPoint, dest) < Cost(right->mPoint, dest)) ? right : left;
    }
    snap.leg = WalkLeg{false, target->mX};
    snap.point = target->mPoint;
    return true;
}

bool WalkGrid::PlanRoute(float x, float y, bool onVerticalSegment, int32_t destX, int32_t destY,
                         std::vector<WalkLeg>& legs) const {
    legs.clear();
    const int dest = FindPoint(destX, destY);
    int32_t px = 0;
    int32_t py = 0;
    if (!mRoutesComputed || dest < 0 || !TruncCoordinate(x, px) || !TruncCoordinate(y, py)) return false;

    int at = FindPoint(px, py);
    if (at < 0) {
        // Between two points: onto the line the walker stopped on. The flag says which kind of
        // line that was; a walker that is not on such a line may still be on one of the other kind.
        Snap snap;
        const bool snapped = onVerticalSegment
                                 ? SnapToColumn(y, px, dest, snap) || SnapToRow(x, py, dest, snap)
                                 : SnapToRow(x, py, dest, snap) || SnapToColumn(y, px, dest, snap);
        if (!snapped) return false;
        legs.push_back(snap.leg);
        at = snap.point;
    }
    if (Cost(at, dest) >= kNoRoute) {
        legs.clear();
        return false;
    }
    // Each hop is one segment. The tables hold no cycles, so the hops end at the destination
    // within N steps; the bound only guards against damaged tables.
    const size_t n = mPoints.size();
    for (size_t hops = 0; at != dest; ++hops) {
        const int next = mNext[size_t(at) * n + size_t(dest)];
        if (next < 0 || hops >= n) {
            legs.clear();
            return false;
        }
        const auto [cx, cy] = mPoints[size_t(at)];
        const auto [nx, ny] = mPoints[size_t(next)];
        if (nx == cx && ny != cy) legs.push_back(WalkLeg{true, ny});
        else if (ny == cy && nx != cx) legs.push_back(WalkLeg{false, nx});
        at = next;
    }
    return true;
}

WalkGrid::MotionQueue WalkGrid::FindPath(Walker& walker, int32_t destX, int32_t destY) const {
    MotionQueue queue;
    std::vector<WalkLeg> legs;
    if (!PlanRoute(walker.GetWalkX(), walker.GetWalkY(), walker.IsOnVerticalSegment(), destX, destY, legs))
        return queue;
    for (const WalkLeg& leg : legs) {
        if (leg.mVertical) queue.push_back(std::make_unique<Vert>(walker, float(leg.mTarget)));
        else queue.push_back(std::make_unique<Horiz>(walker, float(leg.mTarget)));
    }
    return queue;
}

WalkGrid::MotionQueue WalkGrid::FindPathFor(Walker& walker, int32_t destX, int32_t destY) {
    return gWalkGrid ? gWalkGrid->FindPath(walker, destX, destY) : MotionQueue{};
}
