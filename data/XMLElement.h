#pragma once
// One element read by XMLParser; the record is reused for every element of a file. The path
// of open elements when it began is the parser's (XMLParser::GetSection).
#include <functional>
#include <map>
#include <vector>

#include "core/Text.h"

class XMLElement {
public:
    enum Type : int {
        TYPE_NONE = 0,
        TYPE_START = 1,
        TYPE_END = 2,
        TYPE_ELEMENT_TEXT = 3,
        TYPE_INSTRUCTION = 4,
        TYPE_COMMENT = 5,
    };
    using AttributeMap = std::map<WString, WString, std::less<>>;

    int mType = TYPE_NONE;
    WString mValue;        // tag name, text, or instruction name
    WString mInstruction;  // instruction text after its name; comment text
    AttributeMap mAttributes;
    std::vector<const AttributeMap::value_type*> mAttributeOrder;  // in the order stored
};
