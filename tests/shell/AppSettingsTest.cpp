#include "shell/AppSettings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/SettingsStore.h"
#include "tests/support/TempDir.h"

namespace {

const char* kKey = "SOFTWARE\\Velnor\\Palmoria";

class AppSettingsTest : public testing::Test {
protected:
    TempDir tmp;
    ScopedEnv config{"XDG_CONFIG_HOME", tmp / "config"};
    std::string dataFolder = tmp / "data/";

    void SetUp() override { std::filesystem::create_directories(dataFolder); }

    AppSettings Load(bool screenSaver = false) {
        platform::SettingsStore store(kKey);
        AppSettings settings;
        LoadSettings(store, dataFolder, screenSaver, settings);
        return settings;
    }
    void Save(const AppSettings& settings, bool screenSaver = false) {
        platform::SettingsStore store(kKey);
        SaveSettings(store, dataFolder, screenSaver, settings);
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
}

TEST_F(AppSettingsTest, NothingStoredKeepsTheDefaultsAndMarksTheRunInProgress) {
    AppSettings defaults;
    AppSettings loaded = Load();
    EXPECT_DOUBLE_EQ(loaded.musicVolume, defaults.musicVolume);
    EXPECT_EQ(loaded.preferredX, -1);
    EXPECT_TRUE(loaded.windowed);
    EXPECT_TRUE(loaded.cleanExitLastTime);  // no "InProgress" at all is a clean exit
    EXPECT_EQ(Get("InProgress"), 1);
    EXPECT_FALSE(Load().cleanExitLastTime);  // the first run never saved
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
    tmp.Write("data/version.txt", "twelve");
    EXPECT_EQ(Load().dataVersion, 4);
    tmp.Write("data/version.txt", "99999999999999");
    EXPECT_EQ(Load().dataVersion, 4);
}

TEST_F(AppSettingsTest, EmptyKeyReadsNothingButStillWritesTheVersionFile) {
    tmp.Write("data/version.txt", "12");
    platform::SettingsStore store("");
    AppSettings settings;
    LoadSettings(store, dataFolder, false, settings);
    EXPECT_EQ(settings.dataVersion, 0);
    settings.dataVersion = 3;
    SaveSettings(store, dataFolder, false, settings);
    EXPECT_EQ(tmp.Read("data/version.txt"), "3");
    EXPECT_FALSE(std::filesystem::exists(tmp / "config"));
}

TEST_F(AppSettingsTest, ScreenSaverModeLeavesEverythingAsItWas) {
    Put("InProgress", 0);
    AppSettings settings = Load(true);
    EXPECT_EQ(Get("InProgress"), 0);
    settings.musicVolume = 0.1;
    settings.dataVersion = 5;
    Save(settings, true);
    EXPECT_EQ(Get("MusicVolume"), -12345);
    EXPECT_FALSE(std::filesystem::exists(tmp / "data/version.txt"));
}

}  // namespace
