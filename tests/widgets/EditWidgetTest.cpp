// The text entry widget: typing, limits, the cursor keys and selection, clipboard, undo and
// redo, the listener's vetoes, the cursor blink, mouse selection and scrolling.
#include <cctype>
#include <cmath>

#include "core/StringUtil.h"
#include "platform/VirtualKeys.h"
#include "tests/widgets/WidgetTestUtil.h"
#include "widgets/EditListener.h"
#include "widgets/EditWidget.h"

using namespace platform;

namespace {

// The widget's text with '|' at the cursor and '^' at the selection anchor.
std::string State(const EditWidget& edit) {
    // For example, the text "abc" with the cursor at 2 and the anchor at 3 gives "ab|c^". An
    // anchor of -1 adds no mark. At the same position, '|' comes before '^'. Each character is cut
    // down to one char.
    std::string out;
    const int length = int(edit.mText.size());
    for (int i = 0; i <= length; ++i) {
        if (i == edit.mCursor) out += '|';
        if (i == edit.mAnchor) out += '^';
        if (i < length) out += char(edit.mText[size_t(i)]);
    }
    return out;
}

// Refuses digits, texts with an 'x', and the key set in refusedKey.
class RecordingEditListener : public EditListener {
public:
    // Records each text sent with Enter.
    void OnEditEnter(int, const WString& text) override { entered.push_back(text); }
    // Records every key it is asked about, which lets tests check which keys reach the listener.
    bool AllowEditKey(int, int key) override {
        keys.push_back(key);
        return key != refusedKey;
    }
    bool AllowEditChar(int, WChar ch) override { return ch < u'0' || ch > u'9'; }
    bool AllowEditText(int, const WString& text) override {
        return text.find(u'x') == WString::npos && (!refuseEmpty || !text.empty());
    }

    std::vector<WString> entered;
    std::vector<int> keys;
    int refusedKey = -1;
    bool refuseEmpty = false;
};

}  // namespace

// Every edit test starts with a focused 200 x 30 widget at (10, 10) that uses the fixture's
// TestFont. The manager owns the widget.
class EditWidgetTest : public WidgetTest {
protected:
    EditWidgetTest() {
        edit = new EditWidget();
        edit->SetBounds(10, 10, 200, 30);
        edit->SetFont(&font, true);
        manager->AddChild(edit);
        manager->SetFocusWidget(edit);
    }

    // Plain characters are typed; "^C" is Ctrl+C (the character 3); "<KEY>" presses a key, with
    // "S+" or "C+" in front holding Shift or Control. Backspace and Enter also bring their
    // character, as the window layer delivers them. "[c]" presses the key of the letter, digit or
    // space c and types c, as a keyboard does.
    void Run(const std::string& script) {
        for (size_t i = 0; i < script.size(); ++i) {
            const char c = script[i];
            if (c == '^') {
                // The letter after '^' gives its control character; for example 'Z' - 'A' + 1 =
                // 26.
                manager->CharTyped(WChar(script[++i] - 'A' + 1));
            } else if (c == '[') {
                const char typed = script[++i];
                ++i;  // the closing bracket
                // Uses the character in upper case as its key code, so "[x]" sends key 'X' and the
                // typed character 'x'.
                const int key = std::toupper(static_cast<unsigned char>(typed));
                manager->KeyDown(key);
                manager->CharTyped(WChar(typed));
                manager->KeyUp(key);
            } else if (c == '<') {
                const size_t end = script.find('>', i);
                std::string name = script.substr(i + 1, end - i - 1);
                i = end;
                int modifier = 0;
                // `rfind(prefix, 0) == 0` tests whether the name starts with the prefix. The
                // modifier is pressed before the key and released after it, so the key is seen
                // with the modifier held.
                if (name.rfind("S+", 0) == 0) modifier = VK_SHIFT;
                if (name.rfind("C+", 0) == 0) modifier = VK_CONTROL;
                if (modifier) name = name.substr(2);
                const int key = KeyCode(name);
                if (modifier) manager->KeyDown(modifier);
                manager->KeyDown(key);
                if (key == VK_BACK || key == VK_RETURN) manager->CharTyped(WChar(key));
                manager->KeyUp(key);
                if (modifier) manager->KeyUp(modifier);
            } else {
                manager->CharTyped(WChar(c));
            }
        }
    }
    // An unknown name fails the test and returns 0.
    static int KeyCode(const std::string& name) {
        if (name == "L") return VK_LEFT;
        if (name == "R") return VK_RIGHT;
        if (name == "BS") return VK_BACK;
        if (name == "DEL") return VK_DELETE;
        if (name == "HOME") return VK_HOME;
        if (name == "END") return VK_END;
        if (name == "ENTER") return VK_RETURN;
        ADD_FAILURE() << "unknown key " << name;
        return 0;
    }
    // A point of the edit widget in game coordinates.
    int X(int localX) const { return int(edit->mX) + localX; }
    int Y() const { return int(edit->mY) + 15; }

    TestFont font;  // 10 pixels a character, 5 a space
    EditWidget* edit = nullptr;
};

// ---- Keyboard: a table of inputs -----------------------------------------------------------

struct KeyCase {
    const char* name;
    const char* script;
    const char* expect;  // see State
    // The text is set with selection on, which selects all of it, as "SetTextSelectsEverything"
    // shows with "^name|".
    const char* initial = nullptr;  // SetText before the script
    // The test writes maxLength and maxPixels into the widget in every case; -1 is what the rows
    // with no limit pass.
    int maxLength = -1;
    int maxPixels = -1;
    const char* clipboardBefore = "";
    const char* clipboardAfter = nullptr;  // null: not checked
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// Some traced rows: with a 25-pixel limit, "ab" takes 20 pixels and "c" would reach 30, so c and d
// are dropped. In "ADigitKeyReplacesTheSelection", Home and two Shift+Right select "ab" (anchor 0,
// cursor 2), and "1" replaces it. With a maximum length of 3, pasting "xyz" after "a" keeps only
// "xy". Two backspaces undo as one step, and a second Ctrl+Z redoes the first.
const KeyCase kKeyCases[] = {
    {"Typing", "abc", "abc|"},
    {"TypingStopsAtTheMaximumLength", "abcde", "abc|", nullptr, 3},
    {"TypingPastThePixelLimitDropsTheOverflow", "abcd", "ab|", nullptr, -1, 25},
    {"ControlCharactersAreRefused", "a\tb\x01", "ab|"},
    {"UndoAfterTypingRestoresTheEmptyText", "abc^Z", "|"},
    {"ASecondUndoRedoes", "abc^Z^Z", "abc|"},
    {"ShiftLeftFromTheEndSelectsTheLastCharacter", "abc<S+L>", "ab|c^"},
    {"TypingReplacesTheSelection", "abc<S+L>x", "abx|"},
    {"ALetterKeyReplacesTheSelection", "abc<S+L>[x]", "abx|"},
    {"TheZKeyReplacesTheSelection", "abc<S+L>[z]", "abz|"},
    {"ADigitKeyReplacesTheSelection", "abc<HOME><S+R><S+R>[1]", "1|c"},
    {"TheSpaceKeyReplacesTheSelection", "abc<S+L>[ ]", "ab |"},
    {"LeftCollapsesTheSelectionToItsStart", "abc<S+L><S+L><L>", "a|bc"},
    {"RightCollapsesTheSelectionToItsEnd", "abc<HOME><S+R><S+R><R>", "ab|c"},
    {"HomeAndEnd", "abc<HOME>", "|abc"},
    {"EndAfterHome", "abc<HOME><END>", "abc|"},
    {"BackspaceErasesBeforeTheCursor", "abc<L><BS>", "a|c"},
    {"DeleteErasesAtTheCursor", "abc<HOME><DEL>", "|bc"},
    {"BackspaceAtTheStartDoesNothing", "ab<HOME><BS>", "|ab"},
    {"DeleteAtTheEndDoesNothing", "ab<DEL>", "ab|"},
    {"BackspaceOnAnEmptyTextDoesNothing", "<BS><DEL>", "|"},
    {"BackspaceErasesTheSelection", "abcd<S+L><S+L><BS>", "ab|"},
    {"ARunOfBackspacesIsOneUndoStep", "abc<BS><BS>^Z", "abc|"},
    {"ControlRightGoesToTheNextWord", "ab cd<HOME><C+R>", "ab |cd"},
    {"ControlRightTwiceReachesTheEnd", "ab cd<HOME><C+R><C+R>", "ab cd|"},
    {"ControlLeftGoesToTheWordStart", "ab cd<C+L>", "ab |cd"},
    {"ControlLeftTwiceReachesTheStart", "ab cd<C+L><C+L>", "|ab cd"},
    {"SetTextSelectsEverything", "", "^name|", "name"},
    {"TypingOverSetTextReplacesIt", "x", "x|", "name"},
    {"UndoAfterReplacingSetTextRestoresIt", "x^Z", "name|", "name"},
    {"CopyKeepsTheSelection", "abc<S+L><S+L>^C", "a|bc^", nullptr, -1, -1, "", "bc"},
    {"CutRemovesTheSelection", "abc<S+L><S+L>^X", "a|", nullptr, -1, -1, "", "bc"},
    {"UndoAfterCutBringsTheTextBack", "abc<S+L><S+L>^X^Z", "a|bc", nullptr, -1, -1, "", "bc"},
    {"CopyWithoutSelectionLeavesTheClipboard", "abc^C", "abc|", nullptr, -1, -1, "old", "old"},
    {"PasteStopsAtALineBreak", "a^V", "axy|", nullptr, -1, -1, "xy\r\nz"},
    {"PasteStopsAtALineFeed", "a^V", "axy|", nullptr, -1, -1, "xy\nz"},
    {"PasteReplacesTheSelection", "abc<S+L><S+L>^V", "aQ|", nullptr, -1, -1, "Q"},
    {"PasteIsCutToTheMaximumLength", "a^V", "axy|", nullptr, 3, -1, "xyz"},
    {"UndoAfterPasteRestores", "ab^V^Z", "ab|", nullptr, -1, -1, "Q"},
    {"PasteNarrowsLatin1", "^V", "\xe9|", nullptr, -1, -1, "\xe9"},
};

class EditKeyTest : public EditWidgetTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EditKeyTest, LeavesTheExpectedTextCursorAndSelection) {
    const KeyCase& c = GetParam();
    // The limits and the clipboard are set before SetText and the script, so the initial text and
    // the script run under the case's limits.
    edit->mMaxLength = c.maxLength;
    edit->mMaxPixelWidth = c.maxPixels;
    host.clipboard = c.clipboardBefore;
    if (c.initial) edit->SetText(StringToWString(c.initial), true);
    Run(c.script);
    std::string expect = c.expect;
    EXPECT_EQ(State(*edit), expect);
    if (c.clipboardAfter) {
        EXPECT_EQ(host.clipboard, c.clipboardAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EditKeyTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The listener --------------------------------------------------------------------------

TEST_F(EditWidgetTest, ARefusedTextLeavesTextCursorSelectionAndUndoAsTheyWere) {
    // Each change is refused by a text holding an 'x' or, with refuseEmpty set, an empty text. A
    // refused change must leave the text, cursor, selection and undo state exactly as they were.
    // The first Ctrl+Z, which would empty the text, is refused, so the second Ctrl+Z still reaches
    // the empty text.
    RecordingEditListener listener;
    edit->mListener = &listener;
    Run("ab<S+L>");
    ASSERT_EQ(State(*edit), "a|b^");
    Run("x");  // would give "ax": refused
    EXPECT_EQ(State(*edit), "a|b^");
    EXPECT_EQ(edit->GetDisplayText(), u"ab");
    host.clipboard = "xx";
    Run("^V");
    EXPECT_EQ(State(*edit), "a|b^");
    // A refused undo keeps the undo state too: the next undo still reaches the empty text.
    listener.refuseEmpty = true;
    Run("^Z");
    EXPECT_EQ(edit->GetText(), u"ab");
    listener.refuseEmpty = false;
    Run("^Z");
    EXPECT_EQ(State(*edit), "|");
}

TEST_F(EditWidgetTest, RefusedCharactersAreLeftOutOfTypingAndPasting) {
    // The listener refuses digits, so typing "a1b" gives "ab", and pasting "c3d" inserts only
    // "cd".
    RecordingEditListener listener;
    edit->mListener = &listener;
    host.clipboard = "c3d";
    Run("a1b^V");
    EXPECT_EQ(State(*edit), "abcd|");
}

TEST_F(EditWidgetTest, EnterTellsTheListenerUnlessItRefusesTheKey) {
    RecordingEditListener listener;
    edit->mListener = &listener;
    // Enter reports the current text once. Once the listener refuses VK_RETURN, Enter reports
    // nothing.
    Run("ok<ENTER>");
    EXPECT_EQ(listener.entered, std::vector<WString>{u"ok"});
    listener.refusedKey = VK_RETURN;
    Run("<ENTER>");
    EXPECT_EQ(listener.entered.size(), 1u);
    // The letters A to Y are typed characters and never asked about as keys.
    listener.keys.clear();
    // Neither key press comes with a character, so the text stays "ok|".
    manager->KeyDown('A');
    manager->KeyDown('Z');
    EXPECT_EQ(listener.keys, std::vector<int>{'Z'});
    EXPECT_EQ(State(*edit), "ok|");
}

// ---- Clipboard and mask --------------------------------------------------------------------

TEST_F(EditWidgetTest, AMaskedTextShowsTheMaskAndNeverReachesTheClipboard) {
    // Copy and cut both leave the clipboard alone while a mask character is set. Cut also keeps
    // the text, and only the displayed text uses the mask.
    edit->SetMaskChar(u'*');
    host.clipboard = "before";
    Run("pw<S+L><S+L>^C");
    EXPECT_EQ(host.clipboard, "before");
    Run("^X");
    EXPECT_EQ(host.clipboard, "before");
    EXPECT_EQ(edit->GetText(), u"pw");
    EXPECT_EQ(edit->GetDisplayText(), u"**");
}

// ---- The cursor blink ----------------------------------------------------------------------

TEST_F(EditWidgetTest, TheCursorBlinksEvery41UpdatesWhileFocused) {
    // Starting visible, the cursor flips at ticks 41, 82 and 123. It is therefore hidden after 150
    // ticks, which is what the ASSERT_FALSE below relies on.
    ASSERT_TRUE(edit->mCursorVisible);
    std::vector<int> flips;
    bool visible = true;
    for (int tick = 1; tick <= 150; ++tick) {
        manager->UpdateFrame();
        if (edit->mCursorVisible != visible) {
            visible = edit->mCursorVisible;
            flips.push_back(tick);
        }
    }
    EXPECT_EQ(flips, (std::vector<int>{41, 82, 123}));
    // A key that moves the cursor shows it again at once and restarts the count.
    ASSERT_FALSE(edit->mCursorVisible);
    Run("a");
    EXPECT_TRUE(edit->mCursorVisible);
    EXPECT_EQ(edit->mBlinkCounter, 0);
    // Without the focus the cursor is hidden and does not blink.
    manager->SetFocusWidget(nullptr);
    EXPECT_FALSE(edit->mCursorVisible);
    for (int tick = 0; tick < 50; ++tick) manager->UpdateFrame();
    EXPECT_FALSE(edit->mCursorVisible);
}

// ---- The mouse -----------------------------------------------------------------------------

TEST_F(EditWidgetTest, PressPutsTheCursorAtTheNearestGap) {
    // By the table, the cursor lands in gap x / 10 (9 gives 0, 10 gives 1, 29 gives 2, 30 gives
    // 3), never past the last gap: 190 gives 5 for "hello". A single click leaves no selection
    // (anchor -1).
    edit->SetText(u"hello", true);
    struct {
        int x, cursor;
    } cases[] = {{0, 0}, {9, 0}, {10, 1}, {29, 2}, {30, 3}, {49, 4}, {50, 5}, {190, 5}};
    for (const auto& c : cases) {
        manager->MouseDown(X(c.x), Y(), 1);
        manager->MouseUp(X(c.x), Y(), 1);
        EXPECT_EQ(State(*edit).find('|'), size_t(c.cursor)) << "x " << c.x;
        EXPECT_EQ(edit->mAnchor, -1) << "x " << c.x;
    }
}

TEST_F(EditWidgetTest, DraggingSelectsFromThePressToTheMouse) {
    // The press at local 20 sets the anchor at gap 2. Moving to 50 puts the cursor at 5, and
    // moving back to 0 puts it at 0, so "he" is selected with the anchor kept at 2.
    edit->SetText(u"hello world", true);
    manager->MouseDown(X(20), Y(), 1);
    manager->MouseMove(X(50), Y());
    EXPECT_EQ(State(*edit), "he^llo| world");
    manager->MouseMove(X(0), Y());  // back past the press
    manager->MouseUp(X(0), Y(), 1);
    EXPECT_EQ(State(*edit), "|he^llo world");
    EXPECT_EQ(edit->GetSelectedText(), u"he");
}

TEST_F(EditWidgetTest, ADragBackToThePressLeavesNoSelection) {
    // Ending the drag where it started clears the anchor, leaving a plain cursor at gap 2.
    edit->SetText(u"hello", true);
    manager->MouseDown(X(20), Y(), 1);
    manager->MouseMove(X(40), Y());
    manager->MouseMove(X(20), Y());
    manager->MouseUp(X(20), Y(), 1);
    EXPECT_EQ(State(*edit), "he|llo");
}

TEST_F(EditWidgetTest, ADoubleClickSelectsTheWord) {
    // Local x 45 is inside "cd_e", so the underscore counts as part of the word, and the selection
    // takes the space after the word as well. The word is selected on release, while
    // mWordSelectPending is set only between the press and the release. The last word, "f", ends
    // at the end of the text.
    edit->SetText(u"ab cd_e f", true);
    manager->MouseDown(X(45), Y(), 2);  // in "cd_e" (positions 3 to 7)
    EXPECT_TRUE(edit->mWordSelectPending);
    manager->MouseUp(X(45), Y(), 2);
    EXPECT_FALSE(edit->mWordSelectPending);
    EXPECT_EQ(edit->GetSelectedText(), u"cd_e ");
    // The last word runs to the end.
    manager->MouseDown(X(75), Y(), 2);
    manager->MouseUp(X(75), Y(), 2);
    EXPECT_EQ(State(*edit), "ab cd_e ^f|");
}

TEST_F(EditWidgetTest, ThePointerIsTheTextCursorOverTheWidget) {
    // Pointer 3 shows over the widget and 0 off it.
    manager->MouseMove(X(5), Y());
    EXPECT_EQ(host.cursor, 3);
    manager->MouseMove(0, 0);
    EXPECT_EQ(host.cursor, 0);
}

// ---- Scrolling -----------------------------------------------------------------------------

TEST_F(EditWidgetTest, TypingScrollsToKeepTheCursorInView) {
    // With eight characters and the cursor at 8, the text scrolls by 4. Home scrolls back to 0.
    edit->SetBounds(10, 10, 58, 30);  // 50 pixels for text: five characters
    Run("abcdefgh");
    EXPECT_EQ(edit->mScroll, 4);
    Run("<HOME>");
    EXPECT_EQ(edit->mScroll, 0);
    Run("<END>");  // big steps, bounded by the last character
    EXPECT_EQ(edit->mScroll, 7);
}

TEST_F(EditWidgetTest, APressLeftOfAScrolledTextGoesToTheFirstVisibleCharacter) {
    // At scroll 4, a press at local 0 lands on gap 4, the first visible character, and the scroll
    // does not change. A press at local 10 lands on gap 5.
    edit->SetBounds(10, 10, 58, 30);
    Run("abcdefgh");
    ASSERT_EQ(edit->mScroll, 4);
    manager->MouseDown(X(0), Y(), 1);
    manager->MouseUp(X(0), Y(), 1);
    EXPECT_EQ(edit->mCursor, 4);
    EXPECT_EQ(edit->mScroll, 4);
    manager->MouseDown(X(10), Y(), 1);
    manager->MouseUp(X(10), Y(), 1);
    EXPECT_EQ(edit->mCursor, 5);
}

TEST_F(EditWidgetTest, ACharacterWiderThanTheBoxStopsTheScrollAtTheLastCharacter) {
    // Only 7 pixels are left for text, so even one 10-pixel character does not fit. The scroll for
    // "ab" stops at 1, the last character, not at 2.
    edit->Resize(10, 10, 15, 30);  // 7 pixels for text, less than one character
    edit->SetText(u"ab", false);
    EXPECT_EQ(edit->mScroll, 1);
}

TEST_F(EditWidgetTest, BigScrollStepsStopAtTheCursor) {
    // After Home and three Right presses the cursor is at 3, and the scroll follows it to 3 rather
    // than overshooting.
    edit->Resize(10, 10, 38, 30);  // 30 pixels for text
    edit->SetText(u"abcdefghijklmnop", true);
    Run("<HOME><R><R><R>");
    EXPECT_EQ(edit->mCursor, 3);
    EXPECT_EQ(edit->mScroll, 3);
}

// ---- Palette -------------------------------------------------------------------------------

TEST(ColorWidgetTest, DefaultsAndGrowth) {
    // The default palette holds five colours. Setting index 7 grows the count to 8. Reading past
    // the end, as with index 9, gives black. A negative index leaves the palette unchanged.
    ColorWidget widget;
    widget.SetDefaultColors();
    ASSERT_EQ(widget.GetColorCount(), 5);
    EXPECT_EQ(widget.GetColor(0), Color(255, 255, 255));
    EXPECT_EQ(widget.GetColor(3), Color(0, 0, 0));
    EXPECT_EQ(widget.GetColor(4), Color(255, 255, 255));
    widget.SetColor(7, Color(1, 2, 3, 4));
    EXPECT_EQ(widget.GetColorCount(), 8);
    EXPECT_EQ(widget.GetColor(7), Color(1, 2, 3, 4));
    EXPECT_EQ(widget.GetColor(9), gColorBlack);
    widget.SetColor(-1, Color(9, 9, 9));
    EXPECT_EQ(widget.GetColorCount(), 8);
}

TEST_F(EditWidgetTest, PositionsLeftOutsideByADirectTextChangeComeBackInsideBeforeAKey) {
    // Shift+Home leaves the anchor at 5 after "hello". Writing mText directly leaves that anchor
    // past the end of "hi", yet the selection reads as the whole "hi". The next key brings the
    // positions back inside the text, and this works even after the text is emptied.
    Run("hello<S+HOME>");
    ASSERT_EQ(State(*edit), "|hello^");
    edit->mText = u"hi";  // the text is a public field: anchor 5 now lies past its end
    EXPECT_EQ(edit->GetSelectedText(), u"hi");
    Run("<END>");
    EXPECT_EQ(State(*edit), "hi|");
    edit->mText = u"";
    Run("<BS>z");
    EXPECT_EQ(State(*edit), "z|");
}
