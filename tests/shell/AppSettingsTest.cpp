#include "shell/AppSettings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/SettingsStore.h"
#include "tests/support/AsOrdinaryUser.h"
#include "tests/support/TempDir.h"

namespace {

const char* kKey = "SOFTWARE\\Velnor\\Palmoria";

class AppSettingsTest : public testing::Test {
protected:
    TempDir tmp;
    ScopedEnv config{"XDG_CONFIG_HOME", tmp / "config"};
    std::string dataFolder = tmp / "data/";

    void SetUp() override { std::filesystem::create_directories(dataFolder); }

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
    int Get(const std::string& name) {
        int value = -12345;
        platform::SettingsStore(kKey).ReadInteger(name, value);
        return value;
    }
};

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

TEST_F(AppSettingsTest, AMarkedRunThatNeverSavedIsUncleanOutsideScreenSaverMode) {
    platform::SettingsStore store(kKey);
    EXPECT_TRUE(MarkRunInProgress(store, true));
    EXPECT_TRUE(Load().cleanExitLastTime);
    EXPECT_TRUE(MarkRunInProgress(store, false));
    EXPECT_FALSE(Load().cleanExitLastTime);
}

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

struct ReadCase {
    const char* name;
    int stored;
    void (*check)(const AppSettings&);
};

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

INSTANTIATE_TEST_SUITE_P(AppSettings, AppSettingsReads, testing::ValuesIn(kReadCases), [](const auto& info) {
    const int stored = info.param.stored;
    return std::string(info.param.name) + "Is" + (stored < 0 ? "Minus" : "") +
           std::to_string(stored < 0 ? -stored : stored);
});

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
TEST_F(AppSettingsTest, AVersionFileWhoseFolderCannotBeMadeSaysWhy) {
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
