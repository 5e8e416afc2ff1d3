/*
 * Builds a notice dialog by filling its script variables from localized texts and then starting
 * the "notice_menu" script.
 */
#include "anim/NoticeMenu.h"

#include "data/Localization.h"

// Looks up the localized text under key + "_text" and hands it to the second constructor, which
// does the rest.
NoticeMenu::NoticeMenu(const WString& key, Menu* owner, const WString& fontName)
    : NoticeMenu(key, gLocalizedTexts.Get(key + u"_text"), owner, fontName) {}

NoticeMenu::NoticeMenu(const WString& key, const WString& text, Menu* owner, const WString& fontName)
    : DialogMenu(owner) {
    // The variables are all set before PlayScriptByName, so they already hold their values when
    // the script starts.
    SetVariable(u"title", gLocalizedTexts.Get(key + u"_title"));
    SetVariable(u"text", text);
    SetVariable(u"text-font", fontName);
    PlayScriptByName(u"notice_menu");
}

Widget* NoticeMenu::CreateForScript(const WString& key) { return new NoticeMenu(key, nullptr, u"menu"); }
