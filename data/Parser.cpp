/*
 * Drives an XMLParser over one file, handing start tags, end tags and text to the virtual
 * handlers, and stops on a handler's mStop, a handler's mErrorText or a parser failure. A failure
 * becomes a report with the line and file appended, kept in mFailure and passed to the reporter
 * set by SetParseErrorReporter, or shown in a message box when none is set. The attribute getters
 * read mElement, the element being handled.
 */
#include "data/Parser.h"

#include <atomic>

#include "data/AssetIdSource.h"
#include "data/XMLParser.h"
#include "platform/MessageBox.h"
#include "core/StrFormat.h"
#include "core/StringUtil.h"
#include "platform/Utf.h"

namespace {

void ShowFatalBox(const WString& report) { platform::ShowMessageBox("FATAL ERROR", platform::Utf16ToUtf8(report)); }

// Atomic so that installing a reporter on one thread and reporting from another never race on the
// pointer.
std::atomic<ParseErrorReporter> gReporter{nullptr};
}  // namespace

void SetParseErrorReporter(ParseErrorReporter reporter) { gReporter.store(reporter); }

int WStringToInt(WStringView text) {
    int v = 0;
    // Text that is not a number gives 0, so "abc" and "0" read the same.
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
    // Cleared so a flag left from an earlier file does not end this one at its first element.
    mStop = false;
    while (parser.NextElement(mElement)) {
        switch (mElement.mType) {
            case XMLElement::TYPE_START: HandleElement(mElement.mValue); break;
            case XMLElement::TYPE_END: HandleElementEnd(mElement.mValue); break;
            case XMLElement::TYPE_ELEMENT_TEXT: HandleText(mElement.mValue); break;
            default: break;
        }
        // Checked after each handler, so setting mStop ends the loop after the element that set
        // it.
        if (mStop || !mErrorText.empty()) break;
    }
    if (!parser.HasFailed() && mErrorText.empty()) return;

    // A handler's own text wins over the parser's.
    WString report = mErrorText.empty() ? parser.GetErrorText() : mErrorText;
    if (parser.GetCurrentLineNum() > 0) report += StrFormat(u" on Line %d", parser.GetCurrentLineNum());
    if (!parser.GetFileName().empty()) report += StrFormat(u" in File '%s'", StringToWString(parser.GetFileName()));
    mFailure = report;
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
    // Tells a missing attribute, which gets the fallback, from one written as "0".
    return HasAttribute(name) ? GetAttributeInt(name) : fallback;
}

bool Parser::GetAttributeBool(WStringView name) const {
    auto it = mElement.mAttributes.find(name);
    // Only the exact texts "true" and "1" are true; "TRUE" or "yes" read as false.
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
    // Without an asset source every music name gives 0.
    return assets ? assets->GetMusicId(GetAttribute(name)) : 0;
}
