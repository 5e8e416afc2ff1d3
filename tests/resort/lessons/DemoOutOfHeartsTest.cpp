// A guest of the demo who runs out of hearts away from the line, at every kind of place where that
// can happen in the three resorts: she waits to be carried back to the line; the first time in
// the player's game a note says so and an arrow points at a free place of the line; carried to
// where the arrow points, she leaves. Played from the demo's own files by injected mouse input.
// A rider out of hearts waits aboard for the ride's lever: the note says to send the ride and the
// arrow points at the lever (also once the time is up, until the day ends); at the ride's end she
// waits for the player. And while the line comes and goes around her, the arrow never rests
// on a taken place while another is free, and nothing of the note holds the level.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "anim/AnimationWidget.h"
#include "core/StrFormat.h"
#include "resort/lessons/OutOfHeartsGuide.h"
#include "tests/resort/DemoResort.h"
#include "tests/resort/ResortHarness.h"

using namespace resort_test;
using Mode = OutOfHeartsGuide::Mode;

namespace {

struct StrandPoint {
    int x, y;
};

struct StrandCase {
    const char16_t* resort;
    int level;                             // index
    std::map<std::string, int> stations;   // built for the level (an expansion's)
    const char16_t* want;                  // the place the guest asks for at the line
    StrandPoint drop;                      // where the player lets her go
    std::optional<StrandPoint> lever;      // clicked once she is there (a ride)
    bool leverLate;                        // only once her hearts are gone
    const char16_t* strandedAt;            // the station she waits at without hearts
};

std::ostream& operator<<(std::ostream& out, const StrandCase& c) {
    return out << Narrow(c.resort) << c.level + 1 << " " << Narrow(c.want);
}

class DemoOutOfHeartsTest : public ::testing::TestWithParam<StrandCase> {
protected:
    void Start(const StrandCase& c) {
        std::string problem;
        ASSERT_TRUE(LoadDemoResort(h, c.resort, problem)) << problem;
        UseTheGameScreen(h);
        // The day never ends, and nobody comes after the first guest who asks for the place: only
        // the lesson speaks, and the line's places stay as the arrow found them.
        LevelDescription& level = h.mResort.mLevels.at(size_t(c.level));
        level.mLength = 1000000;
        auto asks = [&](const SpawnRecord& entry) {
            return std::any_of(entry.mWants.begin(), entry.mWants.end(),
                               [&](const WantStep& want) { return want.mName == c.want; });
        };
        auto first = std::find_if(level.mSpawns.begin(), level.mSpawns.end(), asks);
        ASSERT_NE(first, level.mSpawns.end());
        level.mSpawns.erase(first + 1, level.mSpawns.end());
        h.mStationLevels = c.stations;
        h.Publish(c.level);
        // The level's own lesson seen: only the guide speaks.
        h.mProgress->mTutorials.insert(StrFormat(u"play_tutorial_%s%d", c.resort, c.level + 1));
        h.NewBoard();
        ASSERT_TRUE(h.mProblems.empty()) << h.mProblems.front();
    }
    // Presses on her where she can be taken, moves to the point and lets go there.
    void CarryTo(Customer& guest, int x, int y) {
        int px = 0, py = 0;
        OutOfHeartsGuide::TargetPoint(*guest.GetSpot(), px, py);
        h.Press(px, py);
        h.Tick();
        h.DragTo((px + x) / 2, (py + y) / 2);
        h.Tick();
        h.DragTo(x, y);
        h.Release(x, y);
        // From one place of the line to another in the tick of the release: a tick more.
        h.Tick(3);
    }
    void Click(StrandPoint p) {
        h.Press(p.x, p.y);
        h.Release(p.x, p.y);
        h.Tick();
    }
    bool OnBoard(const Customer* guest) {
        const auto& all = h.Board().GetCustomers();
        return std::find(all.begin(), all.end(), guest) != all.end();
    }

    ResortHarness h;
};

TEST_P(DemoOutOfHeartsTest, SheWaitsToBeCarriedBackAndTheArrowShowsWhere) {
    const StrandCase& c = GetParam();
    Start(c);
    Customer* guest = h.WaitForGuestWanting(c.want, 3000);
    ASSERT_NE(guest, nullptr);
    CarryTo(*guest, c.drop.x, c.drop.y);
    ASSERT_NE(guest->GetSpot()->mStation->GetName(), u"spawn") << "she was let go at her place";
    if (c.lever && c.leverLate) {
        ASSERT_TRUE(h.TickUntil([&] { return guest->mOutOfHearts; }, 30000));
    }
    if (c.lever) Click(*c.lever);
    const OutOfHeartsGuide& guide = h.Board().GetOutOfHeartsGuide();
    ASSERT_TRUE(h.TickUntil([&] { return !OnBoard(guest) || guest->WaitsToBeCarried(); }, 30000));
    ASSERT_TRUE(OnBoard(guest)) << "she left by herself";
    EXPECT_EQ(guest->GetSpot()->mStation->GetName(), c.strandedAt);
    h.Tick();
    EXPECT_EQ(guide.GetMode(), Mode::kLesson);
    ASSERT_NE(guide.GetNote(), nullptr);
    EXPECT_EQ(guide.GetNote()->GetVariable(u"text"), u"out_of_hearts_lesson");
    EXPECT_EQ(h.mProgress->mTutorials.count(OutOfHeartsGuide::kLessonName), 0u) << "seen before her step";
    // The arrow shows a free place of the line (one frees up as the line's guests give up).
    ASSERT_TRUE(h.TickUntil([&] { return guide.GetTarget() && !guide.GetTarget()->IsOccupied(); }, 20000));
    StationSpot* target = guide.GetTarget();
    EXPECT_TRUE(target->IsPlace(u"spawn"));
    ASSERT_NE(guide.GetArrow(), nullptr);
    int x = 0, y = 0;
    OutOfHeartsGuide::TargetPoint(*target, x, y);
    EXPECT_EQ(guide.GetArrow()->mX, float(x));
    EXPECT_EQ(guide.GetArrow()->mY, float(y));
    CarryTo(*guest, x, y);
    EXPECT_EQ(guest->GetSpot(), target);
    h.Tick();
    EXPECT_EQ(h.mProgress->mTutorials.count(OutOfHeartsGuide::kLessonName), 1u) << "her step done, the lesson is seen";
    ASSERT_TRUE(h.TickUntil([&] { return !OnBoard(guest); }, 1000)) << "she leaves from the line";
    EXPECT_EQ(guide.GetMode(), Mode::kNone);
}

// A rider out of hearts aboard a ride that leaves only when its lever is clicked: the first time,
// a note says to send the ride and the arrow points at its lever; clicked there, the ride goes,
// she comes off at its end and the carrying lesson shows her the line, where she leaves.
class DemoRiderOutOfHeartsTest : public DemoOutOfHeartsTest {
protected:
    // Seats her on the ride and waits until her hearts are gone there.
    Customer* SeatUntilOutOfHearts(const StrandCase& c) {
        Customer* guest = h.WaitForGuestWanting(c.want, 3000);
        if (!guest) return nullptr;
        CarryTo(*guest, c.drop.x, c.drop.y);
        if (!h.TickUntil([&] { return guest->mOutOfHearts; }, 30000)) return nullptr;
        h.Tick();
        return guest;
    }
    // The guide's arrow shows the ride's lever, where the case clicks it.
    void ExpectArrowAtTheLever(const StrandCase& c) {
        const OutOfHeartsGuide& guide = h.Board().GetOutOfHeartsGuide();
        EXPECT_EQ(guide.GetWay(), OutOfHeartsGuide::Way::kSend);
        StationSpot* lever = guide.GetTarget();
        ASSERT_NE(lever, nullptr);
        ASSERT_NE(guide.GetArrow(), nullptr);
        int x = 0, y = 0;
        OutOfHeartsGuide::TargetPoint(*lever, x, y);
        EXPECT_NEAR(x, c.lever->x, 10);
        EXPECT_NEAR(y, c.lever->y, 10);
        EXPECT_EQ(guide.GetArrow()->mX, float(x));
        EXPECT_EQ(guide.GetArrow()->mY, float(y));
        // One arrow on the lever: its own ready sign gives way to the guide's.
        const Widget* sign = lever->mSign;
        ASSERT_NE(sign, nullptr) << "the lever shows it is ready";
        EXPECT_FALSE(sign->mVisible) << "two arrows on the lever";
    }
};

TEST_P(DemoRiderOutOfHeartsTest, TheNoteSaysToSendTheRideAndSheLeavesFromTheLine) {
    const StrandCase& c = GetParam();
    Start(c);
    Customer* guest = SeatUntilOutOfHearts(c);
    ASSERT_NE(guest, nullptr);
    const OutOfHeartsGuide& guide = h.Board().GetOutOfHeartsGuide();
    EXPECT_EQ(guide.GetMode(), Mode::kLesson);
    ASSERT_NE(guide.GetNote(), nullptr);
    EXPECT_EQ(guide.GetNote()->GetVariable(u"text"), u"out_of_hearts_ride_lesson");
    EXPECT_EQ(h.mProgress->mTutorials.count(OutOfHeartsGuide::kRideLessonName), 0u) << "seen before the ride was sent";
    ExpectArrowAtTheLever(c);
    // Clicked where the arrow points: the ride goes, and she waits at its end to be carried.
    int x = 0, y = 0;
    OutOfHeartsGuide::TargetPoint(*guide.GetTarget(), x, y);
    Click({x, y});
    ASSERT_TRUE(h.TickUntil([&] { return !OnBoard(guest) || guest->WaitsToBeCarried(); }, 30000));
    ASSERT_TRUE(OnBoard(guest)) << "she left by herself";
    EXPECT_EQ(guest->GetSpot()->mStation->GetName(), c.strandedAt);
    EXPECT_EQ(h.mProgress->mTutorials.count(OutOfHeartsGuide::kRideLessonName), 1u) << "the ride sent, the lesson is seen";
    h.Tick();
    EXPECT_EQ(guide.GetWay(), OutOfHeartsGuide::Way::kCarry);
    EXPECT_EQ(guide.GetMode(), Mode::kLesson);
    ASSERT_NE(guide.GetNote(), nullptr);
    EXPECT_EQ(guide.GetNote()->GetVariable(u"text"), u"out_of_hearts_lesson");
    ASSERT_TRUE(h.TickUntil([&] { return guide.GetTarget() && !guide.GetTarget()->IsOccupied(); }, 20000));
    OutOfHeartsGuide::TargetPoint(*guide.GetTarget(), x, y);
    CarryTo(*guest, x, y);
    ASSERT_TRUE(h.TickUntil([&] { return !OnBoard(guest); }, 1000)) << "she leaves from the line";
    EXPECT_EQ(guide.GetMode(), Mode::kNone);
}

// Once the time is up with only her aboard, the note says so every level (the lesson seen), the
// arrow shows the lever (the only arrow there), and the day ends once she is sent and carried out.
TEST_P(DemoRiderOutOfHeartsTest, WhenTimeIsUpTheNoteShowsTheLeverAndTheDayEnds) {
    const StrandCase& c = GetParam();
    Start(c);
    h.mProgress->mTutorials.insert(OutOfHeartsGuide::kLessonName);
    h.mProgress->mTutorials.insert(OutOfHeartsGuide::kRideLessonName);
    Customer* guest = SeatUntilOutOfHearts(c);
    ASSERT_NE(guest, nullptr);
    const OutOfHeartsGuide& guide = h.Board().GetOutOfHeartsGuide();
    EXPECT_EQ(guide.GetMode(), Mode::kNone) << "both lessons seen, and the day goes on";
    // The day's time runs out.
    h.Board().mTickCount = h.Board().GetLevel()->mLength;
    h.Tick(2);
    ASSERT_TRUE(h.Board().IsTimeUp());
    ASSERT_EQ(h.Board().GetCustomers().size(), 1u) << "only she holds the day";
    EXPECT_EQ(guide.GetMode(), Mode::kTimeUp);
    ASSERT_NE(guide.GetNote(), nullptr);
    EXPECT_EQ(guide.GetNote()->GetVariable(u"text"), u"out_of_hearts_ride_time_up");
    ExpectArrowAtTheLever(c);
    int x = 0, y = 0;
    OutOfHeartsGuide::TargetPoint(*guide.GetTarget(), x, y);
    Click({x, y});
    ASSERT_TRUE(h.TickUntil([&] { return guest->WaitsToBeCarried(); }, 30000));
    h.Tick();
    EXPECT_EQ(guide.GetMode(), Mode::kTimeUp);
    EXPECT_EQ(guide.GetWay(), OutOfHeartsGuide::Way::kCarry);
    EXPECT_EQ(guide.GetNote()->GetVariable(u"text"), u"out_of_hearts_time_up");
    ASSERT_TRUE(h.TickUntil([&] { return guide.GetTarget() && !guide.GetTarget()->IsOccupied(); }, 20000));
    OutOfHeartsGuide::TargetPoint(*guide.GetTarget(), x, y);
    CarryTo(*guest, x, y);
    EXPECT_TRUE(h.TickUntil([&] { return !h.mLevelHost.mResults.empty(); }, 5000)) << "the day never ended";
}

INSTANTIATE_TEST_SUITE_P(
    EveryRide, DemoRiderOutOfHeartsTest,
    ::testing::Values(StrandCase{u"slopes", 0, {}, u"skilift", {250, 300}, StrandPoint{440, 330}, true, u"ski_end"},
                      StrandCase{u"lagoon", 1, {}, u"submarine", {730, 280}, StrandPoint{790, 470}, true, u"submarine"},
                      StrandCase{u"lagoon", 2, {}, u"boat", {475, 400}, StrandPoint{650, 470}, true, u"banana_boat"}));

// The island's level (an index) as it comes, its day without end.
void OpenIslandLevel(ResortHarness& h, int level) {
    std::string problem;
    ASSERT_TRUE(LoadDemoResort(h, u"island", problem)) << problem;
    h.mResort.mLevels.at(size_t(level)).mLength = 1000000;
    h.Publish(level);
}

// The first guest who asks for the massage, carried to its table and left there until she is out
// of hearts and waits to be carried back; null when that did not come.
Customer* StrandAtTheMassageTable(ResortHarness& h) {
    Customer* guest = h.WaitForGuestWanting(u"massage", 3000);
    if (!guest) return nullptr;
    h.Carry(*guest, 380, 260, 50);
    return h.TickUntil([&] { return guest->WaitsToBeCarried(); }, 10000) ? guest : nullptr;
}

// The island's last level as it comes (the line full most of the time, the next guest coming as a
// place frees), every guest left where she stands but one, carried to the massage table and never
// served. Its own lesson is seen: it would hold the hearts until a cloud is taken.
TEST(DemoOutOfHeartsLineTest, TheArrowLeavesATakenPlaceForAFreeOneAndNothingIsHeld) {
    ResortHarness h;
    OpenIslandLevel(h, 5);
    if (HasFatalFailure()) return;
    h.mProgress->mTutorials.insert(u"play_tutorial_island6");
    h.NewBoard();
    Customer* guest = StrandAtTheMassageTable(h);
    ASSERT_NE(guest, nullptr);
    const OutOfHeartsGuide& guide = h.Board().GetOutOfHeartsGuide();
    const std::set<WString, std::less<>> features = h.Board().mDisabledFeatures;
    Station* line = h.FindStation("spawn");
    int full = 0;
    for (int tick = 0; tick < 6000; ++tick) {
        h.Tick();
        ASSERT_EQ(guide.GetMode(), Mode::kLesson) << "tick " << tick;
        StationSpot* target = guide.GetTarget();
        ASSERT_NE(target, nullptr);
        const bool anyFree = std::any_of(line->mSpots.begin(), line->mSpots.end(),
                                         [](StationSpot* spot) { return !spot->IsOccupied(); });
        if (anyFree) EXPECT_FALSE(target->IsOccupied()) << "tick " << tick;
        else ++full;
        // A note, not a lesson's hold: every place takes guests, the clock and the hearts run.
        EXPECT_EQ(h.Board().GetDropTargets(*guest).size(), h.Board().GetCustomerSpots().size());
        EXPECT_EQ(h.Board().mDisabledFeatures, features);
        EXPECT_FALSE(guide.GetNote()->mMouseVisible);
        EXPECT_FALSE(guide.GetArrow()->mMouseVisible);
    }
    EXPECT_GT(full, 0) << "the line was never full: the case of a taken place did not come";
}

// The guide's lesson shown and left (the level restarted, or lost) is not seen: it comes again on
// the next board, and is seen once its guest is carried back.
TEST(DemoOutOfHeartsLessonTest, ALessonLeftComesAgainUntilItsStepIsDone) {
    ResortHarness h;
    OpenIslandLevel(h, 1);
    if (HasFatalFailure()) return;
    const OutOfHeartsGuide* guide = nullptr;
    Customer* guest = nullptr;
    auto strand = [&] {
        h.NewBoard();
        guide = &h.Board().GetOutOfHeartsGuide();
        guest = StrandAtTheMassageTable(h);
        ASSERT_NE(guest, nullptr);
        h.Tick();
        ASSERT_EQ(guide->GetMode(), Mode::kLesson) << "the lesson did not show";
    };
    const char* const roads[] = {"restarted", "lost"};
    for (const char* road : roads) {
        SCOPED_TRACE(road);
        strand();
        if (HasFatalFailure()) return;
        if (std::string(road) == "lost") {
            h.Board().mCash = 0;
            h.Board().FinishLevel();
            ASSERT_EQ(h.mLevelHost.mResults.size(), 1u);
        }
        EXPECT_EQ(h.mProgress->mTutorials.count(OutOfHeartsGuide::kLessonName), 0u) << "seen before her step";
    }
    strand();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(h.TickUntil([&] { return guide->GetTarget() && !guide->GetTarget()->IsOccupied(); }, 20000));
    int x = 0, y = 0;
    OutOfHeartsGuide::TargetPoint(*guide->GetTarget(), x, y);
    h.Carry(*guest, x, y, 50);
    h.Tick();
    EXPECT_EQ(h.mProgress->mTutorials.count(OutOfHeartsGuide::kLessonName), 1u) << "carried back, the lesson is seen";
}

// Once the time is up, a guest out of hearts who waits to be carried holds the day: the note says
// so at once (the lesson long seen), though other guests are still there to be served. Before the
// time is up she holds nothing, and the seen lesson says nothing.
TEST(DemoOutOfHeartsTimeUpTest, TheNoteShowsAtOnceThoughOthersCanStillBeServed) {
    ResortHarness h;
    OpenIslandLevel(h, 1);
    if (HasFatalFailure()) return;
    h.mProgress->mTutorials.insert(u"play_tutorial_island2");
    h.mProgress->mTutorials.insert(OutOfHeartsGuide::kLessonName);
    h.NewBoard();
    PlayResort& board = h.Board();
    Customer* guest = StrandAtTheMassageTable(h);
    ASSERT_NE(guest, nullptr);
    auto othersToServe = [&] {
        return std::count_if(board.GetCustomers().begin(), board.GetCustomers().end(), [&](const Customer* other) {
            return other != guest && !other->HasNoHearts() && !other->IsOnHerWayOut();
        });
    };
    ASSERT_TRUE(h.TickUntil([&] { return othersToServe() > 0; }, 3000));
    const OutOfHeartsGuide& guide = board.GetOutOfHeartsGuide();
    EXPECT_EQ(guide.GetMode(), Mode::kNone) << "the lesson seen, the day goes on";
    board.mTickCount = board.GetLevel()->mLength;
    h.Tick(2);
    ASSERT_TRUE(board.IsTimeUp());
    ASSERT_GT(othersToServe(), 0);
    EXPECT_EQ(guide.GetMode(), Mode::kTimeUp);
    ASSERT_NE(guide.GetNote(), nullptr);
    EXPECT_EQ(guide.GetNote()->GetVariable(u"text"), u"out_of_hearts_time_up");
    EXPECT_NE(guide.GetArrow(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    EveryPlace, DemoOutOfHeartsTest,
    ::testing::Values(
        StrandCase{u"island", 1, {}, u"massage", {380, 260}, {}, false, u"massage"},
        StrandCase{u"island", 1, {{"cabana", 0}}, u"room", {760, 230}, {}, false, u"cabana"},
        StrandCase{u"island", 3, {}, u"lounge", {340, 700}, {}, false, u"lounge"},
        StrandCase{u"slopes", 0, {}, u"skilift", {250, 300}, StrandPoint{440, 330}, false, u"ski_end"},
        StrandCase{u"slopes", 0, {}, u"skilift", {250, 300}, StrandPoint{440, 330}, true, u"ski_end"},
        StrandCase{u"slopes", 1, {}, u"disco_floor", {820, 330}, {}, false, u"disco_floor"},
        StrandCase{u"lagoon", 0, {}, u"surfboard", {60, 400}, {}, false, u"surfboard"},
        StrandCase{u"lagoon", 1, {}, u"submarine", {730, 280}, StrandPoint{790, 470}, false, u"submarine"},
        StrandCase{u"lagoon", 1, {}, u"submarine", {730, 280}, StrandPoint{790, 470}, true, u"submarine"},
        StrandCase{u"lagoon", 2, {}, u"boat", {475, 400}, StrandPoint{650, 470}, false, u"banana_boat"},
        StrandCase{u"lagoon", 2, {}, u"boat", {475, 400}, StrandPoint{650, 470}, true, u"banana_boat"}));

}  // namespace
