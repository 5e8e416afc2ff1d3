#pragma once
// The program's application until the game's own screens exist: the application object with
// the game's identity (product "Palmoria" of "Velnor", its settings key and screen size). Its
// loading thread reads the demo pak's asset catalogue and fonts; then it shows the demo screen.
// It serves the asset catalogue as its AssetHost (there is no voice player yet).
#include <memory>
#include <string>

#include "data/AssetHost.h"
#include "flow/DemoContent.h"
#include "shell/NuvraAppBase.h"

class DemoBoard;

class DemoApp : public NuvraAppBase, public AssetHost {
public:
    DemoApp(const std::string& productName, const std::string& version, int width, int height);
    ~DemoApp() override;

    void InitHook() override;
    void LoadResources() override;
    void LoadingThreadCompleted() override;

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

    // The board once it is shown; owned by the widget tree.
    DemoBoard* GetBoard() const { return mBoard; }
    const DemoContent& GetContent() const { return mContent; }

private:
    DemoContent mContent;
    DemoBoard* mBoard = nullptr;
};
