// The main loop of the application object: one queued message record per step, fixed ticks
// against the wall clock with a capped accumulator, the fractional update, draws and presents,
// pacing while the loading thread runs, the screen-saver watch and device-loss recovery.
#include <cmath>

#include "audio/MusicInterface.h"
#include "data/PakInterface.h"
#include "platform/Clock.h"
#include "platform/WindowSystem.h"
#include "render/D3DInterface.h"
#include "render/FpsOverlay.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "shell/NuvraAppBase.h"
#include "widgets/WidgetManager.h"

namespace {
constexpr double kAccumulatorCap = 200.0;
constexpr uint32_t kFastBatchMs = 800;
constexpr int kFastBatchesToStopPacing = 3;
constexpr uint32_t kMaxLoadingPause = 250;
}  // namespace

// A set mLeaveLoops makes UpdateAppStep return false at once, which unwinds the loops that step
// through UpdateApp. Clearing it here lets this outer loop carry on.
void NuvraAppBase::MainLoop() {
    while (!mShutdown) {
        if (mLeaveLoops) mLeaveLoops = false;
        UpdateApp();
    }
}

// Repeats steps until one of them ran an update tick, or until a step refuses because mLeaveLoops
// is set. A step that only handled a message or drew does not end the call.
bool NuvraAppBase::UpdateApp() {
    for (;;) {
        bool updated = false;
        if (!UpdateAppStep(&updated)) return false;
        if (updated) return true;
    }
}

// mFrameState walks through a frame: 0 hands out queued messages, 1 tries a tick, 2 runs extra
// ticks and the fractional update, and 3 ends the frame. Step mode 1 forces a single tick and
// draw, then drops to mode 2, which only sleeps one frame time per step.
bool NuvraAppBase::UpdateAppStep(bool* updated) {
    if (updated) *updated = false;
    if (mLeaveLoops) return false;
    // A finished frame wraps to 0, so every frame starts with a fresh message pump.
    if (mFrameState == 3) mFrameState = 0;
    ++mStepDepth;
    if (mFrameState == 0) {
        PumpMessages();
        // Each record gets a step of its own, after a fresh pump.
        if (!HandleDeferredMessage()) mFrameState = 1;
    } else if (mStepMode == 2) {
        platform::SleepMs(uint32_t(mFrameTime));
        mFrameState = 3;
    } else if (mStepMode == 1) {
        mStepMode = 2;
        RunUpdate();
        RunFractionalUpdate(1.0f);
        DrawStep();
    } else {
        // Only this branch can report an update; it compares mUpdateCount, which UpdateFrames
        // raises on every tick.
        const int before = mUpdateCount;
        Process(true);
        if (updated) *updated = mUpdateCount != before;
    }
    --mStepDepth;
    return true;
}

// A stamp of 0 means timing has not started, so the first call only sets the stamp. Unsigned
// subtraction survives clock wraparound. For example, 190 ms banked plus 30 ms elapsed gives 220,
// which is held at 200.
void NuvraAppBase::AccumulateUpdateTime() {
    const uint32_t now = platform::TimeGetTime();
    if (mAccumulatorStamp != 0) {
        const double value = mUpdateAccumulator + double(now - mAccumulatorStamp);
        mUpdateAccumulator = value < kAccumulatorCap ? value : kAccumulatorCap;
    }
    mAccumulatorStamp = now;
}

void NuvraAppBase::ResetUpdateTimer() {
    mUpdateAccumulator = 0;
    mAccumulatorStamp = platform::TimeGetTime();
}

bool NuvraAppBase::Process(bool allowSleep) {
    if (mShutdownRequest) Shutdown();
    // Any thread's read may have found the archive changed; the player hears of it here.
    if (mPakInterface && !mShutdown)
        if (const std::string failure = mPakInterface->TakeReadFailure(); !failure.empty()) DataUnreadable(failure);
    // Another thread crashed: the window goes away and the game goes quiet while the crash
    // windows are up.
    if (mCrashSignalled.load() && !mCrashed) OnCrash();

    // When paced, time is banked only after a present, in DrawStep. Any pending draw, pacing that
    // has been turned off, or a speed other than 1 switches to banking wall time on every call.
    const bool paced = !mDrawPending && !mPacingOff && (!mIsPhysWindowed || mWaitForVSync) && mSpeed == 1.0;
    // This is milliseconds per tick. For example, a sync rate of 60 at speed 1 gives 16.67 ms.
    const double period = 1000.0 / (mSyncRate * mSpeed);
    // This is ticks owed per synced frame. For example, mFrameTime 10 with a sync rate of 60 gives
    // 1000/600 = 1.667.
    const double fraction = 1000.0 / (double(mFrameTime) * mSyncRate);

    // At zero or negative speed there are no ticks, draws or sleeps; only deleted objects are
    // flushed.
    if (mSpeed > 0) {
        const uint32_t now = platform::TimeGetTime();
        uint32_t slept = 0;
        if (!paced) AccumulateUpdateTime();

        bool drawOrWait = mFrameState != 1 && mFrameState != 2;
        if (mFrameState == 1) {
            ++mTicksThisStep;
            bool tick = true;
            // The per-step cap starts once loading is over: one fewer than ceil(speed x 10).
            if (mTicksThisStep >= int(std::ceil(mSpeed * 10)) && mLoadingCompletionHandled) {
                tick = false;
            } else if (!(paced && !mUpdatedSinceDraw)) {
                const double threshold = paced ? std::trunc(period * 0.75) : period;
                tick = mUpdateAccumulator >= threshold;
            }
            if (tick) {
                if (mSpeed == 1.0) {
                    ++mBatchTicks;
                    // This is the number of ticks in one second of game time, rounded up.
                    // mFrameTime 10 gives 100, and 15 gives 67.
                    const uint32_t ticksPerBatch = uint32_t((mFrameTime + 999) / mFrameTime);
                    if (mBatchTicks >= ticksPerBatch) {
                        // A second of game time finished in 800 ms or less is a fast batch. Three
                        // fast batches in a row turn pacing off; nothing in this loop turns it
                        // back on. One slow batch resets the streak.
                        if (now - mBatchStart <= kFastBatchMs) {
                            if (++mFastBatches >= kFastBatchesToStopPacing) mPacingOff = true;
                        } else {
                            mFastBatches = 0;
                        }
                        mBatchStart = now;
                        mBatchTicks = 0;
                    }
                }
                // RunUpdate refuses while drawing is suspended. The state then stays at 1, so the
                // next call tries the tick again.
                if (RunUpdate()) mFrameState = 2;
                mUpdatedSinceDraw = true;
            } else {
                drawOrWait = true;
            }
        } else if (mFrameState == 2) {
            mFrameState = 3;
            // The carry keeps the part of the fraction beyond the tick already run. With 1.667,
            // the first frame leaves 0.667 and runs no extra tick. The next frame has 1.333, runs
            // one extra tick and keeps 0.333.
            mExtraTicks += fraction - 1.0;
            ProcessSafeDeleteList();
            while (mExtraTicks >= 1.0) {
                ++mTicksThisStep;
                if (!RunUpdate()) break;
                ProcessSafeDeleteList();
                mExtraTicks -= 1.0;
            }
            RunFractionalUpdate(float(fraction));
            ProcessSafeDeleteList();
            // Paced mode takes off a further 0.2 ms and stops at zero. Unpaced mode lets the
            // balance go negative, so the debt is paid back by waiting.
            if (paced) mUpdateAccumulator = std::max(0.0, mUpdateAccumulator - period - 0.2);
            else mUpdateAccumulator -= period;
        }

        if (drawOrWait) {
            mFrameState = 3;
            mTicksThisStep = 0;
            if (mUpdatedSinceDraw) {
                DrawStep();
            } else {
                // This sleeps for the rest of the period. For example, a 16.67 ms period with 5 ms
                // banked waits 11 ms.
                const int wait = int(std::trunc(period - mUpdateAccumulator));
                if (wait > 0) {
                    // Returning here leaves the state at 3 and skips the final safe-delete pass.
                    if (!allowSleep) return false;
                    ++mSleepCount;
                    platform::SleepMs(uint32_t(wait));
                    slept = uint32_t(wait);
                }
            }
        }

        // While loading, the main thread leaves about two thirds of the processor to the
        // loading thread, never pausing more than 250 ms at a time.
        if (mLoadingRunning) {
            // The elapsed time includes any sleep just taken. For example, 20 ms of work with no
            // sleep gives a 40 ms pause. Sleeping 10 ms of a 14 ms pass gives 28 - 30, which is
            // negative, so there is no pause.
            const int64_t pause = 2 * int64_t(platform::TimeGetTime() - now) - 3 * int64_t(slept);
            if (pause >= 0) {
                if (!allowSleep) return false;
                platform::SleepMs(uint32_t(std::min<int64_t>(pause, kMaxLoadingPause)));
            }
        }
    }
    ProcessSafeDeleteList();
    return true;
}

void NuvraAppBase::UpdateFrames() {
    // Ticks are counted even when minimized. mChangedUpdateCount counts only the ticks in which
    // the widget tree reported a change. Music updates in every case.
    ++mUpdateCount;
    if (!mMinimized && mWidgetManager->UpdateFrame()) ++mChangedUpdateCount;
    if (mMusicInterface) mMusicInterface->Update();
}

bool NuvraAppBase::RunUpdate() {
    // While the screen-saver watch has suspended drawing, no tick runs and the caller sees false.
    if (mDrawingSuspended) return false;
    // The completion handler runs once, on the first tick after loading finishes. Clearing
    // mLoadingRunning stops the loading pauses in Process, and mLoadingCompletionHandled switches
    // on the per-step tick cap.
    if (mLoadingDone && !mLoadingCompletionHandled) {
        mLoadingCompletionHandled = true;
        mLoadingRunning = false;
        LoadingThreadCompleted();
    }
    UpdateFrames();
    return true;
}

void NuvraAppBase::RunFractionalUpdate(float fraction) {
    if (!mMinimized) mWidgetManager->SubFrameUpdate(fraction);
}

// This returns true only when a frame was presented. Every other failure path except the
// loop-draws-off case leaves mDrawPending set, which makes Process run unpaced until a draw
// succeeds.
bool NuvraAppBase::DrawStep() {
    if (mLoopDrawsOff && !mForceDraw) {
        mUpdatedSinceDraw = false;
        return false;
    }
    if (mDeviceLost) {
        CheckDeviceLost();
        mDrawPending = true;
        mUpdatedSinceDraw = false;
        return false;
    }
    if (mShowFPS && mFpsOverlay)
        mFpsOverlay->Prepare(mShowFPSMode, mWidgetManager->mLastMouseX, mWidgetManager->mLastMouseY);

    const uint32_t start = platform::TimeGetTime();
    // The screen-saver watch runs at most once a second. It runs before the suspension test, so it
    // can also lift a suspension.
    if (start - mLastSaverWatch > 1000) {
        mLastSaverWatch = start;
        ScreenSaverWatch(start);
    }
    if (mDrawingSuspended) {
        mDrawPending = true;
        mUpdatedSinceDraw = false;
        return false;
    }
    // If a second has passed since the last successful draw, the whole screen is redrawn.
    if (start - mLastDrawTime >= 1000) mWidgetManager->SetDirty();

    mDrawing = true;
    bool changed = mWidgetManager->DrawScreen();
    changed = changed || mForceDraw;
    mDrawing = false;
    // The signed difference compares wrapping millisecond times. A frame drawn before
    // mNextDrawTime is not counted and is left pending.
    if (!changed || int32_t(start - mNextDrawTime) < 0) {
        mDrawPending = true;
        mUpdatedSinceDraw = false;
        return false;
    }

    ++mDrawCount;
    ++mFPSFrames;
    mDrawPending = false;
    mDrawTime += platform::TimeGetTime() - start;

    // The overlay is drawn after mDrawTime is taken, so it is not part of that measurement.
    if (mShowFPS && mFpsOverlay && mD3DInterface && mD3DInterface->mDrawBuffer) {
        Graphics g(mD3DInterface->mDrawBuffer);
        mFpsOverlay->Draw(g, mWidth, mHeight);
    }

    mLastDrawTime = platform::TimeGetTime();
    // This runs the device's Redraw. If that fails, the device is marked lost and recovery begins
    // on a later call.
    CheckDeviceLost();
    AccumulateUpdateTime();
    const uint32_t now = platform::TimeGetTime();
    mScreenBltTime = now - mLastDrawTime;

    // While the loading thread works, draws are spread out: the draw duration, at least 15 ms,
    // plus 35 ms is added. A 10 ms draw pushes the next one 50 ms later. A time already in the
    // past snaps to now.
    if (mLoadingStarted && !mLoadingDone) {
        uint32_t d = now - start;
        if (d <= 15) d = 15;
        mNextDrawTime += d + 35;
        if (int32_t(mNextDrawTime - now) <= 0) mNextDrawTime = now;
    } else {
        mNextDrawTime = now;
    }
    mUpdatedSinceDraw = false;
    mForceDraw = false;
    NoteFramePresented();
    return true;
}

void NuvraAppBase::NoteFramePresented() {
    // A test run asks for a real close request through the window after so many frames.
    if (mCloseAfterFrames && ++mFramesPresented == mCloseAfterFrames && mWindowSystem)
        mWindowSystem->PostClose();
}

void NuvraAppBase::CheckDeviceLost() {
    // Nothing is checked mid-draw, during shutdown, while drawing is suspended, or before a device
    // exists.
    if (mDrawing || mShutdown || mDrawingSuspended || !mD3DInterface) return;
    if (mD3DInterface->Redraw()) {
        if (mDeviceLost) {
            mDeviceLost = false;
            mLastRetryTime = 0;
        }
        return;
    }
    mDeviceLost = true;
    const uint32_t now = platform::TimeGetTime();
    const bool minimized = mMinimized || mSizeMinimized;
    // A rebuild is attempted only while not minimized and only if the window is active, or is
    // windowed and at least a second has passed since the last try.
    if (!(mActive || (now - mLastRetryTime > 1000 && mIsPhysWindowed)) || minimized) return;
    mLastRetryTime = now;
    mWidgetManager->mScreenImage = nullptr;

    const platform::DisplayInfo display = mWindowSystem->GetDisplayInfo();
    // A window that fills the work area is first retried in full screen. If full screen has
    // already failed once, this is fatal.
    if ((mWidth >= display.workArea.Width() || mHeight >= display.workArea.Height()) && mIsWindowed) {
        if (!mWindowedFailedOnce) {
            mForceFullscreen = true;
            SwitchScreenMode(false, false);
        } else {
            FatalErrorBox("Please set your desktop color depth to 16 bit.");
            Shutdown();
        }
        return;
    }
    mD3DInterface->ReleaseAll();
    // If initialisation fails, the device stays lost and the screen image stays empty, so a later
    // call tries again.
    if (InitDisplay() != RESULT_OK) return;
    mWidgetManager->mScreenImage = mD3DInterface->mDrawBuffer;
    mWidgetManager->SetDirty();
    mScreenModeSwitchTime = platform::TimeGetTime();
}

bool NuvraAppBase::ReadScreenSaverSettings(uint32_t& timeoutSeconds, bool& active) {
    // The settings are reported as timeout 0 and inactive, with success. ScreenSaverWatch
    // therefore always takes its inactive path and lifts any suspension.
    timeoutSeconds = 0;
    active = false;
    return true;
}

void NuvraAppBase::ScreenSaverWatch(uint32_t now) {
    if (mIsScreenSaver || !mIsPhysWindowed) return;
    // The settings are read again at most every 10 s; a stamp of 0 means they have never been
    // read.
    if (now - mLastSaverRead > 10000 || mLastSaverRead == 0) {
        mLastSaverRead = now;
        uint32_t seconds = 0;
        bool active = false;
        if (ReadScreenSaverSettings(seconds, active)) {
            // The timeout is two seconds short of the setting, with a minimum of one second. A
            // setting of 60 s gives 58000 ms; a setting of 2 s or less gives 1000 ms.
            mSaverTimeout = std::max<uint32_t>(1, seconds > 2 ? seconds - 2 : 0) * 1000;
            mSaverActive = active;
            if (!active) mDrawingSuspended = false;
        }
    }
    if (!mSaverActive) return;
    // The last input the window layer delivered stands for the system's idle counter.
    const uint32_t idle = now - mLastInputTime;
    // Drawing is suspended once idle time passes the timeout. It resumes only when no saver is
    // running and input has arrived more recently than the timeout, with a full redraw.
    if (!mDrawingSuspended) {
        if (idle > mSaverTimeout) mDrawingSuspended = true;
    } else if (!IsScreenSaverRunning() && idle < mSaverTimeout) {
        mDrawingSuspended = false;
        mWidgetManager->SetDirty();
    }
}
