// Reads the input as an XML data file, asking for every attribute of every element.
#include "data/Parser.h"
#include "fuzz/data/FuzzInput.h"

namespace {
class Reader : public Parser {
public:
    void HandleElement(const WString&) override {
        for (const auto* attr : mElement.mAttributeOrder) {
            GetAttributeInt(attr->first);
            GetAttributeFloat(attr->first);
            GetAttributeBool(attr->first);
        }
    }
};
void Ignore(const WString&) {}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetParseErrorReporter(Ignore);
    Reader reader;
    reader.LoadXML(FuzzWriteInput(data, size));
    return 0;
}
