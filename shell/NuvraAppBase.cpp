// The application object: construction, start-up, the worker threads, shutdown, dialogs, safe
// deletion, sound, loading progress, images, settings and the command line.
#include "shell/NuvraAppBase.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "audio/BassMusicInterface.h"
#include "audio/DSoundManager.h"
#include "audio/MusicInterface.h"
#include "data/Assets.h"
#include "data/ConfigStats.h"
#include "data/PakInterface.h"
#include "data/Parser.h"
#include "platform/AtomicFile.h"
#include "platform/AudioMixer.h"
#include "platform/Clock.h"
#include "platform/DebugOutput.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"
#include "platform/NullAudioOutput.h"
#include "platform/ProductVersion.h"
#include "platform/SdlAudioOutput.h"
#include "platform/SdlMessageBoxSink.h"
#include "platform/SdlWindowSystem.h"
#include "platform/SettingsStore.h"
#include "platform/SingleInstance.h"
#include "platform/Utf.h"
#include "platform/WindowSystem.h"
#include "render/AssetImage.h"
#include "render/D3DInterface.h"
#include "render/Font.h"
#include "render/Fonts.h"
#include "render/FpsOverlay.h"
#include "render/Image.h"
#include "render/ImageFiles.h"
#include "render/SysFont.h"
#include "core/AppDataFolder.h"
#include "crash/CrashCatcher.h"
#include "core/Buffer.h"
#include "core/GameLog.h"
#include "anim/Menu.h"
#include "anim/ScreenName.h"
#include "shell/CommandLine.h"
#include "anim/DialogHooks.h"
#include "core/MersenneTwister.h"
#include "core/PathUtil.h"
#include "core/StrFormat.h"
#include "core/StringUtil.h"
#include "widgets/Widget.h"
#include "widgets/WidgetManager.h"

// The constructor sets it. The destructor clears it only if it still names this object.
// ReportParseError uses it to pick the application's message box.
NuvraAppBase* gNuvraAppBase = nullptr;
NuvraAppBase* gCrashApp = nullptr;
// Empty means there is no recording; ReadDemoFile then returns false without touching the buffer.
std::string gDemoFilePath;

namespace {

// The recording sent with a crash report.
constexpr size_t kMaxDemoFileBytes = size_t(64) << 20;

// Message boxes go through SDL once the SDL display is open.
platform::SdlMessageBoxSink gSdlBoxes;
// Records whether Init installed the SDL sink, so it is installed once and the destructor removes
// only what Init put in.
bool gSdlBoxesInstalled = false;

// Before an application exists, or after it is gone, the error goes straight to the platform box
// as a fatal error.
void ReportParseError(const WString& report) {
    if (gNuvraAppBase) gNuvraAppBase->MsgBoxW(report);
    else platform::ShowMessageBox("FATAL ERROR", WStringToString(report));
}

// Resolves the running executable through the /proc link; on any error the path is empty.
std::string ModulePath() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.string();
}

// Only the extension after the last dot of the file name counts, compared in lower case.
// "Game.SCR" matches, "a.scr.bak" does not, and a name without a dot never does.
bool HasScreenSaverExtension(const std::string& path) {
    std::string name = GetFileName(path);
    size_t dot = name.rfind('.');
    return dot != std::string::npos && StringToLower(name.substr(dot + 1)) == "scr";
}

}  // namespace

// ---- Construction ------------------------------------------------------------------------------

NuvraAppBase::NuvraAppBase() {
    gNuvraAppBase = this;
    mModulePath = ModulePath();
    mProductVersion = GetProductVersion(mModulePath);
    mAppDir = GetFileDir(mModulePath);
    // These times come from the platform clock, which is why a test driver must exist before the
    // application does.
    mConstructionTick = platform::TimeGetTime();
    mLastDrawTime = platform::TimeGetTime();
    mNextDrawTime = platform::TimeGetTime();
    SetWidgetAppHost(this);
    SetMenuAppHost(this);
    mWidgetManager = std::make_unique<WidgetManager>();
    gCrashApp = this;
    CrashCatcher::SetHost(this);
    // Screen-saver mode starts from the executable's extension; a command-line parameter can also
    // turn it on later.
    mIsScreenSaver = HasScreenSaverExtension(mModulePath);
    SetParseErrorReporter(&ReportParseError);
}

NuvraAppBase::~NuvraAppBase() {
    // Shutdown returns at once if it has already run. Called from a thread other than the primary
    // one, it only records a request.
    Shutdown();
    // Nothing the threads use is destroyed before they are gone.
    JoinLoadingThread();
    StopCursorThread();

    // Dialogs are taken out of the manager's tree before the manager itself is destroyed.
    for (Widget* dialog : mDialogList) mWidgetManager->RemoveChild(dialog);
    mDialogMap.clear();
    mDialogList.clear();
    mWidgetManager.reset();
    // Runs after the manager is gone, so widgets queued during its teardown are deleted too.
    ProcessSafeDeleteList();
    mMenus.clear();
    mClosingMenus.clear();
    mActiveMenu = nullptr;
    if (GetMenuAppHost() == this) SetMenuAppHost(nullptr);
    if (GetWidgetAppHost() == this) SetWidgetAppHost(nullptr);

    mFpsOverlay.reset();
    mOverlayFont.reset();
    mD3DInterface.reset();
    // The output stops calling the mixer before the sounds and the mixer go.
    mAudioOutput.reset();
    // The null output was owned through mAudioOutput, so only this raw pointer is left to clear.
    mNullAudio = nullptr;
    mMusicInterface.reset();
    mSoundManager.reset();
    mMixer.reset();
    mPakInterface.reset();
    mWindowSystem.reset();
    if (gSdlBoxesInstalled) {
        platform::SetMessageBoxSink(nullptr);
        gSdlBoxesInstalled = false;
    }
    SetParseErrorReporter(nullptr);
    mSingleInstance.reset();
    // Each global is cleared only if it still names this object, so a later application's
    // registration survives.
    if (gNuvraAppBase == this) gNuvraAppBase = nullptr;
    if (gCrashApp == this) gCrashApp = nullptr;
    if (CrashCatcher::GetHost() == this) CrashCatcher::SetHost(nullptr);
}

void NuvraAppBase::UseWindowSystem(std::unique_ptr<platform::WindowSystem> windowSystem) {
    // Read only by Init. With one set, Init uses it instead of the SDL window system and installs
    // no SDL message boxes.
    mChosenWindowSystem = std::move(windowSystem);
}

// Must come before Init reaches MakeAudio; the mixer then feeds a null output instead of opening a
// device.
void NuvraAppBase::UseNullAudio() { mUseNullAudio = true; }

// ---- Start-up ----------------------------------------------------------------------------------

void NuvraAppBase::Init() {
    // The primary thread is recorded even when shutdown has already begun, so from here on a
    // Shutdown call from another thread becomes a request.
    mPrimaryThreadId = std::this_thread::get_id();
    mPrimaryThreadNumber = unsigned(gettid());
    mPrimaryThreadKnown = true;
    if (mShutdown) return;
    // A save past the file-size limit fails and is reported, instead of ending the program.
    platform::IgnoreFileSizeLimitSignal();

    // In place of the DirectX check: the window layer must find a display.
    const bool sdl = !mChosenWindowSystem;
    mWindowSystem = sdl ? std::make_unique<platform::SdlWindowSystem>() : std::move(mChosenWindowSystem);
    // A window layer that finds no display ends the run with code 1, before settings or data are
    // touched.
    if (!mWindowSystem->Init()) {
        platform::ShowMessageBox("FATAL ERROR", mWindowSystem->Error());
        EndProcess(1);
        return;
    }
    if (sdl && !gSdlBoxesInstalled) {
        platform::SetMessageBoxSink(&gSdlBoxes);
        gSdlBoxesInstalled = true;
    }
    // An environment variable holding a positive integer sets the number of frames after which the
    // game closes. Zero, negative or unparsable values leave it unset.
    if (const char* frames = std::getenv("PALMORIA_CLOSE_AFTER_FRAMES")) {
        int n = 0;
        if (StringToIntA(frames, n) && n > 0) mCloseAfterFrames = uint32_t(n);
    }

    SetAppDataFolder(platform::GetAppDataFolder(mCompanyName, mProductName));
    // The program's own folder is often not writable once installed; the player's is.
    CrashCatcher::SetCrashFile(GetAppDataFolder() + "crash.txt");
    Store();  // made here, before the worker threads can write through it
    // Settings load before the command line, so parameters are handled with the stored values
    // already in place.
    LoadSettings();
    if (!mCommandLineParsed) ParseCommandLine();
    if (mShutdown) return;

    // A full-screen screen saver is forced full screen. A preview inside a parent window is
    // windowed and has no custom cursors. Neither takes the single-instance lock.
    if (mIsScreenSaver) {
        mSingleInstanceEnabled = false;
        if (mPreviewParent) {
            mForceFullscreen = false;
            mIsWindowed = true;
            mCustomCursorsEnabled = false;
        } else {
            mForceFullscreen = true;
            mIsWindowed = false;
        }
    }

    // ChangeDirHook may change the folder itself. When it returns false the process changes to
    // mAppDir, and a failure there ends start-up with a message.
    if (!ChangeDirHook(mAppDir) && !mAppDir.empty()) {
        std::error_code ec;
        std::filesystem::current_path(mAppDir, ec);
        if (ec) {
            StartFailed("The game's folder \"" + mAppDir + "\" cannot be opened: " + ec.message() + ".");
            return;
        }
    }

    // The single-instance check comes before "config.xml", whose data-version change wipes the
    // data folder: a second start must never wipe the data of the running game.
    if (!mIsScreenSaver) {
        mSingleInstance = std::make_unique<platform::SingleInstance>(GetAppDataFolder(), mProductName);
        // Another instance holds the lock: it is told, and this one ends with code 0. When
        // single-instance handling is disabled, start-up simply continues.
        if (!mSingleInstance->Acquire()) {
            NotifyRunningInstance();
            if (mShutdown) return;
        }
    }

    mPakInterface = std::make_unique<PakInterface>();
    // A pak that fails to mount is not fatal by itself. FindRequiredData checks each file and
    // names the mount error only when one is missing.
    const bool mounted = mPakInterface->MountPak("main.pak");
    if (!FindRequiredData(mounted)) return;

    bool wiped = false;
    {
        ConfigStats config(*this);
        if (config.HasFailed()) {
            // The reader has shown its message box.
            StartFailed("\"properties/config.xml\" cannot be read: " + platform::Utf16ToUtf8(config.GetFailure()), true);
            return;
        }
        // The reader may have wiped the data folder when the data version changed; the lock is
        // retaken below if it did.
        wiped = config.WipedDataFolder();
    }
    // A wipe took the lock file with the folder; take the lock again on a fresh file.
    if (wiped && mSingleInstance) {
        mSingleInstance.reset();
        mSingleInstance = std::make_unique<platform::SingleInstance>(GetAppDataFolder(), mProductName);
        mSingleInstance->Acquire();
    }

    // From here on a run that never saves its settings did not end cleanly.
    if (!MarkRunInProgress(Store(), mIsScreenSaver))
        platform::DebugOutput("InProgress could not be recorded in " + Store().GetFilePath() + "\n");

    // One tick seeds both the game's generator and the C library's, so a fake clock gives the same
    // seeds every run.
    mStartTick = platform::TimeGetTime();
    SeedRandom(mStartTick);
    std::srand(mStartTick);

    InitStepHook();
    // Game and window coordinates start out identical at the configured size.
    mWidgetManager->SetCoordinateMapping(Rect{0, 0, mWidth, mHeight}, Rect{0, 0, mWidth, mHeight});

    const platform::DisplayInfo display = mWindowSystem->GetDisplayInfo();
    // A size that the check rejects for the work area forces full screen, whatever the settings
    // said.
    if (platform::IsFullScreenForced(mWidth, mHeight, display.workArea.Width(), display.workArea.Height())) {
        mIsWindowed = false;
        mForceFullscreen = true;
    }

    MakeWindow();
    if (mShutdown) return;

    // A sound manager that already exists is kept; otherwise MakeAudio builds the output, mixer
    // and manager now.
    if (!mSoundManager) MakeAudio();
    // Volumes are applied only once audio exists; each setter honours a mute count loaded from the
    // settings.
    SetSfxVolume(mSfxVolume);
    mMusicInterface.reset(CreateMusicInterface());
    SetMusicVolume(mMusicVolume);

    // Only the full-screen saver hides the cursor; the preview keeps it.
    if (mIsScreenSaver && !mPreviewParent) SetCursor(platform::kCursorNone);

    InitHook();
    mInitialized = true;
}

bool NuvraAppBase::FindRequiredData(bool pakMounted) {
    // Each required file is opened through the pak layer and closed at once, and the first missing
    // one ends start-up. Without a mounted pak, the message gives the folder and then the mount
    // error in brackets.
    for (const std::string& file : mRequiredDataFiles) {
        if (PakFile* found = PakFileOpen(file, "rb")) {
            PakFileClose(found);
            continue;
        }
        std::error_code ec;
        const std::string folder = std::filesystem::current_path(ec).string();
        std::string text = "The game cannot start without its data: \"" + file + "\" is missing from ";
        text += pakMounted ? "main.pak in " + folder + "." : folder + " (" + mPakInterface->GetMountError() + ").";
        StartFailed(text);
        return false;
    }
    return true;
}

void NuvraAppBase::StartFailed(const std::string& text, bool boxShown) {
    // The box is skipped when the caller already showed one, as the config reader does. The text
    // still goes to stderr, prefixed with the product name.
    if (!boxShown) FatalErrorBox(text);
    std::fprintf(stderr, "%s: %s\n", mProductName.c_str(), text.c_str());
    EndProcess(1);
}

void NuvraAppBase::MakeAudio() {
    // When no sound is needed, or the device cannot open, the mixer stays null. The sound manager
    // is built over null, and the music factory then makes the silent interface.
    if (!mNoSoundNeeded) {
        mMixer = std::make_unique<platform::AudioMixer>();
        if (mUseNullAudio) {
            auto output = std::make_unique<platform::NullAudioOutput>(*mMixer);
            mNullAudio = output.get();
            mAudioOutput = std::move(output);
        } else {
            std::string error;
            mAudioOutput = platform::SdlAudioOutput::Open(*mMixer, &error);
            // Without an audio device the game runs silent, as with sound off.
            if (!mAudioOutput) {
                platform::DebugOutput("No sound: " + error + "\n");
                mMixer.reset();
            }
        }
    }
    mSoundManager = std::make_unique<DSoundManager>(mMixer.get());
}

MusicInterface* NuvraAppBase::CreateMusicInterface() {
    if (mNoSoundNeeded || !mMixer) return new MusicInterface();
    return new BassMusicInterface(*mMixer);
}

void NuvraAppBase::Start() {
    if (mShutdown) return;
    // Split into three parts, so a driver can run what comes before the loop and what comes after
    // it without calling MainLoop.
    BeginRunning();
    MainLoop();
    EndRunning();
}

void NuvraAppBase::BeginRunning() {
    if (mShutdown) return;
    StartCursorThread();
    // Loading starts at most once per object, even if BeginRunning runs again.
    if (mStartLoadingThread && !mLoadingStarted) {
        mLoadingRunning = true;
        mLoadingStarted = true;
        mLoadingThread = std::thread(&NuvraAppBase::LoadingThreadProc, this);
    }
    if (mWindowSystem) mWindowSystem->ShowMainWindow(true);
    const uint32_t t0 = platform::TimeGetTime();
    // These timers restart after the window is shown, and mStartTick with them, so the seconds
    // reported at the end count from here.
    mScreenModeSwitchTime = mLastInputTime = mLastTimerTick = t0;
    mStartTick = t0;
    mInMainLoop = true;
    // "-crash": the window is up, so the crash windows come over the game as in a real crash.
    if (mCrashRequested) CrashCatcher::CrashOnPurpose();
}

void NuvraAppBase::EndRunning() {
    ProcessSafeDeleteList();
    mInMainLoop = false;
    JoinLoadingThread();

    // Unsigned subtraction keeps the elapsed milliseconds right across a clock wrap.
    const uint32_t seconds = platform::TimeGetTime() - mStartTick;
    platform::DebugOutput(StrFormat("Seconds       = %g\r\n", seconds / 1000.0));
    platform::DebugOutput(StrFormat("Sleep Count   = %d\r\n", mSleepCount));
    platform::DebugOutput(StrFormat("Update Count  = %d\r\n", mUpdateCount));
    platform::DebugOutput(StrFormat("Draw Count    = %d\r\n", mDrawCount));
    platform::DebugOutput(StrFormat("Draw Time     = %d\r\n", int(mDrawTime)));
    platform::DebugOutput(StrFormat("Screen Blt    = %d\r\n", int(mScreenBltTime)));
    // The guard prevents division by zero. Example: 600 draws over 10000 ms of draw and blit time
    // gives an average of 60.
    if (mDrawTime + mScreenBltTime > 0)
        platform::DebugOutput(
            StrFormat("Avg FPS       = %d\r\n", int(uint32_t(mDrawCount) * 1000 / (mDrawTime + mScreenBltTime))));

    ShutdownHook();
    // A run ended through EndProcess saves nothing, so a failed start leaves the stored settings
    // as they were.
    if (!mEndedEarly) SaveAllSettings();
}

void NuvraAppBase::LoadingThreadProc() {
    CrashCatcher::ProtectThisThread();
    LoadResources();
    platform::DebugOutput(
        StrFormat("Resource Loading Time: %d\r\n", int(platform::TimeGetTime() - mConstructionTick)));
    // The flag is set before the notify, so a waiter that wakes sees it true.
    mLoadingDone = true;
    mLoadingDone.notify_all();  // for whoever waits on it (drivers, tests)
}

void NuvraAppBase::JoinLoadingThread() {
    if (mLoadingThread.joinable()) mLoadingThread.join();
}

void NuvraAppBase::LoadingThreadCompleted() {
    // The device layer keeps no dynamic draw buffers to release; the lock still orders this
    // after any draw the loading thread had in flight.
    if (mD3DInterface) AutoCrit lock(mD3DInterface->mDeviceLock);
}

// ---- The cursor-poll thread --------------------------------------------------------------------

void NuvraAppBase::StartCursorThread() {
    // A second start while the thread runs does nothing.
    if (mCursorThreadRunning) return;
    {
        // Stop is cleared under the lock the thread waits with, so a stop left from an earlier run
        // is not seen.
        std::lock_guard lock(mCursorThreadLock);
        mCursorThreadStop = false;
    }
    mCursorThreadRunning = true;
    mCursorThread = std::thread(&NuvraAppBase::CursorThreadProc, this);
}

void NuvraAppBase::StopCursorThread() {
    {
        // The flag is set under the lock, then the notify cuts the thread's 10 ms wait short, and
        // join waits for its loop to end. With no thread started, only the flag is set.
        std::lock_guard lock(mCursorThreadLock);
        mCursorThreadStop = true;
    }
    mCursorThreadWake.notify_all();
    if (mCursorThread.joinable()) mCursorThread.join();
}

void NuvraAppBase::CursorThreadProc() {
    CrashCatcher::ProtectThisThread();
    // These impossible coordinates make the first poll pass the position on as soon as a device
    // exists.
    int lastX = INT32_MIN, lastY = INT32_MIN;
    std::unique_lock lock(mCursorThreadLock);
    // The lock is held except during the wait, so a stop takes effect only between polls.
    while (!mCursorThreadStop && !mShutdown) {
        int x = 0, y = 0;
        mWindowSystem->GetCursorPosition(x, y);
        // The device is told only when the pointer moved and a device exists.
        if ((x != lastX || y != lastY) && mD3DInterface) {
            mD3DInterface->SetCursorPos(x, y);
            lastX = x;
            lastY = y;
        }
        // Real time, not game time: the poll must not move a test's clock.
        mCursorThreadWake.wait_for(lock, std::chrono::milliseconds(10));
    }
    mCursorThreadRunning = false;
}

// ---- Shutdown ----------------------------------------------------------------------------------

void NuvraAppBase::Shutdown() {
    // From any thread other than the primary one, shutdown is only requested, and the primary
    // thread does the work. Before Init the thread is unknown, so any thread runs it.
    if (mPrimaryThreadKnown && std::this_thread::get_id() != mPrimaryThreadId) {
        mShutdownRequest = true;
        return;
    }
    // The exchange makes the rest run once, even when Shutdown is called again by EndProcess or
    // the destructor.
    if (mShutdown.exchange(true)) return;
    mLeaveLoops = true;
    PreTerminate();
    StopCursorThread();
    if (mMusicInterface) mMusicInterface->StopAllMusic();
    if (mWindowSystem) mWindowSystem->HideMainWindow();
    ApplyMouseSpeed(true);
    // Settings are saved only after they were loaded, and never after EndProcess, so a failed
    // start cannot overwrite them.
    if (mSettingsLoaded && !mEndedEarly) SaveAllSettings();
    UnloadJ2KCodec();
}

void NuvraAppBase::DataUnreadable(const std::string& failure) {
    // The box comes before the shutdown, so the player sees why the game closes.
    MsgBox(failure + " The game closes now.", "Error");
    Shutdown();
}

void NuvraAppBase::EndProcess(int exitCode) {
    // The exit code is stored before shutdown runs. The loops are told to leave even when shutdown
    // had already happened.
    mExitCode = exitCode;
    mEndedEarly = true;
    if (!mShutdown) Shutdown();
    mLeaveLoops = true;
}

void NuvraAppBase::NotifyRunningInstance() {
    if (!mSingleInstanceEnabled) return;
    // The running instance is told only when a lock object exists; this process ends with code 0
    // either way.
    if (mSingleInstance) mSingleInstance->NotifyRunningInstance();
    EndProcess(0);
}

void NuvraAppBase::HandleNotifyMessage(int wParam, int /*lParam*/) {
    // Only wParam 0 restores the window; any other value is ignored.
    if (wParam == 0 && mWindowSystem) mWindowSystem->RestoreMainWindow();
}

void NuvraAppBase::OnCrash() {
    // Music is silenced, the pointer released and the window hidden, then the cursor is reapplied
    // with mCrashed set.
    if (mMusicInterface) mMusicInterface->SetVolume(0);
    if (mWindowSystem) {
        // A button held at the crash kept the pointer captured; the crash window needs it.
        mWindowSystem->CaptureMouse(false);
        mWindowSystem->HideMainWindow();
    }
    mCrashed = true;
    ApplyCursor();
}

void NuvraAppBase::OnCrashSignal() noexcept {
    // Only the flag is stored and the mixer's streams silenced before the display is dropped.
    mCrashSignalled.store(true);
    if (mMixer) mMixer->SilenceStreams();
    // Nothing will run OnCrash on a crashed main thread, and no library call is safe here: the
    // display server drops the window and its grabs once the connection is gone.
    if (mPrimaryThreadKnown && std::this_thread::get_id() == mPrimaryThreadId && mWindowSystem)
        mWindowSystem->AbandonDisplay();
}

// ---- Dialogs -----------------------------------------------------------------------------------

Widget* NuvraAppBase::GetDialog(int id) {
    auto it = mDialogMap.find(id);
    return it == mDialogMap.end() ? nullptr : it->second;
}

Widget* NuvraAppBase::AddDialog(Widget* widget) { return AddDialogWithId(widget->GetId(), widget); }

Widget* NuvraAppBase::AddDialogWithId(int id, Widget* widget) {
    // Already there: killing it first would queue for deletion a widget that stays shown.
    if (GetDialog(id) == widget) return widget;
    // Any other dialog under this id is removed and queued for deletion before this one takes its
    // place.
    KillDialog(id);
    mDialogMap[id] = widget;
    mDialogList.push_back(widget);
    mWidgetManager->AddChild(widget);
    auto* hooks = dynamic_cast<DialogHooks*>(widget);
    // A dialog whose hook asks for it gets a modal layer, but only once it is attached to a
    // manager.
    if (hooks && hooks->QueryMenuFlag() && widget->mManager) {
        mWidgetManager->AddModalLayer(widget, mWidgetManager->mDefaultModalMasks);
        ModalOpen();
    }
    if (hooks) hooks->Hook49();
    return widget;
}

bool NuvraAppBase::KillDialogEx(int id, bool removeWidget, bool deleteWidget) {
    // Returns false for an unknown id. A known dialog always leaves both the map and the list,
    // even when it stays in the tree.
    auto it = mDialogMap.find(id);
    if (it == mDialogMap.end()) return false;
    Widget* widget = it->second;
    mDialogMap.erase(it);
    mDialogList.erase(std::remove(mDialogList.begin(), mDialogList.end(), widget), mDialogList.end());
    // Deleting implies removing. Removing alone leaves the widget alive for the caller.
    if (removeWidget || deleteWidget) {
        // Taken out of the tree, it goes to the safe-delete list only when it is to be deleted.
        widget->mDeleteWhenRemoved = deleteWidget;
        mWidgetManager->RemoveChild(widget);
    }
    auto* hooks = dynamic_cast<DialogHooks*>(widget);
    if (hooks && hooks->QueryMenuFlag()) {
        ModalClose();
        mWidgetManager->RemoveModalLayer(widget);
    }
    return true;
}

bool NuvraAppBase::KillDialog(int id) { return KillDialogEx(id, true, true); }

bool NuvraAppBase::KillDialogWidget(Widget* widget) { return KillDialog(widget->GetId()); }

// ---- Menus -------------------------------------------------------------------------------------

void NuvraAppBase::RegisterMenu(Menu* menu) { mMenus.push_back(menu); }

// When the active menu goes, no menu stays active, and focus moves to the most recently registered
// menu left.
void NuvraAppBase::UnregisterMenu(Menu* menu) {
    auto it = std::find(mMenus.begin(), mMenus.end(), menu);
    if (it != mMenus.end()) mMenus.erase(it);
    if (menu != mActiveMenu) return;
    mActiveMenu = nullptr;
    if (!mMenus.empty()) mWidgetManager->SetFocusWidget(mMenus.back());
}

void NuvraAppBase::SetActiveMenu(Menu* menu) {
    if (mActiveMenu) mActiveMenu->SetActive(false);
    // The change is worked out before the assignment, so re-activating the same menu prints no new
    // screen line.
    const bool changed = menu != mActiveMenu;
    mActiveMenu = menu;
    if (menu) menu->SetActive(true);
    // Scripts that drive the real window wait for a screen by this line.
    if (changed && menu) platform::DebugOutput("Screen: " + ScreenName(menu) + "\n");
}

void NuvraAppBase::ClearPendingList() {
    // Menus move to the closing list in registration order; CloseAllDialogs kills them later.
    mClosingMenus.insert(mClosingMenus.end(), mMenus.begin(), mMenus.end());
    mMenus.clear();
}

// By id: a menu killed by an earlier one (a child menu, a transition's screen) is only missed.
void NuvraAppBase::CloseAllDialogs() {
    // All ids are read before any kill, so a menu destroyed by an earlier kill is never touched
    // through its pointer.
    std::vector<int> ids;
    for (Menu* menu : mClosingMenus) ids.push_back(menu->GetId());
    mClosingMenus.clear();
    for (int id : ids) KillDialog(id);
}

// Without a transition, the screen itself is returned.
Widget* NuvraAppBase::MakeTransition(Menu* screen) { return screen; }

Image* NuvraAppBase::CaptureScreenImage() { return mD3DInterface ? mD3DInterface->CaptureScreenImage() : nullptr; }

// ---- Safe deletion -----------------------------------------------------------------------------

void NuvraAppBase::SafeDeleteWidget(Widget* widget) {
    // A widget queued twice keeps its first entry and that entry's depth.
    for (const SafeDeleteEntry& entry : mSafeDeleteList)
        if (entry.widget == widget) return;
    // The step depth decides when it is deleted. Queued at depth 1, a pass at depth 2 keeps it,
    // and a pass at depth 1 or 0 deletes it.
    mSafeDeleteList.push_back(SafeDeleteEntry{mStepDepth, widget});
}

void NuvraAppBase::ProcessSafeDeleteList() {
    // A deleted widget may queue its children; they are taken in the next round.
    for (;;) {
        std::vector<Widget*> due;
        // Entries queued at a shallower depth stay in order at the front; keep marks the first due
        // entry.
        auto keep = std::stable_partition(mSafeDeleteList.begin(), mSafeDeleteList.end(),
                                          [&](const SafeDeleteEntry& e) { return e.depth < mStepDepth; });
        for (auto it = keep; it != mSafeDeleteList.end(); ++it) due.push_back(it->widget);
        mSafeDeleteList.erase(keep, mSafeDeleteList.end());
        if (due.empty()) return;
        for (Widget* widget : due) {
            // Added to a parent again since it was queued (a screen a script attached elsewhere
            // after it left the dialog list): it lives on in the tree.
            if (widget->mParent) continue;
            // A parent deleted before it in this round has queued it once more.
            std::erase_if(mSafeDeleteList, [widget](const SafeDeleteEntry& e) { return e.widget == widget; });
            // Because of the erase above, a widget is deleted only once, even if a parent deleted
            // earlier queued it again.
            delete widget;
        }
    }
}

// ---- Sound -------------------------------------------------------------------------------------

void NuvraAppBase::PlaySound(int id, int pan) {
    // With no sound manager or an unknown id, nothing plays; the pan is set before Play.
    if (!mSoundManager) return;
    if (DSoundInstance* instance = mSoundManager->GetSoundInstance(id)) {
        instance->SetPan(pan);
        instance->Play(false, true);
    }
}

void NuvraAppBase::PlaySoundDefault(int id) {
    if (!mSoundManager) return;
    if (DSoundInstance* instance = mSoundManager->GetSoundInstance(id)) instance->Play(false, true);
}

// Returns 0 when there is no sound manager.
double NuvraAppBase::GetMasterVolume() { return mSoundManager ? mSoundManager->GetMasterVolume() : 0.0; }

void NuvraAppBase::SetMasterVolume(double volume) {
    // The stored sound-effect volume follows, so the saved setting matches the master volume.
    mSfxVolume = volume;
    if (mSoundManager) mSoundManager->SetMasterVolume(volume);
}

void NuvraAppBase::SetMusicVolume(double volume) {
    mMusicVolume = volume;
    // While any mute is held the device gets 0, but the chosen volume is kept for the unmute.
    if (mMusicInterface) mMusicInterface->SetVolume(mMuteCount > 0 ? 0.0 : volume);
}

void NuvraAppBase::SetSfxVolume(double volume) {
    mSfxVolume = volume;
    if (mSoundManager) mSoundManager->SetVolume(mMuteCount > 0 ? 0.0 : volume);
}

void NuvraAppBase::Mute(bool autoMute) {
    // Mutes nest: each call adds one, and automatic mutes are also counted apart, so only the
    // player's mutes are saved.
    ++mMuteCount;
    if (autoMute) ++mAutoMuteCount;
    SetMusicVolume(mMusicVolume);
    SetSfxVolume(mSfxVolume);
    if (mMusicInterface) mMusicInterface->PauseAllMusic();
}

void NuvraAppBase::Unmute(bool autoMute) {
    // Extra unmutes leave the count at zero, but music is resumed all the same.
    if (mMuteCount > 0) {
        --mMuteCount;
        if (autoMute) --mAutoMuteCount;
        SetMusicVolume(mMusicVolume);
        SetSfxVolume(mSfxVolume);
    }
    if (mMusicInterface) mMusicInterface->ResumeAllMusic();
}

// ---- Loading, images and files -----------------------------------------------------------------

double NuvraAppBase::GetLoadingProgress() {
    // Once completion is handled progress stays at 1. Before loading starts, or with no tasks, it
    // is 0. Example: 3 of 12 tasks gives 0.25.
    if (mLoadingCompletionHandled) return 1.0;
    const int total = mNumLoadingThreadTasks;
    if (!mLoadingStarted || total == 0) return 0.0;
    return std::min(1.0, double(mCompletedLoadingThreadTasks) / double(total));
}

Image* NuvraAppBase::LoadImage(const std::string& path, bool premultiply, int cols, int rows, uint32_t flags) {
    // The device may still be null before the window is made; it is passed on as it is.
    return ::LoadImage(mD3DInterface.get(), path, premultiply, cols, rows, flags);
}

Image* NuvraAppBase::CopyImage(Image* image) {
    if (!image) return nullptr;
    const uint32_t* bits = image->GetBits();
    auto* copy = new Image(mD3DInterface.get(), false);
    // Premultiplying is off while the bits go in, so stored pixels are copied as they are. The
    // source's flag is taken over afterwards.
    copy->mPremultiplyOnStore = false;
    if (bits) copy->SetBits(image->mWidth, image->mHeight, false, bits);
    else copy->Create(image->mWidth, image->mHeight);
    copy->mPremultiplyOnStore = image->mPremultiplyOnStore;
    copy->mNumCols = image->mNumCols;
    copy->mNumRows = image->mNumRows;
    return copy;
}

std::string NuvraAppBase::GetDesktopFolder() {
    // Looked up once and cached with a trailing slash; an empty result is looked up again on the
    // next call.
    if (mDesktopFolder.empty()) {
        mDesktopFolder = platform::GetDesktopFolder();
        if (!mDesktopFolder.empty() && mDesktopFolder.back() != '/') mDesktopFolder += '/';
    }
    return mDesktopFolder;
}

bool NuvraAppBase::ReadDemoFile(Buffer& buffer) {
    if (gDemoFilePath.empty()) return false;
    std::vector<uint8_t> bytes;
    // A failed read leaves the buffer untouched; only a full read replaces its contents.
    if (!PakReadAll(gDemoFilePath, bytes, kMaxDemoFileBytes)) return false;
    buffer.Clear();
    buffer.SetData(bytes);
    return true;
}

// ---- Settings ----------------------------------------------------------------------------------

platform::SettingsStore& NuvraAppBase::Store() {
    // Made on first use. Without a key the store gets an empty path.
    if (!mSettingsStore)
        mSettingsStore =
            std::make_unique<platform::SettingsStore>(mRegKey.empty() ? std::string() : mRegistryRoot + mRegKey);
    return *mSettingsStore;
}

AppSettings NuvraAppBase::CurrentSettings() const {
    AppSettings s;
    s.musicVolume = mMusicVolume;
    s.sfxVolume = mSfxVolume;
    // Automatic mutes are subtracted, so only the mutes the player chose are saved.
    s.muted = mMuteCount - mAutoMuteCount;
    s.mouseSpeed = mMouseSpeed;
    s.windowed = mIsWindowed;
    s.stretchFullscreen = mStretchFullscreen;
    s.preferredX = mPreferredX;
    s.preferredY = mPreferredY;
    s.customCursors = mCustomCursorsEnabled;
    s.waitForVSync = mWaitForVSync;
    s.cleanExitLastTime = mLastShutdownWasGraceful;
    s.dataVersion = mDataVersion;
    s.dataVersionStored = mDataVersionStored;
    return s;
}

void NuvraAppBase::ApplySettings(const AppSettings& s) {
    mMusicVolume = s.musicVolume;
    mSfxVolume = s.sfxVolume;
    // The saved count becomes the whole mute count, while the automatic count is left as it is.
    mMuteCount = s.muted;
    mMouseSpeed = s.mouseSpeed;
    mIsWindowed = s.windowed;
    mStretchFullscreen = s.stretchFullscreen;
    mPreferredX = s.preferredX;
    mPreferredY = s.preferredY;
    EnableCustomCursors(s.customCursors);
    mWaitForVSync = s.waitForVSync;
    mLastShutdownWasGraceful = s.cleanExitLastTime;
    mDataVersion = s.dataVersion;
    mDataVersionStored = s.dataVersionStored;
}

void NuvraAppBase::LoadSettings() {
    mSettingsLoaded = true;
    // Without a key nothing is read, but the settings still count as loaded, so Shutdown saves
    // them.
    if (mRegKey.empty()) return;
    // The loader starts from the current values and writes the stored ones over them.
    AppSettings settings = CurrentSettings();
    ::LoadSettings(Store(), GetAppDataFolder(), settings);
    ApplySettings(settings);
    // As for unreadable profiles: the player's file is kept, and the text log says where.
    if (const std::string& problem = Store().GetLoadProblem(); !problem.empty())
        GameLog::WriteLine(platform::Utf8ToUtf16(Store().GetFilePath() + " " + problem));
}

void NuvraAppBase::SaveSettings() {
    // A screen saver never writes settings.
    if (mIsScreenSaver) return;
    StoreSettings(Store(), CurrentSettings());
}

void NuvraAppBase::SaveAllSettings() {
    if (mIsScreenSaver) return;
    platform::SettingsStore& store = Store();
    // One write for every value, the derived applications' included.
    store.BeginBatch();
    SaveSettings();
    std::string error;
    // A failed commit is reported, and the data-version file is still written after it.
    if (!store.CommitBatch(&error)) ReportSettingsSaveFailure(store.GetFilePath(), error);
    // After the settings, which carry the same version.
    if (!WriteDataVersionFile(GetAppDataFolder(), mDataVersion, &error))
        ReportSettingsSaveFailure(DataVersionFilePath(GetAppDataFolder()), error);
}

void NuvraAppBase::ReportSettingsSaveFailure(const std::string& path, const std::string& error) {
    const std::string what = path + ": " + error;
    platform::DebugOutput("settings could not be saved to " + what + "\n");
    GameLog::WriteLine(platform::Utf8ToUtf16("settings could not be saved to " + what));
    // Once a run: the end of the run saves twice.
    if (mSettingsFailureShown) return;
    mSettingsFailureShown = true;
    // Every failure is logged, but only the first one in the object's life shows a box.
    platform::ShowMessageBox("Error", "Your settings could not be saved to " + what);
}

void NuvraAppBase::SetDataVersion(int version) {
    mDataVersion = version;
    mDataVersionStored = true;
    // A screen saver saves nothing: the next ordinary start records the version.
    if (mIsScreenSaver) return;
    // Recorded at once (the wipe took "version.txt"): first the settings, then the file, so
    // that the settings know the version whenever the file does.
    std::string error;
    // Without a key only the version file is written.
    if (!mRegKey.empty() && !RegistryWriteInteger("DataVersion", version))
        ReportSettingsSaveFailure(Store().GetFilePath(), "the data version was not recorded");
    if (!WriteDataVersionFile(GetAppDataFolder(), version, &error))
        ReportSettingsSaveFailure(DataVersionFilePath(GetAppDataFolder()), error);
}

bool NuvraAppBase::RegistryWriteInteger(const std::string& valuePath, int value) {
    return Store().WriteInteger(valuePath, value);
}

bool NuvraAppBase::RegistryWriteBoolean(const std::string& valuePath, bool value) {
    return Store().WriteInteger(valuePath, value ? 1 : 0);
}

bool NuvraAppBase::RegistryWriteString(const std::string& valuePath, const std::string& value) {
    return Store().WriteString(valuePath, value);
}

bool NuvraAppBase::RegistryReadInteger(const std::string& valuePath, int* value) {
    // value must point to storage; the store reads into it directly.
    return Store().ReadInteger(valuePath, *value);
}

bool NuvraAppBase::RegistryReadBoolean(const std::string& valuePath, bool* value) {
    int v = 0;
    if (!Store().ReadInteger(valuePath, v)) return false;
    *value = v != 0;
    return true;
}

void NuvraAppBase::WriteSettingString(const std::string& valuePath, const std::string& value) {
    RegistryWriteString(valuePath, value);
}

// ---- Command line ------------------------------------------------------------------------------

void NuvraAppBase::SetCommandLine(const std::vector<std::string>& arguments) { mCommandLine = JoinArguments(arguments); }

void NuvraAppBase::ParseCommandLine() {
    // Marked first, so Init does not parse again when the driver has already done so.
    mCommandLineParsed = true;
    SplitCommandLine(mCommandLine);
}

bool NuvraAppBase::SplitCommandLine(const std::string& text) {
    CommandLineState state;
    state.screenSaver = mIsScreenSaver;
    return ::SplitCommandLine(text, state, [this, &state](const std::string& name, const std::string& value) {
        const bool accepted = HandleCmdLineParam(name, value);
        // Read by the splitter from the next character on: "-screensaver /p 1234".
        state.screenSaver = mIsScreenSaver;
        return accepted;
    });
}

bool NuvraAppBase::HandleCmdLineParam(const std::string& name, const std::string& value) {
    CommandLineState state;
    state.screenSaver = mIsScreenSaver;
    // An invalid parameter shows the error with the usage text, then ends the run with the exit
    // code the parser chose.
    if (!::HandleCmdLineParam(name, value, state)) {
        MsgBoxW(StringToWString(state.error + "\n\n" + CommandLineUsage()));
        EndProcess(state.exitCode);
        return false;
    }
    // These flags only turn on, so a later parameter cannot switch the crash request or
    // screen-saver mode off.
    if (state.crashRequested) mCrashRequested = true;
    if (state.screenSaver) mIsScreenSaver = true;
    // Only a nonzero preview parent replaces the stored one.
    if (state.previewParent) mPreviewParent = state.previewParent;
    if (state.changeDir) mAppDir = state.applicationDirectory;
    // Configuration has no screen: a box says so and the game shuts down.
    if (state.configureRequested) {
        platform::ShowMessageBox("", "N/A");
        Shutdown();
    }
    return true;
}

// ---- Hosts -------------------------------------------------------------------------------------

Font* NuvraAppBase::GetFont(const WString& name) { return Fonts::GetFont(name); }

Image* NuvraAppBase::GetImage(const WString& name) { return Assets::GetImageId(name); }

int NuvraAppBase::GetSoundId(const WString& name) { return Assets::GetSoundId(name); }

Font* NuvraAppBase::CreateSystemFont(const WString& face, int pointSize) {
    return new SysFont(WStringToString(face), pointSize);
}

bool NuvraAppBase::FindCursorHotSpot(const WString& name, Point* hotSpot) const {
    // The table holds the spot as a pair; it is turned into a Point only when found.
    auto spot = gCursorHotSpots.Find(name);
    if (!spot) return false;
    *hotSpot = Point{spot->first, spot->second};
    return true;
}

// The path is ignored; the platform supplies the version.
std::string NuvraAppBase::GetProductVersion(const std::string& /*path*/) { return platform::GetProductVersion(); }
