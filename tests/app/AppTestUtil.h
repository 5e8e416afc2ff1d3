#pragma once
// An application that records what its loop does, run by the headless driver in temporary
// XDG folders.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "platform/HeadlessWindowSystem.h"
#include "shell/HeadlessGame.h"
#include "shell/NuvraAppBase.h"
#include "tests/support/TempDir.h"
#include "widgets/Widget.h"
#include "widgets/WidgetManager.h"

// A gate the loading thread waits at until the test opens it.
class Gate {
public:
    void Wait() {
        std::unique_lock lock(mLock);
        mOpened.wait(lock, [this] { return mOpen; });
    }
    void Open() {
        {
            std::lock_guard lock(mLock);
            mOpen = true;
        }
        mOpened.notify_all();
    }

private:
    std::mutex mLock;
    std::condition_variable mOpened;
    bool mOpen = false;
};

class ProbeApp : public NuvraAppBase {
public:
    ProbeApp() {
        mCompanyName = "Test";
        mProductName = "Probe";
        mRegKey = "Test\\Probe";
        mWidth = 320;
        mHeight = 240;
    }

    void UpdateFrames() override {
        log += 'T';
        NuvraAppBase::UpdateFrames();
    }
    bool DrawStep() override {
        const bool presented = NuvraAppBase::DrawStep();
        if (presented) {
            log += 'D';
            presentTimes.push_back(platform::TimeGetTime());
        }
        return presented;
    }
    void LoadResources() override {
        if (loadingGate) loadingGate->Wait();
    }
    void LoadingThreadCompleted() override {
        NuvraAppBase::LoadingThreadCompleted();
        ++completions;
        completionThread = std::this_thread::get_id();
    }

    std::string log;  // 'T' a tick, 'D' a presented frame
    std::vector<uint32_t> presentTimes;
    Gate* loadingGate = nullptr;
    int completions = 0;
    std::thread::id completionThread;
};

// Asks for a redraw at every tick, so every draw step has something to present.
class Spinner : public Widget {
public:
    void Update() override { RequestRedraw(); }
};

class Counted : public Widget {
public:
    explicit Counted(int* deleted) : mDeleted(deleted) {}
    ~Counted() override { ++*mDeleted; }

private:
    int* mDeleted;
};

// Settings and data go to a temporary folder for the scope.
struct IsolatedFolders {
    TempDir dir;
    ScopedEnv config{"XDG_CONFIG_HOME", dir / "config"};
    ScopedEnv data{"XDG_DATA_HOME", dir / "data"};
};

class AppTest : public ::testing::Test {
protected:
    AppTest()
        : mConfig("XDG_CONFIG_HOME", mDir / "config"), mData("XDG_DATA_HOME", mDir / "data"),
          mApp(mGame.Create<ProbeApp>()) {}
    // A test that stopped early must not leave the loading thread waiting.
    ~AppTest() override { mGate.Open(); }

    // Keeps the loading thread running until the gate opens.
    void HoldLoading() { mApp.loadingGate = &mGate; }

    // Lets the (empty) loading step finish and its completion be handled by a tick.
    void FinishLoading() {
        mApp.mLoadingDone.wait(false);
        ASSERT_TRUE(mGame.Tick(1));
        ASSERT_TRUE(mApp.mLoadingCompletionHandled);
    }
    std::string SettingsFile() const { return mDir.Read("config/Test/Probe/settings.ini"); }

    TempDir mDir;
    ScopedEnv mConfig, mData;
    Gate mGate;
    HeadlessGame mGame;
    ProbeApp& mApp;
};
