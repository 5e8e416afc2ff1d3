#include <gtest/gtest.h>

#include "platform/SdlWindowSystem.h"
#include "tests/support/TempDir.h"

// Without a display the window layer says so plainly instead of failing later.
TEST(SdlWindowSystem, NoDisplayIsReportedPlainly) {
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    ScopedEnv display("DISPLAY", "");
    platform::SdlWindowSystem window;
    ASSERT_FALSE(window.Init());
    EXPECT_NE(window.Error().find("needs a graphical display"), std::string::npos) << window.Error();
    EXPECT_FALSE(window.CreateMainWindow({}));
    EXPECT_EQ(window.GetPresenter(), nullptr);
    std::vector<platform::MessageRecord> out;
    window.PumpMessages(out);
    EXPECT_TRUE(out.empty());
}
