#pragma once
// The program's application until the game's own screens exist: the application object with
// the game's identity (product "Palmoria" of "Velnor", its settings key and screen size) that
// shows the demo screen over the demo pak once the loading thread has read it.
#include <memory>
#include <string>

#include "shell/NuvraAppBase.h"

class DemoBoard;
struct DemoContent;

class DemoApp : public NuvraAppBase {
public:
    DemoApp(const std::string& productName, const std::string& version, int width, int height);
    ~DemoApp() override;

    void LoadResources() override;
    void LoadingThreadCompleted() override;
    void ShutdownHook() override;

    // The board once it is shown; owned by the widget tree.
    DemoBoard* GetBoard() const { return mBoard; }
    const DemoContent* GetContent() const { return mContent.get(); }

private:
    std::unique_ptr<DemoContent> mContent;
    DemoBoard* mBoard = nullptr;
};
