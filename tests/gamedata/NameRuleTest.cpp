// The rule for a player's name, character by character.
#include <gtest/gtest.h>

#include "gamedata/NameRule.h"

namespace {

// An emoji beyond the game's wide text: two halves, one character.
const WString kSmile = u"\U0001F600";
const WChar kFirstHalf = kSmile[0], kSecondHalf = kSmile[1];

TEST(NameRule, TakesPrintableCharactersUpToTen) {
    const struct {
        WString name;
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
        // Characters in two halves count once.
        {u"ABCDEFGHI", kFirstHalf, true},                 // the tenth character begins
        {u"ABCDEFGHI" + WString(1, kFirstHalf), kSecondHalf, true},  // and is completed
        {u"ABCDEFGHIJ", kFirstHalf, false},               // no room for an eleventh
        {u"ABCDEFGH" + kSmile, u'J', true},               // an emoji is one of ten
        {kSmile + kSmile + kSmile + kSmile + kSmile + kSmile + kSmile + kSmile + kSmile, u'J', true},
        {kSmile + kSmile + kSmile + kSmile + kSmile + kSmile + kSmile + kSmile + kSmile + kSmile, kFirstHalf, false},
        {u"", kFirstHalf, true},
        {u"Ann", kSecondHalf, false},                     // a second half alone is no character
        {u"Ann" + kSmile, kSecondHalf, false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidNameChar(c.name, c.ch), c.allowed) << int(c.ch) << " after " << c.name.size() << " units";
}

TEST(NameRule, CountsAndCutsWholeCharacters) {
    EXPECT_EQ(NameLength(u""), 0u);
    EXPECT_EQ(NameLength(u"Ann"), 3u);
    EXPECT_EQ(NameLength(u"A" + kSmile + u"B"), 3u);
    EXPECT_EQ(NameLength(u"A" + WString(1, kFirstHalf)), 2u);  // a lone half still takes a place
    EXPECT_EQ(NameLength(WString(1, kSecondHalf) + kSmile), 2u);

    WString name = u"A" + kSmile;
    RemoveLastNameChar(name);
    EXPECT_EQ(name, u"A");
    RemoveLastNameChar(name);
    EXPECT_EQ(name, u"");
    RemoveLastNameChar(name);
    EXPECT_EQ(name, u"");
    name = u"A" + WString(1, kSecondHalf);
    RemoveLastNameChar(name);
    EXPECT_EQ(name, u"A");
}

}  // namespace
