/*
 * The game layer of the application object. Construction registers this object as host of the
 * assets, the scripts and the profiles and holds back the log. Init, after the base, creates the
 * sound player and voice channel, loads the intro catalogue, cursors, fonts and script counts on
 * the main thread, sets the progress total and starts the intro. LoadResources then does the full
 * loading on the loading thread, only bumping a counter, which UpdateFrames turns into
 * title-screen redraws. The title screen gets LoadingCompleted from LoadingThreadCompleted, or at
 * its creation if loading finished first. Destruction takes the screens down before the assets,
 * fonts, shaders and audio they use.
 */
#include "shell/GameApp.h"

#include "anim/AnimationStats.h"
#include "anim/GradientNoise.h"
#include "anim/Menu.h"
#include "anim/NoticeMenu.h"
#include "anim/ScriptCommands.h"
#include "anim/TitleScreen.h"
#include "audio/DSoundManager.h"
#include "audio/MusicInterface.h"
#include "audio/SoundPlayer.h"
#include "core/GameLog.h"
#include "core/Profiler.h"
#include "core/StrFormat.h"
#include "core/StringUtil.h"
#include "data/Assets.h"
#include "data/Constants.h"
#include "platform/AudioOutput.h"
#include "platform/SettingsStore.h"
#include "render/AssetImage.h"
#include "render/DeviceLimits.h"
#include "render/Fonts.h"
#include "render/Image.h"
#include "render/ShaderProgram.h"
#include "shell/AppSettings.h"
#include "widgets/Board.h"
#include "widgets/WidgetManager.h"

GameApp* gGameApp = nullptr;

namespace {
// Cursor images 0 to 4, by their catalogue names.
constexpr const char16_t* kCursorNames[] = {u"custom_pointer", u"custom_hand", u"custom_dragging", u"custom_text",
                                            u"custom_no"};
// The blend modes whose draws run through a program, and the programs' names.
constexpr std::pair<int, const char*> kBlendPrograms[] = {{2, "multiply"}, {3, "overlay"}, {4, "softlight"}};
}  // namespace

GameApp::GameApp(const std::string& productName, const std::string& version, int width, int height) {
    mProductName = productName;
    mProductVersion = version;
    mTitle = StringToWString(productName);
    // The settings key is the company name, a backslash and the product name.
    mCompanyName = "Velnor";
    mRegKey = mCompanyName + "\\" + productName;
    mWidth = width;
    mHeight = height;
    gGameApp = this;
    mIsWindowed = false;
    mCustomCursorsEnabled = true;
    // This reads mIsScreenSaver before the command line has been parsed; Init corrects mShowIntro
    // once it is known.
    mShowIntro = !mIsScreenSaver;
    Assets::SetHost(this);
    SetScriptAppHost(this);
    SetProfileHost(this);
    // What start-up finds before the log can open (a damaged settings file, a bad picture)
    // reaches the log once it opens.
    GameLog::Hold();
}

GameApp::~GameApp() {
    // Screens go first because they still hold the images and fonts released on the next lines.
    TakeScreensDown();
    Assets::ReleaseAll();
    Fonts::ClearFontTable();
    GameLog::WriteLine(u"Stopped Game", true);
    GameLog::WriteLine(u"", false);
    GameLog::Disable();
    ForgetBlendShaders();
    // The output stops pulling the mixer before the voices and the loops it plays go.
    mAudioOutput.reset();
    mNullAudio = nullptr;
    mSoundPlayer.reset();
    mVoiceMusic.reset();
    // Each global is cleared only while it still points here, so a host registered by another
    // object in the meantime stays in place.
    if (gGameApp == this) gGameApp = nullptr;
    if (!mExitLink.empty()) OpenInShell(mExitLink);
    if (Assets::GetHost() == this) Assets::SetHost(nullptr);
    if (GetScriptAppHost() == this) SetScriptAppHost(nullptr);
    if (GetProfileHost() == this) SetProfileHost(nullptr);
}

void GameApp::TakeScreensDown() {
    // The loading thread is joined first, since it fills what the screens show.
    JoinLoadingThread();
    if (mWidgetManager) mWidgetManager->RemoveAllChildren(false, false);
    mDialogMap.clear();
    mDialogList.clear();
    mBoard = nullptr;
    mTitleScreen = nullptr;
    // Runs the safe-delete list so the screens just removed are deleted now rather than at a later
    // tick.
    ProcessSafeDeleteList();
}

// ---- Start-up ----------------------------------------------------------------------------------

void GameApp::Init() {
    // The base can already have shut the application down; nothing below is set up then.
    NuvraAppBase::Init();
    if (mShutdown) return;
    // "-screensaver" is known only once the command line has been read.
    if (mIsScreenSaver) mShowIntro = false;

    // Relies on mSoundManager, which the base Init has created.
    mSoundPlayer = std::make_unique<SoundPlayer>(*mSoundManager);
    // The voice channel is created only when none exists yet.
    if (!mVoiceMusic) mVoiceMusic.reset(CreateMusicInterface());
    SetVoiceVolume(mVoiceVolume);
    if (mMusicInterface) mMusicInterface->SetVolume(1.0);

    int assetCount = 0;
    {
        // The intro catalogue lives only inside this block; just its entry count is kept, for the
        // progress total.
        Assets intro(true);
        assetCount = intro.GetCount();
    }
    for (int i = 0; i < int(std::size(kCursorNames)); ++i)
        if (Image* image = Assets::GetImageId(kCursorNames[i])) SetCursorImage(i, image);

    const int fontCount = Fonts::Load(true);
    const int scriptCount = AnimationStats(true).GetScriptCount();
    InitNoiseTables();
    RegisterScriptCommands();

    // The total counts one step per catalogue entry, font and script, plus the step bumped after
    // Constants::Load and the game's extra steps: 40 assets, 5 fonts and 12 scripts with no extras
    // give 58.
    mNumLoadingThreadTasks = GetExtraLoadSteps() + assetCount + fontCount + scriptCount + 1;
    mLoadingDoneSeen = false;

    // Without a logo screen the intro starts at the first splash.
    if (mShowIntro) {
        if (Menu* logo = CreateLogoScreen()) AddDialog(logo);
        else LoadSplashScreens();
    } else {
        // Step 100 makes the next LoadSplashScreens go to 101, past both splashes, straight to the
        // title screen.
        mIntroStep = 100;
        LoadSplashScreens();
    }
}

void GameApp::PostDisplayInit() {
    // Earlier programs are unregistered and freed first, so a repeated call replaces them rather
    // than leaving old ones registered.
    ForgetBlendShaders();
    for (auto [mode, name] : kBlendPrograms) {
        ShaderProgram* program = LoadShaderProgram(mD3DInterface.get(), name);
        // A program that fails to load leaves its blend mode without one.
        if (!program) continue;
        // The map owns the program; the blend mode is given only the raw pointer.
        mBlendShaders[mode].reset(program);
        SetBlendModeShader(mode, program);
    }
}

void GameApp::ForgetBlendShaders() {
    // Each mode is unregistered before clear deletes its program, so no mode is left pointing at a
    // freed program.
    for (auto& [mode, program] : mBlendShaders) SetBlendModeShader(mode, nullptr);
    mBlendShaders.clear();
}

// ---- The loading thread ------------------------------------------------------------------------

void GameApp::LoadResources() {
    {
        Assets catalogue(false);
    }
    SetMusicVolume(GetMusicVolume());
    SetSfxVolume(GetSfxVolume());
    Fonts::Load(false, [this] { BumpLoadCounter(); });
    Constants::Load();
    BumpLoadCounter();
    AnimationStats scripts(false, [this] { BumpLoadCounter(); });
    // The constant can turn logging on but never off.
    if (gConstants.Get(u"logging") > 0) mLogging = true;
    // The log opens only after the constants are read; lines held since the constructor reach it
    // here.
    GameLog::Open(mLogging, mProductName);
    GameLog::WriteLine(StrFormat(u"Started %s, version %s", mProductName, mProductVersion), true);
}

void GameApp::BumpLoadCounter() { ++mCompletedLoadingThreadTasks; }

void GameApp::LoadingThreadCompleted() {
    NuvraAppBase::LoadingThreadCompleted();
    // After a shutdown or a shutdown request the title screen is left alone.
    if (mShutdown || mShutdownRequest) return;
    if (mTitleScreen) {
        mTitleScreen->LoadingCompleted();
        mTitleScreen->RequestRedraw();
    }
    // Read by LoadSplashScreens, so a title screen created after loading ended still gets
    // LoadingCompleted.
    mLoadingDoneSeen = true;
}

// ---- The intro ---------------------------------------------------------------------------------

void GameApp::LoadSplashScreens() {
    ++mIntroStep;
    // Step 1 shows "splash", step 2 "splash2", and step 3 onwards the title screen. A splash the
    // game does not supply recurses into the next step: with none, 1 leads to 2 and then to 3.
    if (mIntroStep <= 2) {
        Menu* splash = CreateSplashScreen(mIntroStep == 1 ? u"splash" : u"splash2");
        if (splash) AddDialog(splash);
        else LoadSplashScreens();
        return;
    }
    TitleScreen* title = CreateTitleScreen();
    // Without a title screen the intro just stops.
    if (!title) return;
    mTitleScreen = title;
    // The id lets UpdateFrames notice when the dialog has been closed some other way.
    mTitleScreenId = title->GetId();
    AddDialog(title);
    if (mLoadingDoneSeen) title->LoadingCompleted();
}

void GameApp::CreateBoard() {
    // The title screen is forgotten before the intro assets it may use are unloaded.
    mTitleScreen = nullptr;
    Assets::UnloadTrackedAssets();
}

// ---- Main loop ---------------------------------------------------------------------------------

void GameApp::UpdateFrames() {
    ProfileSection section("UpdateFrames");
    if (mSoundPlayer) mSoundPlayer->Update();
    // A screen closed some other way than into the board is forgotten.
    if (mTitleScreen && GetDialog(mTitleScreenId) != mTitleScreen) mTitleScreen = nullptr;
    // The loading thread only counts; the title screen shows the progress from here.
    const int loaded = mCompletedLoadingThreadTasks;
    // The title screen is redrawn only when the count has moved since the last tick.
    if (loaded != mProgressShown) {
        mProgressShown = loaded;
        if (mTitleScreen) mTitleScreen->RequestRedraw();
    }
    NuvraAppBase::UpdateFrames();
}

bool GameApp::DrawStep() {
    ProfileSection section("DrawStep");
    return NuvraAppBase::DrawStep();
}

// ---- Settings ----------------------------------------------------------------------------------

void GameApp::LoadSettings() {
    NuvraAppBase::LoadSettings();
    // Without a settings key nothing is read and the voice volume keeps its value.
    if (mRegKey.empty()) return;
    ReadVolumeSetting(Store(), "VoiceVolume", mVoiceVolume);
}

void GameApp::SaveSettings() {
    NuvraAppBase::SaveSettings();
    // A screen saver run leaves the stored voice volume untouched.
    if (mIsScreenSaver || mRegKey.empty()) return;
    WriteVolumeSetting(Store(), "VoiceVolume", mVoiceVolume);
}

// ---- Sound -------------------------------------------------------------------------------------

void GameApp::PlaySound(int id, int minTicks) {
    if (mSoundPlayer) mSoundPlayer->PlaySound(id, minTicks);
}

void GameApp::PlayScriptSound(int soundId, int delayTicks) {
    if (mSoundPlayer) mSoundPlayer->PlaySoundDelayed(soundId, delayTicks);
}

void GameApp::PlaySoundByName(const WString& name) { PlaySound(GetSoundId(name), 0); }

void GameApp::SetVoiceVolume(double volume) {
    mVoiceVolume = volume;
    // While muted the channel plays at 0 but mVoiceVolume keeps the chosen level, so unmuting
    // restores it.
    if (mVoiceMusic) mVoiceMusic->SetVolume(mMuteCount > 0 ? 0.0 : volume);
}

void GameApp::Mute(bool autoMute) {
    // The base changes the mute count first; the voice volume is then recomputed from the new
    // count.
    NuvraAppBase::Mute(autoMute);
    SetVoiceVolume(mVoiceVolume);
    if (mVoiceMusic) mVoiceMusic->PauseAllMusic();
}

void GameApp::Unmute(bool autoMute) {
    NuvraAppBase::Unmute(autoMute);
    SetVoiceVolume(mVoiceVolume);
    if (mVoiceMusic) mVoiceMusic->ResumeAllMusic();
}

void GameApp::FadeToMusic(int id) {
    if (!mMusicInterface) return;
    // Everything fades out at 0.004 while the new track fades in at 0.002, twice as slowly.
    mMusicInterface->FadeOutAll(true, 0.004);
    mMusicInterface->FadeIn(id, -1, 0.002, false);
}

void GameApp::StartSoundLoop(int id) {
    if (mSoundPlayer) mSoundPlayer->StartSoundLoop(id);
}

void GameApp::StopSoundLoop(int id) {
    if (mSoundPlayer) mSoundPlayer->StopSoundLoop(id);
}

void GameApp::StopAllSoundLoops() {
    if (mSoundPlayer) mSoundPlayer->StopAllLoops();
}

void GameApp::PlayVoice(int id) {
    if (mVoiceMusic) mVoiceMusic->PlayMusic(id, 0, true);
}

void GameApp::PauseAllMusic() {
    if (mMusicInterface) mMusicInterface->PauseAllMusic();
}

void GameApp::ResumeAllMusic() {
    if (mMusicInterface) mMusicInterface->ResumeAllMusic();
}

SoundManager* GameApp::GetSoundManager() { return mSoundManager.get(); }

bool GameApp::IsSoundPlaying(int soundId) {
    // An invalid id gives false without a lookup.
    return mSoundManager && SoundManager::IsValidId(soundId) && mSoundManager->FindPlayingInstance(soundId);
}

// A negative id gives false.
bool GameApp::IsVoicePlaying(int voiceId) { return mVoiceMusic && voiceId >= 0 && mVoiceMusic->IsPlaying(voiceId); }

// ---- Focus -------------------------------------------------------------------------------------

void GameApp::GotFocus() {
    NuvraAppBase::GotFocus();
    FocusCursorUpdate(false);
}

void GameApp::LostFocus() {
    NuvraAppBase::LostFocus();
    FocusCursorUpdate(true);
}

void GameApp::FocusCursorUpdate(bool lost) {
    // A preview window, or a game that does not pause on focus loss, ignores focus changes.
    if (IsPreview() || !mPauseOnFocusLoss) return;
    if (lost) {
        // Losses are counted and each regain takes one back, never below 0: lost twice and
        // regained once leaves 1, so the board stays paused.
        ++mSuspendCount;
        SetCursor(0);
    } else if (mSuspendCount > 0) {
        --mSuspendCount;
    }
    if (mBoard) mBoard->Pause(mSuspendCount > 0);
    if (mActiveMenu) mActiveMenu->SetActive(mSuspendCount == 0);
    // Every menu reads the count for its suspension; those that are not active must take
    // their mouse input back too once the count is 0 again.
    for (Menu* menu : mMenus) menu->RefreshSuspendFlag();
}

// ---- Typed codes and named values --------------------------------------------------------------

void GameApp::DataUnreadable(const std::string& failure) {
    // Profiles are not saved on exit, so the file keeps the last save.
    mSaveProfilesOnExit = false;
    NuvraAppBase::DataUnreadable(failure + " Your progress stays as it was last saved.");
}

void GameApp::HandleTypedCode(const WString& text) {
    if (text == u"ruvintal") {
        // The first code ends the run without saving profiles; the second reloads the constants.
        mSaveProfilesOnExit = false;
        Shutdown();
    } else if (text == u"jaskomer") {
        Constants::Load();
    }
}

WString GameApp::GetScriptValue(const WString& name) {
    if (name == u"support-shader") return StrFormat(u"%d", gDeviceLimits.shadersSupported ? 1 : 0);
    // Expects mWidgetManager to exist.
    if (name == u"mouse-x") return StrFormat(u"%d", mWidgetManager->mLastMouseX);
    if (name == u"mouse-y") return StrFormat(u"%d", mWidgetManager->mLastMouseY);
    if (name == u"debug" || name == u"mac") return u"0";
    // Any other name yields an empty string.
    return WString();
}

// ---- Screens the scripts open ------------------------------------------------------------------

Widget* GameApp::CreateNoticeMenu(const WString& text) { return NoticeMenu::CreateForScript(text); }

void GameApp::ShowMenu(Widget* menu) { Menu::Show(menu); }

// ---- AssetHost ---------------------------------------------------------------------------------

Image* GameApp::LoadImage(const ImageEntry& entry) { return LoadAssetImage(mD3DInterface.get(), entry); }

void GameApp::DeleteImage(Image* image) { delete image; }

// Without a sound manager the load reports failure.
bool GameApp::LoadSound(int id, const std::string& path) { return mSoundManager && mSoundManager->LoadSound(id, path); }

void GameApp::ReleaseSound(int id) {
    if (mSoundManager) mSoundManager->ReleaseSound(id);
}

bool GameApp::LoadVoice(int id, const std::string& file) { return mVoiceMusic && mVoiceMusic->LoadMusic(id, file); }

void GameApp::UnloadVoice(int id) {
    if (mVoiceMusic) mVoiceMusic->UnloadMusic(id);
}

bool GameApp::LoadMusic(int id, const std::string& file) {
    return mMusicInterface && mMusicInterface->LoadMusic(id, file);
}

void GameApp::UnloadMusic(int id) {
    if (mMusicInterface) mMusicInterface->UnloadMusic(id);
}
