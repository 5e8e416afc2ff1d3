#pragma once
// The three crash windows, one after another in one window of the window layer: "Fatal Error!"
// shows the crash text and offers "Send Report" (only when a server is set) and "Close Now";
// "Error Details" takes the player's description; "Submitting Report" shows the upload's
// progress and polls its result, offering Retry or Cancel when it fails: in a message box, or,
// where none can be shown, in a window of their own, "Connection Failed". They draw with the
// software device and system fonts. Step handles what the window layer delivered since the
// last step; Run steps until the windows are done.
//
// The keyboard presses the buttons as in a dialog: Tab and Shift+Tab move the focus between the
// description box and the buttons, Enter presses the focused button (the default one when the
// focus is on no button and no box) and Space the focused one, Escape presses "Close Now" or
// "Abort". Enter in the description box starts a new line.
//
// When the crashed program is gone (killed from outside) the windows end with it, unless the
// player is using them: describing the crash or sending the report.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "crash/CrashButton.h"
#include "crash/CrashReport.h"
#include "crash/CrashTextBox.h"
#include "crash/HTTPTransfer.h"

namespace platform {
class WindowSystem;
struct MessageRecord;
}  // namespace platform

class CrashWindowsHost;
class D3DInterface;
class SysFont;

class CrashWindows {
public:
    static constexpr size_t kMaxUserText = 8192;  // UTF-16 units read from the description box
    static constexpr uint32_t kPollMs = 20;
    static constexpr uint32_t kDotsMs = 1000;

    enum class Screen { None, Crash, Details, Progress, Retry };

    struct Options {
        std::string errorText;
        std::string errorTitle;
        bool appPresent = false;  // without the application nothing can be sent
        std::string serverName;   // empty: no "Send Report"
        int timeoutMs = HTTPTransfer::kDefaultTimeoutMs;
        CrashReport report;  // product, version, fields, demo and path; the texts are filled in
        std::function<bool()> parentGone;  // asked at each step (empty: never gone)
    };

    CrashWindows(platform::WindowSystem& windows, const Options& options);
    ~CrashWindows();
    CrashWindows(const CrashWindows&) = delete;
    CrashWindows& operator=(const CrashWindows&) = delete;

    // Opens the crash window; false when the window layer cannot make it.
    bool Open();
    void Step();
    void Run();
    bool IsDone() const { return mDone; }

    Screen GetScreen() const { return mScreen; }
    CrashButton* FindButton(const std::u16string& label);
    std::vector<CrashTextBox>& TextBoxes() { return mBoxes; }
    const std::string& UserText() const { return mUserText; }
    const std::string& ProgressText() const { return mProgressText; }
    HTTPTransfer& Transfer() { return mTransfer; }

private:
    bool MakeWindow(const std::u16string& title, int width, int height, int x, int y);
    void ShowCrashWindow();
    void ShowSubmitInfoWindow();
    void ShowProgressWindow();
    // The failed upload's question, where no message box could ask it.
    void ShowRetryWindow();
    void StartSubmit();
    void Handle(const platform::MessageRecord& record);
    void HandleKey(const platform::MessageRecord& record);
    // Takes the label by value: pressing a button may replace the window and its buttons.
    void Activate(std::u16string label);
    // The focus on one control (or none): a button or an editable box.
    void SetFocus(CrashButton* button, CrashTextBox* box);
    void MoveFocus(bool backwards);
    CrashButton* FocusedButton();
    CrashButton* CancelButton();
    void Poll();
    void Draw();
    CrashTextBox* FocusedBox();

    platform::WindowSystem& mWindows;
    Options mOptions;
    std::unique_ptr<CrashWindowsHost> mHost;
    std::unique_ptr<D3DInterface> mDevice;
    std::unique_ptr<SysFont> mTahoma8, mTahoma10Bold, mArial9Bold, mCourier8;
    Screen mScreen = Screen::None;
    std::vector<CrashButton> mButtons;
    std::vector<CrashTextBox> mBoxes;
    CrashButton* mPressed = nullptr;
    CrashButton* mSpacePressed = nullptr;  // pressed by Space, pressed for good when it is let go
    bool mShiftDown = false;
    bool mDone = false;
    bool mDirty = true;
    std::string mUserText;
    std::string mProgressText;
    int mProgressCounter = 0;
    uint32_t mLastDots = 0;
    HTTPTransfer mTransfer;
};
