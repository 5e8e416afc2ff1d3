#pragma once
// What the demo screen draws and plays, read from the demo pak by the loading thread: the
// background, the button faces, the two button sounds and the fonts.
#include <memory>

class Font;
class Image;
class NuvraAppBase;

struct DemoContent {
    std::unique_ptr<Image> background;
    std::unique_ptr<Image> buttonUp, buttonOver, buttonDown;
    int clickSound = -1;  // sound ids; -1 when the sound could not be loaded
    int hoverSound = -1;
    std::unique_ptr<Font> textFont;  // a system font
    Font* titleFont = nullptr;       // the demo image font, owned by the font registry
};

// Loads everything the application can find; what is missing stays empty.
void LoadDemoContent(NuvraAppBase& app, DemoContent& content);
