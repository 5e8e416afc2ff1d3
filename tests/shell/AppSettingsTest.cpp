/*
 * Tests the loading and saving of application settings through platform::SettingsStore, which here
 * keeps values in settings.ini below a config folder taken from XDG_CONFIG_HOME, pointed into a
 * temporary directory, next to a version.txt in a data folder. The fixture's Load and Save follow
 * the application: LoadSettings fills an AppSettings from the store and the data folder, and a
 * save is one batch of StoreSettings followed by WriteDataVersionFile. Put and Get touch single
 * integers directly so tests can plant raw values and inspect stored ones. Cases cover round
 * trips, defaults, clamping, the run-in-progress marker, nodes that are not regular files, and
 * unreadable files and folders.
 */
#include "shell/AppSettings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/SettingsStore.h"
#include "tests/support/AsOrdinaryUser.h"
#include "tests/support/HostileFiles.h"
#include "tests/support/TempDir.h"

namespace {

// The store key; its last two parts become the folder names under the config folder, as the paths
// checked below show.
const char* kKey = "SOFTWARE\\Velnor\\Palmoria";

class AppSettingsTest : public testing::Test {
protected:
    TempDir tmp;
    // Declared after tmp, so it is destroyed first and restores the variable before the folder
    // goes; every store made in a test reads and writes below tmp.
    ScopedEnv config{"XDG_CONFIG_HOME", tmp / "config"};
    // Ends in '/' because the tests append file and folder names to it directly.
    std::string dataFolder = tmp / "data/";

    void SetUp() override { std::filesystem::create_directories(dataFolder); }

    // Opens a new store on the key at each call, so a test can load several times in a row.
    AppSettings Load() {
        platform::SettingsStore store(kKey);
        AppSettings settings;
        LoadSettings(store, dataFolder, settings);
        return settings;
    }
    // As the application saves: one batch, then the version file.
    void Save(const AppSettings& settings) {
        platform::SettingsStore store(kKey);
        store.BeginBatch();
        StoreSettings(store, settings);
        ASSERT_TRUE(store.CommitBatch());
        ASSERT_TRUE(WriteDataVersionFile(dataFolder, settings.dataVersion));
    }
    void Put(const std::string& name, int value) { platform::SettingsStore(kKey).WriteInteger(name, value); }
    // Starts at -12345 so an entry that is not stored reads back as that value, since ReadInteger
    // leaves it as it was.
    int Get(const std::string& name) {
        int value = -12345;
        platform::SettingsStore(kKey).ReadInteger(name, value);
        return value;
    }
};

// Saves every field, checks the raw store, version.txt and settings.ini on disk, then loads all
// back; InProgress reads 0 after a save, which is why cleanExitLastTime returns true.
TEST_F(AppSettingsTest, RoundTripThroughTheConfigFolder) {
    AppSettings saved;
    saved.musicVolume = 0.4;
    saved.sfxVolume = 0.29;
    saved.muted = 1;
    saved.mouseSpeed = 14;
    saved.windowed = false;
    saved.stretchFullscreen = true;
    saved.preferredX = 120;
    saved.preferredY = -30;
    saved.customCursors = true;
    saved.waitForVSync = true;
    saved.dataVersion = 7;
    Save(saved);
    EXPECT_EQ(Get("InProgress"), 0);
    EXPECT_EQ(Get("DataVersion"), 7);
    EXPECT_EQ(tmp.Read("data/version.txt"), "7");
    EXPECT_TRUE(std::filesystem::exists(tmp / "config/Velnor/Palmoria/settings.ini"));

    AppSettings loaded = Load();
    EXPECT_DOUBLE_EQ(loaded.musicVolume, 0.4);
    EXPECT_DOUBLE_EQ(loaded.sfxVolume, 0.29);
    EXPECT_EQ(loaded.muted, 1);
    EXPECT_EQ(loaded.mouseSpeed, 14);
    EXPECT_FALSE(loaded.windowed);
    EXPECT_TRUE(loaded.stretchFullscreen);
    EXPECT_EQ(loaded.preferredX, 120);
    EXPECT_EQ(loaded.preferredY, -30);
    EXPECT_TRUE(loaded.customCursors);
    EXPECT_TRUE(loaded.waitForVSync);
    EXPECT_TRUE(loaded.cleanExitLastTime);
    EXPECT_EQ(loaded.dataVersion, 7);
    EXPECT_TRUE(loaded.dataVersionStored);
}

// With an empty store and no version file, LoadSettings leaves the defaults and writes nothing.
TEST_F(AppSettingsTest, NothingStoredKeepsTheDefaults) {
    AppSettings defaults;
    AppSettings loaded = Load();
    EXPECT_DOUBLE_EQ(loaded.musicVolume, defaults.musicVolume);
    EXPECT_EQ(loaded.preferredX, -1);
    EXPECT_TRUE(loaded.windowed);
    EXPECT_TRUE(loaded.cleanExitLastTime);  // no "InProgress" at all is a clean exit
    EXPECT_FALSE(loaded.dataVersionStored);
    EXPECT_EQ(Get("InProgress"), -12345);   // reading marks nothing
}

// The flag given to MarkRunInProgress is screen saver mode: a run marked with true still reads as
// a clean exit, one marked with false does not, since no save cleared the marker.
TEST_F(AppSettingsTest, AMarkedRunThatNeverSavedIsUncleanOutsideScreenSaverMode) {
    platform::SettingsStore store(kKey);
    EXPECT_TRUE(MarkRunInProgress(store, true));
    EXPECT_TRUE(Load().cleanExitLastTime);
    EXPECT_TRUE(MarkRunInProgress(store, false));
    EXPECT_FALSE(Load().cleanExitLastTime);
}

// Volumes are kept as whole percents: each of 0..100 planted, loaded as a fraction and saved again
// must give back the same integer, so the round trip cannot drift.
TEST_F(AppSettingsTest, EveryWholePercentSurvivesASaveAndLoad) {
    for (int percent = 0; percent <= 100; ++percent) {
        Put("MusicVolume", percent);
        AppSettings settings = Load();
        Save(settings);
        ASSERT_EQ(Get("MusicVolume"), percent);
    }
    AppSettings odd;
    odd.sfxVolume = 0.857;
    Save(odd);
    EXPECT_EQ(Get("SfxVolume"), 85);  // whole percent, truncated
}

// A raw integer planted under name and a check of how LoadSettings reads it; names repeat, so each
// test's name adds the value.
struct ReadCase {
    const char* name;
    int stored;
    void (*check)(const AppSettings&);
};

// Stored values are brought into range: volumes to 0..100 percent, mouse speed to 1..20 except 0,
// kept as not chosen; Muted and CustomCursors read any positive as on and Muted reads a negative
// as 0; StretchFullscreen is true for 1 and false for 2.
const ReadCase kReadCases[] = {
    {"ScreenMode", 2, [](const AppSettings& s) { EXPECT_FALSE(s.windowed); }},
    {"ScreenMode", 0, [](const AppSettings& s) { EXPECT_TRUE(s.windowed); }},
    {"StretchFullscreen", 2, [](const AppSettings& s) { EXPECT_FALSE(s.stretchFullscreen); }},
    {"StretchFullscreen", 1, [](const AppSettings& s) { EXPECT_TRUE(s.stretchFullscreen); }},
    {"MusicVolume", 150, [](const AppSettings& s) { EXPECT_DOUBLE_EQ(s.musicVolume, 1.0); }},
    {"SfxVolume", -20, [](const AppSettings& s) { EXPECT_DOUBLE_EQ(s.sfxVolume, 0.0); }},
    {"MouseSpeed", 25, [](const AppSettings& s) { EXPECT_EQ(s.mouseSpeed, 20); }},
    {"MouseSpeed", -3, [](const AppSettings& s) { EXPECT_EQ(s.mouseSpeed, 1); }},
    {"MouseSpeed", 0, [](const AppSettings& s) { EXPECT_EQ(s.mouseSpeed, 0); }},  // not chosen yet
    {"Muted", 1, [](const AppSettings& s) { EXPECT_EQ(s.muted, 1); }},
    {"Muted", 2, [](const AppSettings& s) { EXPECT_EQ(s.muted, 1); }},
    {"Muted", 2147483647, [](const AppSettings& s) { EXPECT_EQ(s.muted, 1); }},
    {"Muted", -3, [](const AppSettings& s) { EXPECT_EQ(s.muted, 0); }},
    {"CustomCursors", 5, [](const AppSettings& s) { EXPECT_TRUE(s.customCursors); }},
    {"InProgress", 1, [](const AppSettings& s) { EXPECT_FALSE(s.cleanExitLastTime); }},
    {"DataVersion", 4, [](const AppSettings& s) { EXPECT_EQ(s.dataVersion, 4); }},
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name << " = " << c.stored; }

class AppSettingsReads : public AppSettingsTest, public testing::WithParamInterface<ReadCase> {};

TEST_P(AppSettingsReads, StoredValueReadsAsDescribed) {
    Put(GetParam().name, GetParam().stored);
    SCOPED_TRACE(std::string(GetParam().name) + " = " + std::to_string(GetParam().stored));
    GetParam().check(Load());
}

// Builds names such as MouseSpeedIsMinus3, since '-' and '=' are not allowed in a test name.
INSTANTIATE_TEST_SUITE_P(AppSettings, AppSettingsReads, testing::ValuesIn(kReadCases), [](const auto& info) {
    const int stored = info.param.stored;
    return std::string(info.param.name) + "Is" + (stored < 0 ? "Minus" : "") +
           std::to_string(stored < 0 ? -stored : stored);
});

// A readable version.txt, even ending in a newline, wins over the stored DataVersion; text that is
// not a number, or a number beyond int range, falls back to the stored 4.
TEST_F(AppSettingsTest, VersionFileBeatsTheStoreUnlessUnreadable) {
    Put("DataVersion", 4);
    tmp.Write("data/version.txt", "12\n");
    EXPECT_EQ(Load().dataVersion, 12);
    EXPECT_TRUE(Load().dataVersionStored);
    tmp.Write("data/version.txt", "twelve");
    EXPECT_EQ(Load().dataVersion, 4);
    tmp.Write("data/version.txt", "99999999999999");
    EXPECT_EQ(Load().dataVersion, 4);
}

// The version file of a data folder that cannot be made says why.
// The player's files that are no regular file: a named pipe nobody writes, a device that
// never ends, a link to one. Each is read as no file, at once, and never written over.
enum class Hostile { Pipe, Device, LinkToDevice };

// kind picks the node Make creates; name labels the instance.
struct HostileCase {
    const char* name;
    Hostile kind;
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class AppSettingsHostileFiles : public AppSettingsTest, public testing::WithParamInterface<HostileCase> {
protected:
    // Makes the hostile file at path; false when the test may not (a device needs root).
    bool Make(const std::string& path) {
        // For LinkToDevice only the device under tmp/dev needs root; the link itself is made
        // unconditionally once it exists.
        switch (GetParam().kind) {
        case Hostile::Pipe: return MakePipe(path);
        case Hostile::Device: return MakeEndlessDevice(path);
        case Hostile::LinkToDevice:
            std::filesystem::create_directories(tmp / "dev");
            if (!MakeEndlessDevice(tmp / "dev/zero")) return false;
            std::filesystem::create_symlink(tmp / "dev/zero", path);
            return true;
        }
        // Reached only if kind holds a value outside the enum.
        return false;
    }
    // The node the hostile file is or leads to is still that node.
    bool NodeIntact(const std::string& path) {
        // For the link case the device it leads to is checked; symlink_status does not follow
        // links, and a pipe must still be a fifo, the other kinds a character device.
        const std::string node = GetParam().kind == Hostile::LinkToDevice ? tmp / "dev/zero" : path;
        const auto type = std::filesystem::symlink_status(node).type();
        return type == (GetParam().kind == Hostile::Pipe ? std::filesystem::file_type::fifo
                                                         : std::filesystem::file_type::character);
    }
};

// The version file: the "DataVersion" setting stands in, and a save of the version fails as an
// unwritable file does, leaving the node as it was.
TEST_P(AppSettingsHostileFiles, AVersionFileThatIsNoFileIsPassedOverAndNotReplaced) {
    // Planted first, so a loaded 4 shows version.txt was passed over rather than read.
    Put("DataVersion", 4);
    if (!Make(dataFolder + "version.txt")) GTEST_SKIP() << "making a device node needs root";
    const AppSettings loaded = Load();
    EXPECT_EQ(loaded.dataVersion, 4);
    EXPECT_TRUE(loaded.dataVersionStored);
    std::string error;
    // The write returns false with the reason; the node is then checked to be unchanged.
    EXPECT_FALSE(WriteDataVersionFile(dataFolder, 5, &error));
    EXPECT_EQ(error, "not a regular file");
    EXPECT_TRUE(NodeIntact(dataFolder + "version.txt"));
}

// The settings file: kept aside as a damaged one is (the node itself, moved), the defaults
// are used, and the save writes a new file in its place.
TEST_P(AppSettingsHostileFiles, ASettingsFileThatIsNoFileIsKeptAsideAndNotReplaced) {
    const std::string folder = tmp / "config/Velnor/Palmoria/";
    std::filesystem::create_directories(folder);
    if (!Make(folder + "settings.ini")) GTEST_SKIP() << "making a device node needs root";
    platform::SettingsStore store(kKey);
    // Opening the store alone finds the settings.ini that is not a regular file, marks it damaged
    // and moves it aside as settings.ini.bad.
    EXPECT_TRUE(store.WasDamaged());
    EXPECT_EQ(store.GetLoadProblem(), "cannot be read (not a regular file); it is kept as " + folder +
                                          "settings.ini.bad and the defaults are used");
    AppSettings loaded;
    LoadSettings(store, dataFolder, loaded);
    EXPECT_DOUBLE_EQ(loaded.musicVolume, AppSettings().musicVolume);
    store.BeginBatch();
    StoreSettings(store, loaded);
    ASSERT_TRUE(store.CommitBatch());
    // symlink_status, so a link left at settings.ini would fail this check instead of being
    // followed.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder + "settings.ini")));
    EXPECT_TRUE(NodeIntact(folder + "settings.ini.bad"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, AppSettingsHostileFiles,
                         testing::Values(HostileCase{"NamedPipe", Hostile::Pipe}, HostileCase{"Device", Hostile::Device},
                                         HostileCase{"LinkToADevice", Hostile::LinkToDevice}),
                         [](const auto& info) { return std::string(info.param.name); });

// A settings file the player cannot read is not written over with the defaults: it is kept
// aside, whole, as a damaged one is.
TEST_F(AppSettingsTest, AnUnreadableSettingsFileIsKeptAsideNotOverwritten) {
    const std::string folder = tmp / "config/Velnor/Palmoria/";
    tmp.Write("config/Velnor/Palmoria/settings.ini", "MusicVolume=i:42\n");
    // Every folder on the path is opened to all and the file alone loses all permission, so only
    // the file is unreadable to the ordinary user.
    for (const std::string& open : {tmp.path(), tmp / "config", tmp / "config/Velnor", folder})
        std::filesystem::permissions(open, std::filesystem::perms::all);
    std::filesystem::permissions(folder + "settings.ini", std::filesystem::perms::none);
    AppSettings loaded;
    bool saved;
    std::string problem;
    {
        // Runs the block as a non-root user, since root could read the file regardless of its
        // permissions.
        AsOrdinaryUser user;
        platform::SettingsStore store(kKey);
        problem = store.GetLoadProblem();
        LoadSettings(store, dataFolder, loaded);
        store.BeginBatch();
        StoreSettings(store, loaded);
        saved = store.CommitBatch();
    }
    EXPECT_DOUBLE_EQ(loaded.musicVolume, AppSettings().musicVolume);
    EXPECT_EQ(problem, "cannot be read (Permission denied); it is kept as " + folder +
                           "settings.ini.bad and the defaults are used");
    EXPECT_TRUE(saved);
    EXPECT_EQ(tmp.Read("config/Velnor/Palmoria/settings.ini.bad"), "MusicVolume=i:42\n");
    // The new file holds the defaults, the music volume stored as 85 percent, not the old 42.
    EXPECT_NE(tmp.Read("config/Velnor/Palmoria/settings.ini").find("MusicVolume=i:85"), std::string::npos);
}

TEST_F(AppSettingsTest, AVersionFileWhoseFolderCannotBeMadeSaysWhy) {
    // The data folder is made read and execute only, so the ordinary user cannot create subfolders
    // in it; the error names the folder with its trailing slash and the system's reason.
    std::filesystem::permissions(tmp.path(), std::filesystem::perms(0755));
    std::filesystem::permissions(dataFolder, std::filesystem::perms(0555));
    std::string error;
    bool written;
    {
        AsOrdinaryUser user;
        written = WriteDataVersionFile(dataFolder + "Velnor/Palmoria/", 3, &error);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(error, "the folder " + dataFolder + "Velnor/Palmoria/ could not be created: Permission denied");
}

// An empty key reads nothing, not even version.txt, and MarkRunInProgress succeeds without
// creating the config folder.
TEST_F(AppSettingsTest, EmptyKeyReadsAndMarksNothing) {
    tmp.Write("data/version.txt", "12");
    platform::SettingsStore store("");
    AppSettings settings;
    LoadSettings(store, dataFolder, settings);
    EXPECT_EQ(settings.dataVersion, 0);
    EXPECT_FALSE(settings.dataVersionStored);
    EXPECT_TRUE(MarkRunInProgress(store, false));
    EXPECT_FALSE(std::filesystem::exists(tmp / "config"));
}

}  // namespace
