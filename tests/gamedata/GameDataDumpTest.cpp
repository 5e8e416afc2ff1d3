#include <gtest/gtest.h>

#include <sstream>

#include "tests/gamedata/GameDataTestUtil.h"
#include "tools/gamedata_dump/GameDataDump.h"

namespace {
using gamedata_test::GameDataTest;

class GameDataDumpTest : public GameDataTest {};

TEST_F(GameDataDumpTest, TheDemoDataLoadsWithoutProblemsAndShowsItsResort) {
    std::ostringstream out, problems;
    EXPECT_EQ(DumpGameData(std::string(PALMORIA_SOURCE_DIR) + "/demo/properties", out, problems), 0)
        << problems.str();
    const std::string text = out.str();
    for (const char* expected :
         {"resort island (index 0)", "customer types: 2", "stations: 10", "spawn (type spawn)", "register (type register)",
          "levels: 6", "level 1: goal 100", "level 2: goal 250", "level 3: goal 380",
          "level 4: goal 300", "level 6: goal 430", "juicebar (type item)",
          "customer tourist wants spawn, then massage, then bronze (service), then register, then spawn",
          "expansion by minigame island_catch: station cabana", "minigames: 3", "island_catch (catch)",
          "island_match (match)", "island_slots (slots)"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
}

TEST_F(GameDataDumpTest, ProblemsAreListedAndCounted) {
    mData.Write("game.xml", "<game><spot name=\"s\"/><resort name=\"r\"><level><step/></level></resort></gam>");
    std::ostringstream out, problems;
    EXPECT_EQ(DumpGameData(mData.path(), out, problems), 4);
    EXPECT_NE(problems.str().find("problem: game.xml line 1: 'spot' outside a resort is skipped"), std::string::npos)
        << problems.str();
    EXPECT_NE(problems.str().find("End 'gam' Doesn't Match Start 'game'"), std::string::npos) << problems.str();
    EXPECT_NE(problems.str().find("minigames.xml: cannot open the file"), std::string::npos) << problems.str();
    EXPECT_NE(out.str().find("resort r"), std::string::npos);
}

}  // namespace
