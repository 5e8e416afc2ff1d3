#pragma once
// A dialog that tells the player something: the script "notice_menu" shows the localized texts
// of key + "_title" and key + "_text" (script variables "title" and "text") in the font named
// by "text-font", and closes on the script's "close" event.
#include "anim/DialogMenu.h"

class NoticeMenu : public DialogMenu {
public:
    NoticeMenu(const WString& key, Menu* owner, const WString& fontName);
    // The same with a text of the caller's (already localized) under the key's title.
    NoticeMenu(const WString& key, const WString& text, Menu* owner, const WString& fontName);

    // The notice a script's "notice-menu" opens: the application's default for
    // ScriptAppHost::CreateNoticeMenu (no owner, the text font "menu").
    static Widget* CreateForScript(const WString& key);
};
