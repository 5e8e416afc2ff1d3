// The rule for a player's name, character by character.
#include <gtest/gtest.h>

#include "flow/NameRule.h"

namespace {

TEST(NameRule, TakesPrintableCharactersUpToTen) {
    const struct {
        const char16_t* name;
        char16_t ch;
        bool allowed;
    } cases[] = {
        {u"", u'A', true},
        {u"", u' ', false},            // no leading blank
        {u"A", u' ', true},            // a blank inside the name
        {u"", u'!', true},             // the first printable character
        {u"Ann", u'\t', false},        // control characters
        {u"Ann", u'\x7F', true},
        {u"Ann", u'"', false},
        {u"Ann", u'\\', false},
        {u"Ann", u'\'', true},
        {u"Ann", u'&', true},
        {u"Ann", u'<', true},
        {u"Ann", u'\u00E9', true},     // letters beyond ASCII
        {u"Ann", u'\u65E5', true},
        {u"ABCDEFGHI", u'J', true},    // the tenth character
        {u"ABCDEFGHIJ", u'K', false},  // an eleventh
        {u"\u65E5\u672C\u8A9E\u65E5\u672C\u8A9E\u65E5\u672C\u8A9E\u65E5", u'A', false},  // ten of the game's characters
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidNameChar(c.name, c.ch), c.allowed) << int(c.ch);
}

}  // namespace
