// The demo's lessons after the first, played headless from the demo's own files by mouse only:
// while a lesson's first note asks for something, the day's clock, the line and the hearts
// stand still, and they run once the player has done it. The island's arrow stays over the guest
// its note names, wherever she is carried.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "anim/AnimationWidget.h"
#include "anim/Script.h"
#include "core/StrFormat.h"
#include "render/Image.h"
#include "resort/guests/HeartMeter.h"
#include "resort/lessons/OutOfHeartsGuide.h"
#include "resort/board/Payment.h"
#include "resort/stations/skilift/SkiLift.h"
#include "resort/stations/spawn/SpawnStation.h"
#include "resort/lessons/StationLesson.h"
#include "tests/resort/DemoLesson.h"
#include "tests/resort/DemoPictures.h"

using namespace resort_test;

namespace {

struct LessonCase {
    const char* name;
    const char16_t* resort;
    int level;
    // What the level does before the note asks (nothing for most: the note comes at the start).
    std::function<void(DemoLessonClockTest&)> before;
    // What the notes ask for, one action each, in their order.
    std::vector<std::function<void(DemoLessonClockTest&)>> actions;
};

void PrintTo(const LessonCase& row, std::ostream* os) { *os << row.name; }

// Carries the first guest of that name where she stands to the point.
auto CarryGuest(const char16_t* name, int x, int y) {
    return [=](DemoLessonClockTest& t) { t.h.Carry(t.Guest(name), x, y, 50); };
}
auto ClickAt(int x, int y) {
    return [=](DemoLessonClockTest& t) { t.Click(x, y); };
}
// Carries her to the register, then clicks its desk.
auto PayAt(const char16_t* name, int x, int y, int deskX, int deskY) {
    return [=](DemoLessonClockTest& t) {
        t.h.Carry(t.Guest(name), x, y, 50);
        t.h.Tick(5);
        t.Click(deskX, deskY);
    };
}

const LessonCase kLessons[] = {
    // The tourist on a lounger, a juice fetched, handed to her.
    {"IslandLoungers", u"island", 4, nullptr,
     {CarryGuest(u"tourist", 340, 700), [](auto& t) { t.ClickSpot("juicebar", "bar"); },
      [](auto& t) { t.ClickGuest(u"tourist"); }}},
    {"IslandSmoothies", u"island", 5, nullptr, {[](auto& t) { t.ClickSpot("smoothies", "blender"); }}},
    {"IslandHeartClouds", u"island", 6, nullptr,
     {[](auto& t) {
         t.h.mManager->MouseMove(695, 700);
         t.h.Press(695, 700);
         t.h.Tick();
     }}},
    // Seat the skier, pull the lever, take her from the finish to the hut.
    {"SlopesLift", u"slopes", 1, nullptr,
     {CarryGuest(u"skier", 250, 300), ClickAt(440, 330), PayAt(u"skier", 900, 600, 850, 600)}},
    {"SlopesDisco", u"slopes", 2, nullptr, {CarryGuest(u"boarder", 820, 330), ClickAt(660, 280)}},
    {"SlopesBlackout", u"slopes", 3,
     [](auto& t) {
         ASSERT_TRUE(t.h.TickUntil([&] { return !t.h.Board().IsFeatureEnabled(u"timer"); }, 3000)) << "no blackout";
     },
     {[](auto& t) { t.ClickSpot("blackout_switch", "fuse"); }}},
    {"LagoonWave", u"lagoon", 1, nullptr, {CarryGuest(u"surfer", 60, 400), PayAt(u"surfer", 960, 540, 900, 600)}},
    {"LagoonSubmarine", u"lagoon", 2, nullptr, {CarryGuest(u"snorkeler", 730, 280), ClickAt(790, 470)}},
    {"LagoonBoat", u"lagoon", 3, nullptr, {CarryGuest(u"tourist", 475, 400), ClickAt(650, 470)}},
};

class DemoLessonHoldTest : public DemoLessonClockTest, public ::testing::WithParamInterface<LessonCase> {};

// Each note that asks the player for something holds the clock, the line and the hearts until it
// is done; once the last is done they run, and the next guest comes after her entry's whole wait.
TEST_P(DemoLessonHoldTest, TheClockTheLineAndTheHeartsWaitWhileANoteAsks) {
    const LessonCase& c = GetParam();
    Play(c.resort, c.level);
    if (c.before) c.before(*this);
    // Past the fright a disaster's start gives (it costs hearts of its own).
    h.Tick(400);
    PlayResort& board = h.Board();
    ASSERT_FALSE(board.GetCustomers().empty()) << "a guest to learn with";
    for (size_t step = 0; step < c.actions.size(); ++step) {
        SCOPED_TRACE("before action " + std::to_string(step + 1));
        const int clock = board.mTickCount, next = board.mNextSpawnIndex, since = board.mTicksSinceSpawn;
        const size_t guests = board.GetCustomers().size();
        const std::vector<int> hearts = Hearts();
        // Longer than any wait of the spawn tables and than a heart's patience.
        h.Tick(1500);
        EXPECT_EQ(board.mTickCount, clock);
        EXPECT_EQ(board.mNextSpawnIndex, next);
        EXPECT_EQ(board.mTicksSinceSpawn, since);
        EXPECT_EQ(board.GetCustomers().size(), guests);
        // Services may give hearts; none is lost to waiting.
        const std::vector<int> now = Hearts();
        ASSERT_EQ(now.size(), hearts.size());
        for (size_t i = 0; i < now.size(); ++i) EXPECT_GE(now[i], hearts[i]) << "guest " << i;
        c.actions[step](*this);
        ASSERT_TRUE(h.mProblems.empty()) << h.mProblems.front();
    }
    // Mirel's walk to do the last (a juice to fetch and hand over) takes a while.
    ASSERT_TRUE(h.TickUntil([&] { return board.IsFeatureEnabled(u"heart-timer"); }, 1000))
        << "the hold outlived the notes' actions";
    const int clock = board.mTickCount;
    h.Tick(5);
    EXPECT_GT(board.mTickCount, clock) << "the clock runs once the notes' actions are done";
    ASSERT_TRUE(board.mSpawnTable);
    // No burst of guests whose waits passed during the hold: the next comes after her whole wait.
    const int next = board.mNextSpawnIndex, since = board.mTicksSinceSpawn;
    if (size_t(next) < board.mSpawnTable->size()) {
        const int wait = (*board.mSpawnTable)[size_t(next)].mTime;
        ASSERT_GT(wait - since, 1);
        h.Tick(wait - since - 1);
        EXPECT_EQ(board.mNextSpawnIndex, next) << "a guest came before her wait was over";
        if (board.mSpawnStation->HasRoom()) {
            EXPECT_TRUE(h.TickUntil([&] { return board.mNextSpawnIndex > next; }, 2)) << "nobody came after the wait";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lessons, DemoLessonHoldTest, ::testing::ValuesIn(kLessons),
                         [](const auto& info) { return std::string(info.param.name); });

// A ride's lesson tells what follows its lever only once it has happened: the submarine's words
// for its riders back up on the pier, the boat's for its riders on the islet, show the tick the
// first stands there, not at the lever's click while she is still aboard; the surf's words for
// the surfer back ashore, not at her drop on the wave while she still rides it.
struct RideWordsCase {
    const char* name;
    const char16_t* resort;
    int level;
    std::vector<std::function<void(DemoLessonClockTest&)>> actions;  // aboard, then the lever
    const char16_t* words;
    const char16_t* station;
    const char16_t* spots;  // the start of the names of the spots where her words come true
    bool idle = false;      // and she stands there, her ride over
};

void PrintTo(const RideWordsCase& row, std::ostream* os) { *os << row.name; }

const RideWordsCase kRideWords[] = {
    {"LagoonSubmarine", u"lagoon", 2, {CarryGuest(u"snorkeler", 730, 280), ClickAt(790, 470)},
     u"lagoon_tutorial_sub_3", u"submarine", u"hatch"},
    {"LagoonBoat", u"lagoon", 3, {CarryGuest(u"tourist", 475, 400), ClickAt(650, 470)}, u"lagoon_tutorial_boat_3",
     u"banana_boat", u"unload"},
    {"LagoonSurf", u"lagoon", 1, {CarryGuest(u"surfer", 60, 400)}, u"lagoon_tutorial_surf_2", u"surfboard", u"wave",
     true},
};

class DemoRideWordsTest : public DemoLessonClockTest, public ::testing::WithParamInterface<RideWordsCase> {};

TEST_P(DemoRideWordsTest, TheWordsAfterTheLeverShowOnceTheyAreTrue) {
    const RideWordsCase& c = GetParam();
    Play(c.resort, c.level);
    PlayResort& board = h.Board();
    h.Tick(100);
    for (const auto& action : c.actions) {
        action(*this);
        h.Tick(5);
    }
    const auto wordsShown = [&] { return board.GetVariable(u"tip") == c.words; };
    const auto true_ = [&] {
        return std::any_of(board.GetCustomers().begin(), board.GetCustomers().end(), [&](const Customer* guest) {
            const StationSpot* spot = guest->GetSpot();
            return spot && spot->mStation->GetName() == c.station && spot->GetName().starts_with(c.spots) &&
                   (!c.idle || guest->GetStateId() == CustomerRequestQueue::kIdle);
        });
    };
    int trueAt = -1;
    for (int tick = 0; tick < 4000 && !wordsShown(); ++tick) {
        if (trueAt < 0 && true_()) trueAt = tick;
        h.Tick();
    }
    ASSERT_TRUE(wordsShown()) << "the words never showed";
    EXPECT_TRUE(trueAt >= 0 || true_()) << "the words showed before they were true";
}

INSTANTIATE_TEST_SUITE_P(Rides, DemoRideWordsTest, ::testing::ValuesIn(kRideWords),
                         [](const auto& info) { return std::string(info.param.name); });

// A ride's lever clicked while nobody is aboard sends nothing: Mirel only walks there, and that is
// no lever step kept for later. Once the rider is aboard the lesson still asks for the lever (the
// clock held), and the click that sends her lets it go on.
struct LeverStepCase {
    const char* name;
    const char16_t* resort;
    int level;
    std::function<void(DemoLessonClockTest&)> aboard;
    int leverX, leverY;
};

void PrintTo(const LeverStepCase& row, std::ostream* os) { *os << row.name; }

const LeverStepCase kLeverSteps[] = {
    {"LagoonBoat", u"lagoon", 3, CarryGuest(u"tourist", 475, 400), 650, 470},
    {"LagoonSubmarine", u"lagoon", 2, CarryGuest(u"snorkeler", 730, 280), 790, 470},
    {"SlopesLift", u"slopes", 1, CarryGuest(u"skier", 250, 300), 440, 330},
};

class DemoLeverStepTest : public DemoLessonClockTest, public ::testing::WithParamInterface<LeverStepCase> {};

TEST_P(DemoLeverStepTest, AClickThatSentNobodyIsNoLeverStep) {
    const LeverStepCase& c = GetParam();
    Play(c.resort, c.level);
    PlayResort& board = h.Board();
    h.Tick(100);
    Click(c.leverX, c.leverY);
    // Her walk there and back (and an empty lift's run) is over before the rider comes aboard.
    h.Tick(800);
    c.aboard(*this);
    h.Tick(300);
    ASSERT_TRUE(h.mProblems.empty()) << h.mProblems.front();
    EXPECT_EQ(board.GetWaitKind(), PlayResort::kWaitStationActionQueued) << "the lever's step was taken as done";
    EXPECT_FALSE(board.IsFeatureEnabled(u"timer")) << "the day runs under a note asking for the lever";
    Click(c.leverX, c.leverY);
    EXPECT_TRUE(h.TickUntil([&] { return board.GetWaitKind() != PlayResort::kWaitStationActionQueued; }, 300))
        << "the click that sends the ride is the lever's step";
}

INSTANTIATE_TEST_SUITE_P(Rides, DemoLeverStepTest, ::testing::ValuesIn(kLeverSteps),
                         [](const auto& info) { return std::string(info.param.name); });

// The lift's lever clicked with nobody seated, the skier seated while Mirel is still on her way:
// her pull will send the skier, so it is the lever's step from then on, and the note asking for the
// lever does not stand; the pull then sends her.
TEST_F(DemoLessonClockTest, ALiftPullThatSendsASkierSeatedMeanwhileIsTheLeverStep) {
    Play(u"slopes", 1);
    PlayResort& board = h.Board();
    h.Tick(100);
    Click(440, 330);
    h.Tick(5);
    ASSERT_EQ(board.GetWaitKind(), PlayResort::kWaitEnterStation);
    h.Carry(Guest(u"skier"), 250, 300, 50);
    h.Tick(2);
    auto* lift = dynamic_cast<SkiLift*>(board.FindStation(u"skilift"));
    ASSERT_NE(lift, nullptr);
    ASSERT_FALSE(lift->IsRunning()) << "the pull came before she was seated";
    EXPECT_NE(board.GetWaitKind(), PlayResort::kWaitStationActionQueued) << "the pull that will send her was no step";
    EXPECT_NE(board.GetWaitKind(), PlayResort::kWaitEnterStation);
    ASSERT_TRUE(h.TickUntil([&] { return lift->IsRunning(); }, 600)) << "the pull never came";
    ASSERT_TRUE(h.mProblems.empty()) << h.mProblems.front();
}

// Slopes level 3, the fuse box clicked while the lights are still on: it does nothing, so it is
// no step of the lesson. When the lights go out the note asks for the fuse box and holds the day
// until it is clicked; only then is the lesson seen.
TEST_F(DemoLessonClockTest, TheFuseBoxClickedBeforeTheBlackoutIsNoStep) {
    Play(u"slopes", 3);
    PlayResort& board = h.Board();
    h.Tick(100);
    ASSERT_TRUE(board.IsFeatureEnabled(u"timer")) << "the lights went out early";
    ClickSpot("blackout_switch", "fuse");
    ASSERT_TRUE(h.TickUntil([&] { return !board.IsFeatureEnabled(u"timer"); }, 4000)) << "no blackout";
    h.Tick(5);
    EXPECT_EQ(board.GetWaitKind(), PlayResort::kWaitStationActionQueued) << "the early click was taken for the step";
    EXPECT_TRUE(board.IsLessonNoteShown()) << "nothing asks for the fuse box";
    EXPECT_FALSE(board.IsFeatureEnabled(u"heart-timer"));
    EXPECT_FALSE(h.mProgress->mTutorials.count(u"play_tutorial_slopes3")) << "seen before it was asked";
    ClickSpot("blackout_switch", "fuse");
    ASSERT_TRUE(h.TickUntil([&] { return board.IsScriptFinished(); }, 1000));
    h.Tick();
    EXPECT_TRUE(h.mProgress->mTutorials.count(u"play_tutorial_slopes3"));
    ASSERT_TRUE(h.mProblems.empty()) << h.mProblems.front();
}

// The storm holds the clock, the line and the hearts from its start until it has gone, blown
// away or by itself.
TEST_F(DemoLessonClockTest, TheStormHoldsTheClockUntilItHasGone) {
    Play(u"lagoon", 3);
    Image cloud(nullptr);
    std::vector<uint32_t> pixels(380 * 200, 0xFFFFFFFFu);
    cloud.SetBits(380, 200, false, pixels.data());
    h.mApp.mImages[u"lagoon_storm_cloud"] = &cloud;
    PlayResort& board = h.Board();
    // The boat's lesson, done: the rider carried aboard, the boat sent, the riders taken on.
    h.Tick(100);
    h.Carry(Guest(u"tourist"), 475, 400, 50);
    ASSERT_TRUE(h.TickUntil([&] { return board.GetWaitKind() == PlayResort::kWaitStationActionQueued; }, 50));
    h.Tick(20);
    Click(650, 470);
    ASSERT_NE(board.GetWaitKind(), PlayResort::kWaitStationActionQueued) << "the boat was sent";
    // The guests wait in the line (hearts going) until the storm comes; its fright (which costs
    // hearts of its own) passes.
    ASSERT_TRUE(h.TickUntil([&] { return board.GetCurrentDisaster() != nullptr; }, 5000));
    h.Tick(450);
    const int clock = board.mTickCount;
    const std::vector<int> hearts = Hearts();
    EXPECT_FALSE(board.IsFeatureEnabled(u"heart-timer"));
    h.Tick(300);
    EXPECT_EQ(board.mTickCount, clock);
    EXPECT_EQ(Hearts(), hearts);
    ASSERT_TRUE(h.TickUntil([&] { return board.GetCurrentDisaster() == nullptr; }, 2000)) << "it goes by itself";
    h.Tick(5);
    EXPECT_GT(board.mTickCount, clock);
    EXPECT_TRUE(board.IsFeatureEnabled(u"heart-timer"));
}

// Lagoon level 3, the rider dropped on the boat and its lever clicked: the lesson stands waiting
// for the boat at the islet while the day runs. The storm comes then: its note takes the lesson's
// place (one note at a time) and says to click the cloud; once the storm has gone the lesson's own
// words show again.
TEST_F(DemoLessonClockTest, AStormDuringALessonStepIsExplainedAndTheLessonComesBack) {
    Play(u"lagoon", 3);
    PlayResort& board = h.Board();
    h.Tick(100);
    h.Carry(Guest(u"tourist"), 475, 400, 50);
    h.Tick(5);
    Click(650, 470);
    ASSERT_TRUE(h.TickUntil([&] { return board.IsFeatureEnabled(u"timer"); }, 300)) << "the day runs";
    ASSERT_EQ(board.GetWaitKind(), PlayResort::kWaitOffloadingUnload);
    // The storm's entry of the day brought on at once (as "next-step" brings the next, the guests
    // before it passed by): it comes while the boat still crosses.
    ASSERT_TRUE(board.mSpawnTable);
    const auto storm = std::find_if(board.mSpawnTable->begin(), board.mSpawnTable->end(),
                                    [](const SpawnRecord& entry) { return !entry.mIsCustomer; });
    ASSERT_NE(storm, board.mSpawnTable->end());
    board.mNextSpawnIndex = int(storm - board.mSpawnTable->begin());
    ASSERT_TRUE(board.SpawnNext());
    h.Tick();
    ASSERT_NE(board.GetCurrentDisaster(), nullptr) << "no storm";
    ASSERT_EQ(board.GetWaitKind(), PlayResort::kWaitOffloadingUnload) << "the lesson left its step";
    h.Tick();
    ASSERT_NE(board.GetDisasterNote(), nullptr) << "nothing says to click the cloud";
    EXPECT_FALSE(board.IsLessonNoteShown()) << "two notes at once";
    EXPECT_TRUE(board.IsLessonGivingWay());
    ASSERT_TRUE(h.TickUntil([&] { return board.GetCurrentDisaster() == nullptr; }, 3000)) << "it goes by itself";
    h.Tick(2);
    EXPECT_EQ(board.GetDisasterNote(), nullptr);
    if (board.IsTutorialRunning()) {
        EXPECT_TRUE(board.IsLessonNoteShown()) << "the lesson's words come back";
    }
    ASSERT_TRUE(h.mProblems.empty()) << h.mProblems.front();
}

// Lagoon level 1's second note asks to carry the surfer, back ashore, to the register and click
// the desk: the hold stays until she has paid there, whatever the player clicks first; a surfer
// who can no longer pay (out of hearts) passes the step over, and the guide's note on her comes
// only once the lesson's note has gone.
struct RegisterStepCase {
    const char* name;
    // What the player does once the surfer is on the wave; true: she is to pay.
    std::function<bool(DemoLessonClockTest&, Customer&)> play;
};

void PrintTo(const RegisterStepCase& row, std::ostream* os) { *os << row.name; }

constexpr int kRegisterX = 960, kRegisterY = 540, kDeskX = 900, kDeskY = 600;

bool Ashore(DemoLessonClockTest& t, Customer& surfer) {
    return t.h.TickUntil([&] { return surfer.WantsRegister() && surfer.GetStateId() == CustomerRequestQueue::kIdle; },
                         3000);
}

const RegisterStepCase kRegisterSteps[] = {
    // The desk clicked while she rides the wave, then nothing: nobody paid, the note still asks.
    {"DeskWhileSheSurfs",
     [](auto& t, Customer&) {
         t.Click(kDeskX, kDeskY);
         t.h.Tick(30);
         t.Click(kDeskX, kDeskY);
         return false;
     }},
    // The desk clicked while she surfs, then she is carried ashore to the register and the desk
    // clicked again.
    {"DeskEarlyThenPaid",
     [](auto& t, Customer& surfer) {
         t.Click(kDeskX, kDeskY);
         EXPECT_TRUE(Ashore(t, surfer));
         t.h.Carry(surfer, kRegisterX, kRegisterY, 50);
         t.h.Tick(5);
         t.Click(kDeskX, kDeskY);
         return true;
     }},
    // A quick hand: the desk clicked while she hangs from the cursor over the register.
    {"DeskWhileCarried",
     [](auto& t, Customer& surfer) {
         EXPECT_TRUE(Ashore(t, surfer));
         StationSpot* from = surfer.GetSpot();
         t.h.Press(int(from->GetBoardX()), int(from->GetBoardY()) - 50);
         t.h.Tick();
         t.h.DragTo(kRegisterX, kRegisterY);
         t.h.Tick();
         t.h.mManager->MouseDown(kDeskX, kDeskY, 2);
         t.h.mManager->MouseUp(kDeskX, kDeskY, 2);
         t.h.DragTo(kRegisterX, kRegisterY);
         t.h.Release(kRegisterX, kRegisterY);
         t.h.Tick(5);
         t.Click(kDeskX, kDeskY);
         return true;
     }},
};

class DemoRegisterStepTest : public DemoLessonClockTest, public ::testing::WithParamInterface<RegisterStepCase> {
public:
    bool RegisterPaid() {
        const auto& payments = h.Board().GetPayments();
        return std::any_of(payments.begin(), payments.end(),
                           [](const Payment& p) { return p.kind == Payment::Kind::kRegister; });
    }
    // On the wave: the note now asks for the register, and the hold is on.
    Customer& Surf() {
        Play(u"lagoon", 1);
        h.Tick(40);
        Customer& surfer = Guest(u"surfer");
        h.Carry(surfer, 60, 400, 50);
        h.Tick(5);
        EXPECT_EQ(surfer.GetStateId(), CustomerRequestQueue::kSurfing);
        EXPECT_FALSE(h.Board().IsFeatureEnabled(u"heart-timer"));
        return surfer;
    }
};

TEST_P(DemoRegisterStepTest, TheStepWaitsUntilSheHasPaid) {
    Customer& surfer = Surf();
    PlayResort& board = h.Board();
    const bool pays = GetParam().play(*this, surfer);
    if (pays) {
        ASSERT_TRUE(h.TickUntil([&] { return RegisterPaid(); }, 1000)) << "she paid";
        EXPECT_TRUE(h.TickUntil([&] { return board.IsFeatureEnabled(u"heart-timer"); }, 5)) << "the hold ends";
    } else {
        // Long after she came back ashore: the note still asks, the hold stays.
        h.Tick(1500);
        EXPECT_FALSE(RegisterPaid());
        EXPECT_FALSE(board.IsFeatureEnabled(u"heart-timer"));
        EXPECT_FALSE(board.IsFeatureEnabled(u"timer"));
        EXPECT_EQ(board.GetWaitKind(), PlayResort::kWaitStationActionQueued);
    }
}

INSTANTIATE_TEST_SUITE_P(Lagoon, DemoRegisterStepTest, ::testing::ValuesIn(kRegisterSteps),
                         [](const auto& info) { return std::string(info.param.name); });

// Her hearts gone before she paid (a storm, a spell of waiting), she cannot pay: the step is
// passed over and the hold ends, and the guide's note on her comes while the lesson's last note
// gives way to it: never two notes at once.
TEST_F(DemoRegisterStepTest, SheRunsOutOfHeartsAndTheNotesTakeTurns) {
    Customer& surfer = Surf();
    PlayResort& board = h.Board();
    ASSERT_TRUE(Ashore(*this, surfer));
    HeartMeter* meter = surfer.GetHeartMeter();
    ASSERT_NE(meter, nullptr);
    for (int i = 0; i < 12 && surfer.GetHeartCount() > 0; ++i) meter->LoseHeart(false);
    ASSERT_TRUE(h.TickUntil([&] { return surfer.WaitsToBeCarried(); }, 600));
    const OutOfHeartsGuide& guide = board.GetOutOfHeartsGuide();
    bool together = false;
    auto watch = [&] { together = together || (guide.GetNote() && board.IsLessonNoteShown()); };
    ASSERT_TRUE(h.TickUntil([&] {
        watch();
        return guide.GetNote() != nullptr;
    }, 300)) << "the guide speaks within a few seconds";
    EXPECT_FALSE(board.IsLessonHolding()) << "the step was passed over";
    EXPECT_TRUE(board.IsFeatureEnabled(u"timer"));
    h.TickUntil([&] {
        watch();
        return board.IsScriptFinished();
    }, 3000);
    EXPECT_FALSE(together) << "two notes at once";
}

// Island level 4: the note says "drag the guest onto a sun lounger", later "click the guest":
// the arrow's tip stays over her in the line, while she hangs from the cursor and on the lounger
// she was put on.
TEST_F(DemoLessonClockTest, TheArrowStaysOverTheGuestItsNoteNames) {
    Play(u"island", 4);
    h.Tick(40);
    Customer& guest = Guest(u"tourist");
    StationSpot* line = guest.GetSpot();
    ASSERT_NE(line, nullptr);
    const SpotDescription& spot = *line->mDescription;
    float x = 0, y = 0;
    ArrowTip(x, y);
    EXPECT_NEAR(x, line->GetBoardX(), 2.0f);
    EXPECT_NEAR(y, line->GetBoardY() + float(spot.mClickY), 8.0f) << "just over her head";

    // Carried across the sand, she has the arrow over her all the way.
    const int fromX = int(line->GetBoardX()), fromY = int(line->GetBoardY()) - 50;
    h.mManager->MouseMove(fromX, fromY);
    h.Press(fromX, fromY);
    h.Tick();
    for (int step = 1; step <= 10; ++step) {
        const int mx = fromX + (600 - fromX) * step / 10, my = fromY + (480 - fromY) * step / 10;
        h.DragTo(mx, my);
        h.Tick(2);
        // She hangs from the hand by her head.
        ArrowTip(x, y);
        EXPECT_NEAR(x, float(mx), 40.0f) << "step " << step;
        EXPECT_NEAR(y, float(my), 40.0f) << "step " << step;
    }
    // Let go on the second lounger: the arrow stays over her while she suns herself, and goes to
    // the juice bar the next note names once she wishes for a juice.
    h.DragTo(480, 700);
    h.Tick();
    h.Release(480, 700);
    h.Tick(2);
    ASSERT_EQ(guest.GetSpot(), h.SpotNamed("lounge", "chair1"));
    h.Tick(60);
    ArrowTip(x, y);
    EXPECT_NEAR(x, guest.GetSpot()->GetBoardX(), 2.0f);
    ASSERT_TRUE(h.TickUntil([&] {
        const AnimationWidget* bubble = guest.GetVisual().mBubble;
        return bubble && bubble->GetScript() && bubble->GetScript()->mName == u"juice_item";
    }, 300));
    h.Tick(45);
    ArrowTip(x, y);
    StationSpot* bar = h.SpotNamed("juicebar", "bar");
    EXPECT_NEAR(x, bar->GetBoardX(), 2.0f);

    // A juice fetched: "click the guest" points at her, on the lounger she lies on.
    ClickSpot("juicebar", "bar");
    StationSpot* chair = guest.GetSpot();
    ArrowTip(x, y);
    EXPECT_NEAR(x, chair->GetBoardX(), 2.0f);
    EXPECT_NEAR(y, chair->GetBoardY() + float(chair->mDescription->mClickY), 8.0f);
}



// Island levels 1 and 4: once a note names a place (the register, the bin), the arrow's tip comes
// to rest over that place's picture: inside its width, at most a little above its top.
struct PointedNote {
    const char* name;
    int level;
    // Plays the lesson up to the note.
    std::function<void(DemoLessonClockTest&)> reach;
    const char* station;
    const char* spot;
};

void PrintTo(const PointedNote& row, std::ostream* os) { *os << row.name; }

const PointedNote kPointedNotes[] = {
    {"IslandRegister", 1,
     [](auto& t) {
         t.h.Carry(t.Guest(u"tourist"), 380, 260, 50);
         t.h.Tick(5);
         t.ClickGuest(u"tourist");
         ASSERT_TRUE(t.h.TickUntil([&] { return t.Guest(u"tourist").WantsRegister(); }, 2000));
     },
     "register", "desk"},
    {"IslandBin", 4,
     [](auto& t) {
         t.h.Carry(t.Guest(u"tourist"), 340, 700, 50);
         ASSERT_TRUE(t.h.TickUntil([&] { return t.h.Board().GetWaitKind() == PlayResort::kWaitStationActionQueued; }, 400));
         t.ClickSpot("juicebar", "bar");
         ASSERT_TRUE(t.h.TickUntil([&] { return t.h.Board().GetWaitKind() == PlayResort::kWaitReceiveItem; }, 400));
         t.ClickGuest(u"tourist");
         ASSERT_TRUE(t.h.TickUntil([&] { return t.h.Board().IsFeatureEnabled(u"heart-timer"); }, 1000));
     },
     "bin", "bin"},
};

class DemoLessonArrowTest : public DemoLessonClockTest, public ::testing::WithParamInterface<PointedNote> {};

TEST_P(DemoLessonArrowTest, TheArrowRestsOverThePlaceItsNoteNames) {
    const PointedNote& c = GetParam();
    Play(u"island", c.level);
    h.Tick(40);
    c.reach(*this);
    ASSERT_TRUE(h.mProblems.empty()) << h.mProblems.front();
    // The arrow's move there is over.
    h.Tick(60);
    StationSpot* spot = h.SpotNamed(c.station, c.spot);
    ASSERT_NE(spot, nullptr);
    const SpotDescription& d = *spot->mDescription;
    const float left = spot->GetBoardX() + float(d.mClickX), top = spot->GetBoardY() + float(d.mClickY);
    float x = 0, y = 0;
    ArrowTip(x, y);
    EXPECT_GE(x, left);
    EXPECT_LE(x, left + float(d.mClickWidth));
    EXPECT_GE(y, top - 20.0f);
    EXPECT_LE(y, top + float(d.mClickHeight) / 2);
}

INSTANTIATE_TEST_SUITE_P(Notes, DemoLessonArrowTest, ::testing::ValuesIn(kPointedNotes),
                         [](const auto& info) { return std::string(info.param.name); });
// Island level 3, the cabana built plain or deluxe: the first guest who wishes for it brings
// its note, with the arrow on the cabana; while she waits in the line the clock, the line and
// the hearts stand still; once she is in the cabana they run. A player who saw it sees no more.
class DemoCabanaLessonTest : public DemoLessonClockTest, public ::testing::WithParamInterface<int> {};

TEST_P(DemoCabanaLessonTest, TheFirstCabanaGuestBringsItsNoteAndHoldsTheClockUntilSheIsPut) {
    h.mStationLevels["cabana"] = GetParam();
    Play(u"island", 3, u"");
    PlayResort& board = h.Board();
    const StationLesson& lesson = board.GetStationLesson();
    ASSERT_TRUE(h.TickUntil([&] { return lesson.IsHolding(); }, 3000)) << "no cabana lesson";
    Customer* guest = nullptr;
    for (Customer* customer : board.GetCustomers())
        if (customer->GetWantPlace() == u"room") guest = customer;
    ASSERT_NE(guest, nullptr);
    ASSERT_NE(lesson.GetNote(), nullptr);
    EXPECT_FALSE(h.mProgress->mTutorials.count(u"lesson_cabana")) << "seen before her step";
    // The arrow is on the cabana.
    StationSpot* hut = h.SpotNamed("cabana", "hut0");
    ASSERT_NE(lesson.GetArrow(), nullptr);
    int x = 0, y = 0;
    OutOfHeartsGuide::TargetPoint(*hut, x, y);
    EXPECT_EQ(lesson.GetArrow()->mX, float(x));
    EXPECT_EQ(lesson.GetArrow()->mY, float(y));

    const int clock = board.mTickCount, next = board.mNextSpawnIndex;
    const std::vector<int> hearts = Hearts();
    h.Tick(1500);
    EXPECT_EQ(board.mTickCount, clock);
    EXPECT_EQ(board.mNextSpawnIndex, next);
    EXPECT_EQ(Hearts(), hearts);

    AnimationWidget* asking = lesson.GetNote();
    h.Carry(*guest, 760, 230, 50);
    ASSERT_EQ(guest->GetSpot(), hut);
    h.Tick(5);
    EXPECT_FALSE(lesson.IsHolding());
    EXPECT_TRUE(h.mProgress->mTutorials.count(u"lesson_cabana")) << "her step done, the lesson is seen";
    EXPECT_GT(board.mTickCount, clock) << "the clock runs once she is in the cabana";
    EXPECT_TRUE(board.IsFeatureEnabled(u"heart-timer"));
    // The note no longer asks for her there: its words for the step met stay to be read, then go.
    ASSERT_NE(lesson.GetNote(), nullptr);
    EXPECT_NE(lesson.GetNote(), asking);
    EXPECT_EQ(lesson.GetNote()->GetScript()->mName, u"island_lesson_cabana_met");
    h.Tick(400);
    EXPECT_EQ(lesson.GetNote(), nullptr);
    ASSERT_TRUE(h.mProblems.empty()) << h.mProblems.front();

    // Played again, the level holds for nobody.
    h.NewBoard();
    const StationLesson& again = h.Board().GetStationLesson();
    for (int tick = 0; tick < 3000 && h.Board().mNextSpawnIndex < 4; ++tick) {
        h.Tick();
        ASSERT_EQ(again.GetNote(), nullptr) << "tick " << tick;
    }
}

INSTANTIATE_TEST_SUITE_P(Cabana, DemoCabanaLessonTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param ? "Deluxe" : "Plain"; });

// Slopes level 3 with the fire pit built: once the blackout's lesson is done, the first guest who
// wishes for the fire pit brings its note, with the arrow on a log, and the clock waits; dropped
// on the fire itself (between the logs) she sits on the nearest free log, and the note's words
// for the step met follow. A second guest dropped on the fire takes the other log.
TEST_F(DemoLessonClockTest, TheFirePitsNoteAndItsFireTakeTheGuest) {
    h.mStationLevels["fire_pit"] = 0;
    // The fire pit is drawn where the demo's art draws it.
    DemoPictures::Shared().Lend(h, {u"slopes_fire_pit"});
    Play(u"slopes", 3);
    PlayResort& board = h.Board();
    ASSERT_TRUE(h.TickUntil([&] { return !board.IsFeatureEnabled(u"timer"); }, 3000)) << "no blackout";
    ClickSpot("blackout_switch", "fuse");
    const StationLesson& lesson = board.GetStationLesson();
    ASSERT_TRUE(h.TickUntil([&] { return lesson.IsHolding(); }, 3000)) << "no fire pit lesson";
    ASSERT_NE(lesson.GetNote(), nullptr);
    EXPECT_EQ(lesson.GetNote()->GetScript()->mName, u"slopes_lesson_fire_pit");
    ASSERT_NE(lesson.GetArrow(), nullptr);
    Customer* first = h.WaitForGuestWanting(u"fire_pit_room", 300);
    ASSERT_NE(first, nullptr);
    const int clock = board.mTickCount;
    h.Tick(300);
    EXPECT_EQ(board.mTickCount, clock) << "the clock waits while the note asks";
    h.Carry(*first, 95, 410, 50);
    EXPECT_EQ(first->GetSpot(), h.SpotNamed("fire_pit", "bench0")) << "the fire takes her to the nearest log";
    h.Tick(5);
    EXPECT_FALSE(lesson.IsHolding());
    ASSERT_NE(lesson.GetNote(), nullptr);
    EXPECT_EQ(lesson.GetNote()->GetScript()->mName, u"slopes_lesson_fire_pit_met");
    // The next who wishes for it, her wish shown in the line.
    Customer* second = h.WaitForGuestWanting(u"fire_pit_room", 3000);
    ASSERT_NE(second, nullptr) << "a second guest for the fire";
    h.Carry(*second, 95, 410, 50);
    EXPECT_EQ(second->GetSpot(), h.SpotNamed("fire_pit", "bench1")) << "the other log, the first taken";
    ASSERT_TRUE(h.mProblems.empty()) << h.mProblems.front();
}

}  // namespace
