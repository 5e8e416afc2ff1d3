#pragma once
// The application object of the demo tools: the game's application layer over the demo pak,
// windowed, without the intro or a title screen: the tool's own screen is the only one. A tool
// derives its own application from it.
#include <string>
#include <vector>

#include "shell/GameApp.h"

class DemoAppBase : public GameApp {
public:
    // title: the window's; dataFiles: the files that must be in the pak besides "config.xml",
    // "assets.xml" and "fonts.xml".
    DemoAppBase(const WString& title, const std::vector<std::string>& dataFiles);
    // Takes the screens down before the pictures and fonts they show go.
    ~DemoAppBase() override;

    TitleScreen* CreateTitleScreen() override { return nullptr; }
    WString GetPlayerName() override { return u"Mirel"; }
    // On the loading thread: GameApp's (catalogue, fonts, constants, scripts), then the texts. A
    // derived application loads its own data after these.
    void LoadResources() override;
    // After loading: GameApp's part; false when the application is shutting down.
    bool LoadingFinished();

protected:
    // Waits for the loading thread and deletes every screen; a derived application calls it
    // first in its destructor, while the hosts its screens use are still installed.
    void TakeDownScreens() { TakeScreensDown(); }
};
