#pragma once
// The game's layer of the application object, between NuvraAppBase and the concrete game: the
// sound player, a second music channel for voices with its own volume, the five custom
// cursors, the loading progress and the loading thread's work (asset catalogue, fonts,
// constants, scripts, the text log), the intro sequence (logo, two splash screens, the title
// screen), the blend-mode shader programs, pausing on loss of focus, named values for the
// scripts and two typed access codes. It serves the asset catalogue, the script runtime and the
// profiles as their host.
//
// The concrete game supplies the title screen, the board, its buttons, the transition and the
// intro screens through the virtual operations below.
#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "anim/ScriptAppHost.h"
#include "data/AssetHost.h"
#include "gamedata/ProfileHost.h"
#include "shell/NuvraAppBase.h"
#include "widgets/WidgetRef.h"

class Board;
class Menu;
class ShaderProgram;
class SoundPlayer;
class TitleScreen;

class GameApp : public NuvraAppBase, public AssetHost, public ScriptAppHost, public ProfileHost {
public:
    // The company is "Velnor" and the settings key company + "\" + product. Full screen and
    // custom cursors by default.
    GameApp(const std::string& productName, const std::string& version, int width, int height);
    ~GameApp() override;

    // ---- NuvraAppBase -------------------------------------------------------------------------
    void Init() override;
    void UpdateFrames() override;
    bool DrawStep() override;
    void LoadingThreadCompleted() override;
    // The loading thread's work: catalogue, volumes, fonts, constants, scripts, the log.
    void LoadResources() override;
    void SaveSettings() override;
    void LoadSettings() override;
    // Loads the blend-mode programs "multiply" (2), "overlay" (3) and "softlight" (4).
    void PostDisplayInit() override;
    // Through the sound player: plays unless the id played within minTicks ticks.
    void PlaySound(int id, int minTicks) override;
    void Mute(bool autoMute) override;
    void Unmute(bool autoMute) override;
    void GotFocus() override;
    void LostFocus() override;

    // ---- What the concrete game supplies ------------------------------------------------------
    // Progress steps its loading work adds to GameApp's.
    virtual int GetExtraLoadSteps() { return 0; }
    // Forgets the title screen and drops the intro assets; the game then installs its board.
    void CreateBoard() override;
    virtual ButtonWidget* MakeTextButton(int /*x*/, int /*y*/, const WString& /*label*/) { return nullptr; }
    void HandleTypedCode(const WString& text) override;
    // Ends without saving the profiles: the game's definitions read since the archive changed
    // may be short, and profiles checked against them would lose progress. The file keeps the
    // last save.
    void DataUnreadable(const std::string& failure) override;
    virtual TitleScreen* CreateTitleScreen() = 0;
    // The intro screens; none skips that step of the intro.
    virtual Menu* CreateLogoScreen() { return nullptr; }
    virtual Menu* CreateSplashScreen(const WString& /*image*/) { return nullptr; }
    Board* GetCurrentBoard() override { return mBoard; }

    // ---- Sound --------------------------------------------------------------------------------
    void SetVoiceVolume(double volume);
    double GetVoiceVolume() const { return mVoiceVolume; }
    void PlaySoundByName(const WString& name);
    void FadeToMusic(int id);
    void StartSoundLoop(int id) override;
    void StopSoundLoop(int id) override;
    void StopAllSoundLoops() override;
    void PlayVoice(int id) override;
    void PauseAllMusic() override;
    void ResumeAllMusic() override;

    // ---- Loading and the intro ----------------------------------------------------------------
    // One step of loading progress (any thread); the title screen is redrawn at the next tick.
    void BumpLoadCounter() override;
    // The next intro screen: the splash "splash", then "splash2", then the title screen.
    void LoadSplashScreens();
    TitleScreen* GetTitleScreen() const { return mTitleScreen; }
    int GetLoadingTotal() const { return mNumLoadingThreadTasks; }
    int GetLoadingCount() const { return mCompletedLoadingThreadTasks; }

    // ---- Focus --------------------------------------------------------------------------------
    // A loss pauses the board and suspends the active menu until every loss has been regained.
    void FocusCursorUpdate(bool lost);

    // ---- AssetHost ----------------------------------------------------------------------------
    using NuvraAppBase::LoadImage;
    Image* LoadImage(const ImageEntry& entry) override;
    void DeleteImage(Image* image) override;
    bool LoadSound(int id, const std::string& path) override;
    void ReleaseSound(int id) override;
    bool LoadVoice(int id, const std::string& file) override;
    void UnloadVoice(int id) override;
    bool LoadMusic(int id, const std::string& file) override;
    void UnloadMusic(int id) override;

    // ---- ScriptAppHost ------------------------------------------------------------------------
    // "support-shader", "mouse-x", "mouse-y", "debug" and "mac"; empty for any other name.
    WString GetScriptValue(const WString& name) override;
    WString GetPlayerName() override { return mCurrentPlayerName; }
    bool IsSoundPlaying(int soundId) override;
    bool IsVoicePlaying(int voiceId) override;
    Widget* CreateNoticeMenu(const WString& text) override;
    void ShowMenu(Widget* menu) override;
    void PlayScriptSound(int soundId, int delayTicks) override;
    SoundManager* GetSoundManager() override;
    MusicInterface* GetMusic() override { return mMusicInterface.get(); }
    MusicInterface* GetVoiceMusic() override { return mVoiceMusic.get(); }

    // ---- ProfileHost --------------------------------------------------------------------------
    bool IsScreenSaver() override { return mIsScreenSaver; }
    bool RegistryReadInteger(const std::string& name, int& value) override {
        return NuvraAppBase::RegistryReadInteger(name, &value);
    }
    void SetPlayerName(const WString& name) override { mCurrentPlayerName = name; }

    // ---- Fields -------------------------------------------------------------------------------
    std::unique_ptr<SoundPlayer> mSoundPlayer;
    std::unique_ptr<MusicInterface> mVoiceMusic;
    WString mGameText;  // kept by the game screens for later use
    std::string mExitLink;  // opened in the shell when the application goes; empty: none
    bool mSaveProfilesOnExit = true;
    std::map<int, std::unique_ptr<ShaderProgram>> mBlendShaders;
    bool mShowIntro = true;
    bool mPauseOnFocusLoss = true;
    Board* mBoard = nullptr;  // not owned
    int mIntroStep = 0;
    WidgetRef<TitleScreen> mTitleScreen;  // not owned: the widget tree holds it
    bool mLoadingDoneSeen = false;
    double mVoiceVolume = 0.85;
    bool mLogging = false;

protected:
    // Waits for the loading thread and takes every screen down (deleted), before what they
    // show and what the loading fills goes.
    void TakeScreensDown();

private:
    void ForgetBlendShaders();

    int mTitleScreenId = 0;
    // Load steps the title screen has been redrawn for (main thread).
    int mProgressShown = 0;
};

// The application, as the game layer sees it (set by the constructor, cleared by the destructor).
extern GameApp* gGameApp;
