/*
 * Drives the crash dialog as a sequence of screens in one main window. Each Show function rebuilds
 * the window and its software device through MakeWindow, then adds boxes and buttons and sets the
 * focus. Step pumps window messages into Handle and HandleKey, which press buttons and feed the
 * focused box. Activate maps a button label on the current screen to the next screen or to mDone.
 * On the progress screen, timer messages make Poll advance the dots and read the upload's result,
 * and Step redraws only when mDirty is set.
 */
#include "crash/CrashWindows.h"

#include "crash/CrashPalette.h"
#include "crash/CrashWindowsHost.h"
#include "core/Text.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/MessageRecord.h"
#include "platform/Utf.h"
#include "platform/VirtualKeys.h"
#include "platform/WindowSystem.h"
#include "render/D3DInterface.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/SysFont.h"

namespace {

const char16_t kCrashHeader[] = u"An unexpected error has occured!";
const char16_t kDetailsHeader[] = u"Please help out by providing as much information as you can about this crash.";
const char kRetryText[] = "Failed to connect to server.";

// "Please Wait" and one " ." for each second, ten at most before it starts again.
std::string ProgressLine(int counter) {
    std::string text = "Please Wait";
    // The dot count is counter % 10: a counter of 3 gives "Please Wait . . .", and 10 starts over
    // with none.
    for (int i = 0; i < counter % 10; ++i) text += " .";
    return text;
}

}  // namespace

CrashWindows::CrashWindows(platform::WindowSystem& windows, const Options& options)
    : mWindows(windows), mOptions(options), mHost(std::make_unique<CrashWindowsHost>()) {
    // The server and timeout are set once here; every submit and retry reuses this transfer.
    mTransfer.SetServerName(options.serverName);
    mTransfer.SetTimeoutMs(options.timeoutMs);
}

CrashWindows::~CrashWindows() {
    // The upload is asked to stop and then waited for before the controls, the device and the
    // window are torn down.
    mTransfer.SetAbort();
    mTransfer.WaitFinish();
    mButtons.clear();
    mBoxes.clear();
    mDevice.reset();
    if (mWindows.HasMainWindow()) mWindows.DestroyMainWindow();
}

bool CrashWindows::Open() {
    // Fonts are made before any window, since boxes and buttons keep raw pointers to them.
    mTahoma8 = std::make_unique<SysFont>("Tahoma", 8);
    mTahoma10Bold = std::make_unique<SysFont>("Tahoma", 10, true);
    mArial9Bold = std::make_unique<SysFont>("Arial", 9, true);
    mCourier8 = std::make_unique<SysFont>("Courier New", 8);
    mWindows.SetCursor(platform::kCursorArrow);
    ShowCrashWindow();
    // True only when the crash window was built; on failure MakeWindow has already set mDone.
    return mScreen == Screen::Crash;
}

bool CrashWindows::MakeWindow(const std::u16string& title, int width, int height, int x, int y) {
    // mPressed and mSpacePressed point into mButtons, so they are reset together with the
    // controls.
    mButtons.clear();
    mBoxes.clear();
    mPressed = nullptr;
    mSpacePressed = nullptr;
    mDevice.reset();
    platform::WindowSpec spec;
    spec.title = title;
    spec.width = width;
    spec.height = height;
    spec.preferredX = x;
    spec.preferredY = y;
    // A failure ends the dialog and leaves mScreen at the previous screen, which callers check.
    if (!mWindows.CreateMainWindow(spec)) {
        mDone = true;
        return false;
    }
    // The host holds the size that the device is made with and that Draw fills.
    mHost->mWidth = width;
    mHost->mHeight = height;
    mDevice = std::make_unique<D3DInterface>(mHost.get());
    if (mDevice->CreateDevice(mWindows.GetPresenter(), true, false) != RESULT_OK) {
        mDone = true;
        return false;
    }
    mWindows.ShowMainWindow(true);
    mDirty = true;
    return true;
}

void CrashWindows::ShowCrashWindow() {
    if (!MakeWindow(u"Fatal Error!", 400, 300, 64, 64)) return;
    mScreen = Screen::Crash;
    // Box 0 is the header; box 1 shows the crash text with a border and scroll bar, read-only.
    mBoxes.emplace_back(Rect{8, 8, 384, 84}, mArial9Bold.get(), CrashTextBox::Style{});
    mBoxes.back().SetText(kCrashHeader);
    mBoxes.emplace_back(Rect{8, 92, 384, 168}, mCourier8.get(), CrashTextBox::Style{true, true, false, false});
    mBoxes.back().SetText(platform::Utf8ToUtf16(mOptions.errorText));
    if (!mOptions.serverName.empty()) {
        mButtons.emplace_back(Rect{8, 268, 188, 24}, u"Send Report", mArial9Bold.get());
        mButtons.back().mDefault = true;
        mButtons.back().mEnabled = mOptions.appPresent;
        mButtons.emplace_back(Rect{204, 268, 188, 24}, u"Close Now", mArial9Bold.get());
    } else {
        mButtons.emplace_back(Rect{8, 268, 384, 24}, u"Close Now", mArial9Bold.get());
    }
    // Focus goes to the first button when it is enabled (Send Report, or the lone Close Now
    // without a server), else to Close Now.
    SetFocus(mButtons.front().mEnabled ? &mButtons.front() : FindButton(u"Close Now"), nullptr);
}

void CrashWindows::ShowSubmitInfoWindow() {
    if (!MakeWindow(u"Error Details", 400, 300, 80, 80)) return;
    mScreen = Screen::Details;
    mBoxes.emplace_back(Rect{8, 8, 384, 84}, mArial9Bold.get(), CrashTextBox::Style{});
    mBoxes.back().SetText(kDetailsHeader);
    // Box 1 is the editable description field, which Activate reads by that index.
    mBoxes.emplace_back(Rect{8, 92, 384, 168}, mTahoma8.get(), CrashTextBox::Style{true, true, true, true});
    mButtons.emplace_back(Rect{8, 268, 188, 24}, u"Continue", mArial9Bold.get());
    mButtons.back().mDefault = true;
    mButtons.back().mEnabled = mOptions.appPresent;
    mButtons.emplace_back(Rect{204, 268, 188, 24}, u"Abort", mArial9Bold.get());
    // The focus starts in the field, so typing goes there at once.
    SetFocus(nullptr, &mBoxes.back());
}

void CrashWindows::ShowProgressWindow() {
    if (!MakeWindow(u"Submitting Report", 240, 64, 64, 64)) return;
    mScreen = Screen::Progress;
    mProgressCounter = 0;
    mProgressText = ProgressLine(0);
    mLastDots = platform::TimeGetTime();
    mBoxes.emplace_back(Rect{24, 10, 224, 24}, mTahoma10Bold.get(), CrashTextBox::Style{});
    // Box 0 is the one Poll rewrites with each new dot.
    mBoxes.back().SetText(platform::Utf8ToUtf16(mProgressText));
    mButtons.emplace_back(Rect{72, 36, 96, 22}, u"Abort", mTahoma8.get());
    SetFocus(&mButtons.back(), nullptr);
    // The timer's messages drive Poll every kPollMs.
    mWindows.SetTimer(kPollMs);
}

void CrashWindows::ShowRetryWindow() {
    if (!MakeWindow(u"Connection Failed", 240, 72, 64, 64)) return;
    mScreen = Screen::Retry;
    mBoxes.emplace_back(Rect{8, 8, 224, 24}, mTahoma8.get(), CrashTextBox::Style{});
    mBoxes.back().SetText(platform::Utf8ToUtf16(kRetryText));
    mButtons.emplace_back(Rect{8, 40, 108, 24}, u"Retry", mArial9Bold.get());
    mButtons.back().mDefault = true;
    mButtons.emplace_back(Rect{124, 40, 108, 24}, u"Cancel", mArial9Bold.get());
    SetFocus(&mButtons.front(), nullptr);
}

void CrashWindows::StartSubmit() {
    // A copy, so mOptions.report stays as given for every retry.
    CrashReport report = mOptions.report;
    report.userText = mUserText;
    report.errorTitle = mOptions.errorTitle;
    report.errorText = mOptions.errorText;
    report.serverName = mOptions.serverName;
    report.Submit(mTransfer);
}

CrashButton* CrashWindows::FindButton(const std::u16string& label) {
    for (CrashButton& button : mButtons)
        if (button.mLabel == label) return &button;
    return nullptr;
}

CrashTextBox* CrashWindows::FocusedBox() {
    for (CrashTextBox& box : mBoxes)
        if (box.mFocused) return &box;
    return nullptr;
}

CrashButton* CrashWindows::FocusedButton() {
    for (CrashButton& button : mButtons)
        if (button.mFocused) return &button;
    return nullptr;
}

CrashButton* CrashWindows::CancelButton() {
    CrashButton* cancel = FindButton(mScreen == Screen::Crash   ? u"Close Now"
                                     : mScreen == Screen::Retry ? u"Cancel"
                                                                : u"Abort");
    // Escape does nothing when this screen's cancel button is disabled.
    return cancel && cancel->mEnabled ? cancel : nullptr;
}

void CrashWindows::SetFocus(CrashButton* button, CrashTextBox* box) {
    for (CrashButton& b : mButtons) b.mFocused = &b == button;
    for (CrashTextBox& b : mBoxes) b.mFocused = &b == box;
    mDirty = true;
}

void CrashWindows::MoveFocus(bool backwards) {
    // The editable boxes, then the enabled buttons, in window order.
    std::vector<std::pair<CrashButton*, CrashTextBox*>> order;
    // With nothing focused, at stays 0, so Tab goes to the second entry and Shift+Tab to the last.
    size_t at = 0;
    for (CrashTextBox& box : mBoxes)
        if (box.mStyle.editable) {
            if (box.mFocused) at = order.size();
            order.emplace_back(nullptr, &box);
        }
    for (CrashButton& button : mButtons)
        if (button.mEnabled) {
            if (button.mFocused) at = order.size();
            order.emplace_back(&button, nullptr);
        }
    if (order.empty()) return;
    // Wraps at both ends. Example: on the details screen with Continue enabled the order is field,
    // Continue, Abort, so Shift+Tab from the field goes to Abort.
    const size_t next = backwards ? (at + order.size() - 1) % order.size() : (at + 1) % order.size();
    SetFocus(order[next].first, order[next].second);
}

void CrashWindows::Activate(std::u16string label) {
    switch (mScreen) {
    case Screen::Crash:
        if (label == u"Close Now") {
            mDone = true;
        } else if (label == u"Send Report") {
            mWindows.HideMainWindow();
            ShowSubmitInfoWindow();
        }
        break;
    case Screen::Details:
        if (label == u"Abort") {
            mDone = true;
        } else if (label == u"Continue") {
            mWindows.HideMainWindow();
            std::u16string typed = mBoxes.size() > 1 ? mBoxes[1].Text() : std::u16string();
            // The cut is in UTF-16 units, made before the conversion to UTF-8.
            if (typed.size() > kMaxUserText) {
                typed.resize(kMaxUserText);
                // Half of a surrogate pair is not a character.
                if (!typed.empty() && IsSurrogateFirstHalf(typed.back())) typed.pop_back();
            }
            mUserText = platform::Utf16ToUtf8(typed);
            ShowProgressWindow();
            // The upload starts only if the progress window was made; otherwise MakeWindow has
            // already ended the dialog.
            if (mScreen == Screen::Progress) StartSubmit();
        }
        break;
    case Screen::Progress:
        // Abort only asks the transfer to stop; Poll ends the dialog once it reports kAborted.
        if (label == u"Abort") mTransfer.SetAbort();
        break;
    case Screen::Retry:
        if (label == u"Cancel") {
            mDone = true;
        } else if (label == u"Retry") {
            mWindows.HideMainWindow();
            ShowProgressWindow();
            if (mScreen == Screen::Progress) StartSubmit();
        }
        break;
    case Screen::None: break;
    }
    mDirty = true;
}

void CrashWindows::Poll() {
    const uint32_t now = platform::TimeGetTime();
    // Unsigned subtraction keeps the elapsed time right across a wrap of the clock.
    if (now - mLastDots >= kDotsMs) {
        mLastDots = now;
        ++mProgressCounter;
        mProgressText = ProgressLine(mProgressCounter);
        if (!mBoxes.empty()) mBoxes[0].SetText(platform::Utf8ToUtf16(mProgressText));
        mDirty = true;
    }
    const int result = mTransfer.GetResult();
    if (result == HTTPTransfer::kIdle || result == HTTPTransfer::kRunning) return;
    if (result == HTTPTransfer::kDone || result == HTTPTransfer::kAborted) {
        mDone = true;
        return;
    }
    // Any other result is a failure; the transfer is reset before it can be started again.
    mTransfer.Reset();
    const std::optional<platform::MessageBoxResult> answer =
        platform::AskMessageBox("Connection Failed", kRetryText, platform::MessageBoxKind::RetryCancel);
    if (!answer) {
        // Taking no box for Cancel would end the report unasked.
        mWindows.HideMainWindow();
        ShowRetryWindow();
    } else if (*answer == platform::MessageBoxResult::Retry) {
        // Retry from the message box restarts the upload with the progress window still shown.
        StartSubmit();
    } else {
        mDone = true;
    }
}

void CrashWindows::Handle(const platform::MessageRecord& record) {
    using platform::MessageKind;
    switch (record.kind) {
    case MessageKind::Close:
        // Closing during the upload aborts it and lets Poll end the dialog; on other screens it
        // ends at once.
        if (mScreen == Screen::Progress) mTransfer.SetAbort();
        else mDone = true;
        break;
    case MessageKind::Paint: mDirty = true; break;
    case MessageKind::Timer:
        if (mScreen == Screen::Progress) Poll();
        break;
    case MessageKind::LButtonDown:
    case MessageKind::LButtonDblClk:
        for (CrashButton& button : mButtons)
            if (button.mEnabled && button.Contains(record.x, record.y)) {
                // A press marks the button as held and focuses it; activation waits for the
                // release.
                mPressed = &button;
                button.mPressed = true;
                SetFocus(&button, nullptr);
            }
        for (CrashTextBox& box : mBoxes) {
            if (!box.Contains(record.x, record.y)) continue;
            // A click on a box goes to its scroll bar, and an editable box also takes the focus.
            box.Click(record.x, record.y);
            if (box.mStyle.editable) SetFocus(nullptr, &box);
        }
        mDirty = true;
        break;
    case MessageKind::LButtonUp:
        if (mPressed) {
            CrashButton* pressed = mPressed;
            // The press is cleared before Activate, which may replace mButtons.
            mPressed = nullptr;
            pressed->mPressed = false;
            mDirty = true;
            // Releasing outside the button cancels the press.
            if (pressed->mEnabled && pressed->Contains(record.x, record.y)) Activate(pressed->mLabel);
        }
        break;
    case MessageKind::MouseWheel:
        for (CrashTextBox& box : mBoxes)
            if (box.Contains(record.x, record.y)) box.Wheel(record.wheelDelta);
        mDirty = true;
        break;
    case MessageKind::Char:
        // Typed characters go only to the focused box, if any.
        if (CrashTextBox* box = FocusedBox()) box->TypeChar(record.character);
        mDirty = true;
        break;
    case MessageKind::KeyDown:
    case MessageKind::KeyUp: HandleKey(record); break;
    default: break;
    }
}

void CrashWindows::HandleKey(const platform::MessageRecord& record) {
    using platform::MessageKind;
    mDirty = true;
    const bool down = record.kind == MessageKind::KeyDown;
    switch (record.key) {
    // Shift's state is tracked from its own key messages so Tab can tell the direction.
    case platform::VK_SHIFT: mShiftDown = down; return;
    case platform::VK_TAB:
        if (down) MoveFocus(mShiftDown);
        return;
    case platform::VK_ESCAPE:
        if (CrashButton* cancel = CancelButton(); down && cancel) Activate(cancel->mLabel);
        return;
    case platform::VK_SPACE:
        // As a button does: pressed while the key is down, pressed for good when it goes up.
        if (down) {
            mSpacePressed = FocusedButton();
            if (mSpacePressed) mSpacePressed->mPressed = true;
        } else if (CrashButton* pressed = mSpacePressed) {
            mSpacePressed = nullptr;
            pressed->mPressed = false;
            if (pressed->mFocused && pressed->mEnabled) Activate(pressed->mLabel);
        }
        return;
    case platform::VK_RETURN:
        if (!down) return;
        // A focused button wins; with no focus at all the enabled default button is pressed; with
        // a box focused, Return falls through and becomes a line break in it.
        if (CrashButton* focused = FocusedButton()) return Activate(focused->mLabel);
        if (!FocusedBox()) {
            for (CrashButton& button : mButtons)
                if (button.mDefault && button.mEnabled) return Activate(button.mLabel);
            return;
        }
        break;
    default: break;
    }
    // Every other key goes to the focused box, on key down only.
    if (CrashTextBox* box = FocusedBox(); down && box) box->KeyDown(record.key);
}

void CrashWindows::Draw() {
    if (!mDevice || !mDevice->mDrawBuffer) return;
    {
        // The Graphics object ends with this block, before Redraw presents the buffer.
        Graphics g(mDevice->mDrawBuffer);
        g.SetColor(CrashPalette::Face());
        g.FillRect(0, 0, mHost->mWidth, mHost->mHeight);
        for (CrashTextBox& box : mBoxes) box.Draw(g);
        for (const CrashButton& button : mButtons) button.Draw(g);
    }
    mDevice->Redraw();
    mDirty = false;
}

void CrashWindows::Step() {
    if (mDone) return;
    std::vector<platform::MessageRecord> records;
    mWindows.PumpMessages(records);
    for (const platform::MessageRecord& record : records) {
        // Once a message ends the dialog, the rest of the batch is not handled.
        if (mDone) break;
        Handle(record);
    }
    // The crashed program's exit ends the dialog only on the first screen, not while the player is
    // describing or sending.
    if (!mDone && mScreen == Screen::Crash && mOptions.parentGone && mOptions.parentGone()) mDone = true;
    if (!mDone && mDirty) Draw();
}

void CrashWindows::Run() {
    while (!mDone) {
        Step();
        platform::SleepMs(10);
    }
}
