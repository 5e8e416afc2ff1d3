// Runs in a real X display (CTest starts it under xvfb-run).
#include "platform/SdlWindowSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/HandCursors.h"
#include "platform/Presenter.h"
#include "platform/SdlKeys.h"
#include "platform/VirtualKeys.h"
#include "tests/support/TempDir.h"

// Last: its macros (None, Bool, ...) would clash with names above.
#include <X11/Xlib.h>

namespace {

class SdlWindowSystemTest : public testing::Test {
protected:
    platform::SdlWindowSystem window;

    void SetUp() override { ASSERT_TRUE(window.Init()) << window.Error(); }

    std::vector<platform::MessageRecord> Pump() {
        std::vector<platform::MessageRecord> out;
        window.PumpMessages(out);
        return out;
    }
};

TEST_F(SdlWindowSystemTest, OpensAWindowPresentsAFrameAndDeliversTheClose) {
    platform::DisplayInfo display = window.GetDisplayInfo();
    EXPECT_GT(display.workArea.Width(), 0);
    EXPECT_GT(display.workArea.Height(), 0);
    EXPECT_GT(display.desktop.width, 0u);
    EXPECT_FALSE(display.modes.empty());

    platform::WindowSpec spec;
    spec.title = u"Palmoria \u00E9";
    spec.width = 320;
    spec.height = 240;
    ASSERT_TRUE(window.CreateMainWindow(spec)) << window.Error();
    window.ShowMainWindow(true);
    platform::Presenter* presenter = window.GetPresenter();
    ASSERT_NE(presenter, nullptr);
    int w = 0, h = 0;
    presenter->ClientSize(w, h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);
    std::vector<uint32_t> frame(320 * 240, 0xFF3366CCu);
    EXPECT_TRUE(presenter->ShowFrame(frame.data(), 320, 240, 320 * 4));
    Pump();

    window.PostClose();
    bool closed = false;
    for (const platform::MessageRecord& r : Pump()) closed |= r.kind == platform::MessageKind::Close;
    EXPECT_TRUE(closed);
}

TEST_F(SdlWindowSystemTest, FullScreenWindowCoversTheDesktop) {
    platform::DisplayInfo display = window.GetDisplayInfo();
    platform::WindowSpec spec;
    spec.width = 640;
    spec.height = 480;
    spec.fullScreen = true;
    ASSERT_TRUE(window.CreateMainWindow(spec)) << window.Error();
    window.ShowMainWindow(true);
    Pump();
    int w = 0, h = 0;
    window.GetPresenter()->ClientSize(w, h);
    EXPECT_EQ(w, int(display.desktop.width));
    EXPECT_EQ(h, int(display.desktop.height));
    std::vector<uint32_t> frame(size_t(w) * h, 0xFF000000u);
    EXPECT_TRUE(window.GetPresenter()->ShowFrame(frame.data(), w, h, w * 4));
}

TEST_F(SdlWindowSystemTest, CursorsAndClipboard) {
    ASSERT_TRUE(window.CreateMainWindow({}));
    window.ShowMainWindow(true);
    for (int number = 0; number <= 12; ++number) window.SetCursor(number);
    platform::CursorImage hand = platform::MakePointingHandCursor();
    window.SetImageCursor(hand);
    window.SetImageCursor(hand);  // the second time from the cache
    window.SetImageCursor(platform::CursorImage{});  // no picture: ignored
    window.SetCursor(platform::kCursorArrow);

    window.SetClipboardText(u"caf\u00E9 \u20AC");
    EXPECT_EQ(window.GetClipboardText(), u"caf\u00E9 \u20AC");
}

TEST_F(SdlWindowSystemTest, KeysBecomeWindowsVirtualKeys) {
    struct Case {
        const char* name;
        int key;
    } cases[] = {
        {"A", 'A'},
        {"z", 'Z'},
        {"7", '7'},
        {"F1", platform::VK_F1},
        {"F10", platform::VK_F10},
        {"F12", platform::VK_F12},
        {"Return", platform::VK_RETURN},
        {"Keypad Enter", platform::VK_RETURN},
        {"Keypad 5", platform::VK_NUMPAD0 + 5},
        {"Keypad 0", platform::VK_NUMPAD0},
        {"Left Ctrl", platform::VK_CONTROL},
        {"Right Alt", platform::VK_MENU},
        {"Left Shift", platform::VK_SHIFT},
        {"Escape", platform::VK_ESCAPE},
        {"Backspace", platform::VK_BACK},
        {"Left", platform::VK_LEFT},
        {"PageDown", platform::VK_NEXT},
        {"Delete", platform::VK_DELETE},
        {"Space", platform::VK_SPACE},
        {"CapsLock", platform::VK_CAPITAL},
        {"Left GUI", 0},  // no code for the game
    };
    for (const Case& c : cases) {
        int32_t sdlKey = platform::SdlKeyFromName(c.name);
        EXPECT_NE(sdlKey, 0) << c.name;
        EXPECT_EQ(platform::VirtualKeyFromSdlKey(sdlKey), c.key) << c.name;
    }
}

// SDL's invisible drivers count as no display unless asked for (NoDisplayTest); asked for,
// they work. Here because the drivers' system libraries keep memory to the end.
TEST(SdlWindowSystem, AnInvisibleDriverRunsWhenAskedForByName) {
    ScopedEnv asked("SDL_VIDEODRIVER", "offscreen");
    platform::SdlWindowSystem window;
    ASSERT_TRUE(window.Init()) << window.Error();
    ASSERT_TRUE(window.CreateMainWindow({})) << window.Error();
    int w = 0, h = 0;
    window.GetPresenter()->ClientSize(w, h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
}

// A crashed main thread lets the display go (AbandonDisplay): the X server then drops the
// window's pointer grab, which a button held at the crash had made, so another program (the
// crash window) gets the pointer. The probe is a second X connection trying to grab the
// pointer itself. After the abandon nothing may use SDL, so it runs in a child process.
void HoldTheGrabThenAbandon() {
    platform::SdlWindowSystem window;
    if (!window.Init()) std::_Exit(2);
    platform::WindowSpec spec;
    spec.width = 320;
    spec.height = 240;
    if (!window.CreateMainWindow(spec)) std::_Exit(3);
    window.ShowMainWindow(true);
    std::vector<platform::MessageRecord> records;
    // The capture needs the input focus, which arrives as an event.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!window.HasFocus() && std::chrono::steady_clock::now() < giveUp) window.PumpMessages(records);
    if (!window.CaptureMouse(true)) {
        std::fprintf(stderr, "the capture was refused\n");
        std::_Exit(6);
    }

    Display* probe = XOpenDisplay(nullptr);
    if (!probe) std::_Exit(4);
    auto tryGrab = [probe] {
        const int result = XGrabPointer(probe, DefaultRootWindow(probe), False, ButtonPressMask, GrabModeAsync,
                                        GrabModeAsync, 0, 0, CurrentTime);
        if (result == GrabSuccess) XUngrabPointer(probe, CurrentTime);
        XSync(probe, False);
        return result;
    };
    if (tryGrab() != AlreadyGrabbed) {
        std::fprintf(stderr, "the window never held the pointer\n");
        std::_Exit(5);
    }
    window.AbandonDisplay();
    // The server lets the grab go once it has seen the connection end.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline)
        if (tryGrab() == GrabSuccess) {
            std::fprintf(stderr, "the pointer is free\n");
            std::_Exit(0);
        }
    std::_Exit(1);
}

TEST(SdlWindowSystemCrash, AbandoningTheDisplayLetsGoOfAPointerGrab) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(HoldTheGrabThenAbandon(), testing::ExitedWithCode(0), "the pointer is free");
}

}  // namespace
