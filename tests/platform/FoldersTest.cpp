#include "platform/Folders.h"

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

TEST(Folders, FollowXdg) {
    TempDir tmp;
    ScopedEnv home("HOME", tmp.path());
    {
        ScopedEnv data("XDG_DATA_HOME", tmp / "data");
        ScopedEnv config("XDG_CONFIG_HOME", tmp / "config");
        EXPECT_EQ(platform::GetAppDataFolder("Nuvra", "Palmoria"), tmp / "data/Nuvra/Palmoria/");
        EXPECT_EQ(platform::GetConfigFolder(), tmp / "config/");
        EXPECT_EQ(platform::GetDesktopFolder(), tmp / "Desktop/");
        tmp.Write("config/user-dirs.dirs", "# comment\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
        EXPECT_EQ(platform::GetDesktopFolder(), tmp / "Schreibtisch/");
    }
    ScopedEnv emptyData("XDG_DATA_HOME", "");
    EXPECT_EQ(platform::GetAppDataFolder("C", "P"), tmp / ".local/share/C/P/");
}
