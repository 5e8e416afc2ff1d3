/*
 * Drives a NuvraAppBase with no screen or sound device, for tests. The constructor installs a
 * settable clock and a message-box sink globally and records the working folder. Adopt takes
 * ownership of the app and gives it a headless window system and null audio, and must come before
 * Start, which runs Init and begins the run loop. Tick, Step and the input helpers then move the
 * app forward, while Pixel and FramesPresented read what the memory presenter received. The
 * destructor finishes a running app, deletes it, restores the working folder and uninstalls the
 * clock and the sink.
 */
#include "shell/HeadlessGame.h"

#include <filesystem>

#include "platform/HeadlessWindowSystem.h"
#include "platform/MemoryPresenter.h"
#include "shell/NuvraAppBase.h"
#include "widgets/WidgetManager.h"

namespace {
// A loop that never ticks (speed 0, a frozen step mode) must not hang a test.
constexpr int kStepsPerTickLimit = 100000;
}  // namespace

HeadlessGame::HeadlessGame(uint32_t startMs) : mClock(startMs) {
    platform::SetClock(&mClock);
    platform::SetMessageBoxSink(&mBoxes);
    std::error_code ec;
    // Recorded so the destructor can restore it, whatever folder the run leaves current.
    mWorkingFolder = std::filesystem::current_path(ec).string();
}

HeadlessGame::~HeadlessGame() {
    // The app is finished and deleted while the clock and the sink it ran with are still
    // installed.
    if (mRunning) Finish();
    mApp.reset();
    std::error_code ec;
    if (!mWorkingFolder.empty()) std::filesystem::current_path(mWorkingFolder, ec);
    platform::SetMessageBoxSink(nullptr);
    platform::SetClock(nullptr);
}

void HeadlessGame::Adopt(NuvraAppBase* app) {
    mApp.reset(app);
    auto window = std::make_unique<platform::HeadlessWindowSystem>();
    mWindow = window.get();
    app->UseWindowSystem(std::move(window));
    app->UseNullAudio();
    // The app's folder is the test's working folder.
    app->mAppDir = mWorkingFolder;
}

bool HeadlessGame::Start() {
    mApp->Init();
    if (mApp->IsShutdown()) return false;
    mApp->BeginRunning();
    mRunning = true;
    return true;
}

bool HeadlessGame::Tick(int n) {
    for (int done = 0; done < n; ++done) {
        bool ticked = false;
        // Each requested tick runs update steps until one reports a tick, at most
        // kStepsPerTickLimit of them; false on shutdown or when the limit passes with no tick.
        for (int step = 0; step < kStepsPerTickLimit && !ticked; ++step) {
            if (mApp->IsShutdown()) return false;
            mApp->mLeaveLoops = false;
            mApp->UpdateAppStep(&ticked);
        }
        if (!ticked) return false;
    }
    return true;
}

void HeadlessGame::Step(int n) {
    // Runs exactly n steps whether or not they tick, stopping early at shutdown.
    for (int i = 0; i < n && !mApp->IsShutdown(); ++i) {
        mApp->mLeaveLoops = false;
        mApp->UpdateAppStep(nullptr);
    }
}

void HeadlessGame::Inject(const platform::MessageRecord& record) { mWindow->Inject(record); }

void HeadlessGame::MouseMove(int x, int y) {
    platform::MessageRecord record;
    record.kind = platform::MessageKind::MouseMove;
    record.x = x;
    record.y = y;
    Inject(record);
}

void HeadlessGame::Click(int x, int y) {
    // A click is a press and a release at the same point, injected in that order.
    platform::MessageRecord record;
    record.x = x;
    record.y = y;
    record.kind = platform::MessageKind::LButtonDown;
    Inject(record);
    record.kind = platform::MessageKind::LButtonUp;
    Inject(record);
}

void HeadlessGame::KeyPress(int key) {
    platform::MessageRecord record;
    record.key = key;
    record.kind = platform::MessageKind::KeyDown;
    Inject(record);
    record.kind = platform::MessageKind::KeyUp;
    Inject(record);
}

void HeadlessGame::SetLoopDraws(bool on) { mApp->mLoopDrawsOff = !on; }

bool HeadlessGame::DrawFrame() {
    mApp->mWidgetManager->SetDirty();
    // Forces a draw even when nothing changed since the last frame.
    mApp->mForceDraw = true;
    return mApp->DrawStep();
}

uint32_t HeadlessGame::Pixel(int x, int y) const {
    const platform::MemoryPresenter* presenter = mWindow ? mWindow->GetMemoryPresenter() : nullptr;
    // No presenter or a point outside the frame gives 0. Pixels are stored row by row: (2, 1) in a
    // 640-wide frame is index 642.
    if (!presenter || x < 0 || y < 0 || x >= presenter->FrameWidth() || y >= presenter->FrameHeight()) return 0;
    return presenter->Frame()[size_t(y) * size_t(presenter->FrameWidth()) + size_t(x)];
}

int HeadlessGame::FramesPresented() const {
    const platform::MemoryPresenter* presenter = mWindow ? mWindow->GetMemoryPresenter() : nullptr;
    return presenter ? presenter->FrameCount() : 0;
}

int HeadlessGame::Finish() {
    // When the app never started running, Finish still calls Shutdown, and the exit code comes
    // from the app either way.
    if (mRunning) {
        mApp->Shutdown();
        mApp->EndRunning();
        mRunning = false;
    } else {
        mApp->Shutdown();
    }
    return mApp->GetExitCode();
}
