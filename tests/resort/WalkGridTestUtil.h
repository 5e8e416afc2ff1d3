#pragma once
// Shared by the walk-grid tests: the problems the reader logs, and short descriptions of a
// grid's points and of a route.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/DataLog.h"
#include "resort/walk/WalkGrid.h"

namespace walkgrid_test {

inline std::string Narrow(WStringView text) {
    std::string out;
    for (WChar c : text) out += c < 128 ? char(c) : '?';
    return out;
}

// "x,y:UDLR" for each point in file order, "-" for a point without a way out.
inline std::string Describe(const WalkGrid& grid) {
    std::string text;
    const auto& points = grid.GetPoints();
    for (size_t i = 0; i < points.size(); ++i) {
        if (!text.empty()) text += ' ';
        text += std::to_string(points[i].first) + "," + std::to_string(points[i].second) + ":";
        std::string ways;
        const char letters[] = "UDLR";
        for (int d = 0; d < GridNode::kDirections; ++d)
            if (grid.MayGo(int(i), GridDirection(d))) ways += letters[d];
        text += ways.empty() ? "-" : ways;
    }
    return text;
}

// "v300 h100": each leg's axis and target.
inline std::string Describe(const std::vector<WalkLeg>& legs) {
    std::string text;
    for (const WalkLeg& leg : legs) {
        if (!text.empty()) text += ' ';
        text += (leg.mVertical ? "v" : "h") + std::to_string(leg.mTarget);
    }
    return text;
}

class WalkGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDataProblemSink([this](const WString& text) { mProblems.push_back(Narrow(text)); });
    }
    void TearDown() override { SetDataProblemSink(nullptr); }

    bool HasProblem(std::string_view part) const {
        for (const std::string& problem : mProblems)
            if (problem.find(part) != std::string::npos) return true;
        return false;
    }
    std::string Problems() const {
        std::string all;
        for (const std::string& problem : mProblems) all += problem + "\n";
        return all;
    }

    std::vector<std::string> mProblems;
};

}  // namespace walkgrid_test
