// The catch minigame: the three spawn streams and their shrinking intervals, the choice of
// items with a fixed seed, the power-ups' bias, empty choices, clicks on items through the
// widget manager, and whole games won and lost by clicking.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>

#include "flow/minigames/CatchItem.h"
#include "flow/minigames/CatchMinigame.h"
#include "tests/flow/minigames/MinigameTestUtil.h"

namespace {

// Seeds both the game's shared generator through SeedRandom and each local MersenneTwister
// reference, so the test's draws repeat the game's draws one for one.
constexpr uint32_t kSeed = 20240611;

// Builds a catch definition with the time in hundredths and the three spawn intervals as
// attributes, then appends the goal, option and power-up commands after the element. For example,
// 3000 gives the 30 seconds the click cases start from.
std::string CatchGame(int time, int good, int misc, int powerUp, const std::string& commands) {
    return "<minigame name=\"catch_game\" type=\"catch\" time=\"" + std::to_string(time) + "\" interval-good=\"" +
           std::to_string(good) + "\" interval-misc=\"" + std::to_string(misc) + "\" interval-powerup=\"" +
           std::to_string(powerUp) + "\"/>" + commands;
}

// Items stay a long while; a caught one goes after ten ticks.
const std::string kItemScripts =
    "<animation name=\"catchable_item\"><pause time=\"100000\"/></animation>"
    "<animation name=\"caught_item\"><pause time=\"10\"/></animation>";

// Fixture for one catch game opened from the first minigame entry. Tests drive it with Tick and
// ClickOn and read results from the game, its menu and the recorded shops.
class CatchTest : public MinigameTest {
protected:
    CatchTest() { SeeTutorials(); }

    // Definitions and scripts are loaded before Open so the game finds them when it starts.
    // Failures are only EXPECTs, so a null game can come back; the Streams test stops itself with
    // ASSERT_TRUE.
    CatchMinigame* Play(const std::string& definitions, const std::string& scripts = kItemScripts) {
        Define(definitions);
        LoadScripts(scripts);
        menu = Open(0);
        auto* game = GameOf<CatchMinigame>(menu);
        EXPECT_TRUE(game && TickUntilPlaying(game));
        return game;
    }
    // The items of the minigame, oldest first.
    std::vector<CatchItem*> Items(const CatchMinigame& game) const {
        std::vector<CatchItem*> items;
        for (Widget* child : game.GetChildren())
            if (auto* item = dynamic_cast<CatchItem*>(child)) items.push_back(item);
        // Sorting by id makes the result independent of child order. The Streams loop counts on
        // it, taking every item past those already seen as spawned in the latest update.
        std::sort(items.begin(), items.end(), [](const CatchItem* a, const CatchItem* b) { return a->GetId() < b->GetId(); });
        return items;
    }
    // The item clickable: a 40 x 40 picture at (x, y).
    CatchItem* Place(CatchItem* item, int x, int y) {
        // The picture gives the item a 40 x 40 area for ClickOn to hit. PlayByClicking also treats
        // an item without an image as one not placed yet.
        item->SetImage(Solid(40, 40));
        item->MoveTo(float(x), float(y));
        return item;
    }
    // Builds an item by hand at y = 300 with the given effect. Callers give each item a different
    // x so a click can land on only one of them.
    CatchItem* AddItem(CatchMinigame& game, const WString& name, int effect, int x) {
        auto* item = new CatchItem(name, effect, 0, &game);
        game.AddChild(item);
        return Place(item, x, 300);
    }

    // Set by Play; tests read goals, open goal names and whether the menu is still shown from it.
    MinigameMenu* menu = nullptr;
};

// ---- Streams ---------------------------------------------------------------------------------

struct StreamCase {
    // Used as the instance name and by PrintTo.
    const char* name;
    int time;     // hundredths
    int seconds;  // held while playing
    // Number of updates run, counted from 1.
    int updates;
    std::vector<int> good, misc, powerUps;  // the updates that spawned
};

// Lets gtest print a failing case by its name rather than its raw bytes.
void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

class Streams : public CatchTest, public ::testing::WithParamInterface<StreamCase> {};

// Every stream has something to choose: the shell goal for good items, the sandal option for misc
// items and the clock for power-ups.
TEST_P(Streams, EachStreamSpawnsOnItsIntervalScaledByTheClock) {
    const StreamCase& c = GetParam();
    CatchMinigame* game = Play(CatchGame(c.time, 200, 300, 500,
                                         "<goal item=\"shell\"/><option item=\"shell\"/><option item=\"sandal\"/>"
                                         "<powerup item=\"clock\" effect=\"1\"/>"));
    ASSERT_TRUE(game);
    // Each counter begins at half its interval: 200 gives 100, 300 gives 150 and 500 gives 250.
    EXPECT_EQ(game->GetCounter(CatchMinigame::kGood), 100);
    EXPECT_EQ(game->GetCounter(CatchMinigame::kMisc), 150);
    EXPECT_EQ(game->GetCounter(CatchMinigame::kPowerUp), 250);
    // Worked case HalfTime: 50 of 100 seconds gives factor 0.75, so the good interval becomes 150.
    // Starting from 100, the first good item comes in update 50, then in 200 and 350. In TimeUp,
    // factor 0.5 makes the interval 100, which the counter already holds, so every stream spawns
    // in update 1.
    std::array<std::vector<int>, 3> spawned;
    size_t seen = 0;
    for (int update = 1; update <= c.updates; ++update) {
        // Holding the seconds before each update keeps the spawn factor constant over the run, so
        // each stream spawns on one fixed scaled interval.
        game->SetTime(c.seconds, 99);
        Tick();
        const std::vector<CatchItem*> items = Items(*game);
        // mPriority indexes the array; the checks below compare slot 0 with good, slot 1 with misc
        // and slot 2 with power-ups.
        for (; seen < items.size(); ++seen) spawned[size_t(items[seen]->mPriority)].push_back(update);
    }
    // NoTimeAtAll, with only 50 hundredths, expects the same updates as TimeUp.
    EXPECT_EQ(spawned[0], c.good);
    EXPECT_EQ(spawned[1], c.misc);
    EXPECT_EQ(spawned[2], c.powerUps);
}

// Intervals 200, 300 and 500; the counters start at half of them.
INSTANTIATE_TEST_SUITE_P(
    Cases, Streams,
    ::testing::Values(StreamCase{"FullTime", 10000, 100, 800, {100, 300, 500, 700}, {150, 450, 750}, {250, 750}},
                      StreamCase{"HalfTime", 10000, 50, 400, {50, 200, 350}, {75, 300}, {125}},
                      StreamCase{"TimeUp", 10000, 0, 250, {1, 101, 201}, {1, 151}, {1}},
                      StreamCase{"MoreThanAtTheStart", 10000, 200, 400, {200}, {300}, {}},
                      // No time at all: the factor is that of a time that is up, never 0 / 0.
                      StreamCase{"NoTimeAtAll", 50, 0, 250, {1, 101, 201}, {1, 151}, {1}}),
    [](const auto& info) { return std::string(info.param.name); });

// The definition's time in hundredths, the seconds set before reading, and the factor expected.
struct FactorCase {
    const char* name;
    int time, seconds;
    double factor;
};

void PrintTo(const FactorCase& c, std::ostream* os) { *os << c.name; }

class SpawnFactor : public CatchTest, public ::testing::WithParamInterface<FactorCase> {};

// The expected values fit 0.5 + 0.5 × seconds left / starting seconds: 20 of 40 gives 0.75 and 80
// of 40 gives 1.5. With 99 hundredths the start is under one second, and the factor stays 0.5 even
// with 10 seconds set.
TEST_P(SpawnFactor, FallsFromOneToAHalfAsTheTimeRunsOut) {
    // Intervals of 100000 keep every stream from spawning, so only the factor is looked at.
    CatchMinigame* game = Play(CatchGame(GetParam().time, 100000, 100000, 100000, ""));
    game->SetTime(GetParam().seconds, 99);
    EXPECT_DOUBLE_EQ(game->GetSpawnFactor(), GetParam().factor);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpawnFactor,
                         ::testing::Values(FactorCase{"Start", 4000, 40, 1.0}, FactorCase{"Half", 4000, 20, 0.75},
                                           FactorCase{"End", 4000, 0, 0.5}, FactorCase{"Bonus", 4000, 80, 1.5},
                                           FactorCase{"ZeroInitial", 99, 0, 0.5},
                                           FactorCase{"ZeroInitialWithBonus", 99, 10, 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Choices ---------------------------------------------------------------------------------

// The names of every item spawned in so many updates.
std::vector<WString> NamesOf(const std::vector<CatchItem*>& items) {
    // Keeps the order of the items given, which Items makes oldest first.
    std::vector<WString> names;
    for (const CatchItem* item : items) names.push_back(item->mItemName);
    return names;
}

TEST_F(CatchTest, GoodItemsAreDrawnUniformlyFromTheOpenGoalsWithTheSharedGenerator) {
    CatchMinigame* game = Play(CatchGame(100000, 2, 100000, 100000,
                                         "<goal item=\"shell\"/><goal item=\"star\"/><goal item=\"crab\"/>"
                                         "<option item=\"sandal\"/>"));
    // Seeding after Play leaves out whatever the opening drew, so the reference's first draw is
    // the first good item's.
    SeedRandom(kSeed);
    // With interval 2 the counter starts at 1, so 40 updates spawn 20 items, one every second
    // update. The misc and power-up intervals of 100000 add no draws in between.
    Tick(40);
    MersenneTwister reference(kSeed);
    const std::vector<WString> open{u"shell", u"star", u"crab"};
    std::vector<WString> expected;
    // One draw per item, taken modulo the three goals in definition order.
    for (size_t i = 0; i < Items(*game).size(); ++i) expected.push_back(open[reference.Next() % 3]);
    EXPECT_EQ(Items(*game).size(), 20u);
    EXPECT_EQ(NamesOf(Items(*game)), expected);
}

TEST_F(CatchTest, WithNoGoalOpenGoodItemsComeFromTheOptions) {
    // A count of 0 leaves the shell goal closed, so good items fall back on the options. With
    // interval 1 each of the 5 updates spawns one sandal, and with only one choice no seed is
    // needed.
    CatchMinigame* game = Play(CatchGame(100000, 1, 100000, 100000,
                                         "<goal item=\"shell\" count=\"0\"/><option item=\"sandal\"/>"));
    Tick(5);
    EXPECT_EQ(NamesOf(Items(*game)), std::vector<WString>(5, u"sandal"));
}

TEST_F(CatchTest, MiscItemsAreTheOptionsNoGoalWants) {
    CatchMinigame* game = Play(CatchGame(100000, 100000, 1, 100000,
                                         "<goal item=\"shell\"/><option item=\"shell\"/><option item=\"sandal\"/>"
                                         "<option item=\"bottle\"/>"));
    SeedRandom(kSeed);
    Tick(30);
    MersenneTwister reference(kSeed);
    // Shell is wanted by a goal, so misc draws only among sandal and bottle, in definition order,
    // one draw per update at interval 1.
    const std::vector<WString> others{u"sandal", u"bottle"};
    std::vector<WString> expected;
    for (int i = 0; i < 30; ++i) expected.push_back(others[reference.Next() % 2]);
    EXPECT_EQ(NamesOf(Items(*game)), expected);
}

TEST_F(CatchTest, BiasWeightsThePowerUpsAsOneEntryPerUnit) {
    CatchMinigame* game = Play(CatchGame(100000, 100000, 100000, 1,
                                         "<powerup item=\"clock\" effect=\"1\" bias=\"3\"/>"
                                         "<powerup item=\"bomb\" effect=\"-1\"/><powerup item=\"never\" effect=\"1\" bias=\"0\"/>"));
    // The weight is the sum of the biases: 3 for clock, 1 for the bomb with no bias given, and 0
    // for never, which can then never be drawn.
    EXPECT_EQ(game->GetPowerUpWeight(), 4);
    SeedRandom(kSeed);
    Tick(400);
    MersenneTwister reference(kSeed);
    // Each unit of bias is one entry, so a draw modulo 4 gives clock for 0 to 2 and bomb for 3.
    const std::vector<WString> entries{u"clock", u"clock", u"clock", u"bomb"};
    std::vector<WString> expected;
    std::map<WString, int> counts;
    for (int i = 0; i < 400; ++i) expected.push_back(entries[reference.Next() % 4]);
    const std::vector<CatchItem*> items = Items(*game);
    EXPECT_EQ(NamesOf(items), expected);
    for (const CatchItem* item : items) ++counts[item->mItemName];
    // Over 400 draws the clock-to-bomb ratio should lie near the bias ratio of 3.
    EXPECT_NEAR(double(counts[u"clock"]) / double(counts[u"bomb"]), 3.0, 0.6);
    // A spawned item carries its power-up's effect: 1 for clock, -1 for bomb.
    EXPECT_EQ(items.front()->mEffect, items.front()->mItemName == u"clock" ? 1 : -1);
}

TEST_F(CatchTest, AStreamWithNothingToChooseSpawnsNothing) {
    // Interval 3 gives 10 good shells in 30 updates. Misc has no option outside the goals and no
    // power-up is defined, so those two streams add nothing.
    CatchMinigame* game = Play(CatchGame(100000, 3, 2, 2, "<goal item=\"shell\"/><option item=\"shell\"/>"));
    Tick(30);
    const std::vector<CatchItem*> items = Items(*game);
    EXPECT_EQ(items.size(), 10u);
    for (const CatchItem* item : items) EXPECT_EQ(item->mPriority, CatchMinigame::kGood);
    // The counters still start over.
    EXPECT_LT(game->GetCounter(CatchMinigame::kMisc), 2);
}

TEST_F(CatchTest, NothingSpawnsBeforePlay) {
    Define(CatchGame(3000, 1, 1, 1, "<option item=\"shell\"/><powerup item=\"clock\" effect=\"1\"/>"));
    // The intro holds for 20 updates before it signals start-playing. After 15 updates the game is
    // therefore not yet playing, even though every interval is 1.
    LoadScripts(kItemScripts + "<animation name=\"minigame_intro\"><pause time=\"20\"/>"
                               "<signal message=\"start-playing\"/></animation>");
    menu = Open(0);
    Tick(15);
    EXPECT_TRUE(Items(*GameOf<CatchMinigame>(menu)).empty());
}

// ---- Items and clicks ------------------------------------------------------------------------

TEST_F(CatchTest, AnItemTellsItsScriptWhatItIs) {
    CatchMinigame* game = Play(CatchGame(3000, 100000, 100000, 100000, ""));
    const CatchItem* plain = AddItem(*game, u"shell", 0, 100);
    const CatchItem* clock = AddItem(*game, u"clock", 2, 200);
    const CatchItem* bomb = AddItem(*game, u"bomb", -1, 300);
    // The script variables scale the effect into seconds: 2 shows as 10 and -1 as -3. This matches
    // the click cases, where the clock adds 5 seconds and the bomb takes 3.
    EXPECT_EQ(Var(*plain, u"item"), "shell");
    EXPECT_EQ(Var(*plain, u"effect"), "0");
    EXPECT_EQ(Var(*plain, u"powerup"), "0");
    EXPECT_EQ(Var(*clock, u"effect"), "10");
    EXPECT_EQ(Var(*clock, u"powerup"), "1");
    EXPECT_EQ(Var(*bomb, u"effect"), "-3");
}

struct ClickCase {
    const char* name;
    const char16_t* item;
    // The effect passed to AddItem.
    int effect;
    int seconds;  // after the click, from 30
    const char* matched;
    int goalCount;  // the shell goal's, from 2
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class ItemClick : public CatchTest, public ::testing::WithParamInterface<ClickCase> {};

// The game starts at 30 seconds with a goal for 2 shells. A wanted shell lowers the goal to 1 and
// keeps the time; an unwanted sandal costs 2 seconds; the clock adds 5 and the bomb takes 3. Every
// click switches the item to the caught_item script.
TEST_P(ItemClick, CollectsOrTimesThroughTheManager) {
    const ClickCase& c = GetParam();
    CatchMinigame* game = Play(CatchGame(3000, 100000, 100000, 100000, "<goal item=\"shell\" count=\"2\"/>"));
    CatchItem* item = AddItem(*game, c.item, c.effect, 500);
    ClickOn(*item);
    EXPECT_TRUE(item->IsCaught());
    EXPECT_EQ(Var(*item, u"matched"), c.matched);
    EXPECT_EQ(game->GetSecondsLeft(), c.seconds);
    EXPECT_EQ(menu->GetGoals()[0]->mCount, c.goalCount);
    EXPECT_EQ(item->GetScript()->mName, u"caught_item");
}

INSTANTIATE_TEST_SUITE_P(Cases, ItemClick,
                         ::testing::Values(ClickCase{"WantedItem", u"shell", 0, 30, "1", 1},
                                           ClickCase{"UnwantedItem", u"sandal", 0, 28, "0", 2},
                                           ClickCase{"PowerUp", u"clock", 1, 35, "0", 2},
                                           ClickCase{"Bomb", u"bomb", -1, 27, "0", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each item counts on its first click only: the goal goes from 3 to 2, and the sandal's penalty
// brings 30 to 28 just once.
TEST_F(CatchTest, AnItemCountsOnceHoweverOftenItIsClicked) {
    CatchMinigame* game = Play(CatchGame(3000, 100000, 100000, 100000, "<goal item=\"shell\" count=\"3\"/>"));
    CatchItem* shell = AddItem(*game, u"shell", 0, 400);
    CatchItem* sandal = AddItem(*game, u"sandal", 0, 600);
    ClickOn(*shell);
    ClickOn(*shell);
    ClickOn(*sandal);
    ClickOn(*sandal);
    EXPECT_EQ(menu->GetGoals()[0]->mCount, 2);
    EXPECT_EQ(game->GetSecondsLeft(), 28);
}

// caught_item pauses for 10 updates in kItemScripts, so ten updates end its script and the item is
// removed.
TEST_F(CatchTest, ACaughtItemLeavesWhenItsScriptEnds) {
    CatchMinigame* game = Play(CatchGame(3000, 100000, 100000, 100000, "<goal item=\"shell\" count=\"3\"/>"));
    ClickOn(*AddItem(*game, u"shell", 0, 400));
    Tick(10);
    EXPECT_TRUE(Items(*game).empty());
}

// ---- Whole games -----------------------------------------------------------------------------

class CatchGames : public CatchTest {
protected:
    // Plays by clicking, each update, every new item whose name passes the test; items that
    // appear are put in a row so that each has its own place.
    void PlayByClicking(const std::function<bool(const WString&)>& wanted, int updates) {
        // Ten seconds, with good items every 20 updates and misc items every 30. An item stays 150
        // updates unless caught; a caught one is gone after 5.
        game = Play(CatchGame(1000, 20, 30, 100000,
                              "<goal item=\"shell\" count=\"3\"/><goal item=\"star\" count=\"2\"/>"
                              "<option item=\"shell\"/><option item=\"star\"/><option item=\"sandal\"/>"),
                    "<animation name=\"catchable_item\"><pause time=\"150\"/></animation>"
                    "<animation name=\"caught_item\"><pause time=\"5\"/></animation>");
        int placed = 0;
        // The menu stops showing once the game ends, which ends the loop.
        for (int update = 0; update < updates && Shown(menu); ++update) {
            Tick();
            // The tick itself may end the game, so no item is touched after that.
            if (!Shown(menu)) break;
            for (CatchItem* item : Items(*game)) {
                // Only an item without an image is new since the last update.
                if (item->mImage) continue;
                // 36 places: 12 to a row, 80 pixels apart, in 3 rows 150 apart, so the 40 x 40
                // items in distinct places never overlap.
                const int place = placed++ % 36;
                Place(item, 40 + (place % 12) * 80, 150 + (place / 12) * 150);
                // An item is clicked only after Place has given it an area to hit.
                if (wanted(item->mItemName)) ClickOn(*item);
            }
        }
    }
    CatchMinigame* game = nullptr;
};

TEST_F(CatchGames, ClickingTheWantedItemsWins) {
    // Clicks only items still needed by a goal (3 shells, 2 stars), so no penalty is paid and both
    // goals close before the ten seconds run out.
    PlayByClicking([this](const WString& name) {
        const std::vector<WString> open = menu->GetOpenGoalNames();
        return std::find(open.begin(), open.end(), name) != open.end();
    }, 2000);
    // shops records the minigame's entry and whether it was won.
    EXPECT_EQ(minigames.shops, (std::vector<std::pair<int, bool>>{{0, true}}));
}

TEST_F(CatchGames, ClickingOnlyWrongItemsLoses) {
    // Sandals serve no goal and cost 2 seconds each, so the time runs out with the goals still
    // open.
    PlayByClicking([](const WString& name) { return name == u"sandal"; }, 2000);
    EXPECT_EQ(minigames.shops, (std::vector<std::pair<int, bool>>{{0, false}}));
}

}  // namespace
