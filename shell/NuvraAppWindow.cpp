// The main window of the application object: making it with the device, screen-mode switches,
// the window procedure's immediate handling, the deferred records handed to the widget tree one
// per step, focus and muting, cursors, mouse speed and the clipboard.
#include <algorithm>
#include <cmath>

#include "audio/DSoundManager.h"
#include "platform/Clock.h"
#include "platform/CursorImage.h"
#include "platform/DebugOutput.h"
#include "platform/MessageRecord.h"
#include "platform/SingleInstance.h"
#include "platform/Utf.h"
#include "platform/VirtualKeys.h"
#include "platform/WindowSystem.h"
#include "render/D3DInterface.h"
#include "render/Image.h"
#include "shell/NuvraAppBase.h"
#include "core/StringUtil.h"
#include "widgets/WidgetManager.h"

using platform::MessageKind;
using platform::MessageRecord;

namespace {

// This works on a copy of the device's configuration. The desktop size and refresh rate are
// replaced only when the display reports a positive size, and the mode list only when the display
// lists modes. Each listed mode takes the desktop's pixel format.
platform::AdapterConfig AdapterFromDisplay(platform::AdapterConfig config, const platform::DisplayInfo& display) {
    if (display.desktop.width > 0 && display.desktop.height > 0) {
        config.desktop.width = display.desktop.width;
        config.desktop.height = display.desktop.height;
        config.desktop.refreshRate = display.desktop.refreshRate;
    }
    if (!display.modes.empty()) {
        config.modes.clear();
        for (const platform::DisplayMode& mode : display.modes) {
            platform::DisplayMode m = mode;
            m.format = config.desktop.format;
            config.modes.push_back(m);
        }
    }
    return config;
}

// Held-button bit of a mouse record, as the widget manager counts them.
int ButtonBit(MessageKind kind) {
    // Only button-up kinds map to a bit. Any other kind gives 0, so the mask in HandleMouse's
    // release then removes nothing.
    switch (kind) {
    case MessageKind::LButtonUp: return WidgetManager::kLeftButton;
    case MessageKind::RButtonUp: return WidgetManager::kRightButton;
    case MessageKind::MButtonUp: return WidgetManager::kMiddleButton;
    default: return 0;
    }
}

}  // namespace

// ---- Making the window -------------------------------------------------------------------------

int NuvraAppBase::InitDisplay() {
    // PostDisplayInit runs only after a successful CreateDevice. The device's result code is
    // returned so that MakeWindow and CheckDeviceLost can branch on it.
    PreDisplayInit();
    mD3DInterface->SetAdapterConfig(AdapterFromDisplay(mD3DInterface->GetAdapterConfig(), mWindowSystem->GetDisplayInfo()));
    const int result = mD3DInterface->CreateDevice(mWindowSystem->GetPresenter(), mIsWindowed, mStretchFullscreen);
    if (result == RESULT_OK) PostDisplayInit();
    return result;
}

void NuvraAppBase::MakeWindow() {
    // The device is released before the window it presents to is destroyed. The screen image is
    // cleared so no widget draws into the old buffer.
    if (mD3DInterface) mD3DInterface->ReleaseAll();
    if (mWindowSystem->HasMainWindow()) {
        mWindowSystem->DestroyMainWindow();
        mWidgetManager->mScreenImage = nullptr;
    }

    platform::WindowSpec spec;
    spec.title = mTitle;
    spec.width = mWidth;
    spec.height = mHeight;
    // A screen-saver preview cannot be embedded in its parent here; it gets a window.
    spec.fullScreen = !mIsWindowed && !mPreviewParent;
    spec.preferredX = mPreferredX;
    spec.preferredY = mPreferredY;
    if (!mWindowSystem->CreateMainWindow(spec)) {
        MsgBoxW(StringToWString(mWindowSystem->Error()));
        EndProcess(1);
        return;
    }
    // This records whether the window really is windowed, which can differ from mIsWindowed for a
    // screen-saver preview.
    mIsPhysWindowed = !spec.fullScreen;
    // The pointer position when the window is first made is the baseline from which
    // ScreenSaverFilter counts mouse moves.
    if (mIsScreenSaver && !mSaverStartKnown) {
        mWindowSystem->QueryPointer(mSaverLastX, mSaverLastY);
        mSaverStartKnown = true;
    }

    // The device object is made once and reused each time the window is rebuilt.
    if (!mD3DInterface) mD3DInterface = std::make_unique<D3DInterface>(this);
    const int result = InitDisplay();
    // A full screen that cannot take the display falls back to a window and sets
    // mWindowedFailedOnce. That flag later blocks the Alt+Enter toggle and makes a later
    // colour-depth failure fatal. SwitchScreenMode calls MakeWindow again, so this call stops
    // here.
    if (!mIsWindowed && (result == RESULT_EXCLUSIVE_FAIL || result == RESULT_DISPCHANGE_FAIL)) {
        mWindowedFailedOnce = true;
        SwitchScreenMode(true, false);
        return;
    }
    // A window refused for colour depth tries full screen once, with mForceFullscreen pinning it
    // there. After an earlier full-screen failure, the process ends instead.
    if (mIsWindowed && result == RESULT_INVALID_COLORDEPTH) {
        if (mWindowedFailedOnce) {
            FatalErrorBox("Please set your desktop color depth to 16 bit.");
            EndProcess(1);
        } else {
            mForceFullscreen = true;
            SwitchScreenMode(false, false);
        }
        return;
    }
    if (result != RESULT_OK) {
        MsgBoxW(u"Failed to initialize Direct3D: " + StringToWString(DisplayResultName(result)) + u" " +
                platform::Utf8ToUtf16(mD3DInterface->GetErrorText()));
        EndProcess(1);
        return;
    }

    // Focus is read again from the new window. Coming back from minimized unmutes when muting on
    // minimize and clears mMinimized.
    const bool wasActive = mActive;
    mActive = mWindowSystem->HasFocus();
    mSizeMinimized = false;
    if (mMinimized) {
        if (mMuteOnMinimize) Unmute(true);
        mMinimized = false;
        UpdateFocus();
    }
    if (mActive != wasActive) UpdateFocus();
    mWidgetManager->mScreenImage = mD3DInterface->mDrawBuffer;
    mWidgetManager->SetDirty();

    // A speed of 0 means the system speed is used.
    if (mMouseSpeed == 0) mMouseSpeed = mSystemMouseSpeed;
    const double stretch = mWidth > 0 ? double(mD3DInterface->mDestRect.w) / mWidth : 1.0;
    // If the picture is stretched more than 1.2 times, the speed rises by 5 per unit of extra
    // stretch, up to 20. For example, a game 800 wide shown 1600 wide has stretch 2, which turns
    // speed 10 into 14.
    if (stretch > 1.2) mMouseSpeed = int(std::trunc(std::min(20.0, mMouseSpeed + (stretch - 1.2) * 5)));
    ApplyMouseSpeed(false);
    // The window timer fires once per frame time, and its records drive HandleTimer.
    mWindowSystem->SetTimer(uint32_t(mFrameTime));
}

void NuvraAppBase::SwitchScreenMode(bool windowed, bool force) {
    // A pinned full screen overrides every request for a window. The force flag rebuilds the
    // window even when the mode is unchanged.
    if (mForceFullscreen) windowed = false;
    if (windowed == mIsWindowed && !force) return;
    mIsWindowed = windowed;
    // Speed-scaling state from the old mode is dropped, because a new window changes the
    // coordinate mapping.
    mMouseSpeedScaler.Reset();
    MakeWindow();
    // MakeWindow may have ended the process; in that case the window is neither shown nor stamped.
    if (mEndedEarly) return;
    mWindowSystem->ShowMainWindow(!mShellOpenPending);
    if (mSoundManager) mSoundManager->SetCooperativeWindow(nullptr);
    mScreenModeSwitchTime = platform::TimeGetTime();
}

void NuvraAppBase::SetCoordinateMapping(const Rect& game, const Rect& window) {
    mWidgetManager->SetCoordinateMapping(game, window);
}

// ---- Focus -------------------------------------------------------------------------------------

void NuvraAppBase::UpdateFocus() {
    // Focus means active and not minimized, and work is done only when it changes. Losing focus
    // releases the mouse capture and any held buttons, so no button stays down in the widget tree.
    const bool hasFocus = mActive && !mMinimized;
    if (hasFocus == mHasFocus) return;
    mHasFocus = hasFocus;
    if (hasFocus) {
        if (mMuteOnMinimize) Unmute(true);
        mWidgetManager->AppGainedFocus();
        GotFocus();
    } else {
        if (mMuteOnMinimize) Mute(true);
        mWidgetManager->AppLostFocus();
        LostFocus();
        mWindowSystem->CaptureMouse(false);
        mWidgetManager->ReleaseHeldButtons();
    }
}

void NuvraAppBase::GotFocus() { ApplyMouseSpeed(false); }

void NuvraAppBase::LostFocus() { ApplyMouseSpeed(true); }

void NuvraAppBase::SetMouseSpeed(int speed) {
    mMouseSpeed = speed;
    ApplyMouseSpeed(false);
}

// ---- Cursors -----------------------------------------------------------------------------------

void NuvraAppBase::ApplyCursor() {
    if (!mD3DInterface || !mWindowSystem) return;
    // The slot number picks a picture only when it is in range; otherwise it counts as having no
    // picture.
    Image* image = mCursorNum >= 0 && mCursorNum < kCursorImageCount ? mCursorImages[mCursorNum] : nullptr;
    // The device draws the picture only when nothing has crashed, the pointer is inside the window
    // and a picture exists. It also needs custom cursors on, except for number 12, which uses its
    // picture even when they are off.
    if (!mCrashed && mMouseInWindow && image && (mCustomCursorsEnabled || mCursorNum == 12)) {
        const bool changed = mD3DInterface->mCursorImage != image;
        bool software = false;
        mD3DInterface->SetCursorImage(image, &software);
        // A new picture is drawn by the device, so a redraw is forced.
        if (changed) mForceDraw = true;
        // A picture drawn by the device hides the system cursor; one with a configured hot
        // spot is the system cursor itself.
        if (software) mWindowSystem->SetCursor(platform::kCursorNone);
        return;
    }
    int number = mCursorNum;
    // Negative numbers, 10, anything beyond kCursorNone, a crash or a pointer outside the window
    // all fall back to the arrow.
    if (mCrashed || !mMouseInWindow || number < 0 || number == 10 || number > platform::kCursorNone)
        number = platform::kCursorArrow;
    mWindowSystem->SetCursor(number);
    // If the device still holds a picture, it is dropped and a redraw is forced so it leaves the
    // screen.
    if (mD3DInterface->mCursorImage) {
        mD3DInterface->SetCursorImage(nullptr);
        mForceDraw = true;
    }
}

void NuvraAppBase::SetCursor(int number) {
    // A screen saver ignores the requested number: a preview shows the arrow and the full saver
    // hides the cursor.
    if (mIsScreenSaver) number = mPreviewParent ? platform::kCursorArrow : platform::kCursorNone;
    mCursorNum = number;
    ApplyCursor();
}

void NuvraAppBase::EnableCustomCursors(bool on) {
    mCustomCursorsEnabled = on;
    ApplyCursor();
}

void NuvraAppBase::SetCursorImage(int index, Image* image) {
    if (index < 0 || index >= kCursorImageCount) return;
    mCursorImages[index] = image;
    ApplyCursor();
}

void NuvraAppBase::SetSoftwareCursor(CursorWidget* widget) {
    if (!mD3DInterface) return;
    mD3DInterface->SetSoftwareCursor(widget);
    mForceDraw = true;
    // A widget cursor hides the system cursor. Removing it brings back the arrow only if the
    // cursor had been hidden.
    if (widget) SetCursor(platform::kCursorNone);
    else if (mCursorNum == platform::kCursorNone) SetCursor(platform::kCursorArrow);
}

void NuvraAppBase::SetHardwareCursor(Image* image, Point hotSpot) {
    const uint32_t* bits = image ? image->GetBits() : nullptr;
    if (!bits || !mWindowSystem) return;
    platform::CursorImage cursor;
    cursor.width = image->mWidth;
    cursor.height = image->mHeight;
    // The hot spot is clamped inside the image. For a 32 by 32 image, (40, -3) becomes (31, 0).
    cursor.hotX = std::clamp(hotSpot.x, 0, std::max(0, cursor.width - 1));
    cursor.hotY = std::clamp(hotSpot.y, 0, std::max(0, cursor.height - 1));
    // Width times height 32-bit pixels are copied out of the image's bits.
    cursor.pixels.assign(bits, bits + size_t(cursor.width) * size_t(cursor.height));
    mWindowSystem->SetImageCursor(cursor);
}

// ---- Clipboard ---------------------------------------------------------------------------------

void NuvraAppBase::CopyToClipboard(const std::string& text) {
    if (mWindowSystem) mWindowSystem->SetClipboardText(StringToWString(text));
}

std::string NuvraAppBase::GetClipboardText() {
    return mWindowSystem ? WStringToString(mWindowSystem->GetClipboardText()) : std::string();
}

// ---- The window procedure ----------------------------------------------------------------------

void NuvraAppBase::PumpMessages() {
    // All pending records are taken at once, and each gets only the immediate handling of
    // WindowProc. Work on the widget tree waits in the deferred queue. Once shutdown starts, the
    // remaining records are dropped.
    std::vector<MessageRecord> records;
    mWindowSystem->PumpMessages(records);
    for (const MessageRecord& record : records) {
        if (mShutdown) break;
        WindowProc(record);
    }
    if (mSingleInstance && !mShutdown && mSingleInstance->PollNotify()) HandleNotifyMessage(0, 0);
}

// A true result means the record is swallowed and neither acted on nor queued. Closing is posted
// rather than done here, so it comes back later as a Close record and goes through Shutdown.
bool NuvraAppBase::ScreenSaverFilter(const MessageRecord& record) {
    // A preview only shows the game: its keys, clicks and mouse moves are not acted on.
    if (mPreviewParent) {
        const MessageKind k = record.kind;
        return platform::IsMouseMessage(k) || k == MessageKind::KeyDown || k == MessageKind::KeyUp ||
               k == MessageKind::SysKeyDown || k == MessageKind::SysKeyUp || k == MessageKind::Char;
    }
    auto end = [this] {
        mWindowSystem->PostClose();
        return true;
    };
    switch (record.kind) {
    case MessageKind::MouseMove:
        // Counted from where the pointer was when the window was made.
        if (record.x != mSaverLastX || record.y != mSaverLastY) {
            mSaverLastX = record.x;
            mSaverLastY = record.y;
            if (++mSaverMouseMoves >= 4) return end();
        }
        return true;
    case MessageKind::KeyDown:
    case MessageKind::SysKeyDown:
    case MessageKind::LButtonDown:
    case MessageKind::RButtonDown:
    case MessageKind::MButtonDown: return end();
    // Activation passes through. Deactivation ends the saver and swallows the record.
    case MessageKind::ActivateApp: return !record.active && end();
    default: return false;
    }
}

void NuvraAppBase::WindowProc(const MessageRecord& record) {
    if (mIsScreenSaver && ScreenSaverFilter(record)) return;
    switch (record.kind) {
    case MessageKind::Paint:
        // A paint tests the device only after initialisation, outside a crash, and once the main
        // loop runs.
        if (mInitialized && !mCrashed && mInMainLoop) CheckDeviceLost();
        return;
    // The active and modifier flags are updated before queueing, so they are current even while
    // older records wait in the queue.
    case MessageKind::ActivateApp: mActive = record.active; break;
    case MessageKind::KeyDown:
    case MessageKind::SysKeyDown:
    case MessageKind::KeyUp:
    case MessageKind::SysKeyUp: {
        const bool down = record.kind == MessageKind::KeyDown || record.kind == MessageKind::SysKeyDown;
        if (record.key == platform::VK_CONTROL) mCtrlDown = down;
        if (record.key == platform::VK_MENU) mAltDown = down;
        break;
    }
    default: break;
    }
    const bool queued = mDeferredMessages.Push(record);
    // A Timer record that the queue refuses is simply dropped. Other refused kinds still get the
    // Size and Close handling below.
    if (!queued && record.kind == MessageKind::Timer) return;
    // mSizeMinimized changes at once for CheckDeviceLost. mMinimized changes only when the queued
    // record is handled.
    if (record.kind == MessageKind::Size) mSizeMinimized = record.size == platform::SizeKind::Minimized;
    // CloseRequested is told at once. The queued Close later sets mUserClosed and shuts down.
    if (record.kind == MessageKind::Close) CloseRequested();
}

// This runs after an Alt+Enter switch, so keys held during the rebuild do not stay down.
void NuvraAppBase::ClearKeyStates() {
    std::fill(std::begin(mWidgetManager->mKeyDown), std::end(mWidgetManager->mKeyDown), false);
    mCtrlDown = false;
    mAltDown = false;
}

void NuvraAppBase::KeyDown(int key) { mWidgetManager->KeyDown(key); }

void NuvraAppBase::HandleKeyDown(const MessageRecord& record) {
    // Idle time is stamped with the last timer tick, so its resolution is one frame time.
    mLastInputTime = mLastTimerTick;
    const int key = record.key;
    // Alt+Enter toggles the mode unless full screen is pinned or has failed before; the key then
    // never reaches the widgets.
    if (record.kind == MessageKind::SysKeyDown && key == platform::VK_RETURN && !mForceFullscreen &&
        !mWindowedFailedOnce) {
        SwitchScreenMode(!mIsWindowed, false);
        ClearKeyStates();
        return;
    }
    const bool ctrl = mWidgetManager->IsKeyDown(platform::VK_CONTROL);
    const bool alt = mWidgetManager->IsKeyDown(platform::VK_MENU);
    // Ctrl+Alt+D and Alt+C toggle their settings and still pass the key on. With debug keys on,
    // HandleDebugKey may take the key first.
    if (ctrl && alt && key == 'D') {
        mDebugKeysEnabled = !mDebugKeysEnabled;
        platform::DebugOutput(mDebugKeysEnabled ? "Debug keys on\n" : "Debug keys off\n");
    }
    if (alt && key == 'C') EnableCustomCursors(!mCustomCursorsEnabled);
    if (!(mDebugKeysEnabled && HandleDebugKey(key))) KeyDown(key);
}

void NuvraAppBase::HandleMouse(const MessageRecord& record) {
    // The coordinates are signed 16-bit values, so positions left of or above the window stay
    // negative: 0xFFFE becomes -2.
    int x = int(int16_t(record.x)), y = int(int16_t(record.y));
    mWidgetManager->MapMouseCoords(x, y);
    // In a window the desktop's mouse speed rules; in full screen the game's own.
    if (mIsWindowed) {
        mMouseSpeedScaler.Reset();
    } else if (mMouseSpeedScaler.Apply(x, y, mMouseSpeed, mWidth, mHeight)) {
        int windowX = x, windowY = y;
        mWidgetManager->UnmapMouseCoords(windowX, windowY);
        mWindowSystem->WarpPointer(windowX, windowY);
    }
    mLastInputTime = mLastTimerTick;
    mWidgetManager->MouseMove(x, y);
    // A software cursor is drawn by the device, so every move needs a redraw.
    if (mD3DInterface && mD3DInterface->mSoftwareCursor) mWidgetManager->SetDirty();
    if (!mMouseInWindow) {
        mMouseInWindow = true;
        ApplyCursor();
    }
    auto press = [&](int clickCode) {
        // The scripts that drive the real window wait for this line before they count on a
        // button held in the game (the capture needs the keyboard focus).
        platform::DebugOutput(mWindowSystem->CaptureMouse(true) ? "Press: pointer captured\n"
                                                                : "Press: pointer not captured\n");
        mWidgetManager->MouseDown(x, y, clickCode);
    };
    auto release = [&](int clickCode) {
        // The capture is released only when no other button is still held. For example, lifting
        // left while right is down keeps the capture.
        if ((mWidgetManager->mDownButtons & ~ButtonBit(record.kind)) == 0) mWindowSystem->CaptureMouse(false);
        mWidgetManager->MouseUp(x, y, clickCode);
    };
    switch (record.kind) {
    // The click codes are 1 for left, -1 for right and 0 for middle. Double-clicks send 2 or -2
    // without taking a capture.
    case MessageKind::LButtonDown: press(1); break;
    case MessageKind::LButtonDblClk: mWidgetManager->MouseDown(x, y, 2); break;
    case MessageKind::RButtonDown: press(-1); break;
    case MessageKind::RButtonDblClk: mWidgetManager->MouseDown(x, y, -2); break;
    case MessageKind::MButtonDown: press(0); break;
    case MessageKind::LButtonUp: release(1); break;
    case MessageKind::RButtonUp: release(-1); break;
    case MessageKind::MButtonUp: release(0); break;
    default: break;
    }
}

void NuvraAppBase::HandleTimer() {
    const uint32_t t = platform::TimeGetTime();
    // A gap of more than 500 ms between timer records restarts the quiet period.
    if (t - mLastTimerTick > 500) mTimerGapStart = t;
    mLastTimerTick = t;
    // A pending shell open is judged only after 5 s of steady timer records. If the app is
    // inactive after 8001 ms, the open is reported done; if it is still active after 12001 ms, it
    // is reported failed.
    if (mShellOpenPending && t - mTimerGapStart > 5000) {
        if (t - mShellOpenTime >= 8001 && !mActive) OpenInShellDone(mShellOpenLink);
        else if (t - mShellOpenTime >= 12001 && mActive) OpenInShellFailed(mShellOpenLink);
    }
    const bool inside = mWindowSystem->MouseInWindow();
    // Leaving the window tells the widgets. Any change of inside or outside picks the cursor
    // again.
    if (inside != mMouseInWindow) {
        if (!inside) mWidgetManager->MouseExit();
        mMouseInWindow = inside;
        ApplyCursor();
    }
}

// One record is handled per call. A true result means more are waiting, so UpdateAppStep stays in
// state 0 and hands out the next record in the next step, after a fresh pump.
bool NuvraAppBase::HandleDeferredMessage() {
    MessageRecord record;
    if (!mDeferredMessages.Pop(record)) return false;
    switch (record.kind) {
    case MessageKind::KeyDown:
    case MessageKind::SysKeyDown: HandleKeyDown(record); break;
    case MessageKind::KeyUp:
    case MessageKind::SysKeyUp:
        mLastInputTime = mLastTimerTick;
        mWidgetManager->KeyUp(record.key);
        break;
    case MessageKind::Char:
        mLastInputTime = mLastTimerTick;
        mWidgetManager->CharTyped(record.character);
        break;
    case MessageKind::Move:
        // The position is kept only for a real window that is not minimized, so a minimized or
        // full-screen position never replaces the preferred one.
        if (mIsPhysWindowed && !mMinimized) {
            mPreferredX = record.x;
            mPreferredY = record.y;
        }
        break;
    case MessageKind::Size: {
        if (mShutdown) break;
        const bool minimized = record.size == platform::SizeKind::Minimized;
        if (minimized != mMinimized) {
            mMinimized = minimized;
            if (mMuteOnMinimize) {
                if (minimized) Mute(true);
                else Unmute(true);
            }
            if (!minimized) mWidgetManager->SetDirty();
        }
        UpdateFocus();
        // Maximizing the window is taken as a request for full screen.
        if (record.size == platform::SizeKind::Maximized) SwitchScreenMode(false, false);
        break;
    }
    case MessageKind::SysColorChange:
    case MessageKind::DisplayChange: mWidgetManager->SetDirty(); break;
    case MessageKind::ActivateApp:
        if (mCrashed || mShutdown) break;
        UpdateFocus();
        // Full screen regaining activation redraws everything. Losing activation while a shell
        // open is pending counts as success.
        if (mActive && !mIsPhysWindowed) mWidgetManager->SetDirty();
        if (mShellOpenPending && !mActive) OpenInShellDone(mShellOpenLink);
        break;
    case MessageKind::Timer:
        if (mInMainLoop && !mCrashed) HandleTimer();
        break;
    case MessageKind::MouseWheel:
        if (!mCrashed) mWidgetManager->MouseWheel(record.wheelDelta);
        break;
    case MessageKind::Close:
        mUserClosed = true;
        Shutdown();
        break;
    default:
        // Moves and button records go to HandleMouse. The wheel is handled above, and nothing from
        // the mouse is acted on after a crash.
        if (platform::IsMouseMessage(record.kind) && !mCrashed) HandleMouse(record);
        break;
    }
    return !mDeferredMessages.Empty();
}
