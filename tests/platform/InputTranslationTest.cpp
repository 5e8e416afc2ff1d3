/*
 * Translates key, button and text events into Windows-style message records and checks the
 * results. Each key event becomes one key record, plus a Char record when it types a control code.
 * A button and its click count become the down, double-click or up kind, and UTF-8 and UTF-16
 * convert both ways, with replacement characters for malformed input. The key rules are a table
 * run as one named test per row.
 */
#include "platform/InputTranslation.h"

#include <gtest/gtest.h>

#include "platform/VirtualKeys.h"

namespace {

using platform::MessageKind;
using K = MessageKind;

// One row holds the key code, whether the key goes down, the Alt and Ctrl states, the kind of the
// expected key record and the character typed.
struct KeyCase {
    const char* name;
    int key;
    bool down, alt, ctrl;
    MessageKind kind;
    char16_t typed;  // 0: no character record
};

// Alt without Ctrl turns a key into a system key, and F10 is one even alone; Alt and Ctrl together
// give plain key records and type nothing. Ctrl with a letter types the letter's place in the
// alphabet, so C = 3, V = 22 and X = 24.
const KeyCase kKeyCases[] = {
    {"LetterDown", 'A', true, false, false, K::KeyDown, 0},  // letters type through text input
    {"LetterUp", 'A', false, false, false, K::KeyUp, 0},
    {"EnterTypesThirteen", platform::VK_RETURN, true, false, false, K::KeyDown, 13},
    {"BackspaceTypesEight", platform::VK_BACK, true, false, false, K::KeyDown, 8},
    {"TabTypesNine", platform::VK_TAB, true, false, false, K::KeyDown, 9},
    {"EscapeTypes27", platform::VK_ESCAPE, true, false, false, K::KeyDown, 27},
    {"CtrlCIsCopy", 'C', true, false, true, K::KeyDown, 3},
    {"CtrlVIsPaste", 'V', true, false, true, K::KeyDown, 22},
    {"CtrlXIsCut", 'X', true, false, true, K::KeyDown, 24},
    {"CtrlDigitTypesNothing", '1', true, false, true, K::KeyDown, 0},
    {"AltEnterIsASystemKey", platform::VK_RETURN, true, true, false, K::SysKeyDown, 0},
    {"AltLetterIsASystemKey", 'C', true, true, false, K::SysKeyDown, 0},
    {"AltItselfDown", platform::VK_MENU, true, true, false, K::SysKeyDown, 0},
    {"AltItselfUp", platform::VK_MENU, false, false, false, K::SysKeyUp, 0},
    {"F10IsASystemKey", platform::VK_F10, true, false, false, K::SysKeyDown, 0},
    {"CtrlAltDIsPlain", 'D', true, true, true, K::KeyDown, 0},
    {"AltWithCtrlIsPlain", platform::VK_MENU, true, true, true, K::KeyDown, 0},
    {"ReleaseTypesNothing", platform::VK_RETURN, false, false, false, K::KeyUp, 0},
};

// Lets gtest print a row by its name instead of its bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class TranslateKeyCases : public testing::TestWithParam<KeyCase> {};

TEST_P(TranslateKeyCases, GivesTheWindowsRecords) {
    const KeyCase& c = GetParam();
    std::vector<platform::MessageRecord> out;
    platform::TranslateKey(c.key, c.down, c.alt, c.ctrl, 1234, out);
    // A Char record follows the key record only when a character is typed, so the count is 2 or 1.
    ASSERT_EQ(out.size(), c.typed ? 2u : 1u);
    EXPECT_EQ(out[0].kind, c.kind);
    EXPECT_EQ(out[0].key, c.key);
    EXPECT_EQ(out[0].time, 1234u);
    if (c.typed) {
        EXPECT_EQ(out[1].kind, K::Char);
        EXPECT_EQ(out[1].character, c.typed);
    }
}

INSTANTIATE_TEST_SUITE_P(InputTranslation, TranslateKeyCases, testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InputTranslation, ButtonsAndDoubleClicks) {
    struct Case {
        int button;
        bool down;
        int clicks;
        MessageKind kind;
    } cases[] = {
        {1, true, 1, K::LButtonDown},   {1, true, 2, K::LButtonDblClk}, {1, true, 3, K::LButtonDown},
        {1, true, 4, K::LButtonDblClk}, {1, false, 2, K::LButtonUp},    {3, true, 1, K::RButtonDown},
        {3, true, 2, K::RButtonDblClk}, {3, false, 1, K::RButtonUp},    {2, true, 1, K::MButtonDown},
        {2, true, 2, K::MButtonDblClk}, {2, false, 1, K::MButtonUp},
    };
    // Buttons are numbered 1 left, 2 middle and 3 right. An odd click count gives a down record
    // and an even one a double click, so clicks 3 and 4 give down and double click again; a
    // release is an up record whatever the count.
    for (const Case& c : cases) {
        // Starting from Timer shows that ButtonMessage writes the kind in every case.
        MessageKind kind = K::Timer;
        EXPECT_TRUE(platform::ButtonMessage(c.button, c.down, c.clicks, kind));
        EXPECT_EQ(kind, c.kind) << "button " << c.button << " clicks " << c.clicks;
    }
    MessageKind kind;
    EXPECT_FALSE(platform::ButtonMessage(4, true, 1, kind));  // side buttons mean nothing to the game
}

TEST(InputTranslation, Utf8AndUtf16) {
    EXPECT_EQ(platform::Utf8ToUtf16("A\xC3\xA9\xE2\x82\xAC"), u"A\u00E9\u20AC");
    EXPECT_EQ(platform::Utf8ToUtf16("\xF0\x9F\x98\x80"), u"\U0001F600");  // one surrogate pair
    EXPECT_EQ(platform::Utf16ToUtf8(u"A\u00E9\u20AC\U0001F600"), "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    // Malformed input: a stray continuation byte, a cut-short sequence, an overlong form, an
    // encoded surrogate; each is one replacement character and reading goes on.
    EXPECT_EQ(platform::Utf8ToUtf16("\x80x"), u"\uFFFDx");
    EXPECT_EQ(platform::Utf8ToUtf16("\xE2\x82x"), u"\uFFFDx");
    EXPECT_EQ(platform::Utf8ToUtf16("\xE0\x80\x80"), u"\uFFFD");
    EXPECT_EQ(platform::Utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD");
    // A sequence cut short by the end of the input also gives one replacement character.
    EXPECT_EQ(platform::Utf8ToUtf16("\xE2\x82"), u"\uFFFD");
    // Going the other way, a lone leading surrogate unit gives the replacement character and the x
    // after it is kept.
    EXPECT_EQ(platform::Utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
}

}  // namespace
