/*
 * Checks how loading minigames.xml turns each minigame into a named description holding a tree of
 * script commands. Load writes the XML into the test data folder and builds a MinigameStats on
 * that folder, whose construction is the only call that can fill the global table. Get then reads
 * the result back through FindMinigameDescription. The cases cover the minigame element as first
 * command, commands that follow it, replacement by name, nesting too deep to keep, and text
 * becoming a command's block attribute.
 */
#include <gtest/gtest.h>

#include "tests/gamedata/GameDataTestUtil.h"

namespace {
using gamedata_test::GameDataTest;

class MinigameStatsTest : public GameDataTest {
protected:
    void Load(const std::string& xml) {
        mData.Write("minigames.xml", xml);
        // Only the construction matters: the object is dropped at once and the tests read what it
        // left in the global table.
        MinigameStats stats(mData.path() + "/");
    }
    const MinigameDescription& Get(WStringView name) {
        const MinigameDescription* found = FindMinigameDescription(name);
        // Throwing turns a minigame that was not loaded into a failed test instead of a null
        // dereference.
        if (!found) throw std::runtime_error("minigame missing");
        return *found;
    }
};

TEST_F(MinigameStatsTest, TheMinigameElementIsTheFirstCommandAndHoldsWhatIsInside) {
    Load(R"(<minigames><minigame name="c" type="catch" time="4500" if="x">
  <goal item="shell" unless="done"><sub/></goal>
</minigame></minigames>)");
    const MinigameDescription& c = Get(u"c");
    EXPECT_EQ(c.mName, u"c");
    ASSERT_EQ(c.mCommands.size(), 1u);
    const ScriptCommand& first = c.mCommands[0];
    EXPECT_EQ(first.mName, u"minigame");
    EXPECT_EQ(first.GetAttribute(u"type"), u"catch");
    // The if and unless attributes are taken out of the attribute list and kept as the command's
    // conditions.
    EXPECT_EQ(first.mIfCondition, u"x");
    EXPECT_FALSE(first.HasAttribute(u"if"));
    ASSERT_EQ(first.mChildren.size(), 1u);
    EXPECT_EQ(first.mChildren[0].mUnlessCondition, u"done");
    EXPECT_FALSE(first.mChildren[0].HasAttribute(u"unless"));
    EXPECT_EQ(first.mChildren[0].mChildren.size(), 1u);
}

TEST_F(MinigameStatsTest, CommandsAfterAMinigameBelongToItUntilTheNext) {
    // The option element comes before any minigame, so it belongs to none, and only two
    // descriptions are made.
    Load(R"(<minigames><option item="ignored"/>
<minigame name="a" type="match"/><match item="x"/><powerup item="y"/>
<minigame name="b" type="slots"/><column speed="3"/>
</minigames>)");
    EXPECT_EQ(gMinigameDescriptions.size(), 2u);
    const MinigameDescription& a = Get(u"a");
    // Three commands for 'a': its own minigame element, then match and powerup, up to the next
    // minigame.
    ASSERT_EQ(a.mCommands.size(), 3u);
    EXPECT_EQ(a.mCommands[1].mName, u"match");
    EXPECT_EQ(a.mCommands[2].mName, u"powerup");
    ASSERT_EQ(Get(u"b").mCommands.size(), 2u);
    EXPECT_EQ(Get(u"b").mCommands[1].GetAttribute(u"speed"), u"3");
}

TEST_F(MinigameStatsTest, ASecondMinigameOfTheSameNameReplacesTheFirst) {
    Load(R"(<minigames><minigame name="a" type="catch"><goal item="1"/></minigame>
<minigame name="a" type="slots"/></minigames>)");
    const MinigameDescription& a = Get(u"a");
    ASSERT_EQ(a.mCommands.size(), 1u);
    EXPECT_EQ(a.mCommands[0].GetAttribute(u"type"), u"slots");
    EXPECT_TRUE(a.mCommands[0].mChildren.empty());
}

TEST_F(MinigameStatsTest, AMinigameNestedInItselfDoesNotWriteIntoFreedCommands) {
    // The inner minigame has the same name, so it replaces 'a' while the outer one's children are
    // still being read; the later late and after elements must not land in the replaced commands.
    Load(R"(<minigames><minigame name="a"><goal item="1"><minigame name="a" type="t"/><late/></goal><after/></minigame></minigames>)");
    const MinigameDescription& a = Get(u"a");
    ASSERT_FALSE(a.mCommands.empty());
    EXPECT_EQ(a.mCommands[0].GetAttribute(u"type"), u"t");
}

// Far deeper than any stack could take when the tree is torn down level by level.
TEST_F(MinigameStatsTest, CommandsNestedTooDeeplyAreSkippedWithALogLine) {
    Load("<minigames><minigame name=\"deep\">" + gamedata_test::NestedElements(200000) +
         "text</minigame><after/></minigames>");
    const MinigameDescription& deep = Get(u"deep");
    // The tree is cut at kMaxScriptCommandDepth; the text after the deep part still reaches the
    // minigame command, and the sibling after it is kept, with one logged line naming the bound of
    // 256.
    EXPECT_EQ(gamedata_test::CommandDepth(deep.mCommands), kMaxScriptCommandDepth);
    ASSERT_EQ(deep.mCommands.size(), 2u);
    EXPECT_EQ(deep.mCommands[0].GetAttribute(u"block"), u"text");
    EXPECT_EQ(deep.mCommands[1].mName, u"after");
    EXPECT_EQ(mProblems.size(), 1u) << Problems();
    EXPECT_TRUE(HasProblem("nest at most 256 deep")) << Problems();
}

TEST_F(MinigameStatsTest, TextBecomesTheBlockAttributeOfTheInnermostCommand) {
    Load(R"(<minigames><minigame name="a">outer<goal item="g">inner</goal></minigame></minigames>)");
    const ScriptCommand& first = Get(u"a").mCommands[0];
    EXPECT_EQ(first.GetAttribute(u"block"), u"outer");
    EXPECT_EQ(first.mChildren[0].GetAttribute(u"block"), u"inner");
}

}  // namespace
