#pragma once
// The application object of the demo tools: the game's identity over the demo pak, the asset
// catalogue's host (pictures through the device, sounds and music through the mixer) and the
// scripts' host with nothing of the game behind it. A tool derives its own application from it.
#include <string>
#include <vector>

#include "anim/ScriptAppHost.h"
#include "data/AssetHost.h"
#include "shell/NuvraAppBase.h"

class DemoAppBase : public NuvraAppBase, public AssetHost, public ScriptAppHost {
public:
    // title: the window's; dataFiles: the files that must be in the pak besides "config.xml",
    // "assets.xml" and "fonts.xml".
    DemoAppBase(const WString& title, const std::vector<std::string>& dataFiles);
    // Waits for the loading thread, takes the screens down before the pictures and fonts they
    // show, and releases the catalogue.
    ~DemoAppBase() override;

    // Installs the catalogue's and the scripts' host.
    void InitHook() override;
    // On the loading thread: the catalogue, fonts, constants, texts and scripts. A derived
    // application loads its own data after these.
    void LoadResources() override;
    // After loading: the game's script commands; false when the application is shutting down.
    bool LoadingFinished();

    // AssetHost
    using NuvraAppBase::LoadImage;
    Image* LoadImage(const ImageEntry& entry) override;
    void DeleteImage(Image* image) override;
    bool LoadSound(int id, const std::string& path) override;
    void ReleaseSound(int id) override;
    bool LoadVoice(int, const std::string&) override { return false; }
    void UnloadVoice(int) override {}
    bool LoadMusic(int id, const std::string& file) override;
    void UnloadMusic(int id) override;
    void BumpLoadCounter() override { ++mCompletedLoadingThreadTasks; }

    // ScriptAppHost
    WString GetScriptValue(const WString&) override { return WString(); }
    WString GetPlayerName() override { return u"Mirel"; }
    bool IsSoundPlaying(int) override { return false; }
    bool IsVoicePlaying(int) override { return false; }
    void StopSoundLoop(int) override {}
    Widget* CreateNoticeMenu(const WString&) override { return nullptr; }
    void ShowMenu(Widget* menu) override;

    // Plays the catalogue's sound of that name, when there is one.
    void PlayNamedSound(const WString& name);

protected:
    // Waits for the loading thread and deletes every screen; a derived application calls it
    // first in its destructor, while the hosts its screens use are still installed.
    void TakeDownScreens();
};
