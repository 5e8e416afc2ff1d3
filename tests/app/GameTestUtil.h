#pragma once
// The real game (MyGameApp) run headless on the built demo pak, in temporary XDG folders, with
// helpers to find its screens, wait for them, click, type and change the focus.
#include <functional>
#include <memory>

#include "AppTestUtil.h"
#include "anim/ButtonRecord.h"
#include "flow/DistributorScreen.h"
#include "flow/LoadingMenu.h"
#include "flow/LogoScreen.h"
#include "flow/MainMenu.h"
#include "flow/MyGameApp.h"
#include "flow/MyTitleScreen.h"
#include "flow/OpenScreen.h"
#include "gamedata/PlayerProfile.h"
#include "platform/Utf.h"
#include "platform/VirtualKeys.h"
#include "widgets/ButtonWidget.h"
#include "tools/common/BuildPaths.h"

class GameRunTest : public ::testing::Test {
protected:
    ~GameRunTest() override { EndRun(); }

    // On the demo pak, or on the main.pak of another folder.
    MyGameApp& StartRun(const std::string& appDir = kDemoDir) {
        mGame = std::make_unique<HeadlessGame>();
        mApp = &mGame->Create<MyGameApp>();
        mApp->mAppDir = appDir;
        // In a window of the game's size, window points are game points.
        mApp->mIsWindowed = true;
        EXPECT_TRUE(mGame->Start());
        // Long runs only look at the game's state; frames are drawn where a test asks.
        mGame->SetLoopDraws(false);
        return *mApp;
    }
    int EndRun() {
        if (!mGame) return -1;
        const int code = mGame->Finish();
        mGame.reset();
        mApp = nullptr;
        return code;
    }

    template <class T>
    T* Find() const {
        for (Widget* dialog : mApp->mDialogList)
            if (auto* found = dynamic_cast<T*>(dialog)) return found;
        return nullptr;
    }
    // Ticks until the condition holds; false when it did not within the limit.
    bool TickUntil(const std::function<bool()>& done, int limit, int* ticks = nullptr) {
        for (int i = 0; i <= limit; ++i) {
            if (done()) {
                if (ticks) *ticks = i;
                return true;
            }
            if (!mGame->Tick(1)) return false;
        }
        return false;
    }
    void ClickOn(const Widget& widget) {
        float x = widget.mWidth / 2.0f, y = widget.mHeight / 2.0f;
        widget.ToScreenCoords(x, y);
        mGame->MouseMove(int(x), int(y));
        mGame->Tick(1);
        mGame->Click(int(x), int(y));
        mGame->Tick(1);
    }
    void Type(const WString& text) {
        for (char16_t c : text) {
            platform::MessageRecord record;
            record.kind = platform::MessageKind::Char;
            record.character = c;
            mGame->Inject(record);
        }
        mGame->Tick(1);
    }
    void Focus(bool active) {
        platform::MessageRecord record;
        record.kind = platform::MessageKind::ActivateApp;
        record.active = active;
        mGame->Inject(record);
        mGame->Tick(1);
    }
    // Past the logo and the splashes (a click each) to the title screen with loading done.
    MyTitleScreen* ReachTitle() {
        if (!TickUntil([&] { return Find<LogoScreen>() != nullptr; }, 0)) return nullptr;
        ClickOn(*Find<LogoScreen>());
        for (int i = 0; i < 2; ++i) {
            if (!TickUntil([&] { return Find<DistributorScreen>() && Find<DistributorScreen>()->GetTicks() > 100; }, 200))
                return nullptr;
            ClickOn(*Find<DistributorScreen>());
        }
        mApp->mLoadingDone.wait(false);
        if (!TickUntil([&] { return Find<MyTitleScreen>() && Find<MyTitleScreen>()->GetPlayButton(); }, 5)) return nullptr;
        return Find<MyTitleScreen>();
    }
    // A first run's road: past the intro, a new player named, to the main menu.
    MainMenu* ReachMainMenuAsNewPlayer(const WString& name) {
        if (!ReachTitle()) return nullptr;
        ClickOn(*Find<MyTitleScreen>()->GetPlayButton());
        Type(name);
        mGame->KeyPress(platform::VK_RETURN);
        return ReachedMainMenu();
    }
    // The main menu, once its transition has gone.
    MainMenu* ReachedMainMenu() {
        if (!TickUntil([&] { return Find<MainMenu>() && mApp->GetActiveMenu() == Find<MainMenu>(); }, 300)) return nullptr;
        return Find<MainMenu>();
    }
    // The script's button of that name, once the script has made it.
    ButtonWidget* Button(Animator& screen, const char16_t* name) {
        auto find = [&]() -> ButtonWidget* {
            const ButtonRecord* record = screen.FindButton(name);
            return record ? dynamic_cast<ButtonWidget*>(record->mWidget.Get()) : nullptr;
        };
        TickUntil([&] { return find() != nullptr; }, 200);
        return find();
    }
    // The resort made current and its pictures loaded, as before its levels; the rule's next
    // screen opens as the load is done.
    void LoadResort(const WString& resort) {
        PlayerProfile::SetCurrentResort(*gCurrentProfile, resort);
        SwapToScreen(new LoadingMenu());
        ASSERT_NE(Find<LoadingMenu>(), nullptr);
        Find<LoadingMenu>()->WaitUntilDone();
        mGame->Tick(2);
    }
    // The saved profiles' file, decoded.
    WString SavedProfiles() const {
        const std::string bytes = mFolders.dir.Read("data/Velnor/Palmoria/profiles.xml");
        WString text;
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            text.push_back(char16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8));
        return text;
    }
    void SaveEightProfiles() {
        std::string xml = "<?xml version=\"1.0\"?>\n<profiles version=\"1\" selected=\"-1\">\n";
        for (int i = 0; i < 8; ++i) xml += "<profile name=\"Guest " + std::to_string(i) + "\"/>\n";
        xml += "</profiles>\n";
        std::u16string wide = platform::Utf8ToUtf16(xml);
        std::string bytes = "\xFF\xFE";
        for (char16_t c : wide) {
            bytes.push_back(char(c & 0xFF));
            bytes.push_back(char(c >> 8));
        }
        mFolders.dir.Write("data/Velnor/Palmoria/profiles.xml", bytes);
    }

    IsolatedFolders mFolders;
    std::unique_ptr<HeadlessGame> mGame;
    MyGameApp* mApp = nullptr;
};
