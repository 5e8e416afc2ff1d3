#include "flow/LoadingMenu.h"

#include <system_error>

#include "data/Assets.h"
#include "flow/LevelFlow.h"
#include "gamedata/PlayerProfile.h"
#include "platform/DebugOutput.h"
#include "shell/GameApp.h"

LoadingMenu::LoadingMenu() : InterpreterMenu(u"loading_menu") {}

LoadingMenu::~LoadingMenu() { StopLoader(); }

void LoadingMenu::AttachedToManager(WidgetManager* manager) {
    InterpreterMenu::AttachedToManager(manager);
    StopLoader();
    mDone.store(false, std::memory_order_release);
    mCancel.store(false, std::memory_order_release);
    mGroup = gCurrentProfile ? gCurrentProfile->mCurrentResort : WString();
    mNames.clear();
    Assets::CollectNames(mGroup, mNames);
    try {
        mLoader = std::thread(&LoadingMenu::Load, this);
    } catch (const std::system_error&) {
        // Without a thread the load runs here: done is then true, and the next update goes on.
        platform::DebugOutput("the loader thread did not start: loading on the main thread\n");
        Load();
    }
}

void LoadingMenu::Load() {
    // The thread's priority stays the process's: raising it needs rights a player lacks.
    if (gGameApp) gGameApp->mLoadingActive.store(true);
    Assets::LoadNames(mGroup, mNames, &mCancel);
    if (gGameApp) gGameApp->mLoadingActive.store(false);
    mDone.store(true, std::memory_order_release);
    mDone.notify_all();
}

void LoadingMenu::StopLoader() {
    mCancel.store(true, std::memory_order_release);
    // The loader sees cancel between entries; joining waits no longer than the entry it loads.
    if (mLoader.joinable()) mLoader.join();
}

void LoadingMenu::DetachedFromManager(WidgetManager* manager) {
    StopLoader();
    InterpreterMenu::DetachedFromManager(manager);
}

void LoadingMenu::Update() {
    InterpreterMenu::Update();
    if (mFinished || !mManager || !IsDone()) return;
    mFinished = true;
    RemoveFromParent();
    LevelFlow::ShowNextMenu();
}
