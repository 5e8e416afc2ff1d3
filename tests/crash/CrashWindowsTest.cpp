// The crash windows on the headless window layer with the fake clock: what each window shows,
// where its buttons lead, the description read from the details window, the upload's progress,
// its failure box with Retry and Cancel, and an abort by closing the progress window.
#include "crash/CrashWindows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "platform/HeadlessWindowSystem.h"
#include "platform/MessageBox.h"
#include "platform/MessageRecord.h"
#include "platform/VirtualKeys.h"
#include "tests/crash/LoopbackServer.h"

namespace {

using platform::MessageKind;
using platform::MessageRecord;
using Screen = CrashWindows::Screen;

const char kCrashText[] =
    "Exception: Access Violation (code 0xc0000005) at address 0000555500001234 in thread 2A\r\n"
    "Module: palmoria\r\nLogical Address: 0002:00001234\r\n\r\n";

class CrashWindowsTest : public testing::Test {
protected:
    void SetUp() override {
        platform::SetClock(&clock);
        platform::SetMessageBoxSink(&boxes);
        boxes.answer = platform::MessageBoxResult::Cancel;
        options.errorText = kCrashText;
        options.errorTitle = "Exception at 0002:00001234";
        options.appPresent = true;
        options.serverName = "127.0.0.1:1";
        options.report.productName = "Palmoria";
        options.report.version = "v1.2";
    }
    void TearDown() override {
        windows.reset();
        platform::SetMessageBoxSink(nullptr);
        platform::SetClock(nullptr);
    }
    CrashWindows& Open() {
        windows = std::make_unique<CrashWindows>(window, options);
        EXPECT_TRUE(windows->Open());
        windows->Step();
        return *windows;
    }
    void Inject(MessageKind kind, int x = 0, int y = 0) {
        MessageRecord record;
        record.kind = kind;
        record.x = x;
        record.y = y;
        window.Inject(record);
    }
    void Click(const std::u16string& label) {
        CrashButton* button = windows->FindButton(label);
        ASSERT_NE(button, nullptr);
        const int x = button->mRect.x + button->mRect.w / 2, y = button->mRect.y + button->mRect.h / 2;
        Inject(MessageKind::LButtonDown, x, y);
        Inject(MessageKind::LButtonUp, x, y);
        windows->Step();
    }
    void Type(const std::u16string& text) {
        for (char16_t c : text) {
            MessageRecord record;
            record.kind = MessageKind::Char;
            record.character = c;
            window.Inject(record);
        }
        windows->Step();
    }
    // Steps with the clock moving 20 ms a step until the windows are done; the upload runs on
    // its own thread in real time, so the bound is real time too.
    bool StepUntilDone() {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!windows->IsDone() && std::chrono::steady_clock::now() < give_up) {
            clock.Advance(20);
            windows->Step();
            std::this_thread::yield();
        }
        return windows->IsDone();
    }
    // Dark pixels of the last frame inside the rectangle: where text was drawn.
    int InkIn(const Rect& r) {
        const platform::MemoryPresenter* presenter = window.GetMemoryPresenter();
        if (!presenter || presenter->FrameCount() == 0) return 0;
        int ink = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) {
                const uint32_t p = presenter->Frame()[size_t(y) * presenter->FrameWidth() + x];
                if (((p >> 16) & 255) < 100 && ((p >> 8) & 255) < 100 && (p & 255) < 100) ++ink;
            }
        return ink;
    }

    platform::FakeClock clock{1000};
    platform::HeadlessWindowSystem window;
    platform::RecordingMessageBoxSink boxes;
    CrashWindows::Options options;
    std::unique_ptr<CrashWindows> windows;
};

TEST_F(CrashWindowsTest, TheCrashWindowShowsTheTextAndBothButtons) {
    CrashWindows& w = Open();
    EXPECT_EQ(w.GetScreen(), Screen::Crash);
    EXPECT_EQ(window.Spec().title, u"Fatal Error!");
    EXPECT_EQ(window.Spec().width, 400);
    EXPECT_EQ(window.Spec().height, 300);
    EXPECT_TRUE(window.IsVisible());
    ASSERT_EQ(w.TextBoxes().size(), 2u);
    EXPECT_EQ(w.TextBoxes()[0].Text(), u"An unexpected error has occured!");
    EXPECT_EQ(w.TextBoxes()[1].Text().substr(0, 20), u"Exception: Access Vi");
    CrashButton* send = w.FindButton(u"Send Report");
    CrashButton* close = w.FindButton(u"Close Now");
    ASSERT_TRUE(send && close);
    EXPECT_EQ(send->mRect, (Rect{8, 268, 188, 24}));
    EXPECT_TRUE(send->mEnabled && send->mDefault);
    EXPECT_EQ(close->mRect, (Rect{204, 268, 188, 24}));
    // Drawn: the header, the crash text and both labels carry ink.
    EXPECT_GT(InkIn(Rect{8, 8, 384, 30}), 20);
    EXPECT_GT(InkIn(Rect{12, 96, 370, 40}), 50);
    EXPECT_GT(InkIn(Rect{12, 272, 180, 16}), 10);
    EXPECT_GT(InkIn(Rect{208, 272, 180, 16}), 10);
}

TEST_F(CrashWindowsTest, WithoutAServerOnlyCloseNowSpansTheWindow) {
    options.serverName.clear();
    CrashWindows& w = Open();
    EXPECT_EQ(w.FindButton(u"Send Report"), nullptr);
    ASSERT_NE(w.FindButton(u"Close Now"), nullptr);
    EXPECT_EQ(w.FindButton(u"Close Now")->mRect, (Rect{8, 268, 384, 24}));
    Click(u"Close Now");
    EXPECT_TRUE(w.IsDone());
}

TEST_F(CrashWindowsTest, WithoutTheApplicationNothingCanBeSent) {
    options.appPresent = false;
    CrashWindows& w = Open();
    EXPECT_FALSE(w.FindButton(u"Send Report")->mEnabled);
    Click(u"Send Report");
    EXPECT_EQ(w.GetScreen(), Screen::Crash);
    EXPECT_FALSE(w.IsDone());
}

TEST_F(CrashWindowsTest, ClosingTheCrashWindowEndsIt) {
    CrashWindows& w = Open();
    Inject(MessageKind::Close);
    w.Step();
    EXPECT_TRUE(w.IsDone());
}

TEST_F(CrashWindowsTest, TheCrashTextScrolls) {
    std::string text;
    for (int i = 0; i < 60; ++i) text += "Line " + std::to_string(i) + "\r\n";
    options.errorText = text;
    CrashWindows& w = Open();
    CrashTextBox& box = w.TextBoxes()[1];
    EXPECT_GT(box.LineCount(), box.VisibleLines());
    MessageRecord wheel;
    wheel.kind = MessageKind::MouseWheel;
    wheel.wheelDelta = -120;
    wheel.x = 100;
    wheel.y = 150;
    window.Inject(wheel);
    w.Step();
    EXPECT_EQ(box.TopLine(), 3);
    // The scroll bar's lower arrow.
    Inject(MessageKind::LButtonDown, 8 + 384 - 8, 92 + 168 - 8);
    w.Step();
    EXPECT_EQ(box.TopLine(), 4);
}

TEST_F(CrashWindowsTest, TheReportGoesOutWithTheDescription) {
    LoopbackServer server("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
    options.serverName = server.Address();
    CrashWindows& w = Open();
    Click(u"Send Report");
    ASSERT_EQ(w.GetScreen(), Screen::Details);
    EXPECT_EQ(window.Spec().title, u"Error Details");
    EXPECT_EQ(w.TextBoxes()[0].Text(),
              u"Please help out by providing as much information as you can about this crash.");
    EXPECT_TRUE(w.FindButton(u"Continue")->mEnabled);
    Type(u"It froze");
    MessageRecord key;
    key.kind = MessageKind::KeyDown;
    key.key = platform::VK_BACK;
    window.Inject(key);
    key.key = platform::VK_RETURN;
    window.Inject(key);
    w.Step();
    Type(u"on the map.");
    Click(u"Continue");
    ASSERT_EQ(w.GetScreen(), Screen::Progress);
    EXPECT_EQ(window.Spec().title, u"Submitting Report");
    EXPECT_EQ(window.Spec().width, 240);
    EXPECT_EQ(w.UserText(), "It froz\r\non the map.");
    ASSERT_TRUE(StepUntilDone());
    EXPECT_EQ(w.Transfer().GetResult(), HTTPTransfer::kDone);
    EXPECT_TRUE(boxes.boxes.empty());
    const std::string& request = server.Request();
    EXPECT_NE(request.find("name=\"usertext\"\r\n\r\nIt froz\r\non the map.\r\n"), std::string::npos) << request;
    EXPECT_NE(request.find("name=\"errortitle\"\r\n\r\nException at 0002:00001234\r\n"), std::string::npos);
    EXPECT_NE(request.find("name=\"prod\"\r\n\r\nPalmoria\r\n"), std::string::npos);
    EXPECT_NE(request.find(std::string("name=\"errortext\"\r\n\r\n") + kCrashText + "\r\n"), std::string::npos);
}

// A character beyond the basic plane arrives as two halves; the keys move over it and delete
// it whole, as the name box does, so the description never holds half of one.
TEST_F(CrashWindowsTest, TheDescriptionIsEditedByWholeCharacters) {
    CrashWindows& w = Open();
    Click(u"Send Report");
    const CrashTextBox& box = w.TextBoxes()[1];
    auto keys = [&](std::initializer_list<int> codes) {
        for (int code : codes) {
            MessageRecord key;
            key.kind = MessageKind::KeyDown;
            key.key = code;
            window.Inject(key);
        }
        w.Step();
    };
    Type(u"a\U0001F600b");
    keys({platform::VK_LEFT, platform::VK_LEFT});
    EXPECT_EQ(box.Caret(), 1u);
    keys({platform::VK_DELETE});
    EXPECT_EQ(box.Text(), u"ab");
    Type(u"\U0001F600");
    keys({platform::VK_BACK});
    EXPECT_EQ(box.Text(), u"ab");
    EXPECT_EQ(box.Caret(), 1u);
    keys({platform::VK_END});
    Type(u"\U0001F600");
    keys({platform::VK_LEFT});
    EXPECT_EQ(box.Caret(), 2u);
    keys({platform::VK_RIGHT});
    EXPECT_EQ(box.Caret(), 4u);
    Click(u"Continue");
    EXPECT_EQ(w.UserText(), "ab\xF0\x9F\x98\x80");
}

// A character beyond the basic plane that does not fit goes in whole or not at all: typed into
// the last free unit, or cut by the box's length, no half of it is left in the box.
TEST_F(CrashWindowsTest, TheDescriptionBoxNeverHoldsHalfACharacter) {
    CrashWindows& w = Open();
    Click(u"Send Report");
    CrashTextBox& box = w.TextBoxes()[1];
    const std::u16string full(CrashTextBox::kMaxLength - 1, u'a');
    box.SetText(full);
    Type(u"\U0001F600");
    EXPECT_EQ(box.Text(), full);
    Type(u"b");
    EXPECT_EQ(box.Text(), full + u"b");
    box.SetText(full + u"\U0001F600");
    EXPECT_EQ(box.Text(), full);
    // A lone half typed is no character either.
    box.SetText(u"");
    Type(std::u16string(1, char16_t(0xDC00)) + u"x" + std::u16string(1, char16_t(0xD83D)) + u"y");
    EXPECT_EQ(box.Text(), u"xy");
}

TEST_F(CrashWindowsTest, ALongDescriptionIsCutTo8192Characters) {
    CrashWindows& w = Open();
    Click(u"Send Report");
    w.TextBoxes()[1].SetText(std::u16string(9000, u'a'));
    Click(u"Continue");
    EXPECT_EQ(w.UserText().size(), 8192u);
}

TEST_F(CrashWindowsTest, AFailedUploadOffersRetryAndCancel) {
    // Nothing listens at port 1: every try fails to connect.
    boxes.answer = platform::MessageBoxResult::Retry;
    CrashWindows& w = Open();
    Click(u"Send Report");
    Click(u"Continue");
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (boxes.boxes.size() < 2 && std::chrono::steady_clock::now() < give_up) {
        clock.Advance(20);
        w.Step();
        std::this_thread::yield();
    }
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].title, "Connection Failed");
    EXPECT_EQ(boxes.boxes[0].text, "Failed to connect to server.");
    EXPECT_EQ(boxes.boxes[0].kind, platform::MessageBoxKind::RetryCancel);
    EXPECT_FALSE(w.IsDone());  // Retry kept the progress window
    boxes.answer = platform::MessageBoxResult::Cancel;
    ASSERT_TRUE(StepUntilDone());
    EXPECT_EQ(boxes.boxes.size(), 3u);
}

// No message box can be shown: the question is asked in the crash windows' own window, not
// taken for Cancel. Retry goes back to the progress window and sends again.
TEST_F(CrashWindowsTest, WhereNoMessageBoxCanAskTheRetryQuestionHasAWindowOfItsOwn) {
    boxes.shown = false;
    CrashWindows& w = Open();
    Click(u"Send Report");
    Click(u"Continue");
    auto stepUntilAsked = [&] {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (w.GetScreen() != Screen::Retry && !w.IsDone() && std::chrono::steady_clock::now() < give_up) {
            clock.Advance(20);
            w.Step();
            std::this_thread::yield();
        }
        return w.GetScreen() == Screen::Retry;
    };
    ASSERT_TRUE(stepUntilAsked());
    EXPECT_FALSE(w.IsDone());
    EXPECT_EQ(window.Spec().title, u"Connection Failed");
    EXPECT_EQ(w.TextBoxes()[0].Text(), u"Failed to connect to server.");
    ASSERT_NE(w.FindButton(u"Retry"), nullptr);
    EXPECT_TRUE(w.FindButton(u"Retry")->mDefault);
    ASSERT_NE(w.FindButton(u"Cancel"), nullptr);
    ASSERT_EQ(boxes.boxes.size(), 1u);  // the box that could not be shown
    EXPECT_EQ(boxes.boxes[0].kind, platform::MessageBoxKind::RetryCancel);

    Click(u"Retry");
    EXPECT_EQ(w.GetScreen(), Screen::Progress);
    EXPECT_EQ(window.Spec().title, u"Submitting Report");
    ASSERT_TRUE(stepUntilAsked());  // the second try fails as well
    MessageRecord escape;
    escape.kind = MessageKind::KeyDown;
    escape.key = platform::VK_ESCAPE;
    window.Inject(escape);
    w.Step();
    EXPECT_TRUE(w.IsDone());  // Escape is Cancel
}

TEST_F(CrashWindowsTest, ClosingTheProgressWindowAbortsTheUpload) {
    LoopbackServer silent("", LoopbackServer::Mode::HoldOpen);
    options.serverName = silent.Address();
    CrashWindows& w = Open();
    Click(u"Send Report");
    Click(u"Continue");
    EXPECT_EQ(w.ProgressText(), "Please Wait");
    clock.Advance(1000);
    w.Step();
    EXPECT_EQ(w.ProgressText(), "Please Wait .");
    clock.Advance(1000);
    w.Step();
    EXPECT_EQ(w.ProgressText(), "Please Wait . .");
    Inject(MessageKind::Close);
    ASSERT_TRUE(StepUntilDone());
    EXPECT_EQ(w.Transfer().GetResult(), HTTPTransfer::kAborted);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(CrashWindowsTest, AbortInTheDetailsWindowEndsWithoutSending) {
    CrashWindows& w = Open();
    Click(u"Send Report");
    Click(u"Abort");
    EXPECT_TRUE(w.IsDone());
    EXPECT_EQ(w.Transfer().GetResult(), HTTPTransfer::kIdle);
}

// The crashed program is killed from outside: the windows end with it, unless the player is
// describing the crash or sending the report.
struct ParentGoneCase {
    const char* name;
    std::vector<std::u16string> clicks;
    bool done;
};
void PrintTo(const ParentGoneCase& c, std::ostream* out) { *out << c.name; }

class CrashWindowsParentGone : public CrashWindowsTest, public testing::WithParamInterface<ParentGoneCase> {};

TEST_P(CrashWindowsParentGone, EndThemUnlessThePlayerIsUsingThem) {
    const ParentGoneCase& c = GetParam();
    LoopbackServer silent("", LoopbackServer::Mode::HoldOpen);
    options.serverName = silent.Address();
    bool gone = false;
    options.parentGone = [&gone] { return gone; };
    CrashWindows& w = Open();
    for (const std::u16string& label : c.clicks) Click(label);
    w.Step();
    EXPECT_FALSE(w.IsDone());
    gone = true;
    w.Step();
    EXPECT_EQ(w.IsDone(), c.done);
}

const ParentGoneCase kParentGoneCases[] = {
    {"OnTheCrashWindow", {}, true},
    {"WhileDescribing", {u"Send Report"}, false},
    {"WhileSending", {u"Send Report", u"Continue"}, false},
};
INSTANTIATE_TEST_SUITE_P(ParentGone, CrashWindowsParentGone, testing::ValuesIn(kParentGoneCases),
                         [](const testing::TestParamInfo<ParentGoneCase>& info) { return std::string(info.param.name); });

// The buttons pressed from the keyboard. A key is down then up; kShiftTab is Tab with Shift held.
constexpr int kShiftTab = -1;

struct KeyCase {
    const char* name;
    bool server;      // a server is set (else only "Close Now")
    bool app;         // the application was there (else nothing can be sent)
    std::vector<int> keys;
    Screen screen;    // where the keys lead
    bool done;
};
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class CrashWindowKeys : public CrashWindowsTest, public testing::WithParamInterface<KeyCase> {
protected:
    void Key(MessageKind kind, int key) {
        MessageRecord record;
        record.kind = kind;
        record.key = key;
        window.Inject(record);
        // A space is typed too, as the window layer does.
        if (kind == MessageKind::KeyDown && key == platform::VK_SPACE) {
            record.kind = MessageKind::Char;
            record.character = u' ';
            window.Inject(record);
        }
    }
    void Press(int key) {
        const bool shift = key == kShiftTab;
        if (shift) Key(MessageKind::KeyDown, platform::VK_SHIFT);
        Key(MessageKind::KeyDown, shift ? platform::VK_TAB : key);
        Key(MessageKind::KeyUp, shift ? platform::VK_TAB : key);
        if (shift) Key(MessageKind::KeyUp, platform::VK_SHIFT);
        windows->Step();
    }
};

TEST_P(CrashWindowKeys, PressTheButtons) {
    const KeyCase& c = GetParam();
    if (!c.server) options.serverName.clear();
    options.appPresent = c.app;
    CrashWindows& w = Open();
    for (int key : c.keys) Press(key);
    EXPECT_EQ(w.IsDone(), c.done);
    if (!c.done) {
        EXPECT_EQ(w.GetScreen(), c.screen);
    }
}

using platform::VK_ESCAPE;
using platform::VK_RETURN;
using platform::VK_SPACE;
using platform::VK_TAB;
const KeyCase kKeyCases[] = {
    {"EscapeClosesTheCrashWindow", true, true, {VK_ESCAPE}, Screen::Crash, true},
    {"EnterSendsTheReport", true, true, {VK_RETURN}, Screen::Details, false},
    {"SpaceSendsTheReport", true, true, {VK_SPACE}, Screen::Details, false},
    {"TabThenEnterClosesNow", true, true, {VK_TAB, VK_RETURN}, Screen::Crash, true},
    {"ShiftTabGoesRoundToCloseNow", true, true, {kShiftTab, VK_SPACE}, Screen::Crash, true},
    {"TabGoesRoundBackToSend", true, true, {VK_TAB, VK_TAB, VK_RETURN}, Screen::Details, false},
    {"EnterClosesWithoutAServer", false, true, {VK_RETURN}, Screen::Crash, true},
    {"EnterClosesWhenNothingCanBeSent", true, false, {VK_RETURN}, Screen::Crash, true},
    {"TabSkipsADisabledButton", true, false, {VK_TAB, VK_SPACE}, Screen::Crash, true},
    {"EscapeAbortsTheDetails", true, true, {VK_RETURN, VK_ESCAPE}, Screen::Details, true},
    {"EnterInTheDescriptionIsANewLine", true, true, {VK_RETURN, VK_RETURN}, Screen::Details, false},
    {"TabFromTheDescriptionThenEnterContinues", true, true, {VK_RETURN, VK_TAB, VK_RETURN}, Screen::Progress, false},
    {"ShiftTabFromTheDescriptionThenSpaceAborts", true, true, {VK_RETURN, kShiftTab, VK_SPACE}, Screen::Details,
     true},
};
INSTANTIATE_TEST_SUITE_P(Keyboard, CrashWindowKeys, testing::ValuesIn(kKeyCases),
                         [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Space on "Send Report" opens the details window with the focus in the empty description:
// the space typed with the key goes nowhere.
TEST_F(CrashWindowsTest, TheSpaceThatSendsTypesNothing) {
    CrashWindows& w = Open();
    MessageRecord record;
    record.kind = MessageKind::KeyDown;
    record.key = platform::VK_SPACE;
    window.Inject(record);
    record.kind = MessageKind::Char;
    record.character = u' ';
    window.Inject(record);
    record.kind = MessageKind::KeyUp;
    window.Inject(record);
    w.Step();
    ASSERT_EQ(w.GetScreen(), Screen::Details);
    EXPECT_EQ(w.TextBoxes()[1].Text(), u"");
    Type(u"typed");
    EXPECT_EQ(w.TextBoxes()[1].Text(), u"typed");
}

// The focused button shows a dotted frame inside its edge.
TEST_F(CrashWindowsTest, TheFocusedButtonIsFramed) {
    CrashWindows& w = Open();
    const Rect send = w.FindButton(u"Send Report")->mRect, close = w.FindButton(u"Close Now")->mRect;
    auto frame = [&](const Rect& r) { return InkIn(Rect{r.x + 4, r.y + 4, r.w - 8, 1}); };
    EXPECT_GT(frame(send), 20);
    EXPECT_EQ(frame(close), 0);
    MessageRecord tab;
    tab.kind = MessageKind::KeyDown;
    tab.key = platform::VK_TAB;
    window.Inject(tab);
    w.Step();
    EXPECT_EQ(frame(send), 0);
    EXPECT_GT(frame(close), 20);
}

}  // namespace
