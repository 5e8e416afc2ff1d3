#include "DemoAppBase.h"

#include "anim/AnimationStats.h"
#include "anim/Menu.h"
#include "anim/ScriptCommands.h"
#include "audio/DSoundManager.h"
#include "audio/MusicInterface.h"
#include "data/Assets.h"
#include "data/Constants.h"
#include "data/MyLocalization.h"
#include "render/AssetImage.h"
#include "render/Fonts.h"
#include "render/Image.h"
#include "widgets/WidgetManager.h"

DemoAppBase::DemoAppBase(const WString& title, const std::vector<std::string>& dataFiles) {
    mProductName = "Palmoria";
    mProductVersion = "v1.2";
    mTitle = title;
    mCompanyName = "Velnor";
    mRegKey = mCompanyName + "\\" + mProductName;
    mWidth = 1024;
    mHeight = 768;
    mRequiredDataFiles = {"properties/config.xml", "properties/assets.xml", "properties/fonts.xml"};
    mRequiredDataFiles.insert(mRequiredDataFiles.end(), dataFiles.begin(), dataFiles.end());
}

DemoAppBase::~DemoAppBase() {
    TakeDownScreens();
    Assets::ReleaseAll();
    Fonts::ClearFontTable();
    if (Assets::GetHost() == this) Assets::SetHost(nullptr);
    if (GetScriptAppHost() == this) SetScriptAppHost(nullptr);
}

void DemoAppBase::TakeDownScreens() {
    JoinLoadingThread();
    if (mWidgetManager) mWidgetManager->RemoveAllChildren(true, false);
    ProcessSafeDeleteList();
}

void DemoAppBase::InitHook() {
    Assets::SetHost(this);
    SetScriptAppHost(this);
}

void DemoAppBase::LoadResources() {
    { Assets catalogue(false); }
    Fonts::Load(false);
    Constants::Load();
    { MyLocalization texts; }
    AnimationStats(false);
}

bool DemoAppBase::LoadingFinished() {
    NuvraAppBase::LoadingThreadCompleted();
    if (mShutdown) return false;
    RegisterScriptCommands();
    return true;
}

void DemoAppBase::ShowMenu(Widget* menu) { Menu::Show(menu); }

void DemoAppBase::PlayNamedSound(const WString& name) {
    const int id = GetSoundId(name);
    if (id >= 0) PlaySoundDefault(id);
}

Image* DemoAppBase::LoadImage(const ImageEntry& entry) { return LoadAssetImage(mD3DInterface.get(), entry); }

void DemoAppBase::DeleteImage(Image* image) { delete image; }

bool DemoAppBase::LoadSound(int id, const std::string& path) { return mSoundManager && mSoundManager->LoadSound(id, path); }

void DemoAppBase::ReleaseSound(int id) {
    if (mSoundManager) mSoundManager->ReleaseSound(id);
}

bool DemoAppBase::LoadMusic(int id, const std::string& file) { return mMusicInterface && mMusicInterface->LoadMusic(id, file); }

void DemoAppBase::UnloadMusic(int id) {
    if (mMusicInterface) mMusicInterface->UnloadMusic(id);
}
