#pragma once
// The application object: one per process, constructed by the program entry, then Init, Start
// and deletion. It owns the window, the device, the sound manager and the music, the widget
// manager (the root of the widget tree), the pak archive, the settings, the dialog list, the
// safe-delete list and the two worker threads (loading and cursor polling), and runs the
// fixed-step main loop. Derived applications override its hooks.
//
// When start-up cannot go on (no display, a second instance, a refused command line, a device
// that cannot start), the application sets its exit code and shuts down without saving, so no
// half-started state reaches the settings; the program entry returns GetExitCode() after deleting it.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "anim/MenuAppHost.h"
#include "crash/CrashHost.h"
#include "data/ConfigHost.h"
#include "shell/AppSettings.h"
#include "render/DeviceHost.h"
#include "core/CritSect.h"
#include "shell/MessageQueue.h"
#include "shell/MouseSpeedScaler.h"
#include "core/Text.h"
#include "widgets/ButtonListener.h"
#include "widgets/WidgetAppHost.h"

namespace platform {
class AudioMixer;
class AudioOutput;
class NullAudioOutput;
class SettingsStore;
class SingleInstance;
class WindowSystem;
struct DisplayInfo;
struct MessageRecord;
}  // namespace platform

class Buffer;
class CursorWidget;
class D3DInterface;
class DSoundManager;
class FpsOverlay;
class MusicInterface;
class PakInterface;
class WidgetManager;

class NuvraAppBase : public ButtonListener,
                     public DeviceHost,
                     public WidgetAppHost,
                     public ConfigHost,
                     public CrashHost,
                     public MenuAppHost {
public:
    static constexpr int kCursorImageCount = 13;

    NuvraAppBase();
    ~NuvraAppBase() override;
    NuvraAppBase(const NuvraAppBase&) = delete;
    NuvraAppBase& operator=(const NuvraAppBase&) = delete;

    // ---- What the application runs on (before Init) -------------------------------------------
    // The window layer; SDL2 unless one is given.
    void UseWindowSystem(std::unique_ptr<platform::WindowSystem> windowSystem);
    // Sound goes to a null output that the caller pulls, instead of the SDL audio device.
    void UseNullAudio();
    platform::NullAudioOutput* GetNullAudioOutput() const { return mNullAudio; }

    // ---- Start-up and shutdown ----------------------------------------------------------------
    virtual void Init();
    virtual void Start();
    // Ends the run; from another thread it only asks the main loop to do it.
    void Shutdown() override;
    // The process's exit code: 0 unless start-up refused to go on.
    int GetExitCode() const { return mExitCode; }
    bool IsShutdown() const { return mShutdown.load(); }
    // Start in three parts, for drivers that step the loop themselves: the threads and the
    // window come up; the loop runs; the threads are joined and the settings saved.
    void BeginRunning();
    void EndRunning();
    // Waits for the loading thread, if one runs; derived applications call it before they
    // destroy what the loading step fills.
    void JoinLoadingThread();

    // ---- Hooks of derived applications --------------------------------------------------------
    virtual void InitHook() {}
    virtual void InitStepHook() {}
    virtual void PreTerminate() {}
    virtual void ShutdownHook() {}
    // The loading thread's work.
    virtual void LoadResources() {}
    // Runs on the main thread at the first tick after the loading thread has finished.
    virtual void LoadingThreadCompleted();
    virtual void PreDisplayInit() {}
    virtual void PostDisplayInit() {}
    virtual bool ChangeDirHook(const std::string& /*directory*/) { return false; }
    virtual void ModalOpen() {}
    virtual void ModalClose() {}
    virtual void CloseRequested() {}
    // The archive could not give bytes it held (the file changed under the running game): the
    // player is told why, and the game ends as a close does.
    virtual void DataUnreadable(const std::string& failure);
    virtual void GotFocus();
    virtual void LostFocus();
    virtual void OnCrash();
    virtual MusicInterface* CreateMusicInterface();
    virtual void HandleNotifyMessage(int wParam, int lParam);
    // Tells the running instance to come to the front; this process then ends with code 0.
    virtual void NotifyRunningInstance();
    virtual std::string GetEmptyText() { return std::string(); }
    virtual bool FalseHook2(int, int) { return false; }

    // ---- Settings and command line ------------------------------------------------------------
    virtual void LoadSettings();
    virtual void SaveSettings();
    // The program's arguments (without the program name), joined into one command-line text
    // (an argument with blanks is quoted), which the game's parser splits again.
    void SetCommandLine(const std::vector<std::string>& arguments);
    virtual void ParseCommandLine();
    // False once a parameter was refused (the process then ends).
    virtual bool SplitCommandLine(const std::string& text);
    virtual bool HandleCmdLineParam(const std::string& name, const std::string& value);
    bool RegistryWriteInteger(const std::string& valuePath, int value);
    bool RegistryWriteBoolean(const std::string& valuePath, bool value);
    bool RegistryWriteString(const std::string& valuePath, const std::string& value);
    bool RegistryReadInteger(const std::string& valuePath, int* value);
    bool RegistryReadBoolean(const std::string& valuePath, bool* value);

    // ---- Main loop ----------------------------------------------------------------------------
    virtual bool Process(bool allowSleep);
    virtual void UpdateFrames();
    virtual bool RunUpdate();
    virtual void RunFractionalUpdate(float fraction);
    virtual bool DrawStep();
    virtual void CheckDeviceLost();
    virtual void MainLoop();
    virtual bool UpdateAppStep(bool* updated);
    virtual bool UpdateApp();
    void ProcessSafeDeleteList();
    void ResetUpdateTimer();

    // ---- Window, screen modes and input -------------------------------------------------------
    virtual void MakeWindow();
    int InitDisplay();
    virtual void SwitchScreenMode(bool windowed, bool force);
    void ResetScreenMode() { SwitchScreenMode(mIsWindowed, true); }
    virtual void ApplyCursor();
    void SetCursor(int number) override;
    int GetCursor() const override { return mCursorNum; }
    void EnableCustomCursors(bool on);
    bool AreCustomCursorsEnabled() const { return mCustomCursorsEnabled; }
    void SetCursorImage(int index, Image* image);
    // Draws the widget as the cursor (cursor 11 hides the system one); null gives it back.
    void SetSoftwareCursor(CursorWidget* widget);
    virtual int GetMouseSpeed() { return mMouseSpeed; }
    virtual void SetMouseSpeed(int speed);
    // The system mouse speed is never changed: in full screen the game scales its own cursor's
    // motion (MouseSpeedScaler).
    virtual void ApplyMouseSpeed(bool /*restore*/) {}
    virtual bool IsEnterOrSpace(int character) { return character == 13 || character == 32; }
    virtual void KeyDown(int key);
    virtual bool IsMainWindowEnabled() { return !mWindowDisabled; }
    void CopyToClipboard(const std::string& text) override;
    std::string GetClipboardText() override;
    // The window procedure's part: what happens at once when the window layer delivers a record.
    void WindowProc(const platform::MessageRecord& record);
    // Handles the oldest queued record; true while records remain.
    bool HandleDeferredMessage();
    void PumpMessages();

    // ---- Debugging aids and errors ------------------------------------------------------------
    virtual bool HandleDebugKey(int key);
    void TakeScreenshot();
    void DumpImageList();
    void GetVideoMemoryReport();
    int MsgBox(const std::string& text, const std::string& caption);
    void FatalErrorBox(const std::string& text);
    void MsgBoxW(const WString& text);
    virtual bool OpenInShell(const std::string& link, bool shutdownWhenDone = false);
    virtual void OpenInShellFailed(const std::string& link);
    virtual void OpenInShellDone(const std::string& link);
    virtual std::string GetProductVersion(const std::string& path);
    virtual std::string GetDebugInfoText();

    // ---- Dialogs ------------------------------------------------------------------------------
    virtual Widget* GetDialog(int id);
    Widget* AddDialog(Widget* widget) override;
    virtual Widget* AddDialogWithId(int id, Widget* widget);
    bool KillDialogWidget(Widget* widget) override;
    virtual bool KillDialog(int id);
    virtual bool KillDialogEx(int id, bool removeWidget, bool deleteWidget);
    virtual int GetDialogCount() { return int(mDialogList.size()); }

    // ---- Menus (MenuAppHost) ------------------------------------------------------------------
    void RegisterMenu(Menu* menu) override;
    void UnregisterMenu(Menu* menu) override;
    void SetActiveMenu(Menu* menu) override;
    Menu* GetActiveMenu() const { return mActiveMenu; }
    void ClearPendingList() override;
    void CloseAllDialogs() override;
    // The application's own codes; none at this level.
    void HandleTypedCode(const WString& /*text*/) override {}
    // Shows the screen itself.
    Widget* MakeTransition(Menu* screen) override;
    ButtonWidget* MakeButton(int /*x*/, int /*y*/, const WString& /*caption*/) override { return nullptr; }
    bool IsPreview() const override { return mPreviewParent != 0; }
    Image* CaptureScreenImage() override;
    WidgetManager* GetWidgetManager() override { return mWidgetManager.get(); }
    void CreateBoard() override {}
    Board* GetCurrentBoard() override { return nullptr; }
    void StopAllSoundLoops() override {}

    // ---- Sound --------------------------------------------------------------------------------
    virtual void PlaySound(int id, int pan);
    void PlaySoundDefault(int id) override;
    // The catalogue's sound of that name; -1 when it has none.
    int GetSoundId(const WString& name) override;
    virtual double GetMasterVolume();
    virtual double GetMusicVolume() { return mMusicVolume; }
    virtual double GetSfxVolume() { return mSfxVolume; }
    virtual bool IsMuted() { return mMuteCount > 0; }
    virtual void SetMasterVolume(double volume);
    virtual void SetMusicVolume(double volume);
    virtual void SetSfxVolume(double volume);
    virtual void Mute(bool autoMute);
    virtual void Unmute(bool autoMute);

    // ---- Loading, images and files ------------------------------------------------------------
    virtual double GetLoadingProgress();
    // The file as a new image with its cel grid and flags, textures made and pixels purged;
    // null when it cannot be read.
    virtual Image* LoadImage(const std::string& path, bool premultiply, int cols, int rows, uint32_t flags = 0);
    Image* CopyImage(Image* image);
    std::string GetDesktopFolder();
    bool ReadDemoFile(Buffer& buffer);

    // ---- WidgetAppHost ------------------------------------------------------------------------
    void SafeDeleteWidget(Widget* widget) override;
    int GetSuspendCount() const override { return mSuspendCount; }
    int GetWidth() const override { return mWidth; }
    int GetHeight() const override { return mHeight; }
    Font* GetFont(const WString& name) override;
    Image* GetImage(const WString& name) override;
    Font* CreateSystemFont(const WString& face, int pointSize) override;

    // ---- DeviceHost ---------------------------------------------------------------------------
    // The window reported itself minimized (the device skips drawing into the screen then).
    bool IsMinimized() const override { return mSizeMinimized; }
    void SetPacingOff() override { mPacingOff = true; }
    void WriteSettingString(const std::string& valuePath, const std::string& value) override;
    void SetCoordinateMapping(const Rect& game, const Rect& window) override;
    bool FindCursorHotSpot(const WString& name, Point* hotSpot) const override;
    void SetHardwareCursor(Image* image, Point hotSpot) override;

    // ---- ConfigHost ---------------------------------------------------------------------------
    int GetDataVersion() override { return mDataVersion; }
    bool HasDataVersion() override { return mDataVersionStored; }
    void SetDataVersion(int version) override;
    void SetTitle(const WString& title) override { mTitle = title; }

    // ---- CrashHost (inside the crash handler: async-signal-safe) ------------------------------
    // Marks the crash and silences the music. When the main loop's own thread crashed, the
    // display connection goes too (the window and any grab with it); otherwise the loop's next
    // step runs OnCrash.
    void OnCrashSignal() noexcept override;
    // The lines of GetDebugInfoText, written without allocating.
    void WriteCrashDebugText(CrashTextBuffer& out) noexcept override;

    // ---- Owned objects ------------------------------------------------------------------------
    std::unique_ptr<platform::WindowSystem> mWindowSystem;
    std::unique_ptr<D3DInterface> mD3DInterface;
    std::unique_ptr<platform::AudioMixer> mMixer;
    std::unique_ptr<platform::AudioOutput> mAudioOutput;
    platform::NullAudioOutput* mNullAudio = nullptr;  // mAudioOutput when sound goes nowhere
    std::unique_ptr<DSoundManager> mSoundManager;
    std::unique_ptr<MusicInterface> mMusicInterface;
    std::unique_ptr<PakInterface> mPakInterface;
    std::unique_ptr<WidgetManager> mWidgetManager;
    std::unique_ptr<platform::SettingsStore> mSettingsStore;
    std::unique_ptr<platform::SingleInstance> mSingleInstance;
    std::unique_ptr<FpsOverlay> mFpsOverlay;
    std::unique_ptr<Font> mOverlayFont;
    CritSect mCritSect;

    // ---- Identity -----------------------------------------------------------------------------
    std::string mCompanyName;
    std::string mProductName = "Product";
    WString mTitle = u"NuvraApp";
    std::string mRegKey;  // empty: no settings are read or written
    std::string mRegistryRoot = "SOFTWARE\\";
    std::string mAppDir;
    std::string mModulePath;
    std::string mProductVersion;
    std::string mCommandLine;
    bool mCommandLineParsed = false;
    // Data files the application cannot run without (archive or disk); a missing one ends the
    // start with a message naming it. None by default.
    std::vector<std::string> mRequiredDataFiles;
    bool mCrashRequested = false;

    // ---- Settings -----------------------------------------------------------------------------
    int mPreferredX = -1, mPreferredY = -1;
    int mWidth = 640, mHeight = 480;
    double mMusicVolume = 0.85, mSfxVolume = 0.85;
    int mMouseSpeed = 0;
    int mSystemMouseSpeed = 10;
    bool mIsWindowed = true;
    bool mIsPhysWindowed = true;
    bool mForceFullscreen = false;
    bool mWindowedFailedOnce = false;
    bool mStretchFullscreen = false;
    bool mWaitForVSync = false;
    bool mCustomCursorsEnabled = false;
    bool mSingleInstanceEnabled = true;
    bool mNoSoundNeeded = false;
    bool mActive = true;
    bool mMuteOnMinimize = true;
    bool mAllowMonitorPowersave = true;
    bool mStartLoadingThread = true;
    bool mLastShutdownWasGraceful = true;
    bool mAllowMaximizeBox = true;
    bool mTabletPC = false;
    bool mIsScreenSaver = false;
    int64_t mPreviewParent = 0;
    int mDataVersion = 0;
    bool mDataVersionStored = false;  // "version.txt" or "DataVersion" held one
    bool mSettingsLoaded = false;

    // ---- State shared with other subsystems ---------------------------------------------------
    bool mInitialized = false;
    bool mInMainLoop = false;
    bool mCrashed = false;
    std::atomic<bool> mCrashSignalled{false};  // set by the crash handler on any thread
    bool mUseSystemCaret = false;
    std::atomic<bool> mLoadingActive{false};
    WString mCurrentPlayerName;
    int mSuspendCount = 0;
    bool mUserClosed = false;
    std::atomic<bool> mDrawingSuspended{false};

    // ---- Timing (the main loop) ---------------------------------------------------------------
    int mFrameTime = 10;
    int mSyncRate = 100;
    double mSpeed = 1.0;
    int mFrameState = 0;
    int mStepDepth = 0;
    int mTicksThisStep = 0;
    double mUpdateAccumulator = 0;
    uint32_t mAccumulatorStamp = 0;
    double mExtraTicks = 0;
    bool mUpdatedSinceDraw = true;
    bool mDrawPending = false;
    bool mDrawing = false;
    bool mPacingOff = false;
    int mFastBatches = 0;
    uint32_t mBatchStart = 0;
    uint32_t mBatchTicks = 0;
    uint32_t mLastDrawTime = 0;
    uint32_t mNextDrawTime = 0;
    bool mForceDraw = false;
    // Headless runs that only want the game's logic turn the loop's own draws off
    // (HeadlessGame::SetLoopDraws); an explicit DrawFrame still draws.
    bool mLoopDrawsOff = false;
    int mStepMode = 0;
    bool mMinimized = false;
    bool mSizeMinimized = false;  // the window reported itself minimized
    std::atomic<bool> mShutdown{false};
    std::atomic<bool> mLeaveLoops{false};
    std::atomic<bool> mShutdownRequest{false};
    uint32_t mConstructionTick = 0;
    uint32_t mStartTick = 0;
    // Counters for the shutdown report and the overlay.
    int mUpdateCount = 0;
    int mChangedUpdateCount = 0;
    int mDrawCount = 0;
    int mSleepCount = 0;
    uint32_t mDrawTime = 0;
    int mFPSFrames = 0;
    uint32_t mScreenBltTime = 0;
    // Device loss.
    bool mDeviceLost = false;
    uint32_t mLastRetryTime = 0;
    // Screen-saver watch.
    uint32_t mLastSaverWatch = 0;
    uint32_t mLastSaverRead = 0;
    uint32_t mSaverTimeout = 0;
    bool mSaverActive = false;

    // ---- Window and input state ---------------------------------------------------------------
    bool mMouseInWindow = false;
    bool mWindowDisabled = false;
    bool mCtrlDown = false;
    bool mAltDown = false;
    bool mHasFocus = true;
    int mCursorNum = 0;
    Image* mCursorImages[kCursorImageCount] = {};
    uint32_t mScreenModeSwitchTime = 0;
    uint32_t mLastInputTime = 0;
    uint32_t mLastTimerTick = 0;
    uint32_t mTimerGapStart = 0;
    MouseSpeedScaler mMouseSpeedScaler;
    uint32_t mCloseAfterFrames = 0;  // PALMORIA_CLOSE_AFTER_FRAMES: a test asks for a close

    // ---- Debugging aids -----------------------------------------------------------------------
    bool mDebugKeysEnabled = false;
    bool mShowFPS = false;
    int mShowFPSMode = 0;
    bool mShellOpenPending = false;
    bool mShutdownOnShellOpen = false;
    std::string mShellOpenLink;
    uint32_t mShellOpenTime = 0;

    // ---- Sound --------------------------------------------------------------------------------
    int mMuteCount = 0;
    int mAutoMuteCount = 0;

    // ---- Loading ------------------------------------------------------------------------------
    std::atomic<bool> mLoadingStarted{false};
    std::atomic<bool> mLoadingDone{false};
    std::atomic<bool> mLoadingCompletionHandled{false};
    std::atomic<bool> mLoadingRunning{false};
    std::atomic<int> mNumLoadingThreadTasks{0};
    std::atomic<int> mCompletedLoadingThreadTasks{0};
    std::atomic<bool> mCursorThreadRunning{false};

    // ---- Lists --------------------------------------------------------------------------------
    std::map<int, Widget*> mDialogMap;
    std::vector<Widget*> mDialogList;
    struct SafeDeleteEntry {
        int depth;
        Widget* widget;
    };
    std::vector<SafeDeleteEntry> mSafeDeleteList;
    std::vector<Menu*> mMenus;         // registered, oldest first; not owned
    std::vector<Menu*> mClosingMenus;  // moved here by ClearPendingList
    Menu* mActiveMenu = nullptr;
    MessageQueue mDeferredMessages;

protected:
    // The screen-saver watch's view of the desktop. This desktop reports no screen saver;
    // tests override it.
    virtual bool ReadScreenSaverSettings(uint32_t& timeoutSeconds, bool& active);
    virtual bool IsScreenSaverRunning() { return false; }
    // Ends the run at once: no more steps and nothing saved.
    void EndProcess(int exitCode);
    // The settings file (made on first use).
    platform::SettingsStore& Store();

private:
    void StartCursorThread();
    void StopCursorThread();
    void CursorThreadProc();
    void LoadingThreadProc();
    void AccumulateUpdateTime();
    void ScreenSaverWatch(uint32_t now);
    void UpdateFocus();
    void ClearKeyStates();
    void HandleKeyDown(const platform::MessageRecord& record);
    void HandleMouse(const platform::MessageRecord& record);
    void HandleTimer();
    // Screen-saver mode: input that ends the screen saver. True when the record is consumed.
    bool ScreenSaverFilter(const platform::MessageRecord& record);
    void AfterMessageBox();
    void ApplySettings(const AppSettings& settings);
    // SaveSettings (and what derived applications add) as one write of the settings file, then
    // "version.txt"; a failure is reported.
    void SaveAllSettings();
    void ReportSettingsSaveFailure(const std::string& path, const std::string& error);
    // Every required data file opens (archive first, then disk); else the start fails.
    bool FindRequiredData(bool pakMounted);
    // Start-up cannot go on: a message box (unless one was shown), a line on standard error,
    // and exit code 1.
    void StartFailed(const std::string& text, bool boxShown = false);
    AppSettings CurrentSettings() const;
    void MakeAudio();
    void NoteFramePresented();

    int mExitCode = 0;
    bool mEndedEarly = false;
    bool mSettingsFailureShown = false;
    std::thread::id mPrimaryThreadId;
    unsigned mPrimaryThreadNumber = 0;
    bool mPrimaryThreadKnown = false;
    std::thread mLoadingThread;
    std::thread mCursorThread;
    std::mutex mCursorThreadLock;
    std::condition_variable mCursorThreadWake;
    bool mCursorThreadStop = false;
    std::unique_ptr<platform::WindowSystem> mChosenWindowSystem;
    bool mUseNullAudio = false;
    uint32_t mFramesPresented = 0;
    int mSaverMouseMoves = 0;
    bool mSaverStartKnown = false;
    int mSaverLastX = 0, mSaverLastY = 0;
    std::string mDesktopFolder;
};

// The application of the process (set by the constructor, cleared by the destructor).
extern NuvraAppBase* gNuvraAppBase;
// The same object, as the crash handler sees it.
extern NuvraAppBase* gCrashApp;
// The demo recording ReadDemoFile reads; none by default.
extern std::string gDemoFilePath;
