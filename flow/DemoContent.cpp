/*
 * Collects what the demo screen needs. The block ends the catalogue object's life before the
 * lookups, which go through static Assets and Fonts calls. Each result is copied into a
 * DemoContent that is returned by value.
 */
#include "flow/DemoContent.h"

#include "data/Assets.h"
#include "render/Fonts.h"

DemoContent LoadDemoContent() {
    {
        Assets catalogue(false);
    }
    Fonts::Load(false);
    DemoContent content;
    content.background = Assets::GetImageId(u"demo_background");
    content.buttonUp = Assets::GetImageId(u"demo_button_up");
    content.buttonOver = Assets::GetImageId(u"demo_button_over");
    content.buttonDown = Assets::GetImageId(u"demo_button_down");
    content.clickSound = Assets::GetSoundId(u"Button");
    content.hoverSound = Assets::GetSoundId(u"Highlight");
    content.titleFont = Fonts::GetFont(u"title");
    content.textFont = Fonts::GetFont(u"body");
    return content;
}
