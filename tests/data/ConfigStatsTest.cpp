/*
 * Tests that building a ConfigStats from a ConfigHost reads properties/config.xml from the working
 * folder and passes the config's title and data version to the host. It also checks that cursor
 * hot spots are recorded in gCursorHotSpots. When the config's version is newer than the one the
 * host has stored, the app data folder is emptied, except that the profiles files are moved into a
 * profiles-before-version-N folder and the screenshots stay where they are. The fixture points
 * XDG_DATA_HOME into a temporary working folder and fills the app data folder there, along with a
 * sibling folder that must survive. Each test sets FakeHost's fields, writes the config it needs,
 * constructs ConfigStats and then inspects the host and the files.
 */
#include "data/ConfigStats.h"

#include <gtest/gtest.h>

#include "platform/Folders.h"
#include "core/AppDataFolder.h"
#include "tests/data/DataTestUtil.h"

namespace {
// Keeps the data version in memory; stored starts true, so a stored version of 0 counts as known
// unless a test clears it, and versionWrites lets tests tell a recorded version from one that was
// only read.
class FakeHost : public ConfigHost {
public:
    int GetDataVersion() override { return version; }
    bool HasDataVersion() override { return stored; }
    void SetDataVersion(int v) override {
        version = v;
        stored = true;
        ++versionWrites;
    }
    void SetTitle(const WString& t) override { title = t; }
    int version = 0;
    bool stored = true;
    int versionWrites = 0;
    WString title;
};

class ConfigTest : public testing::Test {
public:
    // Members are built before SetUp runs, so XDG_DATA_HOME already names tmp/data when the
    // platform folder is resolved; dataFolder keeps that resolved path for later checks.
    void SetUp() override {
        ASSERT_TRUE(cwd.ok());
        SetAppDataFolder(platform::GetAppDataFolder("Nuvra", "Palmoria"));
        dataFolder = GetAppDataFolder();
        tmp.Write("data/Nuvra/Palmoria/profiles.xml", "<profiles/>");
        tmp.Write("data/Nuvra/Palmoria/profiles.xml.bad", "<old/>");
        // A profiles file that was a folder, kept aside as it was.
        tmp.Write("data/Nuvra/Palmoria/profiles.xml.bad2/inside.txt", "mine");
        tmp.Write("data/Nuvra/Palmoria/cached/click.wav", "RIFF");
        tmp.Write("data/Nuvra/Palmoria/version.txt", "2");
        tmp.Write("data/Nuvra/Palmoria/_screenshots/image1.png", "PNG");
        tmp.Write("data/Nuvra/Other/keep.txt", "k");
    }
    void Config(const std::string& xml) { tmp.Write("properties/config.xml", xml); }
    // Checks against the folder captured in SetUp, not the current app data folder, so it still
    // looks at the seeded folder after a test points the app folder elsewhere.
    bool Exists(const std::string& name) { return std::filesystem::exists(dataFolder + name); }
    std::string Read(const std::string& name) { return tmp.Read("data/Nuvra/Palmoria/" + name); }

    // Declaration order matters: tmp must exist before cwd and dataHome take its path.
    TempDir tmp;
    ScopedCwd cwd{tmp.path()};
    ScopedEnv dataHome{"XDG_DATA_HOME", tmp / "data"};
    std::string dataFolder;
    FakeHost host;
};
}  // namespace

TEST_F(ConfigTest, NewDataVersionEmptiesTheDataFolderButKeepsTheProfilesAsideAndTheScreenshots) {
    // Stored version 2 against config version 3 is what triggers the wipe.
    host.version = 2;
    Config(R"(<config version="3"><title name="Palmoria"/><cursor name="hand" x="4" y="2"/></config>)");
    {
        // The block ends this ConfigStats before the folder is checked.
        ConfigStats first(host);
        EXPECT_TRUE(first.WipedDataFolder());
    }
    EXPECT_FALSE(Exists("profiles.xml"));
    EXPECT_FALSE(Exists("cached"));
    EXPECT_FALSE(Exists("version.txt"));
    // The profiles file, its .bad copy and the .bad2 folder all move into a folder named after the
    // new version, 3.
    EXPECT_EQ(Read("profiles-before-version-3/profiles.xml"), "<profiles/>");
    EXPECT_EQ(Read("profiles-before-version-3/profiles.xml.bad"), "<old/>");
    EXPECT_EQ(Read("profiles-before-version-3/profiles.xml.bad2/inside.txt"), "mine");
    EXPECT_EQ(Read("_screenshots/image1.png"), "PNG");  // the player's, like the profiles
    EXPECT_EQ(tmp.Read("data/Nuvra/Other/keep.txt"), "k");  // nothing outside it
    // After a successful wipe the config's version is recorded with the host.
    EXPECT_EQ(host.version, 3);
    EXPECT_EQ(host.title, u"Palmoria");
    // The cursor's x and y attributes become its hot spot, here (4, 2).
    EXPECT_EQ(gCursorHotSpots.Get(u"hand"), std::make_pair(4, 2));

    tmp.Write("data/Nuvra/Palmoria/profiles.xml", "<new/>");
    {
        ConfigStats second(host);  // same version now: nothing deleted
        EXPECT_FALSE(second.WipedDataFolder());
    }
    EXPECT_TRUE(Exists("profiles.xml"));
    // Still one write: the second run found versions equal and recorded nothing.
    EXPECT_EQ(host.versionWrites, 1);

    // A later version keeps these profiles too, and what the earlier wipe kept.
    Config(R"(<config version="4"/>)");
    // Stored 3 against config 4 wipes again; the folder kept by the first wipe is preserved beside
    // the new one.
    ConfigStats third(host);
    EXPECT_EQ(Read("profiles-before-version-4/profiles.xml"), "<new/>");
    EXPECT_EQ(Read("profiles-before-version-3/profiles.xml"), "<profiles/>");
}

TEST_F(ConfigTest, NoVersionOrSameVersionKeepsData) {
    host.version = 3;
    // A matching version, a config with no version attribute and a config with only a cursor all
    // leave the data and the stored version untouched.
    for (const char* xml : {R"(<config version="3"/>)", R"(<config/>)", R"(<config><cursor name="c"/></config>)"}) {
        Config(xml);
        ConfigStats stats(host);
        EXPECT_TRUE(Exists("profiles.xml")) << xml;
        EXPECT_EQ(host.versionWrites, 0) << xml;
    }
    // A cursor without x and y is still registered, at (0, 0); Has tells it apart from an unknown
    // name.
    EXPECT_EQ(gCursorHotSpots.Get(u"c"), std::make_pair(0, 0));
    EXPECT_TRUE(gCursorHotSpots.Has(u"c"));
}

// Saves copied to a new machine, or a reset settings folder: no version is known.
TEST_F(ConfigTest, WithNoStoredVersionTheCurrentOneIsRecordedAndNothingWiped) {
    // With no stored version, the config's version 3 is written once and no files are deleted.
    host.stored = false;
    Config(R"(<config version="3"/>)");
    ConfigStats stats(host);
    EXPECT_FALSE(stats.WipedDataFolder());
    EXPECT_EQ(Read("profiles.xml"), "<profiles/>");
    EXPECT_TRUE(Exists("cached/click.wav"));
    EXPECT_EQ(host.version, 3);
    EXPECT_EQ(host.versionWrites, 1);
}

// Each case stops the wipe from going ahead; the stored version must stay 2 so the wipe is tried
// again at the next start.
TEST_F(ConfigTest, AWipeThatDoesNotHappenRecordsNoVersion) {
    struct Case {
        const char* name;
        void (*prepare)(ConfigTest&);
    } cases[] = {
        {"folder outside the data home",
         [](ConfigTest& t) {
             t.tmp.Write("elsewhere/profiles.xml", "<profiles/>");
             // Points the app data folder at tmp/elsewhere, which lies outside the XDG data home.
             SetAppDataFolder(t.tmp / "elsewhere/");
         }},
        // The kept folder's name is taken by a file: the profiles cannot be moved there.
        {"profiles cannot be kept aside",
         [](ConfigTest& t) { t.tmp.Write("data/Nuvra/Palmoria/profiles-before-version-3", "x"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.version = 2;
        host.versionWrites = 0;
        c.prepare(*this);
        Config(R"(<config version="3"/>)");
        ConfigStats stats(host);
        EXPECT_FALSE(stats.WipedDataFolder());
        EXPECT_EQ(host.version, 2);  // tried again at the next start
        EXPECT_EQ(host.versionWrites, 0);
        // Uses GetAppDataFolder so each case checks the folder it set up.
        EXPECT_TRUE(std::filesystem::exists(GetAppDataFolder() + "profiles.xml"));
        EXPECT_EQ(tmp.Read("data/Nuvra/Palmoria/cached/click.wav"), "RIFF");
        // Restores the default folder so the next case starts from the seeded state.
        SetAppDataFolder(dataFolder);
    }
}

TEST_F(ConfigTest, WipeRefusesTheDataHomeAndFoldersOutsideIt) {
    // WipeAppDataFolder returns false for the data home itself.
    SetAppDataFolder(tmp / "data/");  // the data home itself
    EXPECT_FALSE(WipeAppDataFolder(3));
    // The .. parts resolve to tmp/elsewhere, outside the data home, so this path is refused as
    // well.
    SetAppDataFolder(tmp / "data/Nuvra/Palmoria/../../../elsewhere");
    EXPECT_FALSE(WipeAppDataFolder(3));
    EXPECT_TRUE(Exists("profiles.xml"));
    EXPECT_EQ(tmp.Read("data/Nuvra/Other/keep.txt"), "k");
}
