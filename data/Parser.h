#pragma once
// The base of every XML data reader: runs the element loop, hands start tags, end tags and
// text to the handlers, offers typed getters for the current element's attributes, and
// reports a failed read with its line and file.
#include <string>

#include "data/XMLElement.h"
#include "core/Text.h"

class XMLParser;

class Parser {
public:
    Parser() = default;
    virtual ~Parser() = default;

    // Reads "properties/" + name.
    void LoadFile(const std::string& name);
    // Reads the file at the path; a missing file reads nothing and reports nothing.
    void LoadXML(const std::string& path);
    void ParseElements(XMLParser& parser);

    virtual void HandleElement(const WString& name) { (void)name; }
    virtual void HandleElementEnd(const WString& name) { (void)name; }
    virtual void HandleText(const WString& text) { (void)text; }

    WString GetAttribute(WStringView name) const;
    bool HasAttribute(WStringView name) const;
    int GetAttributeInt(WStringView name) const;
    int GetAttributeIntOr(WStringView name, int fallback) const;
    bool GetAttributeBool(WStringView name) const;
    bool GetAttributeBoolOr(WStringView name, bool fallback) const;
    float GetAttributeFloat(WStringView name) const;
    // The asset catalogue's id for the music the attribute names; 0 when it has none.
    int GetAttributeMusicId(WStringView name) const;

    // A read failed and was reported; GetFailure is the report.
    bool HasFailed() const { return !mFailure.empty(); }
    const WString& GetFailure() const { return mFailure; }

protected:
    XMLElement mElement;
    bool mStop = false;     // set by a handler to end the loop after the current element
    WString mErrorText;     // set by a handler to report a failure of its own

private:
    WString mFailure;
};

// StringToInt of the text; 0 when it is not a number.
int WStringToInt(WStringView text);

// Where a failed read is reported. The default shows the text in a message box captioned
// "FATAL ERROR"; the application installs its own. nullptr restores the default.
using ParseErrorReporter = void (*)(const WString& report);
void SetParseErrorReporter(ParseErrorReporter reporter);
