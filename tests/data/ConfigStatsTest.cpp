#include "data/ConfigStats.h"

#include <gtest/gtest.h>

#include "platform/Folders.h"
#include "core/AppDataFolder.h"
#include "tests/data/DataTestUtil.h"

namespace {
class FakeHost : public ConfigHost {
public:
    int GetDataVersion() override { return version; }
    void SetDataVersion(int v) override {
        version = v;
        ++versionWrites;
    }
    void SetTitle(const WString& t) override { title = t; }
    int version = 0;
    int versionWrites = 0;
    WString title;
};

class ConfigTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cwd.ok());
        SetAppDataFolder(platform::GetAppDataFolder("Nuvra", "Palmoria"));
        dataFolder = GetAppDataFolder();
        tmp.Write("data/Nuvra/Palmoria/profiles.xml", "<profiles/>");
        tmp.Write("data/Nuvra/Other/keep.txt", "k");
    }
    void Config(const std::string& xml) { tmp.Write("properties/config.xml", xml); }
    bool ProfilesExist() { return std::filesystem::exists(dataFolder + "profiles.xml"); }

    TempDir tmp;
    ScopedCwd cwd{tmp.path()};
    ScopedEnv dataHome{"XDG_DATA_HOME", tmp / "data"};
    std::string dataFolder;
    FakeHost host;
};
}  // namespace

TEST_F(ConfigTest, NewDataVersionWipesTheDataFolderOnce) {
    host.version = 2;
    Config(R"(<config version="3"><title name="Palmoria"/><cursor name="hand" x="4" y="2"/></config>)");
    ConfigStats first(host);
    EXPECT_FALSE(ProfilesExist());
    EXPECT_TRUE(std::filesystem::is_directory(dataFolder));  // re-created at once
    EXPECT_EQ(tmp.Read("data/Nuvra/Other/keep.txt"), "k");   // nothing outside it
    EXPECT_EQ(host.version, 3);
    EXPECT_EQ(host.title, u"Palmoria");
    EXPECT_EQ(gCursorHotSpots.Get(u"hand"), std::make_pair(4, 2));

    tmp.Write("data/Nuvra/Palmoria/profiles.xml", "<profiles/>");
    ConfigStats second(host);  // same version now: nothing deleted
    EXPECT_TRUE(ProfilesExist());
    EXPECT_EQ(host.versionWrites, 1);
}

TEST_F(ConfigTest, NoVersionOrSameVersionKeepsData) {
    host.version = 3;
    for (const char* xml : {R"(<config version="3"/>)", R"(<config/>)", R"(<config><cursor name="c"/></config>)"}) {
        Config(xml);
        ConfigStats stats(host);
        EXPECT_TRUE(ProfilesExist()) << xml;
        EXPECT_EQ(host.versionWrites, 0) << xml;
    }
    EXPECT_EQ(gCursorHotSpots.Get(u"c"), std::make_pair(0, 0));
    EXPECT_TRUE(gCursorHotSpots.Has(u"c"));
}

TEST_F(ConfigTest, WipeRefusesAFolderOutsideTheDataHome) {
    SetAppDataFolder(tmp / "data/");  // the data home itself
    EXPECT_FALSE(WipeAppDataFolder());
    SetAppDataFolder(tmp / "data/Nuvra/Palmoria/../../../elsewhere");
    EXPECT_FALSE(WipeAppDataFolder());
    EXPECT_TRUE(ProfilesExist());
    EXPECT_EQ(tmp.Read("data/Nuvra/Other/keep.txt"), "k");
    SetAppDataFolder(dataFolder);
    EXPECT_TRUE(WipeAppDataFolder());
    EXPECT_FALSE(ProfilesExist());
}
