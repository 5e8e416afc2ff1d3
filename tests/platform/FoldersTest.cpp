/*
 * Finds per-user folders on a freedesktop system and checks them: the data and config folders come
 * from the XDG variables with fallbacks below HOME, and the desktop and picture folders come from
 * user-dirs.dirs, read by a strict parser that runs no shell. It also covers making a missing
 * folder. Every folder returned ends in a slash, and ScopedEnv and TempDir keep each test's
 * environment and files apart.
 */
#include "platform/Folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/HostileFiles.h"
#include "tests/support/TempDir.h"

TEST(Folders, FollowXdg) {
    TempDir tmp;
    ScopedEnv home("HOME", tmp.path());
    // These variables are given no value, so only user-dirs.dirs or the HOME fallbacks can decide
    // the desktop and pictures folders.
    ScopedEnv noDesktop("XDG_DESKTOP_DIR", nullptr);
    ScopedEnv noPictures("XDG_PICTURES_DIR", nullptr);
    {
        ScopedEnv data("XDG_DATA_HOME", tmp / "data");
        ScopedEnv config("XDG_CONFIG_HOME", tmp / "config");
        EXPECT_EQ(platform::GetAppDataFolder("Nuvra", "Palmoria"), tmp / "data/Nuvra/Palmoria/");
        EXPECT_EQ(platform::GetConfigFolder(), tmp / "config/");
        EXPECT_EQ(platform::GetDesktopFolder(), tmp / "Desktop/");
        EXPECT_EQ(platform::GetPictureFolders(), (std::vector<std::string>{tmp / "Desktop/", tmp / "Pictures/"}));
        // The answers before and after this write differ, so the file is read again on each call
        // rather than once.
        tmp.Write("config/user-dirs.dirs",
                  "# comment\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
        EXPECT_EQ(platform::GetDesktopFolder(), tmp / "Schreibtisch/");
        EXPECT_EQ(platform::GetPicturesFolder(), tmp / "Bilder/");
        // Both the same folder: it is offered once.
        tmp.Write("config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME\"\nXDG_PICTURES_DIR=\"$HOME\"\n");
        EXPECT_EQ(platform::GetPictureFolders(), (std::vector<std::string>{tmp.path() + "/"}));
    }
    // An empty XDG_DATA_HOME counts as unset: the folder falls back to HOME/.local/share.
    ScopedEnv emptyData("XDG_DATA_HOME", "");
    EXPECT_EQ(platform::GetAppDataFolder("C", "P"), tmp / ".local/share/C/P/");
}

TEST(Folders, UserDirsAreReadWithoutAShell) {
    const struct {
        const char* text;
        const char* folder;  // "" when no line gives one
    } cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", "/home/mirel/Desktop/"},
        {"XDG_DESKTOP_DIR=\"/srv/desk\"", "/srv/desk/"},
        {"  XDG_DESKTOP_DIR=$HOME/Bureau   # mine\r\n", "/home/mirel/Bureau/"},
        {"XDG_DESKTOP_DIR=\"$HOME\"\n", "/home/mirel/"},
        {"XDG_DESKTOP_DIR=\"$HOME/My \\\"Desk\\\" \\\\ 100\\$\"", "/home/mirel/My \"Desk\" \\ 100$/"},
        {"XDG_DESKTOP_DIR=\"$HOME/a\\b\"", "/home/mirel/a\\b/"},
        {"XDG_DESKTOP_DIR=/x/Mes\\ bureaux", "/x/Mes bureaux/"},
        // Not taken: other keys, comments, relative paths, other expansions, shell syntax.
        {"", ""},
        {"XDG_PICTURES_DIR=\"/pictures\"\nXDG_DESKTOP_DIRS=\"/x\"\n#XDG_DESKTOP_DIR=\"/y\"", ""},
        {"XDG_DESKTOP_DIR=\"Desktop\"", ""},
        {"XDG_DESKTOP_DIR=\"\"", ""},
        {"XDG_DESKTOP_DIR=\"$HOMEWORK/x\"", ""},
        {"XDG_DESKTOP_DIR=\"${HOME}/x\"", ""},
        {"XDG_DESKTOP_DIR=\"$HOME/$USER\"", ""},
        {"XDG_DESKTOP_DIR=\"$(rm -rf ~)\"", ""},
        {"XDG_DESKTOP_DIR=\"/x/`id`\"", ""},
        {"XDG_DESKTOP_DIR=\"/x", ""},
        {"XDG_DESKTOP_DIR=\"/x\" ; rm y", ""},
        {"XDG_DESKTOP_DIR=/x;id", ""},
        {"XDG_DESKTOP_DIR = \"/x\"", ""},
        // The last usable line wins; an odd one after it changes nothing.
        {"XDG_DESKTOP_DIR=\"/first\"\nXDG_DESKTOP_DIR=\"/second\"\nXDG_DESKTOP_DIR=\"odd\"\n", "/second/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::ParseUserDirs(c.text, "XDG_DESKTOP_DIR", "/home/mirel"), c.folder) << c.text;
    // Without a home folder "$HOME" is nothing to go by.
    EXPECT_EQ(platform::ParseUserDirs("XDG_DESKTOP_DIR=\"$HOME/Desktop\"", "XDG_DESKTOP_DIR", ""), "");
}

TEST(Folders, AUserFolderIsMadeWhenMissing) {
    TempDir tmp;
    // Nested folders are made in one call, and a second call on a folder that is already there
    // still succeeds.
    EXPECT_TRUE(platform::MakeUserFolder(tmp / "a/b/"));
    EXPECT_TRUE(platform::MakeUserFolder(tmp / "a/b/"));  // there already
    tmp.Write("file", "x");
    // A path through a regular file fails, whether it names the file itself or something below it;
    // an empty path fails too.
    EXPECT_FALSE(platform::MakeUserFolder(tmp / "file/"));
    EXPECT_FALSE(platform::MakeUserFolder(tmp / "file/below/"));
    EXPECT_FALSE(platform::MakeUserFolder(""));
}

// A user-dirs.dirs that is no regular file (a named pipe nobody writes, a device that never
// ends) gives no folder, at once, as a missing one does.
TEST(Folders, AUserDirsFileThatIsNoFileGivesTheFallback) {
    TempDir tmp;
    ScopedEnv home("HOME", tmp.path());
    ScopedEnv config("XDG_CONFIG_HOME", tmp / "config");
    ScopedEnv noDesktop("XDG_DESKTOP_DIR", nullptr);
    std::filesystem::create_directories(tmp / "config");
    // A named pipe with no writer would block an open for reading, yet the desktop must still come
    // back at once as the HOME fallback.
    ASSERT_TRUE(MakePipe(tmp / "config/user-dirs.dirs"));
    EXPECT_EQ(platform::GetDesktopFolder(), tmp / "Desktop/");
    std::filesystem::remove(tmp / "config/user-dirs.dirs");
    // Making a device node needs root, so this half is skipped otherwise; the symlink then points
    // the config file at a device whose reads never end.
    if (!MakeEndlessDevice(tmp / "zero")) GTEST_SKIP() << "making a device node needs root";
    std::filesystem::create_symlink(tmp / "zero", tmp / "config/user-dirs.dirs");
    EXPECT_EQ(platform::GetDesktopFolder(), tmp / "Desktop/");
}
