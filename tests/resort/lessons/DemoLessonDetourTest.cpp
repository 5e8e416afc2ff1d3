// The demo's lessons played with a person's detours: a station pressed before its note asks, the
// guest a note names gone before her step, a first step taken and the second never. A hold ends
// once its step cannot be taken, a step taken early counts for its note, and a guest out of
// hearts who holds the day is explained: never two notes at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "anim/AnimationWidget.h"
#include "anim/Script.h"
#include "resort/guests/HeartMeter.h"
#include "resort/lessons/OutOfHeartsGuide.h"
#include "resort/lessons/StationLesson.h"
#include "tests/resort/DemoLesson.h"

using namespace resort_test;

namespace {

class DemoLessonDetourTest : public DemoLessonClockTest {
public:
    PlayResort& Board() { return h.Board(); }
    bool Holding() { return !Board().IsFeatureEnabled(u"timer") || !Board().IsFeatureEnabled(u"heart-timer"); }
    // One note at a time: the guide's, a station's first lesson's, the level lesson's pictures.
    bool TwoNotes() {
        PlayResort& board = Board();
        const int notes = (board.GetOutOfHeartsGuide().GetNote() ? 1 : 0) + (board.GetStationLesson().GetNote() ? 1 : 0) +
                          (board.IsLessonNoteShown() ? 1 : 0);
        return notes > 1;
    }
    // Ticks, failing on two notes at once; true once the condition holds.
    bool TickWatching(const std::function<bool()>& condition, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            h.Tick();
            if (TwoNotes()) {
                ADD_FAILURE() << "two notes at once at tick " << Board().mTickCount;
                return false;
            }
        }
        return condition();
    }
    void Drain(Customer& guest) {
        HeartMeter* meter = guest.GetHeartMeter();
        ASSERT_NE(meter, nullptr);
        for (int i = 0; i < 12 && guest.GetHeartCount() > 0; ++i) meter->LoseHeart(false);
    }
    bool Idle(Customer& guest) { return guest.GetStateId() == CustomerRequestQueue::kIdle; }
};

constexpr int kLoungerX = 340, kLoungerY = 700;

// Island level 4: the juice bar pressed while the first note asks for a lounger. The press
// counts for the bar's note, so the lesson never asks for it again (nor sends Mirel for a second
// drink); she gets her juice, pays and leaves, and nothing is left held.
TEST_F(DemoLessonDetourTest, Island4TheBarPressedBeforeItsNoteCountsAndNothingStandsOnceSheLeft) {
    Play(u"island", 4);
    h.Tick(40);
    ClickSpot("juicebar", "bar");
    Customer* tourist = &Guest(u"tourist");
    h.Carry(*tourist, kLoungerX, kLoungerY, 50);
    ASSERT_EQ(tourist->GetSpot(), h.SpotNamed("lounge", "chair0"));
    bool askedForTheBar = false;
    ASSERT_TRUE(h.TickUntil([&] {
        askedForTheBar = askedForTheBar || Board().GetWaitKind() == PlayResort::kWaitStationActionQueued;
        return Board().GetWaitKind() == PlayResort::kWaitReceiveItem;
    }, 600)) << "the lesson stands at " << Board().GetWaitKind();
    EXPECT_FALSE(askedForTheBar) << "the bar's note asked for the press already given";
    // She wishes for the juice Mirel holds: handed over, drunk, paid for at the register.
    ASSERT_TRUE(h.TickUntil([&] { return Idle(*tourist) && tourist->GetWantPlace() == u"juice"; }, 600));
    ClickGuest(u"tourist");
    EXPECT_TRUE(h.TickUntil([&] { return !Holding(); }, 300)) << "the lesson stands at " << Board().GetWaitKind();
    ASSERT_TRUE(h.TickUntil([&] { return tourist->WantsRegister() && Idle(*tourist); }, 1500));
    h.Carry(*tourist, 960, 560, 50);
    h.Tick(5);
    ClickSpot("register", "desk");
    const int id = tourist->GetId();
    auto gone = [&] {
        for (const Customer* guest : Board().GetCustomers())
            if (guest->GetId() == id) return false;
        return true;
    };
    ASSERT_TRUE(h.TickUntil(gone, 1500)) << "she left";
    EXPECT_TRUE(h.TickUntil([&] { return Board().IsScriptFinished(); }, 1000)) << "the lesson stands at "
                                                                                << Board().GetWaitKind();
    const int clock = Board().mTickCount;
    h.Tick(30);
    EXPECT_GT(Board().mTickCount, clock);
}

// Island level 4: the bar never pressed, the tourist runs out of hearts on her lounger and is
// carried back to the line, where she leaves. The notes that asked for her can no longer be met:
// they are passed over and the clock, the line and the hearts run.
TEST_F(DemoLessonDetourTest, Island4TheGuestGoneBeforeTheBarPassesTheStepsOver) {
    Play(u"island", 4);
    h.Tick(40);
    Customer* tourist = &Guest(u"tourist");
    h.Carry(*tourist, kLoungerX, kLoungerY, 50);
    ASSERT_TRUE(h.TickUntil([&] { return Board().GetWaitKind() == PlayResort::kWaitStationActionQueued; }, 600));
    Drain(*tourist);
    ASSERT_TRUE(h.TickUntil([&] { return tourist->WaitsToBeCarried(); }, 600));
    StationSpot* line = h.SpotNamed("spawn", "line0");
    ASSERT_NE(line, nullptr);
    h.Carry(*tourist, int(line->GetBoardX()), int(line->GetBoardY()) - 30, 50);
    ASSERT_TRUE(h.TickUntil([&] { return Board().GetCustomers().empty(); }, 1500)) << "she left";
    EXPECT_TRUE(h.TickUntil([&] { return !Holding(); }, 300)) << "the lesson holds the day with nobody on the board";
    EXPECT_TRUE(h.TickUntil([&] { return !Board().GetCustomers().empty(); }, 1000)) << "the line moves again";
}

// Slopes level 2: the DJ's booth clicked before the boarder is on the floor plays for nobody:
// it takes no order (no walk for nothing), so the lesson asks for the booth once she dances, and
// one click then is its step and ends the hold.
TEST_F(DemoLessonDetourTest, Slopes2TheBoothClickedBeforeTheBoarderTakesNoOrderAndOneClickAtItsNoteDoes) {
    Play(u"slopes", 2);
    h.Tick(40);
    Click(660, 280);
    h.Tick(5);
    EXPECT_EQ(h.Heroine().GetActionCount(), 0u) << "the booth took an order with nobody to play for";
    h.Carry(Guest(u"boarder"), 820, 330, 50);
    ASSERT_TRUE(h.TickUntil([&] { return Board().GetWaitKind() == PlayResort::kWaitStationActionQueued; }, 300));
    h.Tick(20);
    EXPECT_TRUE(Holding()) << "the booth's note asks while nothing was ordered";
    Click(660, 280);
    EXPECT_TRUE(h.TickUntil([&] { return !Holding(); }, 300))
        << "the lesson asks again for the booth (it stands at " << Board().GetWaitKind() << ")";
}

// Islands 5 and 6: the lesson's first step taken, the second never (the smoothie left on the
// tray, the cloud dropped on the sand). A guest out of hearts left on her lounger is explained by
// the guide within a few seconds, and once the time is up the guide says the day waits for her:
// the lesson's note, which holds nothing, gives way each time.
struct HalfLesson {
    const char* name;
    int level;
    const char16_t* guest;
    std::function<void(DemoLessonDetourTest&)> firstStep;
};

void PrintTo(const HalfLesson& row, std::ostream* os) { *os << row.name; }

const HalfLesson kHalfLessons[] = {
    {"Island5BlenderWithoutTheTray", 5, u"tourist", [](auto& t) { t.ClickSpot("smoothies", "blender"); }},
    {"Island6CloudOnTheSand", 6, u"surfer",
     [](auto& t) {
         t.h.mManager->MouseMove(695, 700);
         t.h.Press(695, 700);
         t.h.Tick();
         t.h.DragTo(600, 600);
         t.h.Tick();
         t.h.Release(600, 600);
         t.h.Tick(5);
     }},
};

class DemoHalfLessonTest : public DemoLessonDetourTest, public ::testing::WithParamInterface<HalfLesson> {};

TEST_P(DemoHalfLessonTest, TheGuideSpeaksForAGuestOutOfHearts) {
    const HalfLesson& c = GetParam();
    Play(u"island", c.level);
    h.Tick(40);
    c.firstStep(*this);
    ASSERT_TRUE(h.TickUntil([&] { return !Holding(); }, 300)) << "the first step ends the hold";
    Customer* guest = &Guest(c.guest);
    h.Carry(*guest, kLoungerX, kLoungerY, 50);
    ASSERT_EQ(guest->GetSpot(), h.SpotNamed("lounge", "chair0"));
    h.Tick(5);
    Drain(*guest);
    ASSERT_TRUE(TickWatching([&] { return guest->WaitsToBeCarried(); }, 600));
    ASSERT_TRUE(Board().IsTutorialRunning()) << "the second step still asked for";
    const OutOfHeartsGuide& guide = Board().GetOutOfHeartsGuide();
    EXPECT_TRUE(TickWatching([&] { return guide.GetNote() != nullptr; }, 300)) << "the guide never spoke";
    EXPECT_EQ(guide.GetMode(), OutOfHeartsGuide::Mode::kLesson);
    EXPECT_FALSE(Board().IsLessonNoteShown()) << "the lesson's note gave way";
    // Left where she lies, she holds the day once the time is up: said within a few seconds.
    ASSERT_TRUE(TickWatching([&] { return Board().IsTimeUp(); }, 20000));
    EXPECT_TRUE(TickWatching([&] { return guide.GetMode() == OutOfHeartsGuide::Mode::kTimeUp; }, 6000))
        << "no note says the day waits for her";
    EXPECT_NE(guide.GetNote(), nullptr);
    EXPECT_FALSE(Board().IsLessonNoteShown());
}

INSTANTIATE_TEST_SUITE_P(Island, DemoHalfLessonTest, ::testing::ValuesIn(kHalfLessons),
                         [](const auto& info) { return std::string(info.param.name); });

// Island level 3 with the cabana: the guide's note on a guest out of hearts shows, then the first
// guest who wishes for the cabana brings its lesson, which holds the clock: the guide's note goes
// in the same tick, and comes back once the cabana's lesson holds nothing.
TEST_F(DemoLessonDetourTest, TheCabanaLessonAndTheGuideTakeTurns) {
    h.mStationLevels["cabana"] = 0;
    Play(u"island", 3, u"");
    PlayResort& board = Board();
    ASSERT_TRUE(h.TickUntil([&] { return !board.GetCustomers().empty(); }, 1000));
    Customer* first = board.GetCustomers().front();
    ASSERT_NE(first->GetWantPlace(), u"room") << "the first guest wishes for another place";
    ASSERT_TRUE(h.TickUntil([&] { return Idle(*first) && first->GetVisual().mBubble; }, 300));
    StationSpot* place = nullptr;
    for (StationSpot* spot : board.GetCustomerSpots())
        if (!place && spot->IsPlace(first->GetWantPlace()) && !spot->IsOccupied()) place = spot;
    ASSERT_NE(place, nullptr);
    h.Carry(*first, int(place->GetBoardX()), int(place->GetBoardY()) - 20, 50);
    ASSERT_EQ(first->GetSpot(), place);
    h.Tick(5);
    Drain(*first);
    const OutOfHeartsGuide& guide = board.GetOutOfHeartsGuide();
    ASSERT_TRUE(TickWatching([&] { return guide.GetNote() != nullptr; }, 600)) << "the guide speaks";
    const StationLesson& lesson = board.GetStationLesson();
    ASSERT_TRUE(TickWatching([&] { return lesson.IsHolding(); }, 4000)) << "no cabana lesson";
    EXPECT_EQ(guide.GetNote(), nullptr);
}

// Island level 3 with two guests for the cabana in the line: its note holds the day for the
// first, and the player puts the other in the cabana's only hut. The first's step can no longer
// be taken: the hold ends in the same tick, and the arrow goes.
TEST_F(DemoLessonDetourTest, TheCabanaTakenByAnotherGuestEndsItsHold) {
    h.mStationLevels["cabana"] = 0;
    Play(u"island", 3, u"");
    std::vector<SpawnRecord>& spawns = gResortDescriptions[u"island"].mLevels.at(2).mSpawns;
    const auto room = std::find_if(spawns.begin(), spawns.end(), [](const SpawnRecord& entry) {
        return entry.mWants.size() > 1 && entry.mWants[1].mName == u"room";
    });
    ASSERT_NE(room, spawns.end());
    const SpawnRecord roomGuest = *room;
    spawns.assign(2, roomGuest);
    spawns[0].mTime = 20;
    spawns[1].mTime = 0;
    h.NewBoard();
    PlayResort& board = Board();
    const StationLesson& lesson = board.GetStationLesson();
    ASSERT_TRUE(h.TickUntil([&] { return lesson.IsHolding(); }, 600)) << "no cabana lesson";
    ASSERT_EQ(board.GetCustomers().size(), 2u);
    Customer* other = nullptr;
    ASSERT_TRUE(h.TickUntil(
        [&] {
            for (Customer* guest : board.GetCustomers())
                if (Idle(*guest) && guest->GetVisual().mBubble && guest->GetSpot() != nullptr && !other &&
                    guest != board.GetCustomers().front())
                    other = guest;
            return other != nullptr;
        },
        300));
    ASSERT_TRUE(lesson.IsHolding());
    h.Carry(*other, 760, 230, 50);
    ASSERT_EQ(other->GetSpot(), h.SpotNamed("cabana", "hut0"));
    h.Tick();
    EXPECT_FALSE(lesson.IsHolding()) << "the hold waits on a hut that is taken";
    EXPECT_FALSE(Holding());
    EXPECT_EQ(lesson.GetArrow(), nullptr);
    // Her note stays a while to be read: it was hers, not the other guest's.
    ASSERT_NE(lesson.GetNote(), nullptr);
    EXPECT_EQ(lesson.GetNote()->GetScript()->mName, u"island_lesson_cabana");
}

}  // namespace
