/*
 * Holds the shared text table and stores the texts of "id" and "pair" elements with "[br]" turned
 * into line feeds.
 */
#include "data/Localization.h"

NamedTable<WString> gLocalizedTexts;

WString ReplaceLineBreakTags(WStringView text) {
    WString out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        // Near the end substr yields fewer than four characters, so the tail is copied as it is.
        if (text.substr(i, 4) == u"[br]") {
            out += u'\n';
            i += 4;
        } else {
            out += text[i++];
        }
    }
    return out;
}

void Localization::HandleElement(const WString& name) {
    if (name == u"id") {
        gLocalizedTexts.Set(GetAttribute(u"tag"), ReplaceLineBreakTags(GetAttribute(u"value")));
    } else if (name == u"pair") {
        const WString tag = GetAttribute(u"tag");
        // The tag "help" gives the keys "help_title" and "help_text".
        gLocalizedTexts.Set(tag + u"_title", ReplaceLineBreakTags(GetAttribute(u"title")));
        gLocalizedTexts.Set(tag + u"_text", ReplaceLineBreakTags(GetAttribute(u"text")));
    } else {
        mCurrentKey = name;
    }
}
