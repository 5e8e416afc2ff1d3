/*
 * Runs the game-data dump tool on the demo data and on a broken data folder, and also reads the
 * demo's tables directly. DumpGameData takes a folder, writes its report to the first stream and
 * its problems to the second, and returns how many problems it found. The GameDataTest fixture
 * clears the global tables around each test and supplies the temporary folder the broken files are
 * written to.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "tests/gamedata/GameDataTestUtil.h"
#include "tools/gamedata_dump/GameDataDump.h"
#include "tools/common/BuildPaths.h"

namespace {
using gamedata_test::GameDataTest;
using gamedata_test::Narrow;

class GameDataDumpTest : public GameDataTest {};

TEST_F(GameDataDumpTest, TheDemoDataLoadsWithoutProblemsAndShowsItsResort) {
    std::ostringstream out, problems;
    EXPECT_EQ(DumpGameData(std::string(kSourceDir) + "/demo/properties", out, problems), 0)
        << problems.str();
    const std::string text = out.str();
    for (const char* expected :
         {"resort island (index 0)", "customer types: 2", "stations: 10", "spawn (type spawn)", "register (type register)",
          "levels: 6", "level 1: goal 100", "level 2: goal 210", "level 3: goal 380",
          "level 4: goal 300", "level 6: goal 430", "juicebar (type item)",
          "customer tourist wants spawn, then massage, then bronze (service), then register, then spawn",
          "expansion by minigame island_catch: station cabana", "minigames: 3", "island_catch (catch)",
          "island_match (match)", "island_slots (slots)"}) {
        // On a miss, the whole report is printed after the line that was not found.
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
}

// Every expansion of the demo names a minigame it has, and a station it grants is built at
// level 0 when the minigame is lost and one level up when it is won: both levels exist.
TEST_F(GameDataDumpTest, EveryDemoExpansionHasItsMinigameAndBothLevelsOfItsStation) {
    const std::string demo = std::string(kSourceDir) + "/demo/properties/";
    // The constructors load the demo into the global tables that the loops below read.
    GameStats game(demo);
    MinigameStats minigames(demo);
    int expansions = 0;
    for (const auto& [name, resort] : gResortDescriptions)
        for (const LevelDescription& level : resort.mLevels)
            for (const ExpansionDescription& expansion : level.mExpansions) {
                ++expansions;
                EXPECT_TRUE(gMinigameDescriptions.count(expansion.mMinigame)) << Narrow(expansion.mMinigame);
                for (const ExpansionData& grant : expansion.mData) {
                    if (grant.mType != u"station") continue;
                    const StationDescription* station = resort.FindStation(grant.mName);
                    // ASSERT stops the test before a null station is used.
                    ASSERT_NE(station, nullptr) << Narrow(grant.mName);
                    EXPECT_GE(station->mLevels.size(), 2u) << Narrow(grant.mName);
                }
            }
    EXPECT_EQ(expansions, 3);
}

TEST_F(GameDataDumpTest, ProblemsAreListedAndCounted) {
    mData.Write("game.xml", "<game><spot name=\"s\"/><resort name=\"r\"><level><step/></level></resort></gam>");
    std::ostringstream out, problems;
    // Four problems: the three checked below plus the step that has no customer entry before it.
    EXPECT_EQ(DumpGameData(mData.path(), out, problems), 4);
    EXPECT_NE(problems.str().find("problem: game.xml line 1: 'spot' outside a resort is skipped"), std::string::npos)
        << problems.str();
    EXPECT_NE(problems.str().find("End 'gam' Doesn't Match Start 'game'"), std::string::npos) << problems.str();
    EXPECT_NE(problems.str().find("minigames.xml: cannot open the file"), std::string::npos) << problems.str();
    // Reading goes on after problems, so the resort is still reported.
    EXPECT_NE(out.str().find("resort r"), std::string::npos);
}

}  // namespace
