// The map's pictures and its script agree: each resort's level flags stand over that resort's
// numbered discs, in level order, so a press on a disc reaches its level.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tools/demoart/ScreenArt.h"
#include "tools/common/BuildPaths.h"
#include "tests/support/TempDir.h"

using namespace demoart;

namespace {

TEST(MapArt, EachResortsFlagsStandOverItsOwnDiscs) {
    const std::string script = TempDir::ReadTestFile(std::string(kSourceDir) + "/demo/properties/anims/road.xml");
    ASSERT_FALSE(script.empty());
    const std::regex level(R"re(<level type="MapFlag" resort="(\w+)" x="(\d+)" y="(\d+)"/>)re");
    std::map<std::string, std::vector<std::pair<int, int>>> flags;
    for (auto it = std::sregex_iterator(script.begin(), script.end(), level); it != std::sregex_iterator(); ++it)
        flags[(*it)[1]].push_back({std::stoi((*it)[2]) + ScreenArt::kFlagDiscX, std::stoi((*it)[3]) + ScreenArt::kFlagDiscY});
    const char* const resorts[] = {"island", "slopes", "lagoon"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(resorts[i]);
        std::vector<std::pair<int, int>> discs;
        for (const Point& p : ScreenArt::MapDiscs(i)) discs.push_back({int(p.x), int(p.y)});
        EXPECT_FALSE(discs.empty());
        EXPECT_EQ(flags[resorts[i]], discs);
    }
    EXPECT_EQ(flags.size(), 3u) << "no flag for another resort";
}

}  // namespace
