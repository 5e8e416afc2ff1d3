#pragma once
// A small hand-written reader of the game's XML files, one element at a time: start and end
// tags (self-closing tags give both), text with white space collapsed, instructions;
// comments are skipped. End tags must match their start tags.
#include "data/EncodingParser.h"
#include "data/XMLElement.h"

class XMLParser : public EncodingParser {
public:
    XMLParser() = default;
    void Reset() override;

    // The next start tag, end tag, text or instruction; false at the end or on a failure.
    bool NextElement(XMLElement& element);
    // Stores (or replaces) an attribute and records it in the attribute order.
    static void AddAttribute(XMLElement& element, const WString& name, const WString& value);

    // The names of the open elements joined by "/".
    WStringView GetPath() const { return WStringView(mPath).substr(0, mOpenLength); }
    // The path when the element last read began (an end tag's still ends with its own name);
    // valid until the next read.
    WStringView GetSection() const { return WStringView(mPath).substr(0, mSectionLength); }

private:
    // The open path, then, after an end tag, the name it closed (cut at the next read). Each
    // element only moves the lengths: copying the path per element made deep nesting quadratic.
    WString mPath;
    size_t mOpenLength = 0;
    size_t mSectionLength = 0;
    // A self-closing tag's end element, given by the next call; its name ends mPath.
    bool mPendingEnd = false;
    // Scratch of the element being read; kept between calls to reuse their storage.
    WString mAttrName;
    WString mAttrValue;
    // Attribute nodes of earlier elements, reused so that reading allocates little.
    std::vector<XMLElement::AttributeMap::node_type> mSpareNodes;

    void ClearAttributes(XMLElement& element);
    // Both texts are decoded first when they may hold entities.
    void StoreAttribute(XMLElement& element, WString& name, WString& value, bool entities);
};

// Decodes the entities of the text in place.
void DecodeXMLEntitiesInPlace(WString& text);
// Decodes &lt; &amp; &gt; &quot; &apos; &nbsp; (a plain space) and &cr; (a line feed); any
// other name, numeric references included, becomes a single '&'.
WString DecodeXMLEntities(WStringView text);
