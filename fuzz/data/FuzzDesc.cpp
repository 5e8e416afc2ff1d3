// Reads the input as a descriptor file; "Define" stores definitions and every parameter goes
// through each conversion.
#include "data/DescParser.h"
#include "fuzz/data/FuzzInput.h"

namespace {
// Each command line comes in as a list whose first element is taken as the command's name.
class Reader : public DescParser {
public:
    bool HandleCommand(const ListDataElement& params) override {
        const auto& v = params.mElementVector;
        const WString& name = static_cast<const SingleDataElement&>(*v[0]).mString;
        if (name == u"Define" && v.size() == 3 && !v[1]->mIsList) {
            // The value is duplicated, since params is only given as const and cannot be moved
            // from.
            SetDefine(static_cast<const SingleDataElement&>(*v[1]).mString, v[2]->Duplicate());
            return true;
        }
        // Starts at 1 to skip the name; the results are thrown away, so only each conversion's
        // handling of odd input is exercised.
        for (size_t i = 1; i < v.size(); ++i) {
            const DataElement* e = v[i].get();
            WString text = DataToString(e);
            DataToStringArg(e, text);
            std::vector<int> ints;
            DataToIntVector(e, ints);
            ListDataElement list;
            DataToList(e, list);
        }
        // Only a command named Stop returns false.
        return name != u"Stop";
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reader reader;
    reader.ReadLines(FuzzWriteInput(data, size));
    return 0;
}
