/*
 * Tests MyLocalization, whose constructor reads properties/localization.xml into gLocalizedTexts.
 * id elements are stored under their tag, pair elements as tag_title and tag_text, and other
 * elements under their element name, with whitespace collapsed and entities decoded. Every [br]
 * becomes a line feed.
 */
#include "data/MyLocalization.h"

#include <gtest/gtest.h>

#include "tests/data/DataTestUtil.h"

TEST(Localization, IdsPairsAndKeyedTexts) {
    TempDir tmp;
    ScopedCwd cwd(tmp.path());
    gLocalizedTexts.Clear();
    tmp.Write("properties/localization.xml", R"(<localization>
  <id tag="two" value="Line one[br]Line two"/>
  <pair tag="intro" title="Welcome" text="Read[br]me"/>
  <greeting>  Hello
     there  </greeting>
  <amp>Fish &amp; chips</amp>
</localization>)");
    MyLocalization loader;
    EXPECT_EQ(gLocalizedTexts.Get(u"two"), u"Line one\nLine two");
    EXPECT_EQ(gLocalizedTexts.Get(u"intro_title"), u"Welcome");
    EXPECT_EQ(gLocalizedTexts.Get(u"intro_text"), u"Read\nme");
    EXPECT_EQ(gLocalizedTexts.Get(u"greeting"), u"Hello there");
    EXPECT_EQ(gLocalizedTexts.Get(u"amp"), u"Fish & chips");
    EXPECT_EQ(gLocalizedTexts.Get(u"absent"), u"");
    EXPECT_FALSE(gLocalizedTexts.Has(u"absent"));
    EXPECT_EQ(gLocalizedTexts.Size(), 5u);
}

TEST(Localization, ReplaceLineBreakTags) {
    // An unclosed "[br" is left as it stands.
    EXPECT_EQ(ReplaceLineBreakTags(u"[br][br]a[br"), u"\n\na[br");
    EXPECT_EQ(ReplaceLineBreakTags(u""), u"");
}
