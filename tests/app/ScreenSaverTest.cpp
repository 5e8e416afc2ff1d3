// Screen-saver mode through the application's own command line: the preview window, the input
// that ends a full-screen saver, and a clean run that leaves no trace of an unclean exit.
#include "AppTestUtil.h"
#include "platform/VirtualKeys.h"

using platform::MessageKind;
using platform::MessageRecord;

namespace {

// Builds a mouse-move record for Inject at the given point; every other field keeps what
// MessageRecord's default construction gives it.
MessageRecord Move(int x, int y) {
    MessageRecord record;
    record.kind = MessageKind::MouseMove;
    record.x = x;
    record.y = y;
    return record;
}

// Builds a key-down record for Inject carrying only the key code.
MessageRecord Key(int key) {
    MessageRecord record;
    record.kind = MessageKind::KeyDown;
    record.key = key;
    return record;
}

// Covers the top-left 320 by 240 area and counts the presses and keys that reach it, so a test can
// check that input never gets through to widgets.
class Target : public Widget {
public:
    Target() { SetBounds(0, 0, 320, 240); }
    void MouseDown(int, int, int) override { ++presses; }
    void KeyPressed(int) override { ++keys; }
    int presses = 0, keys = 0;
};

// Members are built in declaration order, so mFolders exists before mGame, and mApp binds to the
// application mGame creates; mApp refers into mGame and is valid only while the fixture lives.
class ScreenSaverTest : public ::testing::Test {
protected:
    ScreenSaverTest() : mApp(mGame.Create<ProbeApp>()) {}

    IsolatedFolders mFolders;
    HeadlessGame mGame;
    ProbeApp& mApp;
};

}  // namespace

// With "/p 1234" the number after /p becomes the preview parent and the saver runs windowed, not
// full screen. A key, a click at (10, 10) inside Target, and six moves to new points (more than
// the four that end a full-screen saver below) must neither end the run nor reach the target.
TEST_F(ScreenSaverTest, APreviewKeepsItsParentAndIgnoresKeysAndClicks) {
    mApp.SetCommandLine({"-screensaver", "/p", "1234"});
    ASSERT_TRUE(mGame.Start());
    EXPECT_TRUE(mApp.mIsScreenSaver);
    EXPECT_EQ(mApp.mPreviewParent, 1234);
    EXPECT_TRUE(mApp.mIsWindowed);
    EXPECT_FALSE(mGame.Window().Spec().fullScreen);

    // The widget manager takes the raw pointer through AddChild; the test never deletes it.
    auto* target = new Target;
    mApp.mWidgetManager->AddChild(target);
    mGame.Inject(Key('A'));
    mGame.Click(10, 10);
    for (int x = 1; x <= 6; ++x) mGame.MouseMove(x * 10, 10);
    ASSERT_TRUE(mGame.Tick(3));
    EXPECT_FALSE(mApp.IsShutdown());
    EXPECT_EQ(target->presses, 0);
    EXPECT_EQ(target->keys, 0);
}

// One scripted input sequence and whether it should shut the saver down; name labels the test
// instance.
struct EndCase {
    const char* name;
    std::vector<MessageRecord> input;
    bool ends;
};

// Lets gtest print a case by its name instead of its bytes in failure output.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class ScreenSaverInput : public ScreenSaverTest, public ::testing::WithParamInterface<EndCase> {};

// The pointer starts at (100, 100) when the window is made.
TEST_P(ScreenSaverInput, EndsTheSaverAsDescribed) {
    mApp.SetCommandLine({"-screensaver"});
    // The pointer is placed before Start, so the saver's starting point is (100, 100) and the
    // moves in the cases are judged against it.
    mGame.Window().SetPointer(100, 100);
    ASSERT_TRUE(mGame.Start());
    EXPECT_TRUE(mGame.Window().Spec().fullScreen);
    for (const MessageRecord& record : GetParam().input) mGame.Inject(record);
    mGame.Step(20);
    EXPECT_EQ(mApp.IsShutdown(), GetParam().ends);
}

// Only moves to a point other than the start and other than the last point count. In the third
// case (100, 100) is the start and the second (101, 100) repeats, leaving 101, 102, 103: three
// counted moves, one short of the four that end the saver.
INSTANTIATE_TEST_SUITE_P(
    App, ScreenSaverInput,
    ::testing::Values(EndCase{"ThreeMovesAreSwallowed", {Move(101, 100), Move(102, 100), Move(103, 100)}, false},
                      EndCase{"TheFourthMoveEnds", {Move(101, 100), Move(102, 100), Move(103, 100), Move(104, 100)}, true},
                      EndCase{"TheStartingPointAndRepeatsDoNotCount",
                              {Move(100, 100), Move(101, 100), Move(101, 100), Move(102, 100), Move(103, 100)},
                              false},
                      EndCase{"AKeyEnds", {Key(platform::VK_SPACE)}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The settings file is seeded with InProgress=i:0. A screen-saver run that finishes with 0 must
// leave it byte for byte unchanged, and a later ordinary run must then report the last shutdown as
// graceful.
TEST(ScreenSaverRun, ACleanScreenSaverRunDoesNotLookLikeACrash) {
    IsolatedFolders folders;
    folders.dir.Write("config/Test/Probe/settings.ini", "InProgress=i:0\n");
    {
        // The inner scope destroys the first game before the file is read and the second game
        // starts.
        HeadlessGame game;
        ProbeApp& app = game.Create<ProbeApp>();
        app.SetCommandLine({"-screensaver"});
        ASSERT_TRUE(game.Start());
        ASSERT_TRUE(game.Tick(3));
        EXPECT_EQ(game.Finish(), 0);
    }
    EXPECT_EQ(folders.dir.Read("config/Test/Probe/settings.ini"), "InProgress=i:0\n");
    HeadlessGame game;
    ProbeApp& app = game.Create<ProbeApp>();
    ASSERT_TRUE(game.Start());
    EXPECT_TRUE(app.mLastShutdownWasGraceful);
}
