// The script store: "animations.xml" with its includes into the script table.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "anim/AnimationStats.h"
#include "data/Parser.h"
#include "tests/support/TempDir.h"
#include "tools/common/BuildPaths.h"

namespace {
// Collects parse reports. RecordParseError is installed as the reporter in SetUp and in
// DemoScripts, and it is removed again afterwards.
std::vector<WString> gParseErrors;
void RecordParseError(const WString& report) { gParseErrors.push_back(report); }

// Turns each code unit of 128 or more into '?'. It is used only for failure messages and for
// substring checks on ASCII phrases.
std::string AsciiText(WStringView text) {
    std::string out;
    for (WChar c : text) out += c < 128 ? char(c) : '?';
    return out;
}

// Levels of the deepest command in the list (a top-level command is level 1).
int Depth(const std::vector<ScriptCommand>& commands) {
    // Recurses once per level, so it is only called on trees that the loader has already cut to
    // kMaxScriptCommandDepth.
    int deepest = 0;
    for (const ScriptCommand& command : commands) deepest = std::max(deepest, 1 + Depth(command.mChildren));
    return deepest;
}

// "<a><a>...</a></a>": levels nested commands.
std::string Nested(int levels) {
    // With every tag named "a" and no attributes, the only thing the loader sees change with the
    // level count is the depth.
    std::string xml;
    for (int i = 0; i < levels; ++i) xml += "<a>";
    for (int i = 0; i < levels; ++i) xml += "</a>";
    return xml;
}

class ScriptStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // gScriptMap is global, so each test clears it first, so that scripts from earlier tests
        // cannot satisfy its lookups.
        gScriptMap.Clear();
        gParseErrors.clear();
        SetParseErrorReporter(RecordParseError);
    }
    void TearDown() override {
        SetParseErrorReporter(nullptr);
        gScriptMap.Clear();
    }

    // Writes the files into the data folder and reads "animations.xml" from there.
    AnimationStats Load(const std::map<std::string, std::string>& files, bool countOnly = false) {
        for (const auto& [name, xml] : files) mData.Write(name, xml);
        // In these tests the callback runs once per file stored: 1 for a single file, 4 for four
        // files, and none in counting mode. The trailing slash is needed so the file names can be
        // joined to the folder.
        return AnimationStats(countOnly, [this] { ++mBumps; }, mData.path() + "/");
    }

    const Script& Get(WStringView name) {
        // Keeps the shared pointer alive, so the returned reference stays valid even if a later
        // Load replaces the script in the map.
        mHeld = FindScript(name);
        // Throws rather than dereferencing null, so a missing script fails the test with its name
        // instead of crashing it.
        if (!mHeld) throw std::runtime_error("script missing: " + AsciiText(name));
        return *mHeld;
    }

    // Checks whether any reported problem contains the given ASCII phrase.
    static bool Mentions(const AnimationStats& stats, std::string_view part) {
        for (const WString& problem : stats.GetProblems())
            if (AsciiText(problem).find(part) != std::string::npos) return true;
        return false;
    }

    TempDir mData;
    int mBumps = 0;
    std::shared_ptr<const Script> mHeld;
};

TEST_F(ScriptStoreTest, CommandsKeepTheirAttributesConditionsAndChildrenInOrder) {
    Load({{"animations.xml", R"(<animations>
<animation name="intro">
  <wait if="ready" time="5"/>
  <add image="logo" id="logo" unless="skip" x="1">
    <fade opacity="1"/><move x="3"><pause time="2"/></move>
  </add>
  <sound name="ding"/>
</animation></animations>)"}});
    const Script& intro = Get(u"intro");
    EXPECT_EQ(intro.mName, u"intro");
    EXPECT_TRUE(intro.mText.empty());
    ASSERT_EQ(intro.mCommands.size(), 3u);

    const ScriptCommand& wait = intro.mCommands[0];
    EXPECT_EQ(wait.mName, u"wait");
    EXPECT_EQ(wait.mIfCondition, u"ready");
    EXPECT_TRUE(wait.mUnlessCondition.empty());
    // if and unless are moved out of the attribute map into their own fields.
    EXPECT_EQ(wait.mAttributes, (ScriptCommand::AttributeMap{{u"time", u"5"}}));

    const ScriptCommand& add = intro.mCommands[1];
    EXPECT_EQ(add.mUnlessCondition, u"skip");
    EXPECT_TRUE(add.mIfCondition.empty());
    EXPECT_FALSE(add.HasAttribute(u"unless"));
    // Of image, id, unless and x, only the three that are not conditions stay in the map.
    EXPECT_EQ(add.mAttributes.size(), 3u);
    ASSERT_EQ(add.mChildren.size(), 2u);
    EXPECT_EQ(add.mChildren[0].mName, u"fade");
    EXPECT_EQ(add.mChildren[1].mName, u"move");
    ASSERT_EQ(add.mChildren[1].mChildren.size(), 1u);
    EXPECT_EQ(add.mChildren[1].mChildren[0].GetAttribute(u"time"), u"2");

    EXPECT_EQ(intro.mCommands[2].mName, u"sound");
    EXPECT_EQ(mBumps, 1);
    EXPECT_TRUE(gParseErrors.empty());
}

TEST_F(ScriptStoreTest, IncludesAreReadBreadthFirstInTheOrderMet) {
    const AnimationStats stats = Load({
        {"animations.xml", R"(<animations><include file="a.xml"/><animation name="top"/><include file="b.xml"/></animations>)"},
        {"a.xml", R"(<animations><include file="anims\c.xml"/><animation name="a"/></animations>)"},
        {"b.xml", R"(<animations><animation name="b"/></animations>)"},
        {"anims/c.xml", R"(<animations><animation name="c"/></animations>)"},
    });
    // Breadth-first: c.xml, which a.xml includes, is read after b.xml. The path is listed as
    // written, with its backslash, even though the file was written to anims/c.xml.
    EXPECT_EQ(stats.GetFiles(), (std::vector<std::string>{"animations.xml", "a.xml", "b.xml", "anims\\c.xml"}));
    for (const char16_t* name : {u"top", u"a", u"b", u"c"}) EXPECT_TRUE(HasScript(name)) << AsciiText(name);
    EXPECT_EQ(mBumps, 4);
}

TEST_F(ScriptStoreTest, ALaterScriptOfTheSameNameReplacesTheFirstWhole) {
    Load({{"animations.xml", R"(<animations>
<animation name="s"><one/><two/></animation>
<animation name="s"><three/></animation></animations>)"}});
    const Script& s = Get(u"s");
    ASSERT_EQ(s.mCommands.size(), 1u);
    EXPECT_EQ(s.mCommands[0].mName, u"three");
    // The two scripts share one name, so the second replaces the first and the map holds one
    // entry.
    EXPECT_EQ(gScriptMap.Size(), 1u);
}

TEST_F(ScriptStoreTest, AFileIncludedTwiceIsReadTwiceAndItsScriptsReplaceTheirFirstCopies) {
    const AnimationStats stats = Load({
        {"animations.xml", R"(<animations><include file="x.xml"/><include file="y.xml"/><include file="x.xml"/></animations>)"},
        {"x.xml", R"(<animations><animation name="shared"><from-x/></animation></animations>)"},
        {"y.xml", R"(<animations><animation name="shared"><from-y/></animation></animations>)"},
    });
    EXPECT_EQ(stats.GetFiles().size(), 4u);
    // x.xml is read again after y.xml, so its copy of "shared" is the last one stored.
    EXPECT_EQ(Get(u"shared").mCommands.at(0).mName, u"from-x");
    EXPECT_TRUE(stats.GetProblems().empty());
}

TEST_F(ScriptStoreTest, FilesIncludingEachOtherEndAfterABoundedNumberOfReads) {
    const AnimationStats stats = Load({
        {"animations.xml", R"(<animations><include file="ping.xml"/><animation name="root"/></animations>)"},
        {"ping.xml", R"(<animations><include file="pong.xml"/><animation name="ping"/></animations>)"},
        {"pong.xml", R"(<animations><include file="ping.xml"/><include file="pong.xml"/><animation name="pong"/></animations>)"},
    });
    // The loop between ping.xml and pong.xml would never end on its own, so reading stops at
    // kMaxFileReads files.
    EXPECT_EQ(stats.GetFiles().size(), size_t(AnimationStats::kMaxFileReads));
    EXPECT_TRUE(Mentions(stats, "256 file reads"));
    // The limit is reported once, not once for each include that was refused.
    EXPECT_EQ(stats.GetProblems().size(), 1u);  // logged once
    for (const char16_t* name : {u"root", u"ping", u"pong"}) EXPECT_TRUE(HasScript(name));
}

TEST_F(ScriptStoreTest, CountingModeCountsScriptsOfEveryFileAndStoresNothing) {
    const AnimationStats stats = Load(
        {
            {"animations.xml", R"(<animations><animation name="a"><x/></animation><include file="more.xml"/></animations>)"},
            {"more.xml", R"(<animations><animation name="b"/><animation name="c"><animation name="d"/></animation></animations>)"},
        },
        true);
    // Counting mode also counts "d", which is nested inside "c", giving 4 scripts in all.
    EXPECT_EQ(stats.GetScriptCount(), 4);
    EXPECT_EQ(gScriptMap.Size(), 0u);
    EXPECT_EQ(mBumps, 0);
}

TEST_F(ScriptStoreTest, ElementsOutsideAnyScriptAreIgnored) {
    Load({{"animations.xml", R"(<animations><stray a="1"><inner/></stray>
<animation name="s"><kept/></animation><late/></animations>)"}});
    // Only "animation" elements make scripts. The stray element and the late one, and their
    // children, add nothing.
    EXPECT_EQ(gScriptMap.Size(), 1u);
    ASSERT_EQ(Get(u"s").mCommands.size(), 1u);
    EXPECT_EQ(Get(u"s").mCommands[0].mName, u"kept");
}

TEST_F(ScriptStoreTest, AScriptWithoutANameIsStoredUnderTheEmptyName) {
    Load({{"animations.xml", R"(<animations><animation><x/></animation></animations>)"}});
    // An animation with no name is still stored, under the empty name.
    EXPECT_EQ(Get(u"").mCommands.size(), 1u);
}

TEST_F(ScriptStoreTest, AMissingIncludedFileIsLoggedAndTheRestIsRead) {
    const AnimationStats stats = Load({
        {"animations.xml",
         R"(<animations><include file="gone.xml"/><include file=""/><include file="here.xml"/></animations>)"},
        {"here.xml", R"(<animations><animation name="here"/></animations>)"},
    });
    // A file that cannot be opened goes into the stats' problems rather than to the parse
    // reporter, and reading goes on with the next include.
    EXPECT_TRUE(Mentions(stats, "gone.xml: cannot open"));
    EXPECT_TRUE(HasScript(u"here"));
    EXPECT_TRUE(gParseErrors.empty());
}

TEST_F(ScriptStoreTest, ADamagedFileKeepsWhatWasReadAndLeavesNothingOpenForTheNext) {
    Load({
        {"animations.xml", R"(<animations><include file="next.xml"/><animation name="cut"><a><b/></a><c></x>)"},
        {"next.xml", R"(<animation name="next"><d/></animation>)"},
    });
    ASSERT_EQ(gParseErrors.size(), 1u);
    // The damaged file keeps the commands read before the error: <a> with its child, and <c>.
    EXPECT_EQ(Get(u"cut").mCommands.size(), 2u);
    // next.xml has no <animations> root yet still yields a script, and its command is not placed
    // under the elements the damaged file left unclosed.
    ASSERT_EQ(Get(u"next").mCommands.size(), 1u);
    EXPECT_EQ(Get(u"next").mCommands[0].mName, u"d");
}

TEST_F(ScriptStoreTest, LookupsNeverAddANameAndAHeldScriptOutlivesItsReplacement) {
    Load({{"animations.xml", R"(<animations><animation name="s"><first/></animation></animations>)"}});
    EXPECT_EQ(FindScript(u"nothing"), nullptr);
    EXPECT_FALSE(HasScript(u"nothing"));
    // Failed lookups add no entries to the map.
    EXPECT_EQ(gScriptMap.Size(), 1u);

    const std::shared_ptr<const Script> held = FindScript(u"s");
    Load({{"animations.xml", R"(<animations><animation name="s"><second/></animation></animations>)"}});
    // The held pointer keeps the old script alive after the reload replaced it in the map.
    EXPECT_EQ(held->mCommands.at(0).mName, u"first");
    EXPECT_EQ(Get(u"s").mCommands.at(0).mName, u"second");
}

TEST_F(ScriptStoreTest, CommandsNestedTooDeeplyAreSkippedWithALogLine) {
    // Far deeper than any stack could take when the tree is torn down level by level.
    const AnimationStats stats = Load({{"animations.xml", "<animations><animation name=\"deep\">" + Nested(200000) +
                                                              "<after/></animation></animations>"}});
    const Script& deep = Get(u"deep");
    // Levels past the limit are dropped, but they still close in step, so <after/> lands back at
    // the top level.
    EXPECT_EQ(Depth(deep.mCommands), kMaxScriptCommandDepth);
    ASSERT_EQ(deep.mCommands.size(), 2u);
    EXPECT_EQ(deep.mCommands[1].mName, u"after");  // the skipped levels close in order
    EXPECT_EQ(stats.GetProblems().size(), 1u);
    EXPECT_TRUE(Mentions(stats, "nest at most 256 deep"));
    EXPECT_TRUE(gParseErrors.empty());
}

TEST_F(ScriptStoreTest, ATreeAtTheDepthLimitIsKeptWholeAndCopiesAndDestroysCleanly) {
    Load({{"animations.xml", "<animations><animation name=\"limit\">" + Nested(kMaxScriptCommandDepth) +
                                 "</animation></animations>"}});
    // Copying the command vector copies the whole tree at the limit depth.
    std::vector<ScriptCommand> copy = Get(u"limit").mCommands;
    EXPECT_EQ(Depth(copy), kMaxScriptCommandDepth);
    copy.clear();
    gScriptMap.Clear();
    // Drops the last reference held through Get, so the script is destroyed here.
    mHeld.reset();
    EXPECT_FALSE(HasScript(u"limit"));
}

TEST(DemoScripts, ReadCleanly) {
    gScriptMap.Clear();
    gParseErrors.clear();
    SetParseErrorReporter(RecordParseError);
    // Reads the demo folder twice: once counting only, and once storing.
    const AnimationStats count(true, {}, std::string(kSourceDir) + "/demo/properties/");
    const AnimationStats stats(false, {}, std::string(kSourceDir) + "/demo/properties/");
    SetParseErrorReporter(nullptr);
    EXPECT_TRUE(gParseErrors.empty()) << AsciiText(gParseErrors.empty() ? WString() : gParseErrors[0]);
    EXPECT_TRUE(stats.GetProblems().empty()) << AsciiText(stats.GetProblems().empty() ? WString() : stats.GetProblems()[0]);
    EXPECT_GT(stats.GetFiles().size(), 1u);
    // The count equals the map size only if no two demo scripts share a name, since a later script
    // replaces an earlier one of the same name.
    EXPECT_EQ(count.GetScriptCount(), int(gScriptMap.Size()));
    for (const char16_t* name : {u"title_fade_in", u"button_bob", u"logo"})
        EXPECT_TRUE(HasScript(name)) << AsciiText(name);
    // Leaves the global map empty for whatever test runs next.
    gScriptMap.Clear();
}

}  // namespace
