/*
 * Escapes the four characters that would break a double-quoted attribute; every other unit is
 * copied unchanged.
 */
#include "gamedata/XmlText.h"

WString EscapeXMLText(WStringView text) {
    WString out;
    out.reserve(text.size());
    for (WChar c : text) {
        switch (c) {
            case u'&': out += u"&amp;"; break;
            case u'<': out += u"&lt;"; break;
            case u'>': out += u"&gt;"; break;
            case u'"': out += u"&quot;"; break;
            default: out += c; break;
        }
    }
    return out;
}
