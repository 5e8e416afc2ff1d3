/*
 * Keeps registry-style values in an INI file below XDG_CONFIG_HOME and checks how it behaves. The
 * key path picks the folder, each value is written with a type tag, and a backslash in a value
 * name selects a section. A file that cannot be parsed is copied aside under a free .bad name and
 * the defaults are used; a file that cannot be read is never overwritten, and batched writes
 * report why a save failed. Out-of-range integers read as absent without marking the file damaged.
 */
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "tests/support/AsOrdinaryUser.h"
#include "tests/support/TempDir.h"

TEST(SettingsStore, RoundTripThroughTheConfigFolder) {
    TempDir tmp;
    ScopedEnv config("XDG_CONFIG_HOME", tmp.path());
    {
        // The leading SOFTWARE part is dropped and the rest of the key becomes two folders under
        // the config folder, holding settings.ini.
        platform::SettingsStore store("SOFTWARE\\Nuvra\\Palmoria");
        EXPECT_EQ(store.GetFilePath(), tmp / "Nuvra/Palmoria/settings.ini");
        EXPECT_TRUE(store.WriteInteger("MusicVolume", 85));
        EXPECT_TRUE(store.WriteInteger("PreferredX", -12));
        // A backslash in the name splits it into a section and a value; the text's newline and
        // backslash must survive the file and read back unchanged.
        EXPECT_TRUE(store.WriteString("Test3D\\RuntimeError", "Present: lost\nline two \\ done"));
    }
    // A second store on the same key reads what the first store's writes left in the file.
    platform::SettingsStore store("SOFTWARE\\Nuvra\\Palmoria");
    int v = 0;
    EXPECT_TRUE(store.ReadInteger("MusicVolume", v));
    EXPECT_EQ(v, 85);
    EXPECT_TRUE(store.ReadInteger("PreferredX", v));
    EXPECT_EQ(v, -12);
    std::string text;
    EXPECT_TRUE(store.ReadString("Test3D\\RuntimeError", text));
    EXPECT_EQ(text, "Present: lost\nline two \\ done");
    EXPECT_FALSE(store.ReadInteger("Test3D\\RuntimeError", v));  // a text is not an integer
    EXPECT_FALSE(store.ReadInteger("Missing", v));
    // A well-formed file is never copied aside.
    EXPECT_FALSE(std::filesystem::exists(tmp / "Nuvra/Palmoria/settings.ini.bad"));
}

TEST(SettingsStore, EmptyKeyReadsNothingAndWritesNothing) {
    TempDir tmp;
    ScopedEnv config("XDG_CONFIG_HOME", tmp.path());
    // An empty key names no file: writes fail, reads fail and leave their output untouched, and
    // nothing is created in the config folder.
    platform::SettingsStore store("");
    int v = 7;
    EXPECT_FALSE(store.WriteInteger("MusicVolume", 1));
    EXPECT_FALSE(store.ReadInteger("MusicVolume", v));
    EXPECT_EQ(v, 7);
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
}

TEST(SettingsStore, DamagedFileIsKeptAsideAndDefaultsUsed) {
    TempDir tmp;
    ScopedEnv config("XDG_CONFIG_HOME", tmp.path());
    // The second line has no type tag, so the whole file counts as damaged and even the
    // well-formed first line is not read.
    const std::string damaged = "MusicVolume=i:85\nSfxVolume=garbage\n";
    tmp.Write("C/P/settings.ini", damaged);
    platform::SettingsStore store("SOFTWARE\\C\\P");
    EXPECT_TRUE(store.WasDamaged());
    int v = 0;
    EXPECT_FALSE(store.ReadInteger("MusicVolume", v));
    EXPECT_EQ(tmp.Read("C/P/settings.ini.bad"), damaged);
    EXPECT_TRUE(store.WriteInteger("MusicVolume", 50));
    // Saving afterwards succeeds and leaves the copy kept aside as it was.
    EXPECT_EQ(tmp.Read("C/P/settings.ini.bad"), damaged);
}

TEST(SettingsStore, KeysNeverLeaveTheConfigFolder) {
    TempDir tmp;
    ScopedEnv config("XDG_CONFIG_HOME", tmp / "cfg");
    // The .. parts are dropped rather than followed, so the file stays inside the config folder.
    platform::SettingsStore store("SOFTWARE\\..\\..\\evil");
    EXPECT_EQ(store.GetFilePath(), tmp / "cfg/evil/settings.ini");
}

TEST(SettingsStore, AConfigFolderThatCannotBeMadeSaysWhy) {
    TempDir tmp;
    // The config folder is made read-only, so the store's own folders cannot be made in it.
    std::filesystem::permissions(tmp.path(), std::filesystem::perms(0555));
    ScopedEnv config("XDG_CONFIG_HOME", tmp.path());
    platform::SettingsStore store("SOFTWARE\\Nuvra\\Palmoria");
    std::string error;
    bool saved;
    {
        AsOrdinaryUser user;
        store.BeginBatch();
        store.WriteInteger("MusicVolume", 85);
        // CommitBatch returns false and fills the error with the folder it tried to make and the
        // system's reason.
        saved = store.CommitBatch(&error);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(error, "the folder " + tmp.path() + "/Nuvra/Palmoria could not be created: Permission denied");
}

// A file saved by an editor of another system reads as the same file: lines may end in LF,
// CR LF or a lone CR, and a UTF-8 byte-order mark is no part of the first name.
TEST(SettingsStore, LineEndsOfEverySystemAndAByteOrderMark) {
    const struct {
        const char* name;
        const char* start;
        const char* end;
    } cases[] = {
        {"LF", "", "\n"},
        {"CR LF", "", "\r\n"},
        {"CR", "", "\r"},
        {"BOM, LF", "\xEF\xBB\xBF", "\n"},
        {"BOM, CR LF", "\xEF\xBB\xBF", "\r\n"},
        {"BOM, CR", "\xEF\xBB\xBF", "\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        ScopedEnv config("XDG_CONFIG_HOME", tmp.path());
        const std::string e = c.end;
        // Every case builds the same file: an integer, a comment, an empty line, a section, a
        // string with an escaped CR, and a last line with no line end.
        tmp.Write("Nuvra/Palmoria/settings.ini", c.start + ("MusicVolume=i:77" + e + "# saved elsewhere" + e + e +
                                                          "[Test3D]" + e + "RuntimeError=s:lost\\r" + e + "Done=i:1"));
        platform::SettingsStore store("SOFTWARE\\Nuvra\\Palmoria");
        EXPECT_FALSE(store.WasDamaged());
        EXPECT_FALSE(std::filesystem::exists(tmp / "Nuvra/Palmoria/settings.ini.bad"));
        int v = 0;
        EXPECT_TRUE(store.ReadInteger("MusicVolume", v));
        EXPECT_EQ(v, 77);
        std::string text;
        EXPECT_TRUE(store.ReadString("Test3D\\RuntimeError", text));
        // The written \r escape reads back as a real carriage return.
        EXPECT_EQ(text, "lost\r");
        EXPECT_TRUE(store.ReadInteger("Test3D\\Done", v));
        EXPECT_EQ(v, 1);
    }
}

// A file damaged again later does not take the place of the one kept aside before.
TEST(SettingsStore, AFileKeptAsideEarlierStays) {
    TempDir tmp;
    ScopedEnv config("XDG_CONFIG_HOME", tmp.path());
    tmp.Write("C/P/settings.ini", "first=damage\n");
    // A temporary store is enough: opening it notices the damage and keeps the file aside as .bad.
    EXPECT_TRUE(platform::SettingsStore("SOFTWARE\\C\\P").WasDamaged());
    tmp.Write("C/P/settings.ini", "second=damage\n");
    platform::SettingsStore store("SOFTWARE\\C\\P");
    // With .bad already taken, the next copy goes to .bad2, and the load problem names it.
    EXPECT_EQ(store.GetLoadProblem(), "is damaged; it is kept as " + tmp / "C/P/settings.ini.bad2" + " and the defaults are used");
    EXPECT_EQ(tmp.Read("C/P/settings.ini.bad"), "first=damage\n");
    EXPECT_EQ(tmp.Read("C/P/settings.ini.bad2"), "second=damage\n");
}

// A file that cannot be read nor moved aside (its folder is closed to the player) is never
// replaced: each save says why it cannot be made.
TEST(SettingsStore, AnUnreadableFileThatCannotBeKeptAsideIsNeverReplaced) {
    TempDir tmp;
    ScopedEnv config("XDG_CONFIG_HOME", tmp.path());
    tmp.Write("C/P/settings.ini", "MusicVolume=i:42\n");
    // The parent folders stay fully open; only the store's own folder is read-only and the file is
    // closed to all, so the file can be neither read nor renamed.
    std::filesystem::permissions(tmp.path(), std::filesystem::perms::all);
    std::filesystem::permissions(tmp / "C", std::filesystem::perms::all);
    std::filesystem::permissions(tmp / "C/P", std::filesystem::perms(0555));
    std::filesystem::permissions(tmp / "C/P/settings.ini", std::filesystem::perms::none);
    std::string problem, error;
    bool saved;
    {
        AsOrdinaryUser user;
        platform::SettingsStore store("SOFTWARE\\C\\P");
        problem = store.GetLoadProblem();
        store.BeginBatch();
        store.WriteInteger("MusicVolume", 85);
        saved = store.CommitBatch(&error);
    }
    // The problem is reported at load, and moving the file aside is put off until a save.
    EXPECT_EQ(problem, "cannot be read (Permission denied); the defaults are used, and it is kept aside before the "
                       "settings are saved");
    EXPECT_FALSE(saved);
    EXPECT_EQ(error, "the unreadable file could not be kept aside: Permission denied");
    // The unreadable file still holds its old text, so the failed commit wrote nothing over it.
    EXPECT_EQ(tmp.Read("C/P/settings.ini"), "MusicVolume=i:42\n");
}

// A number past the 32-bit range is refused, not wrapped; the rest of the file stays.
TEST(SettingsStore, IntegersOutsideTheRangeReadAsAbsent) {
    TempDir tmp;
    ScopedEnv config("XDG_CONFIG_HOME", tmp.path());
    // 4294967346 is 2^32 + 50 and would wrap to 50; it and the other numbers beyond the 32-bit
    // range are refused one by one, while the two limits read back exactly.
    tmp.Write("Nuvra/Palmoria/settings.ini",
              "MusicVolume=i:4294967346\nPreferredX=i:99999999999\nPreferredY=i:-2147483649\n"
              "Huge=i:99999999999999999999999\nMouseSpeed=i:-2147483648\nSfxVolume=i:2147483647\n");
    platform::SettingsStore store("SOFTWARE\\Nuvra\\Palmoria");
    // Out-of-range numbers do not mark the file damaged, so its other values stay readable.
    EXPECT_FALSE(store.WasDamaged());
    int v = 0;
    for (const char* name : {"MusicVolume", "PreferredX", "PreferredY", "Huge"}) EXPECT_FALSE(store.ReadInteger(name, v)) << name;
    ASSERT_TRUE(store.ReadInteger("MouseSpeed", v));
    EXPECT_EQ(v, INT32_MIN);
    ASSERT_TRUE(store.ReadInteger("SfxVolume", v));
    EXPECT_EQ(v, INT32_MAX);
}
