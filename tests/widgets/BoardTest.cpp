// The passive widget and the board: play time, its log line, pausing.
#include <climits>

#include "data/PlayTime.h"
#include "core/GameLog.h"
#include "tests/support/TempDir.h"
#include "tests/widgets/WidgetTestUtil.h"
#include "widgets/Board.h"
#include "widgets/PassiveWidget.h"

namespace {

// Counts ShowMainMenu calls. GetCurrentProfile hands out its own time only while hasProfile is
// set, and nullptr otherwise, which gives the board nothing to count.
class TestBoard : public Board {
public:
    void ShowMainMenu() override { ++mainMenus; }
    void ShowMap() override {}
    PlayTime* GetCurrentProfile() override { return hasProfile ? &time : nullptr; }

    PlayTime time;
    bool hasProfile = false;
    int mainMenus = 0;
};

// A minute holds 6000 centiseconds and an hour 60 minutes; the loop below asserts these bounds
// after every frame.
PlayTime Time(int hours, int minutes, int centiseconds) {
    PlayTime t;
    t.mHours = hours;
    t.mMinutes = minutes;
    t.mCentiseconds = centiseconds;
    return t;
}

}  // namespace

// A starting time, the number of frames to run, and the time expected after them.
struct PlayTimeCase {
    const char* name;
    PlayTime start;
    int updates;
    PlayTime end;
};

void PrintTo(const PlayTimeCase& c, std::ostream* os) { *os << c.name; }

class PlayTimeTest : public WidgetTest, public ::testing::WithParamInterface<PlayTimeCase> {};

TEST_P(PlayTimeTest, CountsOneCentisecondPerUpdate) {
    const PlayTimeCase& c = GetParam();
    auto* board = new TestBoard();
    manager->AddChild(board);
    board->time = c.start;
    board->hasProfile = true;
    // A reference into the board, so the loop reads the time after each frame the manager runs.
    const PlayTime& time = board->time;
    board->Pause(true);  // the count goes on while paused
    for (int i = 0; i < c.updates; ++i) {
        manager->UpdateFrame();
        // A carry must happen on the very frame it is due: Time(0, 59, 5999) plus one frame gives
        // Time(1, 0, 0) and never 0:60.
        ASSERT_LT(time.mMinutes, 60);
        ASSERT_LT(time.mCentiseconds, 6000);
    }
    EXPECT_EQ(time.mHours, c.end.mHours);
    EXPECT_EQ(time.mMinutes, c.end.mMinutes);
    EXPECT_EQ(time.mCentiseconds, c.end.mCentiseconds);
}

INSTANTIATE_TEST_SUITE_P(Widgets, PlayTimeTest,
                         ::testing::Values(PlayTimeCase{"OneTick", Time(0, 0, 0), 1, Time(0, 0, 1)},
                                           PlayTimeCase{"OneMinute", Time(0, 0, 0), 6000, Time(0, 1, 0)},
                                           PlayTimeCase{"MinuteCarries", Time(3, 10, 5999), 1, Time(3, 11, 0)},
                                           PlayTimeCase{"HourCarries", Time(0, 59, 5999), 1, Time(1, 0, 0)},
                                           PlayTimeCase{"OneHour", Time(0, 0, 0), 360000, Time(1, 0, 0)}),
                         [](const auto& info) { return std::string(info.param.name); });

// The board has its 800 by 600 bounds before it is attached, and attaching it calls ShowMainMenu
// exactly once.
TEST_F(WidgetTest, BoardFillsTheScreenAndOpensTheFirstMenuOnAttach) {
    auto* board = new TestBoard();
    EXPECT_EQ(board->GetLocalBounds(), (Rect{0, 0, 800, 600}));
    EXPECT_EQ(board->mainMenus, 0);
    manager->AddChild(board);
    EXPECT_EQ(board->mainMenus, 1);
    EXPECT_FALSE(board->IsPaused());
}

TEST_F(WidgetTest, BoardCountsNothingWithoutAProfileOrWhileSuspended) {
    auto* board = new TestBoard();
    manager->AddChild(board);
    manager->UpdateFrame();  // no profile: nothing to count, nothing breaks
    board->hasProfile = true;
    // With a profile present but the host suspended, the frame still adds no centisecond.
    host.suspendCount = 1;
    manager->UpdateFrame();
    EXPECT_EQ(board->time.mCentiseconds, 0);
}

// Pausing moves the board to the end of the child list with priority and draw layer INT_MAX, so
// widgets added afterwards stay below it. Resuming moves it to the front with both values back at
// 0.
TEST_F(WidgetTest, PausedBoardGoesOnTopAndResumedToTheBottom) {
    Add(manager.get(), "A");
    auto* board = new TestBoard();
    manager->AddChild(board);
    Add(manager.get(), "B");
    auto order = [&] {
        std::string out;
        for (const Widget* child : manager->GetChildren())
            out += child == board ? std::string("board") : static_cast<const RecordingWidget*>(child)->mName;
        return out;
    };
    EXPECT_EQ(order(), "AboardB");
    board->Pause(true);
    EXPECT_EQ(order(), "ABboard");
    EXPECT_EQ(board->mPriority, INT_MAX);
    EXPECT_EQ(board->mDrawLayer, INT_MAX);
    Add(manager.get(), "C");  // still below the veil
    EXPECT_EQ(order(), "ABCboard");
    board->Pause(false);
    EXPECT_EQ(order(), "boardABC");
    EXPECT_EQ(board->mPriority, 0);
    EXPECT_EQ(board->mDrawLayer, 0);
}

// The board with a profile at 1:02 and 345 centiseconds logs "1:02:03", since 345 centiseconds
// make 3 whole seconds. The board without a profile writes no line.
TEST_F(WidgetTest, BoardLogsThePlayTimeWhenItLeaves) {
    TempDir desktop;
    ScopedEnv env("XDG_DESKTOP_DIR", desktop.path());
    GameLog::Open(true, "Palmoria");
    auto* board = new TestBoard();
    board->time = Time(1, 2, 345);
    board->hasProfile = true;
    manager->AddChild(board);
    board->RemoveFromParent();
    auto* anonymous = new TestBoard();
    manager->AddChild(anonymous);
    anonymous->RemoveFromParent();
    GameLog::Disable();

    // UTF-16LE; the text is ASCII.
    std::string bytes = desktop.Read("Palmoria.log"), text;
    // Every second byte is kept, because each ASCII character in UTF-16LE is stored as its code
    // byte followed by a zero byte.
    for (size_t i = 0; i < bytes.size(); i += 2) text += bytes[i];
    const std::string line = "] Total play time: 1:02:03\r\n";
    ASSERT_GE(text.size(), line.size());
    EXPECT_EQ(text.substr(text.size() - line.size()), line);
    EXPECT_EQ(text.front(), '[');
    EXPECT_EQ(text.find("Total"), text.rfind("Total"));  // one line only
}

// The 40-pixel-wide image has two columns, so one cel is 20 by 20. Placed at (5, 6) it covers x
// from 5 to 24, which is why (24, 25) hits it and (25, 25) misses.
TEST_F(WidgetTest, PassiveWidgetIsOneCelOfItsImage) {
    std::vector<uint32_t> pixels(40 * 20, 0xFFFFFFFFu);
    Image image(nullptr, false);
    image.SetBits(40, 20, false, pixels.data());
    image.mNumCols = 2;
    auto* passive = new PassiveWidget(5, 6, &image, true);
    EXPECT_EQ(passive->mX, 5);
    EXPECT_EQ(passive->mY, 6);
    EXPECT_EQ(passive->GetLocalBounds(), (Rect{0, 0, 20, 20}));
    manager->AddChild(passive);
    EXPECT_EQ(manager->GetWidgetAt(24, 25), passive);
    EXPECT_EQ(manager->GetWidgetAt(25, 25), nullptr);

    // Built with false, this second widget is skipped by GetWidgetAt even though it lies on top. A
    // widget with a null image has empty bounds but keeps its position.
    auto* ghost = new PassiveWidget(5, 6, &image, false);
    manager->AddChild(ghost);
    EXPECT_EQ(manager->GetWidgetAt(10, 10), passive);  // not mouse-visible
    PassiveWidget empty(7, 8, nullptr, true);
    EXPECT_EQ(empty.GetLocalBounds(), (Rect{0, 0, 0, 0}));
    EXPECT_EQ(empty.mX, 7);
}
