#include "flow/DemoApp.h"

#include "flow/DemoBoard.h"
#include "flow/DemoContent.h"
#include "render/Font.h"
#include "render/Image.h"
#include "shell/StringUtil.h"
#include "widgets/WidgetManager.h"

DemoApp::DemoApp(const std::string& productName, const std::string& version, int width, int height) {
    mProductName = productName;
    mProductVersion = version;
    mTitle = StringToWString(productName);
    mCompanyName = "Velnor";
    mRegKey = mCompanyName + "\\" + productName;
    mWidth = width;
    mHeight = height;
}

DemoApp::~DemoApp() {
    // The widgets go before the pictures they show.
    if (mBoard) mWidgetManager->RemoveChild(mBoard);
    mBoard = nullptr;
    ProcessSafeDeleteList();
    mContent.reset();
}

void DemoApp::LoadResources() {
    auto content = std::make_unique<DemoContent>();
    LoadDemoContent(*this, *content);
    mContent = std::move(content);
}

void DemoApp::LoadingThreadCompleted() {
    NuvraAppBase::LoadingThreadCompleted();
    if (mShutdown || !mContent) return;
    mBoard = new DemoBoard(*this, *mContent);
    mWidgetManager->AddChild(mBoard);
}

void DemoApp::ShutdownHook() {}
