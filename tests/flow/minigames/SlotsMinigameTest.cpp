// The slots minigame: the reels' curve, where an item stops, reels stopped by clicks through the
// widget manager, rows and their sounds and results, pay lines without an item, power-ups and
// bombs, the final delay, and whole games won and lost by clicking.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "flow/minigames/SineLinear.h"
#include "flow/minigames/SlotsColumn.h"
#include "flow/minigames/SlotsItem.h"
#include "flow/minigames/SlotsMinigame.h"
#include "tests/flow/minigames/MinigameTestUtil.h"
#include "widgets/WidgetFlags.h"

namespace {

// ---- The curve -------------------------------------------------------------------------------

struct CurveCase {
    const char* name;
    float t, value;
};

// PrintTo gives gtest the case name, so a failure reads "Half" rather than a dump of the struct's
// bytes.
void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

class SineLinearCurve : public ::testing::TestWithParam<CurveCase> {};

TEST_P(SineLinearCurve, EasesInLikeASineThenGoesOnStraight) {
    // The tolerance of 1e-5 absorbs float rounding of the expected values, which are given to
    // about seven places.
    EXPECT_NEAR(SineLinear().Evaluate(GetParam().t), GetParam().value, 1e-5);
}

// The values fit 1 − cos(πt/2) up to t = 1 and a straight line of slope π/2 after it: Quarter is 1
// − cos(π/8) ≈ 0.0761205, Two is 1 + π/2 ≈ 2.570795 and Ten is 1 + 9·π/2 ≈ 15.137155.
INSTANTIATE_TEST_SUITE_P(Cases, SineLinearCurve,
                         ::testing::Values(CurveCase{"Start", 0, 0}, CurveCase{"Quarter", 0.25f, 0.0761205f},
                                           CurveCase{"Half", 0.5f, 0.2928932f}, CurveCase{"One", 1, 1},
                                           CurveCase{"Two", 2, 2.570795f}, CurveCase{"Ten", 10, 15.137155f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only NaN-ness is checked: whichever branch the curve takes, a NaN time must not come out as a
// finite number.
TEST(SineLinearNaN, ANaNTakesTheStraightPart) { EXPECT_TRUE(std::isnan(SineLinear().Evaluate(std::nanf("")))); }

// ---- Machines --------------------------------------------------------------------------------

const std::string kSlotsItemScripts =
    "<animation name=\"slots_item\"/>"
    "<animation name=\"powerup_slots_item\"><define shown=\"1\"/><pause time=\"5\"/><resume/></animation>"
    "<animation name=\"matched_slots_item\"><define result=\"won\"/></animation>"
    "<animation name=\"nomatch_slots_item\"><define result=\"lost\"/></animation>";

// Four items a reel: "slots-dy" 80, the reel window 120 x 240, so the pay line is at 80.
std::string Reel(std::initializer_list<const char*> items, int speed = 6) {
    // The column element opens the reel, and the items written after it belong to that reel.
    std::string reel = "<column speed=\"" + std::to_string(speed) + "\"/>";
    for (const char* item : items) {
        const std::string name = item;
        // Effect 1 marks a power-up and -1 a bomb; the tests below see the clock add five seconds
        // and hold input, and the bomb take three seconds, while every other item has no effect.
        const int effect = name == "clock" ? 1 : name == "bomb" ? -1 : 0;
        reel += "<item name=\"" + name + "\" effect=\"" + std::to_string(effect) + "\"/>";
    }
    return reel;
}

class SlotsTest : public MinigameTest {
protected:
    SlotsTest() {
        SeeTutorials();
        // The reel window takes its size from this image, so each column comes out 120 wide with
        // its lower edge at 240.
        host.images[u"minigame_3_top"] = Solid(120, 240);
        // Reels stand at x 100, 250 and 400 and y 200, items are 80 apart with stops on multiples
        // of 80, and the delays are 30 ticks after a match, 20 after a miss and 50 before a win
        // ends the game.
        const std::pair<const char16_t*, int> constants[] = {
            {u"slots-x", 100}, {u"slots-y", 200}, {u"slots-dx", 150}, {u"slots-dy", 80}, {u"slots-stop-dy", 0},
            {u"slots-match-delay", 30}, {u"slots-nomatch-delay", 20}, {u"slots-final-timer", 50}};
        for (const auto& [name, value] : constants) gConstants.Set(name, value);
    }

    SlotsMinigame* Play(const std::string& commands, int time = 3000) {
        // Goals and reels are the minigame's child elements, so callers pass them in commands; the
        // time of 3000 becomes 30 seconds below.
        Define("<minigame name=\"slots_game\" type=\"slots\" time=\"" + std::to_string(time) + "\"/>" + commands);
        LoadScripts(kSlotsItemScripts);
        menu = Open(2);
        auto* game = GameOf<SlotsMinigame>(menu);
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void; a caller
        // given a null game fails on its own checks instead.
        EXPECT_TRUE(game && TickUntilPlaying(game));
        // The reels take a second to come up to speed; the clock starts afresh after it.
        Tick(110);
        // 3000 / 100 gives the 30 seconds that every seconds check below starts from.
        if (game) game->SetTime(time / 100, Minigame::kFirstSecondTicks);
        return game;
    }
    SlotsMinigame* PlayThreeReels(const std::string& goals) {
        // Each reel holds palm, sun and wave plus a fourth item: the clock on the first, the bomb
        // on the second and seven on the third, with palm at a different index on each.
        return Play(goals + Reel({"palm", "wave", "sun", "clock"}) + Reel({"wave", "palm", "sun", "bomb"}) +
                    Reel({"sun", "palm", "wave", "seven"}));
    }
    // A linear search by name that skips null entries and returns null when no item has the name.
    static SlotsItem* Find(const SlotsColumn& column, const WString& name) {
        for (SlotsItem* item : column.GetItems())
            if (item && item->mItemName == name) return item;
        return nullptr;
    }
    // Puts the named item just above the pay line, the others in their order around the reel.
    static void Align(SlotsColumn& column, const WString& name, float y = 70) {
        const SlotsItem* target = Find(column, name);
        ASSERT_TRUE(target);
        const auto& items = column.GetItems();
        // wrap is the reel's full length at 80 per item, and positions are kept in [lower − wrap,
        // lower); with 4 items and a lower edge of 240 that range is [-80, 240).
        const float wrap = 80.0f * float(items.size()), lower = column.GetLowerEdge();
        for (SlotsItem* item : items) {
            // With the target at index 2 placed at 70 on a four-item reel, index 3 goes to 150 and
            // index 1 to -10, while index 0 lands at -90, falls below -80 and wraps to 230.
            float at = y + 80.0f * float(item->mIndex - target->mIndex);
            while (at >= lower) at -= wrap;
            while (at < lower - wrap) at += wrap;
            item->MoveTo(item->mX, at);
        }
    }
    // A click where the machine is not: it belongs to the minigame.
    void ClickMachine() { Click(900, 700); }
    // The leftmost spinning reel stopped by a click with the named item about to reach the pay
    // line; ticks until it has stopped.
    void StopOn(SlotsColumn& column, const WString& name) {
        // At y 70 the target lies in the band whose next stop is 80, the pay line, so the click
        // stops the reel with the target there.
        Align(column, name);
        // The loop after the click ends once the reel leaves kStopping (stopped, or showing a
        // power-up) or a shop result appears; it is capped at 30 ticks, so a reel that never
        // settles fails later checks instead of hanging.
        ClickMachine();
        // A win ends the minigame (and the reel with it) as the last reel stops.
        for (int i = 0; i < 30 && minigames.shops.empty() && column.GetState() == SlotsColumn::kStopping; ++i) Tick();
    }
    static bool AllSpinning(const SlotsMinigame& game) {
        for (const SlotsColumn* column : game.GetColumns())
            if (column->GetState() != SlotsColumn::kSpinning) return false;
        return true;
    }

    MinigameMenu* menu = nullptr;
};

TEST_F(SlotsTest, ReelsStandInARowAndSpinFromTheStart) {
    SlotsMinigame* game = PlayThreeReels("<goal item=\"palm\"/>");
    ASSERT_EQ(game->GetColumns().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const SlotsColumn* column = game->GetColumns()[size_t(i)];
        EXPECT_EQ(column->mParent, game);
        // x steps by slots-dx: 100, 250, 400.
        EXPECT_EQ(column->mX, 100 + 150 * i);
        EXPECT_EQ(column->mY, 200);
        EXPECT_EQ(column->mWidth, 120);
        EXPECT_EQ(column->GetLowerEdge(), 240);
        // Its items show only inside the reel.
        const DynamicWidget::ClipBox clip = column->GetClipBox();
        EXPECT_EQ(std::vector<float>({clip.x1, clip.y1, clip.x2, clip.y2}), std::vector<float>({0, 0, 120, 240}));
        EXPECT_TRUE(column->mRecursiveClipping);
        EXPECT_EQ(column->GetState(), SlotsColumn::kSpinning);
        for (const SlotsItem* item : column->GetItems()) {
            // The wrap distance is four items times 80.
            EXPECT_EQ(item->mWrapDistance, 320);
            // Every item starts within one wrap above the lower edge.
            EXPECT_GE(item->mY, 240 - 320);
            EXPECT_LT(item->mY, 240);
            // The index is also exposed to the item's script as a variable.
            EXPECT_EQ(Var(*item, u"index"), std::to_string(item->mIndex));
        }
    }
    // They move down, faster once the ease-in is over, and keep their spacing.
    const SlotsItem* palm = Find(*game->GetColumns()[0], u"palm");
    const SlotsItem* wave = Find(*game->GetColumns()[0], u"wave");
    // Fifty ticks are taken to be past the ease-in, where the movement per tick is constant.
    Tick(50);
    const float before = palm->mY;
    Tick();
    // Speed 6 times the curve's later slope of π/2 gives about 9.42 per tick; adding 320 before
    // fmod keeps a wrap across the edge from making the difference negative.
    EXPECT_NEAR(std::fmod(palm->mY - before + 320, 320.0f), 6 * 3.14159f / 2, 0.01);
    // wave has the index after palm and sits 80 below it, counted modulo the wrap.
    EXPECT_NEAR(std::fmod(wave->mY - palm->mY + 320, 320.0f), 80, 0.01);
}

struct StopCase {
    const char* name;
    float y;
    int stopDy;
    float stop;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StopPosition : public SlotsTest, public ::testing::WithParamInterface<StopCase> {};

// Every case fits (floor(y/80) + 1)·80 + slots-stop-dy, minus 320 once that reaches the lower edge
// of 240. So 80, already on a stop, still goes to 160; 230 reaches 240 and wraps to -80; -50 goes
// to 0; and with an offset of 10, 225 gives 160 + 80 + 10 = 250, which wraps to -70.
TEST_P(StopPosition, IsTheNextStopBelowWrappedIntoTheReel) {
    gConstants.Set(u"slots-stop-dy", GetParam().stopDy);
    SlotsMinigame* game = Play(Reel({"palm", "wave", "sun", "seven"}));
    SlotsItem* item = game->GetColumns()[0]->GetItems()[0];
    item->MoveTo(0, GetParam().y);
    // StartStopping is called directly, without a click, so only the item's own stop computation
    // is under test.
    item->StartStopping();
    EXPECT_TRUE(item->mStopping);
    EXPECT_EQ(item->mStopPosition, GetParam().stop);
}

// "slots-dy" 80, lower edge 240, wrap 320.
INSTANTIATE_TEST_SUITE_P(Cases, StopPosition,
                         ::testing::Values(StopCase{"FromTheTop", 0, 0, 80}, StopCase{"Within", 10, 0, 80},
                                           StopCase{"JustBefore", 79.5f, 0, 80}, StopCase{"OnAStop", 80, 0, 160},
                                           StopCase{"PastTheLowerEdgeWraps", 230, 0, -80},
                                           StopCase{"AboveTheWindow", -50, 0, 0},
                                           StopCase{"Offset", 0, 10, 90},
                                           StopCase{"OffsetPastTheEdge", 225, 10, -70}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlotsTest, EachClickStopsTheLeftmostSpinningReelAndOnlyOne) {
    SlotsMinigame* game = PlayThreeReels("<goal item=\"palm\"/>");
    const auto& columns = game->GetColumns();
    // Three clicks come with no tick between them: the second reaches the middle reel while the
    // first is still stopping, so stopping, not stopped, is what takes a reel out of the click
    // order.
    ClickMachine();
    EXPECT_EQ(columns[0]->GetState(), SlotsColumn::kStopping);
    EXPECT_EQ(columns[1]->GetState(), SlotsColumn::kSpinning);
    ClickMachine();
    ClickMachine();
    EXPECT_EQ(columns[2]->GetState(), SlotsColumn::kStopping);
    // Only the last reel is waited on, since the other two started stopping on the same tick.
    for (int i = 0; i < 20 && columns[2]->GetState() == SlotsColumn::kStopping; ++i) Tick();
    for (const SlotsColumn* column : columns) {
        // Each reel ends stopped. With slots-stop-dy 0 each item's y is a multiple of 80, and the
        // loop below adds 320 so fmod sees no negative value.
        EXPECT_EQ(column->GetState(), SlotsColumn::kStopped);
        // Every item stands on a stop.
        for (const SlotsItem* item : column->GetItems()) EXPECT_EQ(std::fmod(item->mY + 320, 80.0f), 0) << item->mY;
    }
    // Nothing spins: a click does nothing.
    const float y = columns[0]->GetItems()[0]->mY;
    // With every reel stopped, a click leaves the items where they are.
    ClickMachine();
    Tick();
    EXPECT_EQ(columns[0]->GetItems()[0]->mY, y);
}

struct RowCase {
    const char* name;
    std::vector<const char16_t*> stops;  // the item each reel stops on
    std::vector<WString> sounds;
    int seconds;    // from 30
    int goalCount;  // the palm goal's, from 2
    const char* result;
    // The ticks from the last stop to the respin: slots-match-delay 30 after a wanted row,
    // slots-nomatch-delay 20 otherwise.
    int respinDelay;
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class Rows : public SlotsTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(Rows, AreComparedWhenEveryReelHasStopped) {
    const RowCase& c = GetParam();
    SlotsMinigame* game = PlayThreeReels("<goal item=\"palm\" count=\"2\"/>");
    for (size_t i = 0; i < 3; ++i) {
        StopOn(*game->GetColumns()[i], c.stops[i]);
        // The pay-line item confirms that Align and the click put the wanted item on the line.
        EXPECT_EQ(game->GetColumns()[i]->GetPayLineItem()->mItemName, c.stops[i]);
    }
    // One sound is played per reel: correct<n> while the reel's item matches the first reel's, and
    // incorrect from the first mismatch on, even for a later palm that matches again. Three suns
    // sound right, but the row still misses because sun is no goal.
    EXPECT_EQ(minigames.sounds, c.sounds);
    // A miss costs two seconds (30 → 28); a wanted row costs none and takes the palm goal's count
    // from 2 to 1.
    EXPECT_EQ(game->GetSecondsLeft(), c.seconds);
    EXPECT_EQ(menu->GetGoals()[0]->mCount, c.goalCount);
    // The result variable comes from the matched_ or nomatch_slots_item script, defined on every
    // reel's pay-line item.
    for (const SlotsColumn* column : game->GetColumns()) EXPECT_EQ(Var(*column->GetPayLineItem(), u"result"), c.result);
    // The delay was counting since the last reel stopped.
    EXPECT_GT(game->GetRespinDelay(), c.respinDelay - 5);
    // StopOn spent a few ticks of the delay while the last reel settled, so the delay left must be
    // within five of the full delay and no more than it.
    EXPECT_LE(game->GetRespinDelay(), c.respinDelay);
    // Ticking the full delay is enough however much was already spent.
    Tick(c.respinDelay);
    EXPECT_TRUE(AllSpinning(*game));
}

// Only the first row meets a goal; each of the others fails in a different place: at once, at the
// second reel or at the last.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rows,
    ::testing::Values(RowCase{"AWantedRow", {u"palm", u"palm", u"palm"}, {u"correct1", u"correct2", u"correct3"}, 30, 1,
                              "won", 30},
                      RowCase{"AnUnwantedRow", {u"sun", u"sun", u"sun"}, {u"correct1", u"correct2", u"correct3"}, 28, 2,
                              "lost", 20},
                      RowCase{"AMixedRow", {u"palm", u"wave", u"palm"}, {u"correct1", u"incorrect", u"incorrect"}, 28,
                              2, "lost", 20},
                      RowCase{"ALateMiss", {u"palm", u"palm", u"wave"}, {u"correct1", u"correct2", u"incorrect"}, 28, 2,
                              "lost", 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlotsTest, APayLineWithoutAnItemNeverMatches) {
    // One item a reel leaves the pay line empty; a reel without items stops at once.
    SlotsMinigame* game = Play("<goal item=\"palm\"/>" + Reel({"palm", "wave", "sun", "seven"}) + Reel({"palm"}) +
                               "<column speed=\"6\"/>");
    StopOn(*game->GetColumns()[0], u"palm");
    // This click stops reel two, and 30 ticks let it settle before its empty pay line is checked.
    ClickMachine();
    Tick(30);
    EXPECT_EQ(game->GetColumns()[1]->GetPayLineItem(), nullptr);
    ClickMachine();
    EXPECT_EQ(game->GetColumns()[2]->GetState(), SlotsColumn::kStopped);
    // Empty pay lines count as mismatches: correct1 for the palm, then incorrect twice, and the
    // row costs two seconds like any miss.
    EXPECT_EQ(minigames.sounds, (std::vector<WString>{u"correct1", u"incorrect", u"incorrect"}));
    EXPECT_EQ(game->GetSecondsLeft(), 28);
    // Even the palm on reel one gets the lost result.
    EXPECT_EQ(Var(*game->GetColumns()[0]->GetPayLineItem(), u"result"), "lost");
}

TEST_F(SlotsTest, APowerUpInThePayLineGivesItsTimeAndHoldsInputUntilItsScriptResumes) {
    SlotsMinigame* game = PlayThreeReels("<goal item=\"palm\"/>");
    SlotsColumn& first = *game->GetColumns()[0];
    StopOn(first, u"clock");
    // The clock takes the reel into the power-up state, with no sound and no row check.
    EXPECT_EQ(first.GetState(), SlotsColumn::kShowingPowerUp);
    // 30 + 5 seconds.
    EXPECT_EQ(game->GetSecondsLeft(), 35);
    // shown comes from the powerup_slots_item script's define, which then pauses for 5 ticks.
    EXPECT_EQ(Var(*Find(first, u"clock"), u"shown"), "1");
    // While that script runs, mouse input is taken from the game.
    EXPECT_TRUE(game->mWidgetFlagsMod.mRemoveFlags & WIDGETFLAGS_MOUSE);
    EXPECT_TRUE(minigames.sounds.empty());
    // So this click stops nothing.
    ClickMachine();
    EXPECT_EQ(game->GetColumns()[1]->GetState(), SlotsColumn::kSpinning);
    // Five ticks let the script's pause run out and resume, which hands input back and sets the
    // first reel spinning again.
    Tick(5);
    EXPECT_FALSE(game->mWidgetFlagsMod.mRemoveFlags & WIDGETFLAGS_MOUSE);
    EXPECT_EQ(first.GetState(), SlotsColumn::kSpinning);
    // The first reel is the leftmost spinning one again, so this click goes to it.
    ClickMachine();
    EXPECT_EQ(first.GetState(), SlotsColumn::kStopping);
}

TEST_F(SlotsTest, ABombTakesTimeAndSendsEveryReelRoundAgain) {
    SlotsMinigame* game = PlayThreeReels("<goal item=\"palm\"/>");
    StopOn(*game->GetColumns()[0], u"palm");
    // The bomb on reel two ends the turn before reel three is ever clicked.
    StopOn(*game->GetColumns()[1], u"bomb");
    // 30 − 3 seconds.
    EXPECT_EQ(game->GetSecondsLeft(), 27);
    // Reel one stays stopped until the delay runs out.
    EXPECT_EQ(game->GetColumns()[0]->GetState(), SlotsColumn::kStopped);
    Tick(5);
    // After the ticks StopOn used and five more, one tick of the delay is left.
    EXPECT_EQ(game->GetRespinDelay(), 1);
    Tick();
    EXPECT_TRUE(AllSpinning(*game));
}

TEST_F(SlotsTest, TheWinWaitsForTheFinalDelayWithTheClockHeld) {
    SlotsMinigame* game = PlayThreeReels("<goal item=\"palm\"/>");
    for (SlotsColumn* column : game->GetColumns()) StopOn(*column, u"palm");
    // slots-final-timer is 50; StopOn spent some of it while the last reel settled, so more than
    // 40 ticks remain.
    ASSERT_GT(game->GetFinalDelay(), 40);
    const int seconds = game->GetSecondsLeft(), ticks = game->GetTickCounter();
    // One tick short: the game still plays, yet neither the seconds nor the tick counter move, so
    // time cannot run out during the delay.
    Tick(game->GetFinalDelay() - 1);
    EXPECT_EQ(game->GetState(), Minigame::kPlaying);
    EXPECT_EQ(game->GetSecondsLeft(), seconds);
    EXPECT_EQ(game->GetTickCounter(), ticks);
    EXPECT_TRUE(minigames.shops.empty());
    Tick();
    // The last tick ends the game with one shop result: the 2 the menu was opened with, and true
    // for the win.
    EXPECT_EQ(minigames.shops, (std::vector<std::pair<int, bool>>{{2, true}}));
}

struct ComingRowCase {
    const char* name;
    const char16_t* last;  // the item the last reel is stopped on
    int goalCount;         // the palm goal's
    bool won;
};

void PrintTo(const ComingRowCase& c, std::ostream* os) { *os << c.name; }

class ComingRow : public SlotsTest, public ::testing::WithParamInterface<ComingRowCase> {};

// The click that stops the last reel decides the row: when it meets the last goal the game is won
// from that click, while the reel still turns to its stop, and Give up then leaves it won.
TEST_P(ComingRow, IsAWinFromTheLastClickWhenItMeetsTheLastGoal) {
    const ComingRowCase& c = GetParam();
    const std::string reel = Reel({"palm", "wave", "sun", "clock"});
    SlotsMinigame* game = Play("<goal item=\"palm\" count=\"" + std::to_string(c.goalCount) + "\"/>" + reel + reel + reel);
    const auto& columns = game->GetColumns();
    StopOn(*columns[0], u"palm");
    StopOn(*columns[1], u"palm");
    // The reel is only aligned, not stopped with StopOn, because the checks happen while it is
    // still stopping.
    Align(*columns[2], c.last);
    ClickMachine();
    ASSERT_EQ(columns[2]->GetState(), SlotsColumn::kStopping);
    // The click alone decides: palm with a single palm goal left wins, while palm with two left, a
    // wave or the clock does not.
    EXPECT_EQ(game->IsWinningRowComing(), c.won);
    // The final delay has not started yet.
    EXPECT_EQ(game->GetFinalDelay(), 0);
    // Sending the skip event gives up the game; the shop result keeps whatever the click decided.
    menu->OnScriptEvent(u"skip", u"", 0);
    EXPECT_EQ(minigames.shops, (std::vector<std::pair<int, bool>>{{2, c.won}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ComingRow,
                         ::testing::Values(ComingRowCase{"TheLastGoal", u"palm", 1, true},
                                           ComingRowCase{"AGoalNotTheLast", u"palm", 2, false},
                                           ComingRowCase{"AMiss", u"wave", 1, false},
                                           ComingRowCase{"APowerUp", u"clock", 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlotsTest, AFinalTimerBelowOneWinsAtOnce) {
    // Zero is below one, so no delay runs and the shop result comes as the last reel stops.
    gConstants.Set(u"slots-final-timer", 0);
    SlotsMinigame* game = PlayThreeReels("<goal item=\"palm\"/>");
    for (SlotsColumn* column : game->GetColumns()) StopOn(*column, u"palm");
    EXPECT_EQ(minigames.shops, (std::vector<std::pair<int, bool>>{{2, true}}));
}

TEST_F(SlotsTest, ItemsBeforeAnyReelAndTooManyAreLeftOut) {
    std::string many;
    // That is kMaxColumns + 3 reels with one palm each.
    for (int i = 0; i < SlotsMinigame::kMaxColumns + 3; ++i) many += Reel({"palm"});
    // This item comes before any column, so there is no reel for it to join.
    SlotsMinigame* game = Play("<item name=\"stray\" effect=\"0\"/>" + many);
    EXPECT_EQ(int(game->GetColumns().size()), SlotsMinigame::kMaxColumns);
    // The first reel holds only its own palm, not the stray item.
    EXPECT_EQ(game->GetColumns()[0]->GetItemCount(), 1);
}

// ---- Whole games -----------------------------------------------------------------------------

class SlotsGames : public SlotsTest {
protected:
    // Each tick, the leftmost spinning reel is stopped when the item it should land on stands
    // in the stretch above the pay line that stops on it.
    void PlayByClicking(const std::function<WString(int column)>& target, int updates) {
        // Palm is needed twice and sun once, so a win takes three wanted rows.
        SlotsMinigame* game = PlayThreeReels("<goal item=\"palm\" count=\"2\"/><goal item=\"sun\"/>");
        // The loop stops at the first shop result or after updates ticks, whichever comes first.
        for (int update = 0; update < updates && minigames.shops.empty(); ++update) {
            Tick();
            // A result during this tick ends the game, so no more clicks are made.
            if (!minigames.shops.empty()) break;
            for (SlotsColumn* column : game->GetColumns()) {
                if (column->GetState() != SlotsColumn::kSpinning) continue;
                // The target may differ per column; a name that no item carries finds nothing, and
                // no click is made.
                const SlotsItem* item = Find(*column, target(column->GetIndex()));
                // y in [0, 72) lies inside the band [0, 80), whose stop is the pay line at 80.
                if (item && item->mY >= 0 && item->mY < 72) ClickMachine();
                // Only the leftmost spinning reel is looked at, because a click stops that one.
                break;
            }
        }
    }
};

TEST_F(SlotsGames, StoppingOnTheWantedRowsWins) {
    PlayByClicking([this](int) {
        // The target is the first goal still open.
        const std::vector<WString> open = menu->GetOpenGoalNames();
        return open.empty() ? WString() : open.front();
    }, 4000);
    EXPECT_EQ(minigames.shops, (std::vector<std::pair<int, bool>>{{2, true}}));
}

TEST_F(SlotsGames, StoppingOnMixedRowsLoses) {
    // The middle reel always stops on wave between palms, so no row matches, each miss costs time,
    // and the game ends lost.
    PlayByClicking([](int column) { return column == 1 ? WString(u"wave") : WString(u"palm"); }, 4000);
    EXPECT_EQ(minigames.shops, (std::vector<std::pair<int, bool>>{{2, false}}));
}

}  // namespace
