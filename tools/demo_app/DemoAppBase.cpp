/*
 * Sets up the demo tools' 1024x768 windowed GameApp without an intro. It needs three property
 * files plus the tool's own, and loading adds a MyLocalization after GameApp's resources.
 */
#include "tools/demo_app/DemoAppBase.h"

#include "data/MyLocalization.h"
#include "platform/ProductVersion.h"

DemoAppBase::DemoAppBase(const WString& title, const std::vector<std::string>& dataFiles)
    : GameApp("Palmoria", platform::GetProductVersion(), 1024, 768) {
    mTitle = title;
    mIsWindowed = true;
    mShowIntro = false;
    // The three fixed files come first. The tool's files follow in the order given, and duplicates
    // are kept.
    mRequiredDataFiles = {"properties/config.xml", "properties/assets.xml", "properties/fonts.xml"};
    mRequiredDataFiles.insert(mRequiredDataFiles.end(), dataFiles.begin(), dataFiles.end());
}

DemoAppBase::~DemoAppBase() { TakeDownScreens(); }

void DemoAppBase::LoadResources() {
    GameApp::LoadResources();
    { MyLocalization texts; }
}

bool DemoAppBase::LoadingFinished() {
    GameApp::LoadingThreadCompleted();
    return !mShutdown;
}
