/*
 * Tests Constants::Load, which reads properties/constants.xml from the working folder into three
 * global tables: ints in gConstants, reals in gConstantReals and colours in gConstantColors.
 * Sound, voice and music entries also land in gConstants, as ids looked up through the registered
 * AssetIdSource. The fixture switches into a temporary folder and clears the tables, and Load
 * writes the file before loading it. The tests cover parsing of every element kind, lookups of
 * missing names, reloads that merge into the tables, reads made while another thread loads, and
 * the logging constant that decides whether GameLog writes a file.
 */
#include "data/Constants.h"

#include <gtest/gtest.h>

#include <thread>

#include "data/AssetIdSource.h"
#include "core/GameLog.h"
#include "tests/data/DataTestUtil.h"

namespace {
// Knows one name for each kind and returns 0 for any other, so unknown asset names load as 0.
class FakeAssets : public AssetIdSource {
public:
    int GetSoundId(const WString& name) override { return name == u"click" ? 3 : 0; }
    int GetVoiceId(const WString& name) override { return name == u"hello" ? 4 : 0; }
    int GetMusicId(const WString& name) override { return name == u"theme" ? 5 : 0; }
};

class ConstantsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cwd.ok());
        // The tables are globals that outlive each test, so every test starts from empty tables.
        gConstants.Clear();
        gConstantReals.Clear();
        gConstantColors.Clear();
    }
    void Load(const std::string& xml) {
        tmp.Write("properties/constants.xml", xml);
        Constants::Load();
    }
    TempDir tmp;
    ScopedCwd cwd{tmp.path()};
};
}  // namespace

TEST_F(ConstantsTest, EveryType) {
    FakeAssets assets;
    // Registered only for this load and reset to null afterwards, since assets is a local of this
    // test.
    SetAssetIdSource(&assets);
    Load(R"(<constants>
      <int tag="hex" value="0x1F"/> <int tag="trail" value="12abc"/> <int tag="neg" value="-7"/>
      <int tag="word" value="abc"/>
      <real tag="half" value="2.5"/> <real tag="bad" value="x"/>
      <color tag="red" red="255"/> <color tag="glass" red="1" green="2" blue="3" alpha="64"/>
      <sound tag="snd" value="click"/> <voice tag="vo" value="hello"/> <music tag="mus" value="theme"/>
      <sound tag="nosnd" value="unknown"/> <other tag="ignored" value="1"/>
    </constants>)");
    SetAssetIdSource(nullptr);
    struct Case {
        const char16_t* tag;
        int value;
    } ints[] = {{u"hex", 31}, {u"trail", 12}, {u"neg", -7}, {u"word", 0},
                {u"snd", 3},  {u"vo", 4},     {u"mus", 5},  {u"nosnd", 0}};
    for (const Case& c : ints) {
        EXPECT_TRUE(gConstants.Has(c.tag));
        EXPECT_EQ(gConstants.Get(c.tag), c.value);
    }
    // Elements of an unknown kind are skipped.
    EXPECT_FALSE(gConstants.Has(u"ignored"));
    EXPECT_DOUBLE_EQ(gConstantReals.Get(u"half"), 2.5);
    EXPECT_DOUBLE_EQ(gConstantReals.Get(u"bad"), 0.0);
    // Channels left out of a colour default to 0, except alpha, which defaults to 255.
    EXPECT_EQ(gConstantColors.Get(u"red"), (ConstantColor{255, 0, 0, 255}));
    EXPECT_EQ(gConstantColors.Get(u"glass"), (ConstantColor{1, 2, 3, 64}));
}

TEST_F(ConstantsTest, MissingNamesReadZeroWithoutBeingAdded) {
    Load(R"(<constants><int tag="a" value="1"/></constants>)");
    // A missing name reads as zero and is not inserted, as the Size checks below confirm.
    EXPECT_EQ(gConstants.Get(u"nope"), 0);
    EXPECT_DOUBLE_EQ(gConstantReals.Get(u"nope"), 0.0);
    EXPECT_EQ(gConstantColors.Get(u"nope"), ConstantColor{});
    EXPECT_EQ(gConstants.Size(), 1u);
    EXPECT_EQ(gConstantReals.Size(), 0u);
    EXPECT_EQ(gConstantColors.Size(), 0u);
}

TEST_F(ConstantsTest, ReloadChangesOnlyWhatTheFileSays) {
    Load(R"(<constants><int tag="a" value="1"/><int tag="b" value="2"/></constants>)");
    // The second load overwrites a and leaves b, so a reload merges into the tables instead of
    // replacing them.
    Load(R"(<constants><int tag="a" value="10"/></constants>)");
    EXPECT_EQ(gConstants.Get(u"a"), 10);
    EXPECT_EQ(gConstants.Get(u"b"), 2);
    tmp.Write("properties/constants.xml", "");
    std::filesystem::remove(tmp / "properties/constants.xml");
    Constants::Load();  // a missing file leaves the tables as they are
    EXPECT_EQ(gConstants.Get(u"a"), 10);
}

TEST_F(ConstantsTest, LookupsWhileTheLoaderFills) {
    std::string xml = "<constants>";
    for (int i = 0; i < 2000; ++i) xml += "<int tag=\"k" + std::to_string(i) + "\" value=\"" + std::to_string(i) + "\"/>";
    xml += "</constants>";
    tmp.Write("properties/constants.xml", xml);
    // The loader fills the table while this thread looks up k0 to k9 and a missing name; the sum
    // is only checked to be non-negative, since how much has loaded by then varies.
    std::thread loader([] { Constants::Load(); });
    long sum = 0;
    for (int round = 0; round < 50; ++round)
        for (int i = 0; i < 2000; i += 97) sum += gConstants.Get(u"k" + WString(1, char16_t('0' + i % 10))) + gConstants.Get(u"missing");
    loader.join();
    EXPECT_GE(sum, 0);
    // After the join, all 2000 entries are present.
    EXPECT_EQ(gConstants.Size(), 2000u);
    EXPECT_EQ(gConstants.Get(u"k1999"), 1999);
}

TEST_F(ConstantsTest, LoggingConstantTurnsTheLogOn) {
    TempDir desktop;
    ScopedEnv env("XDG_DESKTOP_DIR", desktop.path());
    Load(R"(<constants><int tag="logging" value="0"/></constants>)");
    // logging is 0, so the log is opened disabled and the line written next creates no file.
    GameLog::Open(gConstants.Get(u"logging") > 0, "Palmoria");
    GameLog::WriteLine(u"Started Game", false);
    EXPECT_FALSE(std::filesystem::exists(desktop / "Palmoria.log"));

    Load(R"(<constants><int tag="logging" value="1"/></constants>)");
    GameLog::Open(gConstants.Get(u"logging") > 0, "Palmoria");
    GameLog::WriteLine(u"Stopped Game", false);
    GameLog::WriteLine(u"", false);
    GameLog::Disable();
    // The log is UTF-16 little-endian with CR LF after each line; the empty WriteLine adds a bare
    // CR LF, and "Started Game" is absent because logging was off when it was written.
    const char expect[] = "S\0t\0o\0p\0p\0e\0d\0 \0G\0a\0m\0e\0\r\0\n\0\r\0\n\0";
    EXPECT_EQ(desktop.Read("Palmoria.log"), std::string(expect, sizeof expect - 1));
}
