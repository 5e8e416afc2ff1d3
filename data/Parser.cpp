#include "data/Parser.h"

#include <atomic>

#include "data/AssetIdSource.h"
#include "data/XMLParser.h"
#include "platform/MessageBox.h"
#include "shell/StrFormat.h"
#include "shell/StringUtil.h"

namespace {
// UTF-16 to UTF-8 for the message box; unpaired surrogates become U+FFFD.
std::string ToUtf8(WStringView text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | c >> 6);
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | c >> 12);
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | c >> 18);
            out += char(0x80 | (c >> 12 & 0x3F));
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

void ShowFatalBox(const WString& report) { platform::ShowMessageBox("FATAL ERROR", ToUtf8(report)); }

std::atomic<ParseErrorReporter> gReporter{nullptr};
}  // namespace

void SetParseErrorReporter(ParseErrorReporter reporter) { gReporter.store(reporter); }

int WStringToInt(WStringView text) {
    int v = 0;
    if (!StringToInt(text, v)) return 0;
    return v;
}

void Parser::LoadFile(const std::string& name) { LoadXML("properties/" + name); }

void Parser::LoadXML(const std::string& path) {
    XMLParser parser;
    parser.OpenFile(path);
    ParseElements(parser);
}

void Parser::ParseElements(XMLParser& parser) {
    if (parser.HasFailed()) return;  // the file did not open: a missing data file is skipped
    mStop = false;
    while (parser.NextElement(mElement)) {
        switch (mElement.mType) {
            case XMLElement::TYPE_START: HandleElement(mElement.mValue); break;
            case XMLElement::TYPE_END: HandleElementEnd(mElement.mValue); break;
            case XMLElement::TYPE_ELEMENT_TEXT: HandleText(mElement.mValue); break;
            default: break;
        }
        if (mStop || !mErrorText.empty()) break;
    }
    if (!parser.HasFailed() && mErrorText.empty()) return;

    WString report = mErrorText.empty() ? parser.GetErrorText() : mErrorText;
    if (parser.GetCurrentLineNum() > 0) report += StrFormat(u" on Line %d", parser.GetCurrentLineNum());
    if (!parser.GetFileName().empty()) report += StrFormat(u" in File '%s'", StringToWString(parser.GetFileName()));
    ParseErrorReporter reporter = gReporter.load();
    (reporter ? reporter : ShowFatalBox)(report);
}

WString Parser::GetAttribute(WStringView name) const {
    auto it = mElement.mAttributes.find(name);
    return it == mElement.mAttributes.end() ? WString() : it->second;
}

bool Parser::HasAttribute(WStringView name) const { return mElement.mAttributes.find(name) != mElement.mAttributes.end(); }

int Parser::GetAttributeInt(WStringView name) const {
    auto it = mElement.mAttributes.find(name);
    return it == mElement.mAttributes.end() ? 0 : WStringToInt(it->second);
}

int Parser::GetAttributeIntOr(WStringView name, int fallback) const {
    return HasAttribute(name) ? GetAttributeInt(name) : fallback;
}

bool Parser::GetAttributeBool(WStringView name) const {
    auto it = mElement.mAttributes.find(name);
    return it != mElement.mAttributes.end() && (it->second == u"true" || it->second == u"1");
}

bool Parser::GetAttributeBoolOr(WStringView name, bool fallback) const {
    return HasAttribute(name) ? GetAttributeBool(name) : fallback;
}

float Parser::GetAttributeFloat(WStringView name) const {
    auto it = mElement.mAttributes.find(name);
    if (it == mElement.mAttributes.end()) return 0.0f;
    double v = 0.0;
    StringToDouble(it->second, v);
    return float(v);
}

int Parser::GetAttributeMusicId(WStringView name) const {
    AssetIdSource* assets = GetAssetIdSource();
    return assets ? assets->GetMusicId(GetAttribute(name)) : 0;
}
