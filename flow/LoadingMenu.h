#pragma once
// The loading screen ("loading_menu"): while it shows, a loader thread loads every image, sound
// and voice of the current resort and releases what the previous level held. When the thread
// is done the screen closes and the screen after the load opens. Closed early, it tells the
// thread to stop and waits for it before it goes. When no thread can be started the loading
// runs on the main thread at once.
#include <atomic>
#include <thread>
#include <vector>

#include "anim/InterpreterMenu.h"

class LoadingMenu : public InterpreterMenu {
public:
    LoadingMenu();
    ~LoadingMenu() override;

    void AttachedToManager(WidgetManager* manager) override;
    void DetachedFromManager(WidgetManager* manager) override;
    void Update() override;

    bool IsDone() const { return mDone.load(std::memory_order_acquire); }
    // Blocks until the loader has finished (a driver that steps the game faster than it loads).
    void WaitUntilDone() const { mDone.wait(false, std::memory_order_acquire); }
    const std::vector<WString>& GetNames() const { return mNames; }
    const WString& GetGroup() const { return mGroup; }

private:
    void Load();
    void StopLoader();

    // Written by the loader when it has finished (release), read by the main thread (acquire),
    // so the loaded tables are seen complete once done reads true.
    std::atomic<bool> mDone{true};
    std::atomic<bool> mCancel{false};
    std::vector<WString> mNames;
    WString mGroup;
    std::thread mLoader;
    bool mFinished = false;
};
