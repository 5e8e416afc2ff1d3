// Start-up, shutdown, settings, the command line, single instance, dialogs, sound and muting,
// window and input handling, debug keys and error reporting of the application object.
#include <algorithm>
#include <filesystem>

#include "AppTestUtil.h"
#include "tests/support/HostileFiles.h"
#include "audio/DSoundManager.h"
#include "crash/CrashCatcher.h"
#include "crash/CrashTextBuffer.h"
#include "platform/HeadlessWindowSystem.h"
#include "platform/ProductVersion.h"
#include "platform/VirtualKeys.h"
#include "render/D3DInterface.h"
#include "render/Image.h"
#include "anim/DialogHooks.h"
#include "shell/ErrorLog.h"
#include "widgets/EditWidget.h"
#include "widgets/WidgetAppHost.h"
#include "widgets/WidgetRef.h"

using platform::MessageKind;
using platform::MessageRecord;

namespace {

// Builds a record with only its kind and key filled in; the other fields keep their defaults, so
// callers set coordinates, the active flag or the character on the returned copy.
MessageRecord Record(MessageKind kind, int key = 0) {
    MessageRecord record;
    record.kind = kind;
    record.key = key;
    return record;
}

// Substring test used on settings files and message box texts, so the order of lines in them is
// never asserted.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

// ---- Start-up and shutdown ---------------------------------------------------------------------

TEST_F(AppTest, ANormalCloseExitsWithZeroAndLeavesInProgressAtZero) {
    // Start marks the run as in progress before anything else happens, so a run that dies leaves
    // "InProgress=i:1" behind for the next start to see.
    ASSERT_TRUE(mGame.Start());
    EXPECT_TRUE(Contains(SettingsFile(), "InProgress=i:1"));
    ASSERT_TRUE(mGame.Tick(5));
    // A Close record goes through the normal message path; the steps let the application shut
    // down. Finish then yields exit code 0, clears the in-progress marker and stops the cursor
    // thread.
    mGame.Inject(Record(MessageKind::Close));
    mGame.Step(5);
    EXPECT_TRUE(mApp.IsShutdown());
    EXPECT_TRUE(mApp.mUserClosed);
    EXPECT_EQ(mGame.Finish(), 0);
    EXPECT_TRUE(Contains(SettingsFile(), "InProgress=i:0"));
    EXPECT_FALSE(mApp.mCursorThreadRunning);
}

TEST_F(AppTest, NoDisplayIsReportedPlainlyAndExitsNonZero) {
    // Making window start-up fail shows the failure text word for word in a single box, with exit
    // code 1 and no main window.
    mGame.Window().FailInit("no display could be opened");
    EXPECT_FALSE(mGame.Start());
    EXPECT_EQ(mApp.GetExitCode(), 1);
    ASSERT_EQ(mGame.Boxes().size(), 1u);
    EXPECT_EQ(mGame.Boxes()[0].text, "no display could be opened");
    EXPECT_FALSE(mGame.Window().HasMainWindow());
}

TEST_F(AppTest, ARefusedParameterIsShownWithTheAcceptedOnesAndLeavesTheLastRunClean) {
    // The settings file is prepared with the marker at 0. The last check compares the whole file
    // byte for byte, which proves a refused parameter never got as far as writing the marker at 1.
    mDir.Write("config/Test/Probe/settings.ini", "InProgress=i:0\n");
    mApp.SetCommandLine({"-bogus=1"});
    EXPECT_FALSE(mGame.Start());
    EXPECT_EQ(mApp.GetExitCode(), 1);
    ASSERT_EQ(mGame.Boxes().size(), 1u);
    const std::string& text = mGame.Boxes()[0].text;
    // An rfind at position 0 is a prefix test: the box must open with the refusal line, and the
    // accepted parameters follow somewhere after it.
    EXPECT_EQ(text.rfind("Invalid command line parameter: -bogus\n", 0), 0u) << text;
    for (const char* accepted : {"-changedir=", "-screensaver", "-crash"}) EXPECT_TRUE(Contains(text, accepted)) << text;
    EXPECT_FALSE(mGame.Window().HasMainWindow());
    EXPECT_EQ(SettingsFile(), "InProgress=i:0\n");  // the next start sees no unclean exit
}

// "crash.txt" goes to the player's data folder: the program's own folder (the working folder
// here) is often not writable once installed.
TEST_F(AppTest, TheCrashParameterCrashesTheRunningGameThroughTheCatcher) {
    mApp.SetCommandLine({"-crash"});
    // A stale report in the program folder is removed first, so the final check can prove that the
    // report was written only under the data folder.
    std::filesystem::remove(mApp.mAppDir + "/crash.txt");
    // The block runs in a child process. The catcher is installed there with its reporter off, and
    // "-crash" must end the child with SIGSEGV during Start. If Start returned, std::_Exit(0)
    // would end the child normally and fail the signal matcher.
    EXPECT_EXIT(
        {
            CrashCatcherConfig config;
            config.startReporter = false;
            CrashCatcher::Install(config);
            mGame.Start();
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGSEGV), "");
    // The parent reads the report the child's catcher left behind after the child died.
    const std::string text = mDir.Read("data/Test/Probe/crash.txt");
    EXPECT_TRUE(Contains(text, "Access Violation")) << text;
    EXPECT_FALSE(std::filesystem::exists(mApp.mAppDir + "/crash.txt"));
}

TEST_F(AppTest, ChangeDirMovesTheWorkingFolder) {
    mApp.SetCommandLine({"-changedir=" + mDir.path()});
    ASSERT_TRUE(mGame.Start());
    // The working folder is compared as a path, not as a string.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(mDir.path()));
}

TEST_F(AppTest, ASecondInstanceTellsTheFirstAndEndsWithoutTouchingItsData) {
    // The first start meets a new data version: the data folder is wiped and the version
    // recorded at once; the instance lock must survive the wipe.
    mDir.Write("game/properties/config.xml", "<config version=\"3\"/>");
    // The program folder points into the temporary tree, so config.xml's version is read from the
    // file written just above.
    mApp.mAppDir = mDir / "game";
    ASSERT_TRUE(mGame.Start());
    FinishLoading();
    EXPECT_TRUE(Contains(SettingsFile(), "DataVersion=i:3"));
    // Progress written after the first start's wipe. It must still read the same after the second
    // start, which would wipe again on the newer version if it got that far.
    mDir.Write("data/Test/Probe/profiles.xml", "saved progress");
    // The first instance is minimized so that the second instance's notice can be seen later as a
    // restore.
    mGame.Window().MinimizeMainWindow();
    ASSERT_TRUE(mGame.Tick(2));
    ASSERT_TRUE(mGame.Window().IsMinimized());

    // The second start would see yet another data version, and must not get that far.
    mDir.Write("game/properties/config.xml", "<config version=\"4\"/>");
    {
        // The second application lives only inside this scope, with its own headless window and
        // null audio, and is destroyed before the profile file is checked.
        ProbeApp second;
        auto window = std::make_unique<platform::HeadlessWindowSystem>();
        platform::HeadlessWindowSystem* secondWindow = window.get();
        second.UseWindowSystem(std::move(window));
        second.UseNullAudio();
        second.mAppDir = mDir / "game";
        // Init alone is enough here: the second instance meets the lock, shuts down with exit code
        // 0 and never opens a window.
        second.Init();
        EXPECT_TRUE(second.IsShutdown());
        EXPECT_EQ(second.GetExitCode(), 0);
        EXPECT_FALSE(secondWindow->HasMainWindow());
    }
    EXPECT_EQ(mDir.Read("data/Test/Probe/profiles.xml"), "saved progress");
    // The second application was the widget host while it lived.
    SetWidgetAppHost(&mApp);
    // Ticking the first instance lets it handle the second instance's notice; the check then finds
    // the window restored from its minimized state.
    ASSERT_TRUE(mGame.Tick(2));
    EXPECT_FALSE(mGame.Window().IsMinimized());
    EXPECT_EQ(mGame.Finish(), 0);
}

TEST_F(AppTest, ADeviceThatCannotStartIsReportedWithItsErrorText) {
    // The device interface is replaced before Start, so its adapter settings can make CreateDevice
    // fail during start-up.
    mApp.mD3DInterface = std::make_unique<D3DInterface>(&mApp);
    platform::AdapterConfig config;
    config.createDeviceFails = true;
    mApp.mD3DInterface->SetAdapterConfig(config);
    EXPECT_FALSE(mGame.Start());
    EXPECT_EQ(mApp.GetExitCode(), 1);
    ASSERT_EQ(mGame.Boxes().size(), 1u);
    const std::string& text = mGame.Boxes()[0].text;
    // The box must begin with the fixed prefix. The next check requires at least one more
    // character after it, which is the error text appended to the prefix.
    EXPECT_EQ(text.rfind("Failed to initialize Direct3D: RESULT_DIRECTX_CREATE_FAIL CreateDevice: ", 0), 0u) << text;
    EXPECT_GT(text.size(), std::string("Failed to initialize Direct3D: RESULT_DIRECTX_CREATE_FAIL CreateDevice: ").size());
}

// The cases sit on the edge, taking the window as 320 x 240 as the position checks further down
// do. A width of 330 or a height of 250 is ten over and forces full screen on that axis alone; 331
// x 251 is eleven over on both and does not force it.
TEST(StartupTest, AScreenAtMostTenPixelsLargerThanTheGameForcesFullScreen) {
    struct Case {
        int workWidth, workHeight;
        bool forced;
    } cases[] = {{330, 400, true}, {400, 250, true}, {331, 251, false}, {1920, 1040, false}};
    for (const Case& c : cases) {
        // Each case gets fresh folders and a fresh game, so no settings written by one case are
        // read by the next.
        IsolatedFolders folders;
        HeadlessGame game;
        ProbeApp& app = game.Create<ProbeApp>();
        platform::DisplayInfo display = game.Window().GetDisplayInfo();
        display.workArea = platform::ScreenRect{0, 0, c.workWidth, c.workHeight};
        game.Window().SetDisplayInfo(display);
        ASSERT_TRUE(game.Start());
        EXPECT_EQ(app.mForceFullscreen, c.forced) << c.workWidth << " x " << c.workHeight;
        EXPECT_EQ(game.Window().Spec().fullScreen, c.forced);
    }
}

// ---- Settings ----------------------------------------------------------------------------------

TEST_F(AppTest, SettingsAreReadAtStartAndWrittenAtTheEnd) {
    // Values chosen to show conversion and clamping. MusicVolume 40 reads as 0.4, SfxVolume 250 is
    // clamped to 1.0, MouseSpeed 99 becomes 20, and InProgress=i:1 reports the previous run as not
    // shut down gracefully.
    mDir.Write("config/Test/Probe/settings.ini",
               "MusicVolume=i:40\nSfxVolume=i:250\nMouseSpeed=i:99\nPreferredX=i:30\nPreferredY=i:40\n"
               "WaitForVSync=i:1\nInProgress=i:1\n");
    ASSERT_TRUE(mGame.Start());
    EXPECT_DOUBLE_EQ(mApp.GetMusicVolume(), 0.4);
    EXPECT_DOUBLE_EQ(mApp.GetSfxVolume(), 1.0);
    EXPECT_EQ(mApp.GetMouseSpeed(), 20);
    EXPECT_TRUE(mApp.mWaitForVSync);
    EXPECT_FALSE(mApp.mLastShutdownWasGraceful);
    EXPECT_EQ(mGame.Window().Position().x, 30);

    // 0.29 is saved back as the percentage 29, and the clamped SfxVolume of 1.0 is saved as 100.
    mApp.SetMusicVolume(0.29);
    // A Move record updates the preferred position, which the shutdown then writes as PreferredX
    // and PreferredY.
    MessageRecord move = Record(MessageKind::Move);
    move.x = 77;
    move.y = 88;
    mGame.Inject(move);
    ASSERT_TRUE(mGame.Tick(2));
    mGame.Finish();
    const std::string saved = SettingsFile();
    EXPECT_TRUE(Contains(saved, "MusicVolume=i:29")) << saved;
    EXPECT_TRUE(Contains(saved, "SfxVolume=i:100")) << saved;
    EXPECT_TRUE(Contains(saved, "PreferredX=i:77")) << saved;
    EXPECT_TRUE(Contains(saved, "PreferredY=i:88")) << saved;
    EXPECT_TRUE(Contains(saved, "InProgress=i:0")) << saved;
    EXPECT_TRUE(Contains(mDir.Read("data/Test/Probe/version.txt"), "0"));
}

// Values past the integer range are refused, "Muted" is read into 0..1, and a window position
// near the largest integer still puts the window inside the work area.
TEST_F(AppTest, SettingsOutOfRangeNeitherWrapNorOverflow) {
    // 4294967346 is 2^32 + 50, so a 32-bit wrap would give 50. Muted holds the largest int, and
    // the positions are so close to it that adding the window size would overflow.
    mDir.Write("config/Test/Probe/settings.ini",
               "MusicVolume=i:4294967346\nMuted=i:2147483647\nPreferredX=i:2147483647\nPreferredY=i:2147483600\n");
    ASSERT_TRUE(mGame.Start());
    FinishLoading();
    EXPECT_DOUBLE_EQ(mApp.GetMusicVolume(), 0.85);  // the default, not 4294967346 wrapped to 50 %
    const platform::ScreenRect work = mGame.Window().GetDisplayInfo().workArea;
    const platform::WindowPosition at = mGame.Window().Position();
    // However large the stored position, the window's far edge must still stay inside the work
    // area.
    EXPECT_LT(at.x + 320, work.right);
    EXPECT_LT(at.y + 240, work.bottom);
    // The Muted value counts as exactly one mute. Minimizing adds an automatic mute and restoring
    // removes it, so the count comes back to 1 and "Muted=i:1" is saved.
    EXPECT_EQ(mApp.mMuteCount, 1);
    mGame.Window().MinimizeMainWindow();
    ASSERT_TRUE(mGame.Tick(2));
    EXPECT_TRUE(mApp.IsMuted());
    mGame.Window().RestoreMainWindow();
    ASSERT_TRUE(mGame.Tick(2));
    EXPECT_EQ(mApp.mMuteCount, 1);
    mGame.Finish();
    EXPECT_TRUE(Contains(SettingsFile(), "Muted=i:1")) << SettingsFile();
}

TEST_F(AppTest, ADamagedSettingsFileIsKeptAsideAndDefaultsAreUsed) {
    // Unreadable content is renamed with a ".bad" suffix instead of being overwritten, and every
    // value falls back to its default, such as a music volume of 0.85.
    mDir.Write("config/Test/Probe/settings.ini", "this is not a settings file\n");
    ASSERT_TRUE(mGame.Start());
    EXPECT_DOUBLE_EQ(mApp.GetMusicVolume(), 0.85);
    EXPECT_TRUE(std::filesystem::exists(mDir / "config/Test/Probe/settings.ini.bad"));
}

// The player's own files as named pipes nobody writes: the start never waits on one. The
// settings file is kept aside (the pipe itself) and a new one is written at the end; the
// version file stays a pipe, and saving the version says why it cannot.
TEST_F(AppTest, PlayersFilesThatArePipesNeitherHoldTheStartNorAreReplaced) {
    std::filesystem::create_directories(mDir / "config/Test/Probe");
    std::filesystem::create_directories(mDir / "data/Test/Probe");
    // The pipes have no writer, so a blocking open for reading would hang. Reaching the next
    // assertion proves that neither file was opened that way.
    ASSERT_TRUE(MakePipe(mDir / "config/Test/Probe/settings.ini"));
    ASSERT_TRUE(MakePipe(mDir / "data/Test/Probe/version.txt"));
    ASSERT_TRUE(mGame.Start());
    FinishLoading();
    EXPECT_DOUBLE_EQ(mApp.GetMusicVolume(), 0.85);
    mGame.Finish();
    EXPECT_TRUE(Contains(SettingsFile(), "InProgress=i:0")) << SettingsFile();
    // The ".bad" name now holds the pipe itself, moved aside, while a regular settings file is
    // written in its place.
    EXPECT_EQ(std::filesystem::status(mDir / "config/Test/Probe/settings.ini.bad").type(), std::filesystem::file_type::fifo);
    EXPECT_EQ(std::filesystem::status(mDir / "data/Test/Probe/version.txt").type(), std::filesystem::file_type::fifo);
    ASSERT_FALSE(mGame.Boxes().empty());
    // Only the version file stays a pipe. Saving it shows a box naming its full path and the
    // reason.
    EXPECT_EQ(mGame.Boxes()[0].text, "Your settings could not be saved to " + mDir / "data/Test/Probe/version.txt" +
                                         ": not a regular file");
}

// ---- Dialogs -----------------------------------------------------------------------------------

namespace {
// Counts its own deletion through an outside counter and its Hook49 calls, and answers
// QueryMenuFlag with the modal flag it was built with.
class Dialog : public Widget, public DialogHooks {
public:
    Dialog(bool modal, int* deleted) : mModal(modal), mDeleted(deleted) {}
    // The counter lives outside the dialog, so deletion can be checked after the object is gone.
    ~Dialog() override { ++*mDeleted; }
    bool QueryMenuFlag() const override { return mModal; }
    void Hook49() override { ++mHooked; }
    bool mModal;
    int* mDeleted;
    int mHooked = 0;
};

// Counts the modal open and close notifications the application sends.
class DialogApp : public ProbeApp {
public:
    void ModalOpen() override { ++opened; }
    void ModalClose() override { ++closed; }
    int opened = 0, closed = 0;
};
}  // namespace

TEST(DialogTest, ANewDialogUnderAnIdInUseReplacesAndDeletesTheOld) {
    IsolatedFolders folders;
    int deleted = 0;  // outlives the game, whose end deletes the dialogs
    HeadlessGame game;
    DialogApp& app = game.Create<DialogApp>();
    ASSERT_TRUE(game.Start());
    auto* first = new Dialog(false, &deleted);
    auto* second = new Dialog(false, &deleted);
    // Widget ids count up over the whole run: an id neither dialog has as its own.
    const int id = std::max(first->GetId(), second->GetId()) + 1;
    // Adding the dialog calls Hook49 on it once.
    app.AddDialogWithId(id, first);
    EXPECT_EQ(first->mHooked, 1);
    // Registering a second dialog under the same id replaces the first and queues it for safe
    // deletion; the deletion counter rises only after the list is processed.
    app.AddDialogWithId(id, second);
    app.ProcessSafeDeleteList();
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(app.GetDialog(id), second);
    EXPECT_EQ(app.GetDialogCount(), 1);
    EXPECT_TRUE(app.mWidgetManager->HasChild(second));
    EXPECT_EQ(app.opened, 0);  // not modal

    // An unknown id is refused, and the count is left unchanged.
    EXPECT_FALSE(app.KillDialog(id + 1));
    EXPECT_EQ(app.GetDialogCount(), 1);
    EXPECT_FALSE(app.KillDialogWidget(second));  // registered under id, not under its widget id
    // Killing by the registered id queues the dialog; processing the list brings the deletion
    // count to 2 and empties the slot.
    EXPECT_TRUE(app.KillDialog(id));
    app.ProcessSafeDeleteList();
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(app.GetDialog(id), nullptr);
}

TEST(DialogTest, AddingADialogUnderItsOwnIdAgainLeavesItAlone) {
    IsolatedFolders folders;
    int deleted = 0;  // outlives the game, whose end deletes the dialog
    HeadlessGame game;
    DialogApp& app = game.Create<DialogApp>();
    ASSERT_TRUE(game.Start());
    auto* dialog = new Dialog(true, &deleted);
    // Adding the same dialog twice under its own id neither queues it for deletion nor counts it
    // twice. It stays modal and was opened and hooked once.
    app.AddDialog(dialog);
    app.AddDialog(dialog);
    EXPECT_TRUE(app.mSafeDeleteList.empty());
    ASSERT_TRUE(game.Tick(2));  // safe deletion runs inside the steps
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(app.GetDialog(dialog->GetId()), dialog);
    EXPECT_EQ(app.GetDialogCount(), 1);
    EXPECT_TRUE(app.mWidgetManager->HasChild(dialog));
    EXPECT_EQ(app.mWidgetManager->mModalWidget, dialog);
    EXPECT_EQ(app.opened, 1);
    EXPECT_EQ(dialog->mHooked, 1);
}

TEST(DialogTest, AModalDialogHoldsTheModalLayerWhileShown) {
    IsolatedFolders folders;
    int deleted = 0;  // outlives the game, whose end deletes the dialog
    HeadlessGame game;
    DialogApp& app = game.Create<DialogApp>();
    ASSERT_TRUE(game.Start());
    auto* dialog = new Dialog(true, &deleted);
    app.AddDialog(dialog);
    EXPECT_EQ(app.mWidgetManager->mModalWidget, dialog);
    EXPECT_EQ(app.opened, 1);
    // Killing a modal dialog releases the modal layer at once and sends ModalClose.
    EXPECT_TRUE(app.KillDialog(dialog->GetId()));
    EXPECT_EQ(app.mWidgetManager->mModalWidget, nullptr);
    EXPECT_EQ(app.closed, 1);
}

TEST(DialogTest, KillingWithoutDeletingKeepsTheWidget) {
    IsolatedFolders folders;
    int deleted = 0;  // outlives the game, whose end deletes the dialogs
    HeadlessGame game;
    DialogApp& app = game.Create<DialogApp>();
    ASSERT_TRUE(game.Start());
    auto* dialog = new Dialog(false, &deleted);
    app.AddDialogWithId(3, dialog);
    // With these arguments the dialog leaves the widget tree but is not deleted, even after the
    // list is processed, so ownership returns to the caller.
    EXPECT_TRUE(app.KillDialogEx(3, true, false));
    app.ProcessSafeDeleteList();
    EXPECT_EQ(deleted, 0);
    EXPECT_FALSE(app.mWidgetManager->HasChild(dialog));
    // The killed dialog is no longer owned by the application, so the test deletes it.
    delete dialog;
}

// ---- Sound and muting --------------------------------------------------------------------------

TEST_F(AppTest, MutesCountAndOnlyThePlayersAreSaved) {
    ASSERT_TRUE(mGame.Start());
    FinishLoading();
    // Mute(false) adds one mute. Deactivating the application adds an automatic one on top, giving
    // a count of 2 with 1 automatic, yet "Muted=i:1" is saved.
    mApp.Mute(false);
    // An immediately invoked lambda builds the deactivation record with active set to false.
    mGame.Inject([] {
        MessageRecord r = Record(MessageKind::ActivateApp);
        r.active = false;
        return r;
    }());
    ASSERT_TRUE(mGame.Tick(2));
    EXPECT_EQ(mApp.mMuteCount, 2);
    EXPECT_EQ(mApp.mAutoMuteCount, 1);
    EXPECT_EQ(mApp.mSoundManager->GetVolume(), 0.0);
    // Muting silences the sound manager but leaves the stored effects volume as it was.
    EXPECT_DOUBLE_EQ(mApp.GetSfxVolume(), 0.85);
    mGame.Finish();
    EXPECT_TRUE(Contains(SettingsFile(), "Muted=i:1")) << SettingsFile();
}

TEST_F(AppTest, UnmutingAtZeroChangesNothingAndVolumesComeBack) {
    ASSERT_TRUE(mGame.Start());
    // Unmuting with no mutes held leaves the count at 0 rather than going below it.
    mApp.Unmute(false);
    EXPECT_EQ(mApp.mMuteCount, 0);
    mApp.Mute(false);
    // A volume set while muted is stored but not heard; the later unmute applies the 0.5 to the
    // sound manager.
    mApp.SetSfxVolume(0.5);
    EXPECT_EQ(mApp.mSoundManager->GetVolume(), 0.0);
    mApp.Unmute(false);
    EXPECT_EQ(mApp.mSoundManager->GetVolume(), 0.5);
    EXPECT_FALSE(mApp.IsMuted());
}

TEST_F(AppTest, FocusLossAndMinimizingMuteAutomaticallyUntilBothAreUndone) {
    ASSERT_TRUE(mGame.Start());
    FinishLoading();
    mGame.Window().MinimizeMainWindow();  // a minimize record, then the focus loss
    ASSERT_TRUE(mGame.Tick(2));
    EXPECT_TRUE(mApp.IsMuted());
    EXPECT_FALSE(mApp.mWidgetManager->HasAppFocus());
    mGame.Window().RestoreMainWindow();
    ASSERT_TRUE(mGame.Tick(2));
    EXPECT_FALSE(mApp.IsMuted());
    EXPECT_EQ(mApp.mAutoMuteCount, 0);
    EXPECT_TRUE(mApp.mWidgetManager->HasAppFocus());
}

// ---- Input -------------------------------------------------------------------------------------

namespace {
class PressTarget : public Widget {
public:
    // With the widget placed at (100, 50), a press at window point (110, 65) reaches it as (10,
    // 15).
    PressTarget() { SetBounds(100, 50, 40, 40); }
    void MouseDown(int x, int y, int clickCode) override {
        lastX = x;
        lastY = y;
        code = clickCode;
        // The base handler still runs after the values are recorded.
        Widget::MouseDown(x, y, clickCode);
    }
    void KeyPressed(int key) override { keys.push_back(key); }
    int lastX = -1, lastY = -1, code = 0;
    std::vector<int> keys;
};
}  // namespace

TEST_F(AppTest, APressReachesTheWidgetUnderItInItsOwnCoordinates) {
    ASSERT_TRUE(mGame.Start());
    auto* target = new PressTarget;
    mApp.mWidgetManager->AddChild(target);
    // The click arrives as code 1, and the capture taken on press is released on release.
    mGame.Click(110, 65);
    ASSERT_TRUE(mGame.Tick(2));
    EXPECT_EQ(target->lastX, 10);
    EXPECT_EQ(target->lastY, 15);
    EXPECT_EQ(target->code, 1);
    EXPECT_FALSE(mGame.Window().IsMouseCaptured());
}

TEST_F(AppTest, ReleasingOneButtonKeepsTheCaptureWhileAnotherIsHeld) {
    ASSERT_TRUE(mGame.Start());
    mApp.mWidgetManager->AddChild(new PressTarget);
    // One record is reused for the whole sequence: right down, left down, left up. The right
    // button is still held, so the capture remains until the right button is released.
    MessageRecord r = Record(MessageKind::RButtonDown);
    r.x = 110;
    r.y = 60;
    mGame.Inject(r);
    r.kind = MessageKind::LButtonDown;
    mGame.Inject(r);
    r.kind = MessageKind::LButtonUp;
    mGame.Inject(r);
    ASSERT_TRUE(mGame.Tick(2));
    EXPECT_TRUE(mGame.Window().IsMouseCaptured());
    r.kind = MessageKind::RButtonUp;
    mGame.Inject(r);
    ASSERT_TRUE(mGame.Tick(2));
    EXPECT_FALSE(mGame.Window().IsMouseCaptured());
}

TEST_F(AppTest, EachQueuedRecordIsHandledInAStepOfItsOwn) {
    ASSERT_TRUE(mGame.Start());
    auto* target = new PressTarget;
    mApp.mWidgetManager->AddChild(target);
    // Focus is requested again once the widget accepts it, so the test relies on the second call.
    mApp.mWidgetManager->SetFocusWidget(target);
    target->mAcceptsFocus = true;
    mApp.mWidgetManager->SetFocusWidget(target);
    for (int key : {'A', 'B', 'C'}) mGame.Inject(Record(MessageKind::KeyDown, key));
    mGame.Step(2);  // a pump with the first record, then the second
    // Step(2) handles A and B, one per step; the following Tick(1) handles C.
    EXPECT_EQ(target->keys, (std::vector<int>{'A', 'B'}));
    ASSERT_TRUE(mGame.Tick(1));
    EXPECT_EQ(target->keys, (std::vector<int>{'A', 'B', 'C'}));
}

TEST_F(AppTest, AltEnterSwitchesTheScreenModeUnlessFullScreenIsForced) {
    ASSERT_TRUE(mGame.Start());
    // A system key press of Return switches to full screen. The window is created again, making 2
    // in all, and the widget manager now draws into the device's draw buffer.
    mGame.Inject(Record(MessageKind::SysKeyDown, platform::VK_RETURN));
    ASSERT_TRUE(mGame.Tick(1));
    EXPECT_FALSE(mApp.mIsWindowed);
    EXPECT_TRUE(mGame.Window().Spec().fullScreen);
    EXPECT_EQ(mGame.Window().WindowsCreated(), 2);
    EXPECT_EQ(mApp.mWidgetManager->mScreenImage, mApp.mD3DInterface->mDrawBuffer);

    // With full screen forced, the same keys change nothing, and no third window is created.
    mApp.mForceFullscreen = true;
    mGame.Inject(Record(MessageKind::SysKeyDown, platform::VK_RETURN));
    ASSERT_TRUE(mGame.Tick(1));
    EXPECT_FALSE(mApp.mIsWindowed);
    EXPECT_EQ(mGame.Window().WindowsCreated(), 2);
}

TEST_F(AppTest, DebugKeysNeedCtrlAltDAndChangeSpeedOverlayAndStepping) {
    ASSERT_TRUE(mGame.Start());
    // Presses the held keys, then presses and releases the key, then releases the held keys in the
    // same order, and runs one tick.
    auto press = [&](std::initializer_list<int> held, int key) {
        for (int h : held) mGame.Inject(Record(MessageKind::KeyDown, h));
        mGame.Inject(Record(MessageKind::KeyDown, key));
        mGame.Inject(Record(MessageKind::KeyUp, key));
        for (int h : held) mGame.Inject(Record(MessageKind::KeyUp, h));
        ASSERT_TRUE(mGame.Tick(1));
    };
    // Ctrl+F10 is ignored until Ctrl+Alt+D has turned debug keys on.
    press({platform::VK_CONTROL}, platform::VK_F10);
    EXPECT_EQ(mApp.mSpeed, 1.0);  // debug keys are still off
    press({platform::VK_CONTROL, platform::VK_MENU}, 'D');
    ASSERT_TRUE(mApp.mDebugKeysEnabled);
    // Ctrl+F10 toggles the speed between 1.0 and 0.25.
    press({platform::VK_CONTROL}, platform::VK_F10);
    EXPECT_EQ(mApp.mSpeed, 0.25);
    press({platform::VK_CONTROL}, platform::VK_F10);
    EXPECT_EQ(mApp.mSpeed, 1.0);
    // Shift with the key two past F1 turns the overlay on in mode 1; pressing it again keeps the
    // overlay on and moves to mode 0.
    press({platform::VK_SHIFT}, platform::VK_F1 + 2);
    EXPECT_TRUE(mApp.mShowFPS);
    EXPECT_EQ(mApp.mShowFPSMode, 1);
    press({platform::VK_SHIFT}, platform::VK_F1 + 2);
    EXPECT_TRUE(mApp.mShowFPS);
    EXPECT_EQ(mApp.mShowFPSMode, 0);
    press({}, platform::VK_F1);
    EXPECT_TRUE(mApp.mWaitForVSync);
    // F10 alone: one tick and one draw, then frozen; Shift+F10 resumes.
    mGame.Inject(Record(MessageKind::KeyDown, platform::VK_F10));
    // The update count is taken before stepping. F10 alone enters step mode 2, after which 30
    // steps may add at most two updates.
    const int ticks = mApp.mUpdateCount;
    mGame.Step(30);
    EXPECT_EQ(mApp.mStepMode, 2);
    EXPECT_LE(mApp.mUpdateCount, ticks + 2);
    // Shift+F10 leaves step mode, setting it back to 0.
    press({platform::VK_SHIFT}, platform::VK_F10);
    EXPECT_EQ(mApp.mStepMode, 0);
}

TEST_F(AppTest, F11WritesTheScreenshotUnderTheDataFolder) {
    ASSERT_TRUE(mGame.Start());
    FinishLoading();
    // Debug keys are turned on by raw records, then F11 saves image1.png under the data folder's
    // "_screenshots" folder.
    for (int key : {int(platform::VK_CONTROL), int(platform::VK_MENU)}) mGame.Inject(Record(MessageKind::KeyDown, key));
    mGame.Inject(Record(MessageKind::KeyDown, 'D'));
    for (int key : {int('D'), int(platform::VK_MENU), int(platform::VK_CONTROL)}) mGame.Inject(Record(MessageKind::KeyUp, key));
    mGame.KeyPress(platform::VK_F11);
    ASSERT_TRUE(mGame.Tick(2));
    EXPECT_TRUE(std::filesystem::is_regular_file(mDir / "data/Test/Probe/_screenshots/image1.png"));
}

TEST_F(AppTest, TheOverlayIsDrawnAtTheBottomRightOfTheFrame) {
    ASSERT_TRUE(mGame.Start());
    FinishLoading();
    mApp.mDebugKeysEnabled = true;
    // The debug key handler is called directly, without going through input records.
    mApp.HandleDebugKey(platform::VK_F1 + 2);
    ASSERT_TRUE(mApp.mShowFPS);
    ASSERT_TRUE(mGame.DrawFrame());
    // A black box 50 pixels wide whose bottom-right corner sits 10 pixels in.
    const int right = mApp.mWidth - 11, bottom = mApp.mHeight - 11;
    EXPECT_EQ(mGame.Pixel(right, bottom) & 0xFFFFFF, 0u);
    EXPECT_EQ(mGame.Pixel(right - 49, bottom) & 0xFFFFFF, 0u);
}

// ---- Error reporting and diagnostics -----------------------------------------------------------

TEST_F(AppTest, DebugInfoTextNamesProductVersionTimeAndScreenMode) {
    mGame.Clock().Advance(3723000);  // 1:02:03 since construction
    const std::string text = mApp.GetDebugInfoText();
    EXPECT_TRUE(Contains(text, "Product: Probe\r\n"));
    EXPECT_TRUE(Contains(text, "Version: " + platform::GetProductVersion() + "\r\n"));
    EXPECT_TRUE(Contains(text, "Time Loaded: 01:02:03\r\n"));
    EXPECT_TRUE(Contains(text, "Fullscreen: No\r\n"));
    EXPECT_TRUE(Contains(text, "Primary ThreadId: "));
}

// The crash handler's copy of the debug text, written without allocating, says the same.
TEST_F(AppTest, CrashDebugTextIsTheDebugInfoText) {
    ASSERT_TRUE(mGame.Start());
    mGame.Clock().Advance(3723000);
    // A fixed stack buffer of 1024 bytes. The crash writer fills it without allocating, and its
    // text must equal GetDebugInfoText.
    char storage[1024];
    CrashTextBuffer out(storage, sizeof storage);
    mApp.WriteCrashDebugText(out);
    EXPECT_EQ(std::string(out.Data()), mApp.GetDebugInfoText());
    // The application is registered as the catcher's host by the time Start has returned.
    EXPECT_EQ(CrashCatcher::GetHost(), static_cast<CrashHost*>(&mApp));
}

// A crash on another thread marks the application and silences the music at once; its main
// loop then hides the window, lets go of a pointer held by a pressed button and stops taking
// input.
TEST_F(AppTest, ACrashSignalHidesTheWindowAtTheNextStep) {
    ASSERT_TRUE(mGame.Start());
    mGame.Step(1);
    ASSERT_TRUE(mGame.Window().IsVisible());
    MessageRecord press = Record(MessageKind::LButtonDown);
    press.x = press.y = 10;
    mGame.Inject(press);
    mGame.Step(2);
    ASSERT_TRUE(mGame.Window().IsMouseCaptured());
    // Signalling from another thread only silences the streams at once. The crash flag is set, and
    // the window hidden, on the main loop's next step.
    std::thread([this] { mApp.OnCrashSignal(); }).join();
    EXPECT_FALSE(mApp.mCrashed);
    EXPECT_TRUE(mApp.mMixer->StreamsSilenced());
    EXPECT_TRUE(mGame.Window().IsVisible());
    mGame.Step(1);
    EXPECT_TRUE(mApp.mCrashed);
    EXPECT_FALSE(mGame.Window().IsVisible());
    EXPECT_FALSE(mGame.Window().IsMouseCaptured());
    // The window is hidden and the capture released, but the display is not abandoned, because the
    // main loop is still running.
    EXPECT_FALSE(mGame.Window().IsAbandoned());
}

// The main loop's own thread crashed: nothing will run its next step, so the crash handler
// itself lets the display go (the window and any grab with it) and silences the music.
TEST_F(AppTest, ACrashOfTheMainThreadLetsTheDisplayGoAtOnce) {
    ASSERT_TRUE(mGame.Start());
    MessageRecord press = Record(MessageKind::LButtonDown);
    press.x = press.y = 10;
    mGame.Inject(press);
    mGame.Step(2);
    ASSERT_TRUE(mGame.Window().IsMouseCaptured());
    // Called on the main thread itself, the display is abandoned at once, which also hides the
    // window and drops the capture.
    mApp.OnCrashSignal();
    EXPECT_TRUE(mGame.Window().IsAbandoned());
    EXPECT_FALSE(mGame.Window().IsVisible());
    EXPECT_FALSE(mGame.Window().IsMouseCaptured());
    EXPECT_TRUE(mApp.mMixer->StreamsSilenced());
}

// A widget queued for deletion and put into a parent again lives on there; when the parent is
// queued too, in either order, each is deleted once.
TEST_F(AppTest, AQueuedWidgetPutBackIntoATreeIsDeletedOnlyWithIt) {
    ASSERT_TRUE(mGame.Start());
    // Both orders are run: the child re-added before the parent is queued, and after.
    for (const bool childFirst : {true, false}) {
        auto* parent = new Widget();
        auto* child = new Widget();
        // Watches the widgets without owning them and tests false once a widget has been deleted.
        const WidgetRef<Widget> watchedParent = parent, watchedChild = child;
        mApp.mWidgetManager->AddChild(parent);
        mApp.mWidgetManager->AddChild(child);
        // Removing the child queues it, but adding it to the parent again lets it survive the
        // processing that follows.
        child->RemoveFromParent();
        parent->AddChild(child);
        mApp.ProcessSafeDeleteList();
        ASSERT_TRUE(watchedChild);
        EXPECT_EQ(child->mParent, parent);

        // The child is removed and re-added under the parent again, and the parent is queued
        // either before or after that, depending on childFirst. Processing the list then deletes
        // each widget exactly once.
        if (!childFirst) parent->RemoveFromParent();
        parent->RemoveChild(child);
        parent->AddChild(child);
        if (childFirst) parent->RemoveFromParent();
        mApp.ProcessSafeDeleteList();
        EXPECT_FALSE(watchedParent) << childFirst;
        EXPECT_FALSE(watchedChild) << childFirst;
    }
}

TEST_F(AppTest, MessageBoxesAfterShutdownAreNotShown) {
    ASSERT_TRUE(mGame.Start());
    // The UTF-16 text arrives as UTF-8, under the title "FATAL ERROR".
    mApp.MsgBoxW(u"Fehler \u00fc");
    ASSERT_EQ(mGame.Boxes().size(), 1u);
    EXPECT_EQ(mGame.Boxes()[0].title, "FATAL ERROR");
    EXPECT_EQ(mGame.Boxes()[0].text, "Fehler \xc3\xbc");
    mGame.Finish();
    // After Finish, a further error box is dropped, and the box count stays at 1.
    mApp.FatalErrorBox("late");
    EXPECT_EQ(mGame.Boxes().size(), 1u);
}

TEST(ErrorLogTest, TheFirstLineOfARunReplacesTheFileAndLaterLinesAppend) {
    TempDir dir;
    const std::filesystem::path before = std::filesystem::current_path();
    // The log is written in the working folder, so the test moves into the temporary folder and
    // moves back before reading.
    std::filesystem::current_path(dir.path());
    dir.Write("ScrError.txt", "old line\n");
    WriteErrorLog("first");
    WriteErrorLog("second");
    std::filesystem::current_path(before);
    const std::string text = dir.Read("ScrError.txt");
    EXPECT_EQ(text.find("old line"), std::string::npos);
    EXPECT_EQ(text.rfind("first ", 0), 0u);
    EXPECT_NE(text.find("\nsecond "), std::string::npos);
    // Exactly two newline characters: the old line is gone and each entry ends its own line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
}

// An error file that is no regular file (a named pipe nobody reads) is never waited on.
TEST(ErrorLogTest, AnErrorFileThatIsAPipeIsPassedOver) {
    TempDir dir;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    // A pipe with no reader would block a write. Both calls returning, and the file still being a
    // pipe, show it was passed over.
    ASSERT_TRUE(MakePipe(dir / "ScrError.txt"));
    WriteErrorLog("first");
    WriteErrorLog("second");
    std::filesystem::current_path(before);
    EXPECT_EQ(std::filesystem::status(dir / "ScrError.txt").type(), std::filesystem::file_type::fifo);
}

// ---- Cursors, clipboard, images ----------------------------------------------------------------

TEST_F(AppTest, CursorNumbersShowTheirSystemCursorsInsideTheWindowAndTheArrowOutside) {
    ASSERT_TRUE(mGame.Start());
    mGame.MouseMove(5, 5);
    ASSERT_TRUE(mGame.Tick(1));
    struct Case {
        int number, shown;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {9, 9}, {10, 0}, {11, 11}, {12, 0}, {13, 0}, {-1, 0}};
    for (const Case& c : cases) {
        mApp.SetCursor(c.number);
        EXPECT_EQ(mGame.Window().Cursor(), c.shown) << "cursor " << c.number;
    }
    mApp.SetCursor(1);
    // With the mouse outside the window, a timer record lets the application notice, and the
    // cursor returns to 0.
    mGame.Window().SetMouseInWindow(false);
    mGame.Inject(Record(MessageKind::Timer));
    ASSERT_TRUE(mGame.Tick(1));
    EXPECT_FALSE(mApp.mMouseInWindow);
    EXPECT_EQ(mGame.Window().Cursor(), 0);
}

TEST_F(AppTest, ACustomCursorPictureIsDrawnByTheDeviceAndHidesTheSystemCursor) {
    ASSERT_TRUE(mGame.Start());
    mGame.MouseMove(5, 5);
    ASSERT_TRUE(mGame.Tick(1));
    Image picture(mApp.mD3DInterface.get(), false);
    // A 16 x 16 picture of a single colour.
    const std::vector<uint32_t> pixels(16 * 16, 0xFFFF0000);
    picture.SetBits(16, 16, true, pixels.data());
    mApp.SetCursorImage(1, &picture);
    mApp.SetCursor(1);
    EXPECT_EQ(mGame.Window().Cursor(), 1);  // custom cursors are off
    // Once custom cursors are enabled, the device draws the picture and the window shows cursor
    // 11.
    mApp.EnableCustomCursors(true);
    EXPECT_EQ(mApp.mD3DInterface->mCursorImage, &picture);
    EXPECT_EQ(mGame.Window().Cursor(), 11);
    mApp.SetCursor(0);  // no picture for the pointer
    EXPECT_EQ(mApp.mD3DInterface->mCursorImage, nullptr);
    EXPECT_EQ(mGame.Window().Cursor(), 0);
    // The picture is a local, so it is unregistered before it goes out of scope.
    mApp.SetCursorImage(1, nullptr);
}

TEST_F(AppTest, ClipboardTextGoesThroughTheWindow) {
    ASSERT_TRUE(mGame.Start());
    mApp.CopyToClipboard("caf\xe9");  // narrow text is Latin-1
    EXPECT_EQ(mGame.Window().GetClipboardText(), u"caf\u00e9");
    // Reading the clipboard back gives the same narrow text.
    EXPECT_EQ(mApp.GetClipboardText(), "caf\xe9");
}

TEST_F(AppTest, AnEditWidgetCutsAndPastesThroughTheWindowClipboard) {
    ASSERT_TRUE(mGame.Start());
    auto* edit = new EditWidget();
    edit->SetBounds(0, 0, 200, 30);
    mApp.mWidgetManager->AddChild(edit);
    mApp.mWidgetManager->SetFocusWidget(edit);
    edit->SetText(u"caf\u00e9", true);  // all selected
    MessageRecord typed = Record(MessageKind::Char);
    typed.character = 24;  // Ctrl+X
    mGame.Inject(typed);
    ASSERT_TRUE(mGame.Tick(1));
    EXPECT_EQ(mGame.Window().GetClipboardText(), u"caf\u00e9");
    EXPECT_EQ(edit->GetText(), u"");
    // Pasting two lines into the edit widget keeps only the first line.
    mGame.Window().SetClipboardText(u"two\nlines");
    typed.character = 22;  // Ctrl+V
    mGame.Inject(typed);
    ASSERT_TRUE(mGame.Tick(1));
    EXPECT_EQ(edit->GetText(), u"two");
}

TEST_F(AppTest, ACopiedImageHasThePixelsAndTheCelGrid) {
    ASSERT_TRUE(mGame.Start());
    Image source(mApp.mD3DInterface.get(), false);
    std::vector<uint32_t> pixels(8 * 4);
    // Each pixel gets a different value from its index, with full alpha, so any pixel copied to
    // the wrong place changes the comparison.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | uint32_t(i * 0x010203);
    source.SetBits(8, 4, true, pixels.data());
    // The cel grid is set after the bits, and the copy must carry it over as well.
    source.mNumCols = 4;
    source.mNumRows = 2;
    // CopyImage returns a new image that the caller owns, held here in a unique_ptr.
    std::unique_ptr<Image> copy(mApp.CopyImage(&source));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->mWidth, 8);
    EXPECT_EQ(copy->mHeight, 4);
    EXPECT_EQ(copy->mNumCols, 4);
    EXPECT_EQ(copy->mNumRows, 2);
    ASSERT_NE(copy->GetBits(), nullptr);
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), copy->GetBits()));
}
