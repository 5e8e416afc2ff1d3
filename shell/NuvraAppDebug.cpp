// The application object's debugging aids and error reporting: the debug keys, the overlay,
// screenshots and the image dump, the video memory report, message boxes (the error file in
// screen-saver mode), opening links in the desktop's programs and the diagnostics text.
#include "anim/Menu.h"
#include "anim/ScreenName.h"
#include "audio/DSoundManager.h"
#include "crash/CrashTextBuffer.h"
#include "platform/Clock.h"
#include "platform/DebugOutput.h"
#include "platform/MessageBox.h"
#include "platform/ShellOpen.h"
#include "platform/Utf.h"
#include "platform/VirtualKeys.h"
#include "platform/WindowSystem.h"
#include "render/D3DInterface.h"
#include "render/FpsOverlay.h"
#include "render/Image.h"
#include "render/ImageDump.h"
#include "render/Screenshot.h"
#include "render/SysFont.h"
#include "core/AppDataFolder.h"
#include "shell/ErrorLog.h"
#include "shell/NuvraAppBase.h"
#include "core/Profiler.h"
#include "core/StrFormat.h"
#include "core/StringUtil.h"
#include "widgets/WidgetManager.h"

namespace {

// Divides by 1024 with truncation before formatting, so 1536 bytes shows 1 and 1023 shows 0.
std::string Kilobytes(int64_t bytes) { return WStringToString(FormatThousands(int(bytes / 1024))); }

}  // namespace

// Reads Shift and Ctrl from the widget manager's held-key state, not from the key event. Returns
// true only for the F1+7 and F10 cases; every other key, handled or not, gives false.
bool NuvraAppBase::HandleDebugKey(int key) {
    const bool shift = mWidgetManager->IsKeyDown(platform::VK_SHIFT);
    const bool ctrl = mWidgetManager->IsKeyDown(platform::VK_CONTROL);
    switch (key) {
    case platform::VK_F1: mWaitForVSync = !mWaitForVSync; return false;
    // Toggles the profiler. Stopping shows the results in a blocking box and resets the update
    // timer after it closes. Starting resets the timer before the profiler begins.
    case platform::VK_F1 + 1: {
        Profiler& profiler = Profiler::Get();
        if (profiler.IsActive()) {
            profiler.Stop();
            MsgBox(profiler.GetResults(), "Perf Results");
            ResetUpdateTimer();
        } else {
            ResetUpdateTimer();
            profiler.Start();
        }
        return false;
    }
    // With Shift, the overlay is forced on and its mode alternates between 0 and 1 (1 becomes
    // (1+1)%2 = 0). Without Shift, the overlay is toggled.
    case platform::VK_F1 + 2:
        if (shift) {
            mShowFPS = true;
            mShowFPSMode = (mShowFPSMode + 1) % 2;
        } else {
            mShowFPS = !mShowFPS;
        }
        mWidgetManager->SetDirty();
        // The font and overlay are made on first show and kept while hidden. Each show asks the
        // overlay to reset.
        if (mShowFPS) {
            if (!mOverlayFont) mOverlayFont = std::make_unique<SysFont>("Tahoma", 8);
            if (!mFpsOverlay) mFpsOverlay = std::make_unique<FpsOverlay>(mD3DInterface.get(), mOverlayFont.get());
            mFpsOverlay->RequestReset();
        }
        return false;
    case platform::VK_F1 + 4: ResetUpdateTimer(); return false;
    case platform::VK_F1 + 7: GetVideoMemoryReport(); return true;
    // With Ctrl, the speed switches between 0.25 and 1.0; any other speed (say 0.5) becomes 0.25.
    // With Shift, step mode 0 is set and the timer reset. Plain F10 sets step mode 1.
    case platform::VK_F10:
        if (ctrl) {
            mSpeed = mSpeed == 0.25 ? 1.0 : 0.25;
        } else if (shift) {
            mStepMode = 0;
            ResetUpdateTimer();
        } else {
            mStepMode = 1;
        }
        return true;
    case platform::VK_F11:
        if (shift) DumpImageList();
        else TakeScreenshot();
        return false;
    default: return false;
    }
}

// Does nothing without a device. An empty returned path means the file could not be written.
void NuvraAppBase::TakeScreenshot() {
    if (!mD3DInterface) return;
    // Beside the saves: an installed program's own folder is not writable.
    const std::string path = ::TakeScreenshot(mD3DInterface.get(), GetAppDataFolder() + kScreenshotFolderName);
    // Names the screen in front, so that a script can tell the screen it photographed.
    platform::DebugOutput(path.empty() ? "The screenshot could not be written\n"
                                       : "Screenshot: " + path + " of " + ScreenName(mActiveMenu) + "\n");
    ResetUpdateTimer();
}

void NuvraAppBase::DumpImageList() {
    if (!mD3DInterface) return;
    ::DumpImageList(*mD3DInterface, GetAppDataFolder());
    ResetUpdateTimer();
}

// Counts tracked images while holding the device's image-set lock, so the set cannot change
// mid-walk. Surface bytes are 2 per pixel for A4R4G4B4, else 4; a 256x256 A4R4G4B4 surface counts
// 131072 bytes, 128 KB. The surface line takes the A4R4G4B4 label if any one surface has that
// format. RAM counts 4 bytes per pixel for images holding bits.
void NuvraAppBase::GetVideoMemoryReport() {
    int images = 0, textures = 0, surfaces = 0, inMemory = 0;
    int64_t textureBytes = 0, surfaceBytes = 0, memoryBytes = 0;
    bool smallSurfaces = false;
    if (mD3DInterface) {
        AutoCrit lock(mD3DInterface->mImageSetLock);
        for (Image* image : mD3DInterface->mTrackedImages) {
            ++images;
            const int64_t pixels = int64_t(image->mWidth) * image->mHeight;
            if (image->mTextureData) {
                ++textures;
                textureBytes += image->mTextureData->mTextureBytes;
            }
            if (image->mSurface) {
                ++surfaces;
                const bool small = image->mSurface->Format() == platform::DeviceFormat::A4R4G4B4;
                smallSurfaces = smallSurfaces || small;
                surfaceBytes += pixels * (small ? 2 : 4);
            }
            if (image->HasBits()) {
                ++inMemory;
                memoryBytes += pixels * 4;
            }
        }
    }
    // Reports 0 sounds when there is no sound manager.
    const int sounds = mSoundManager ? mSoundManager->GetNumSounds() : 0;
    // The software device has no texture memory of its own to run out of.
    std::string text = StrFormat("Num Images: %d\r\n", images) + StrFormat("Num Sounds: %d\r\n", sounds) +
                       StrFormat("Available Texture Memory: %s KB\r\n", Kilobytes(0)) +
                       StrFormat("Texture A8R8G8B8: %d - %s KB\r\n", textures, Kilobytes(textureBytes)) +
                       StrFormat("Surface %s: %d - %s KB\r\n", smallSurfaces ? "A4R4G4B4" : "A8R8G8B8", surfaces,
                                 Kilobytes(surfaceBytes)) +
                       StrFormat("RAM: %d - %s KB\r\n", inMemory, Kilobytes(memoryBytes));
    // Goes through MsgBox, so in screen-saver mode the report lands in the error log.
    MsgBox(text, "Video Stats");
}

// ---- Message boxes -----------------------------------------------------------------------------

void NuvraAppBase::AfterMessageBox() {
    // Runs after a blocking box, so no key stays marked down from before it, the box's wait is not
    // timed, and the mouse is released.
    ClearKeyStates();
    ResetUpdateTimer();
    if (mWindowSystem) mWindowSystem->CaptureMouse(false);
}

// In screen-saver mode, writes the text to the error log and returns 0 without a box. Otherwise,
// in physical full screen, it minimizes the main window first and returns 1 after the box.
int NuvraAppBase::MsgBox(const std::string& text, const std::string& caption) {
    if (mIsScreenSaver) {
        WriteErrorLog(text);
        return 0;
    }
    if (!mIsPhysWindowed && mWindowSystem && mWindowSystem->HasMainWindow()) mWindowSystem->MinimizeMainWindow();
    platform::ShowMessageBox(caption, text);
    AfterMessageBox();
    return 1;
}

// Shows nothing once shutdown has begun. Unlike MsgBox, it skips the after-box reset of keys,
// timer and mouse.
void NuvraAppBase::FatalErrorBox(const std::string& text) {
    if (mShutdown) return;
    if (mIsScreenSaver) {
        WriteErrorLog(text);
        return;
    }
    if (!mIsPhysWindowed && mWindowSystem && mWindowSystem->HasMainWindow()) mWindowSystem->MinimizeMainWindow();
    platform::ShowMessageBox("FATAL ERROR", text);
}

// The same as FatalErrorBox for UTF-16 text, converted to UTF-8 for the box or narrowed for the
// log.
void NuvraAppBase::MsgBoxW(const WString& text) {
    if (mShutdown) return;
    if (mIsScreenSaver) {
        WriteErrorLog(WStringToString(text));
        return;
    }
    if (!mIsPhysWindowed && mWindowSystem && mWindowSystem->HasMainWindow()) mWindowSystem->MinimizeMainWindow();
    platform::ShowMessageBox("FATAL ERROR", platform::Utf16ToUtf8(text));
}

// ---- Opening links -----------------------------------------------------------------------------

bool NuvraAppBase::OpenInShell(const std::string& link, bool shutdownWhenDone) {
    // While a link is pending, a different link is refused. The same link is opened again,
    // restarting the time and replacing the shutdown choice. A failed open clears the pending
    // state through OpenInShellFailed.
    if (mShellOpenPending && link != mShellOpenLink) return false;
    mShellOpenPending = true;
    mShutdownOnShellOpen = shutdownWhenDone;
    mShellOpenLink = link;
    mShellOpenTime = platform::TimeGetTime();
    if (!platform::OpenInShell(link)) {
        OpenInShellFailed(link);
        return false;
    }
    return true;
}

void NuvraAppBase::OpenInShellFailed(const std::string& /*link*/) { mShellOpenPending = false; }

// Clears the pending link and ends the run if the opening call asked for that.
void NuvraAppBase::OpenInShellDone(const std::string& /*link*/) {
    mShellOpenPending = false;
    if (mShutdownOnShellOpen) Shutdown();
}

// ---- Diagnostics -------------------------------------------------------------------------------

void NuvraAppBase::WriteCrashDebugText(CrashTextBuffer& out) noexcept {
    // Runs inside the crash handler, so it builds the text by appending pieces with no allocation.
    // Unsigned subtraction keeps the elapsed time right across a tick wrap; 3725 seconds prints
    // 01:02:05.
    const uint32_t seconds = (platform::TimeGetTime() - mConstructionTick) / 1000;
    out.Append("Product: ");
    out.Append(mProductName.c_str());
    out.Append("\r\nVersion: ");
    out.Append(mProductVersion.c_str());
    out.Append("\r\nTime Loaded: ");
    out.AppendDec(seconds / 3600, 2);
    out.AppendChar(':');
    out.AppendDec(seconds / 60 % 60, 2);
    out.AppendChar(':');
    out.AppendDec(seconds % 60, 2);
    out.Append("\r\nFullscreen: ");
    // Fullscreen is reported as the inverse of the windowed setting.
    out.Append(mIsWindowed ? "No" : "Yes");
    out.Append("\r\nPrimary ThreadId: ");
    out.AppendHex(mPrimaryThreadNumber);
    out.Append("\r\n");
}

// Gives the same lines as WriteCrashDebugText, built with allocation for normal use, so a change
// to one should be made in the other.
std::string NuvraAppBase::GetDebugInfoText() {
    const uint32_t seconds = (platform::TimeGetTime() - mConstructionTick) / 1000;
    return "Product: " + mProductName + "\r\n" + "Version: " + mProductVersion + "\r\n" +
           StrFormat("Time Loaded: %02d:%02d:%02d\r\n", int(seconds / 3600), int(seconds / 60 % 60),
                     int(seconds % 60)) +
           "Fullscreen: " + (mIsWindowed ? "No" : "Yes") + "\r\n" +
           StrFormat("Primary ThreadId: %X\r\n", mPrimaryThreadNumber);
}
