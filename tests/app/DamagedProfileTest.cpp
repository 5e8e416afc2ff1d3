// A profile edited by hand or damaged, in the real game on the demo pak: a furthest resort the
// game does not have, a furthest level below 0 or beyond the levels played, an expansion on
// offer whose picture is unknown. The player still finds her place on the map, plays it, and
// winning it opens the next level.
#include <string>

#include "GameTestUtil.h"
#include "flow/ExpansionMenu.h"
#include "flow/LevelCompleteMenu.h"
#include "flow/LevelStartMenu.h"
#include "flow/LoadingMenu.h"
#include "flow/MapMenu.h"
#include "flow/ShoppingMenu.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ResortDescription.h"
#include "resort/board/PlayResort.h"
#include "resort/shop/ShopHud.h"
#include "resort/shop/ShopResort.h"

namespace {

struct DamagedCase {
    const char* name;
    const char* maxResort;
    const char* maxLevel;
    const char* island;  // the island's resort element's content
    int level;           // 0-based: where the player stands once the profile is read
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

constexpr const char* kTwoLevels = R"(<level state="1" cash="150"/><level state="0" cash="0"/>)";

class DamagedProfileTest : public GameRunTest, public ::testing::WithParamInterface<DamagedCase> {
protected:
    void WriteProfile(const DamagedCase& c) {
        std::string xml = "<?xml version=\"1.0\"?>\n<profiles version=\"1\" selected=\"0\">\n<profile name=\"Mirel\">";
        xml += std::string("<state cash=\"0\" max-level=\"") + c.maxLevel + "\" max-resort=\"" + c.maxResort +
               "\" started=\"1\">";
        xml += std::string("<resort name=\"island\">") + c.island + "</resort>";
        // The shop's lesson before the island's second level has been seen.
        xml += "<tutorial name=\"shop_tutorial_island2\"/></state></profile>\n";
        for (int i = 1; i < 8; ++i) xml += "<profile name=\"\"/>\n";
        xml += "</profiles>\n";
        std::string bytes = "\xFF\xFE";
        for (char16_t ch : platform::Utf8ToUtf16(xml)) {
            bytes.push_back(char(ch & 0xFF));
            bytes.push_back(char(ch >> 8));
        }
        mFolders.dir.Write("data/Velnor/Palmoria/profiles.xml", bytes);
    }
    template <class T>
    T* Active(int limit = 400) {
        TickUntil([&] { return Find<T>() && mApp->GetActiveMenu() == Find<T>(); }, limit);
        return Find<T>() && mApp->GetActiveMenu() == Find<T>() ? Find<T>() : nullptr;
    }
    void Press(Animator& screen, const char16_t* name) {
        ButtonWidget* button = Button(screen, name);
        ASSERT_NE(button, nullptr) << platform::Utf16ToUtf8(name);
        ClickOn(*button);
    }
};

TEST_P(DamagedProfileTest, ThePlayerPlaysOnAndWinningOpensTheNextLevel) {
    const DamagedCase& c = GetParam();
    WriteProfile(c);
    StartRun();
    MyTitleScreen* title = ReachTitle();
    ASSERT_NE(title, nullptr);
    ClickOn(*title->GetPlayButton());
    MainMenu* menu = ReachedMainMenu();
    ASSERT_NE(menu, nullptr);
    Press(*menu, u"play");

    // The map chooses the island and the level the records open; "Play" plays it.
    MapMenu* map = Active<MapMenu>();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->GetSelectedResort(), nullptr) << "the map chose no resort";
    EXPECT_EQ(map->GetSelectedResort()->mName, u"island");
    EXPECT_EQ(map->GetSelectedLevel(), c.level);
    Press(*map, u"play");
    ASSERT_TRUE(TickUntil([&] { return Find<MapMenu>() == nullptr; }, 100)) << "\"Play\" did nothing";
    if (LoadingMenu* loading = Find<LoadingMenu>()) loading->WaitUntilDone();

    // On through the screens before the level, then the level won at once.
    LevelCompleteMenu* results = nullptr;
    for (int step = 0; step < 20 && !results; ++step) {
        mGame->Tick(1);
        if (ExpansionMenu* expansions = Find<ExpansionMenu>()) {
            TickUntil([&] { return !expansions->GetButtons().empty(); }, 200);
            for (const ButtonWidget* button : expansions->GetButtons())
                ASSERT_TRUE(button->mWidth > 0 && button->mHeight > 0) << "an expansion's button has no size";
            FAIL() << "no expansion of this profile is on offer";
        } else if (ShoppingMenu* shopping = Active<ShoppingMenu>(50)) {
            ShopHud* hud = shopping->GetShop() ? shopping->GetShop()->GetHud() : nullptr;
            ASSERT_NE(hud, nullptr);
            ButtonWidget* done = Button(*hud, u"done");
            ASSERT_NE(done, nullptr);
            ASSERT_TRUE(TickUntil([&] { return int(done->mY) == 640; }, 600)) << "the shop's sign comes down";
            ClickOn(*done);
        } else if (LevelStartMenu* start = Active<LevelStartMenu>(50)) {
            Press(*start, u"done");
            ASSERT_TRUE(TickUntil([&] { return gCurrentPlayResort != nullptr; }, 300));
            Type(u"zelmacor");  // the level ends with its expert goal
            results = Active<LevelCompleteMenu>();
        }
    }
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->GetResults().mLevelIndex, c.level);
    EXPECT_TRUE(results->GetResults().mNewLevel);
    ASSERT_NE(gCurrentProfile, nullptr);
    EXPECT_EQ(gCurrentProfile->mMaxResort, u"island");
    EXPECT_EQ(gCurrentProfile->mMaxLevel, c.level + 1);
    EXPECT_EQ(PlayerProfile::GetResortState(*gCurrentProfile, u"island").mLevels.size(), size_t(c.level + 2));
    EXPECT_EQ(EndRun(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DamagedProfileTest,
    ::testing::Values(
        DamagedCase{"AResortTheGameDoesNotHave", "atlantis", "1", kTwoLevels, 1},
        DamagedCase{"ALevelBelowZero", "island", "-3", kTwoLevels, 1},
        DamagedCase{"ALevelBeyondThoseOpen", "island", "40", kTwoLevels, 1},
        DamagedCase{"AnExpansionWhosePictureIsUnknown", "island", "2",
                    R"(<level state="1" cash="150"/><level state="1" cash="300"/><level state="0" cash="0"/>)"
                    R"(<expansion minigame="island_catch"><expansion-data image="expansion_atlantis" type="station")"
                    R"( name="cabana"/></expansion>)",
                    2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
