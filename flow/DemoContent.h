#pragma once
// What the demo screen draws and plays, found in the asset catalogue and the font registry
// once the loading thread has read "assets.xml" and "fonts.xml" from the demo pak. None of it
// is owned here; what is missing stays null (or -1 for a sound).
class Font;
class Image;

struct DemoContent {
    Image* background = nullptr;
    Image* buttonUp = nullptr;
    Image* buttonOver = nullptr;
    Image* buttonDown = nullptr;
    int clickSound = -1;
    int hoverSound = -1;
    Font* titleFont = nullptr;  // the demo image font
    Font* textFont = nullptr;   // a system font
};

// Reads the catalogue and the fonts (on the loading thread) and looks the demo's entries up.
DemoContent LoadDemoContent();
