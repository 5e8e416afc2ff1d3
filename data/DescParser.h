#pragma once
// The descriptor language of the image-font files: commands separated by ';' (or lines that
// the tokens allow to span), tokens and parenthesised lists, '#' comment lines, and named
// definitions. A derived class interprets each command in HandleCommand.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/EncodingParser.h"
#include "data/ListDataElement.h"
#include "data/SingleDataElement.h"

class DescParser : public EncodingParser {
public:
    enum { CMDSEP_SEMICOLON = 1 };  // ';' ends a command

    DescParser();
    ~DescParser() override;

    // The definition stored under the name (compared upper-cased), or null.
    virtual const DataElement* GetDefine(const WString& name) const;
    // The command's elements: the name first, then its parameters.
    virtual bool HandleCommand(const ListDataElement& params) = 0;

    // Reads every command of the file; false as soon as one fails or the decoder refuses a
    // character (the commands before it keep their effect).
    bool ReadLines(const std::string& path);
    bool HandleLine(const WString& line);
    bool Tokenize(const WString& text, ListDataElement& out, bool nested, size_t& pos);

    static bool IsImmediate(const WString& token);
    static WString Unquote(const WString& token);
    static WString DataToString(const DataElement* element);
    bool DataToStringArg(const DataElement* element, WString& out);
    bool DataToStringVector(const DataElement* element, std::vector<WString>& out);
    bool DataToIntVector(const DataElement* element, std::vector<int>& out);
    bool DataToList(const DataElement* element, ListDataElement& out);
    bool Dereference(const ListDataElement& list, ListDataElement& out);

    // Stores a definition under the name upper-cased, replacing an earlier one.
    void SetDefine(const WString& name, std::unique_ptr<DataElement> value);

protected:
    WString mCurrentLine;
    int mCmdSep = CMDSEP_SEMICOLON;
    std::map<WString, std::unique_ptr<DataElement>> mDefineMap;

private:
    bool TokenizeAt(const WString& text, ListDataElement& out, bool nested, size_t& pos, int depth);
};
