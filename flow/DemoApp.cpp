/*
 * Sets the application's identity and required data files, loads the demo content on the loading
 * thread, and adds a demo board to the widget tree once loading ends. As AssetHost it forwards
 * image loads to the renderer and sound and music calls to their managers. Sound and music loads
 * fail, and their releases do nothing, when the matching manager is absent. Teardown joins the
 * loading thread before the board is removed, pending deletions are processed, and assets and
 * fonts are released.
 */
#include "flow/DemoApp.h"

#include "audio/DSoundManager.h"
#include "audio/MusicInterface.h"
#include "data/Assets.h"
#include "flow/DemoBoard.h"
#include "render/AssetImage.h"
#include "render/Fonts.h"
#include "render/Image.h"
#include "core/StringUtil.h"
#include "widgets/WidgetManager.h"

DemoApp::DemoApp(const std::string& productName, const std::string& version, int width, int height) {
    mProductName = productName;
    mProductVersion = version;
    mTitle = StringToWString(productName);
    mCompanyName = "Velnor";
    // The settings key is the company name, a backslash, then the product name.
    mRegKey = mCompanyName + "\\" + productName;
    mWidth = width;
    mHeight = height;
    // Without these the demo screen would be an empty black window.
    mRequiredDataFiles = {"properties/config.xml", "properties/assets.xml", "properties/fonts.xml"};
}

DemoApp::~DemoApp() {
    // Nothing may still be loading while the catalogue goes, and the widgets go before the
    // pictures and fonts they show.
    JoinLoadingThread();
    if (mBoard) mWidgetManager->RemoveChild(mBoard);
    mBoard = nullptr;
    ProcessSafeDeleteList();
    Assets::ReleaseAll();
    Fonts::ClearFontTable();
    // Clears the host only if it still points at this application.
    if (Assets::GetHost() == this) Assets::SetHost(nullptr);
}

void DemoApp::InitHook() { Assets::SetHost(this); }

void DemoApp::LoadResources() { mContent = LoadDemoContent(); }

void DemoApp::LoadingThreadCompleted() {
    NuvraAppBase::LoadingThreadCompleted();
    // A shutdown requested during loading leaves no board to build.
    if (mShutdown) return;
    mBoard = new DemoBoard(*this, mContent);
    mWidgetManager->AddChild(mBoard);
}

Image* DemoApp::LoadImage(const ImageEntry& entry) { return LoadAssetImage(mD3DInterface.get(), entry); }

void DemoApp::DeleteImage(Image* image) { delete image; }

bool DemoApp::LoadSound(int id, const std::string& path) { return mSoundManager && mSoundManager->LoadSound(id, path); }

void DemoApp::ReleaseSound(int id) {
    if (mSoundManager) mSoundManager->ReleaseSound(id);
}

bool DemoApp::LoadMusic(int id, const std::string& file) { return mMusicInterface && mMusicInterface->LoadMusic(id, file); }

void DemoApp::UnloadMusic(int id) {
    if (mMusicInterface) mMusicInterface->UnloadMusic(id);
}
