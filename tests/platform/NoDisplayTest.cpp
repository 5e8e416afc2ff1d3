#include <gtest/gtest.h>

#include "platform/SdlWindowSystem.h"
#include "tests/support/TempDir.h"

namespace {

// No X11 or Wayland display reachable: nothing in DISPLAY, no Wayland socket.
class NoDisplay : public testing::Test {
protected:
    TempDir runtime;
    ScopedEnv display{"DISPLAY", ""};
    ScopedEnv wayland{"WAYLAND_DISPLAY", ""};
    ScopedEnv runtimeDir{"XDG_RUNTIME_DIR", runtime.path()};
};

}  // namespace

// Without a display the window layer says so plainly instead of running unseen.
TEST_F(NoDisplay, IsReportedPlainly) {
    for (const char* driver : {"", "x11"}) {
        ScopedEnv asked("SDL_VIDEODRIVER", driver);
        platform::SdlWindowSystem window;
        ASSERT_FALSE(window.Init()) << "driver '" << driver << "'";
        EXPECT_NE(window.Error().find("needs a graphical display"), std::string::npos) << window.Error();
        EXPECT_FALSE(window.CreateMainWindow({}));
        EXPECT_EQ(window.GetPresenter(), nullptr);
        std::vector<platform::MessageRecord> out;
        window.PumpMessages(out);
        EXPECT_TRUE(out.empty());
    }
}
