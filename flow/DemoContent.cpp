#include "flow/DemoContent.h"

#include "audio/DSoundManager.h"
#include "render/Font.h"
#include "render/Image.h"
#include "shell/NuvraAppBase.h"

void LoadDemoContent(NuvraAppBase& app, DemoContent& content) {
    content.background.reset(app.LoadImage("images/demo_background", false, 1, 1));
    content.buttonUp.reset(app.LoadImage("images/demo_button_up", true, 1, 1));
    content.buttonOver.reset(app.LoadImage("images/demo_button_over", true, 1, 1));
    content.buttonDown.reset(app.LoadImage("images/demo_button_down", true, 1, 1));
    if (app.mSoundManager) {
        content.clickSound = app.mSoundManager->LoadSoundFile("sounds/demo_click");
        content.hoverSound = app.mSoundManager->LoadSoundFile("sounds/demo_hover");
    }
}
