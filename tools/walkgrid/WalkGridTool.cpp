/*
 * Reads a walk-grid file and lists each point with its ways out; given a start and a destination,
 * it also plans a route and prints its legs and cost. Problems reported while the file is read go
 * to the problems stream through a data sink installed only for ReadFile, and they are counted.
 * Any such problem makes the exit code 1 even when the output is complete. Exit code 2 means a
 * malformed command line, and 1 also means that no route was found.
 */
#include "tools/walkgrid/WalkGridTool.h"

#include <charconv>
#include <cmath>

#include "gamedata/DataLog.h"
#include "resort/walk/WalkGrid.h"

namespace {
const char kUsage[] =
    "usage: walkgrid FILE [FROM_X FROM_Y TO_X TO_Y [--vertical]]\n"
    "  prints the points of a walk-grid file and the ways out of each; with a start and a\n"
    "  destination also the route between them. The start may lie between two points;\n"
    "  --vertical says that it stopped on a vertical line.\n";

// The whole string must be one number of type T: trailing characters, an empty string or a value
// out of range fail.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

std::string Ways(const WalkGrid& grid, int point) {
    // Directions are tried in this fixed order, so the ways always read up, down, left, right.
    static const std::pair<GridDirection, const char*> kWays[] = {
        {GridDirection::Up, "up"}, {GridDirection::Down, "down"}, {GridDirection::Left, "left"}, {GridDirection::Right, "right"}};
    std::string ways;
    for (const auto& [direction, word] : kWays) {
        if (!grid.MayGo(point, direction)) continue;
        if (!ways.empty()) ways += ' ';
        ways += word;
    }
    return ways.empty() ? "(no way out)" : ways;
}

// Each coordinate is written in the shortest form that reads back as the same double; "?" stands
// in when it does not fit the buffer.
std::string Point(double x, double y) {
    auto number = [](double v) {
        char text[32];
        const auto [ptr, ec] = std::to_chars(text, text + sizeof text, v);
        return ec == std::errc() ? std::string(text, ptr) : std::string("?");
    };
    return "(" + number(x) + ", " + number(y) + ")";
}
}  // namespace

int RunWalkGridTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& problems) {
    // "--vertical" counts only as the sixth argument, after FILE and the four numbers.
    const bool vertical = args.size() == 6 && args[5] == "--vertical";
    if (!(args.size() == 1 || args.size() == 5 || vertical)) {
        problems << kUsage;
        return 2;
    }
    float fromX = 0, fromY = 0;
    // The start is a float because it may lie between two points; the destination is a
    // whole-number grid point.
    int32_t toX = 0, toY = 0;
    const bool withRoute = args.size() >= 5;
    if (withRoute && !(ParseNumber(args[1], fromX) && ParseNumber(args[2], fromY) && ParseNumber(args[3], toX) &&
                       ParseNumber(args[4], toY))) {
        problems << kUsage;
        return 2;
    }

    int problemCount = 0;
    // Non-ASCII code units are printed as '?'; the lambda captures problemCount by reference and
    // is removed again right after ReadFile.
    SetDataProblemSink([&](const WString& text) {
        std::string narrow;
        for (char16_t c : text) narrow += c < 128 ? char(c) : '?';
        problems << "problem: " << narrow << "\n";
        ++problemCount;
    });
    WalkGrid grid;
    grid.ReadFile(args[0]);
    SetDataProblemSink(nullptr);

    const auto& points = grid.GetPoints();
    out << args[0] << ": " << points.size() << (points.size() == 1 ? " point\n" : " points\n");
    for (size_t i = 0; i < points.size(); ++i)
        out << "  " << i << "  " << Point(points[i].first, points[i].second) << "  " << Ways(grid, int(i)) << "\n";
    // Without a start and a destination the listing is the whole job.
    if (!withRoute) return problemCount == 0 ? 0 : 1;

    grid.Reset();
    out << "route from " << Point(fromX, fromY) << " to " << Point(toX, toY) << ":";
    std::vector<WalkLeg> legs;
    if (!grid.PlanRoute(fromX, fromY, vertical, toX, toY, legs)) {
        // A failed plan is explained by whether the destination is a point of the grid at all.
        out << (grid.FindPoint(toX, toY) < 0 ? " none (the destination is not a point of the grid)\n" : " none\n");
        return 1;
    }
    // A successful plan with no legs means the start already is the destination.
    if (legs.empty()) {
        out << " already there\n";
        return problemCount == 0 ? 0 : 1;
    }
    // The table's cost runs from the first point reached: the start itself, or the point the
    // first leg brings a walker onto when it starts between two points.
    double x = fromX, y = fromY;
    // The start is truncated toward zero for the lookup: (3.7, 4) looks up (3, 4).
    int first = grid.FindPoint(int32_t(std::trunc(fromX)), int32_t(std::trunc(fromY)));
    // Example: a start of (3, 4.5) with a first vertical leg to y 6 gives the point (3, 6).
    if (first < 0) first = legs.front().mVertical ? grid.FindPoint(int32_t(std::trunc(fromX)), legs.front().mTarget)
                                                  : grid.FindPoint(legs.front().mTarget, int32_t(std::trunc(fromY)));
    out << " " << legs.size() << (legs.size() == 1 ? " segment" : " segments") << ", cost "
        << grid.GetRouteCost(first, grid.FindPoint(toX, toY)) << " from " << Point(points[size_t(first)].first,
                                                                                 points[size_t(first)].second)
        << "\n";
    // x and y follow the walker after each leg, so every line prints the position reached; the
    // direction compares the target with the current coordinate, and a smaller y means up.
    for (const WalkLeg& leg : legs) {
        if (leg.mVertical) {
            out << "  " << (leg.mTarget < y ? "up" : "down") << " to y " << leg.mTarget;
            y = leg.mTarget;
        } else {
            out << "  " << (leg.mTarget < x ? "left" : "right") << " to x " << leg.mTarget;
            x = leg.mTarget;
        }
        out << "  " << Point(x, y) << "\n";
    }
    // Even with the route printed, problems met while reading still make the exit code 1.
    return problemCount == 0 ? 0 : 1;
}
