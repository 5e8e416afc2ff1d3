/*
 * Holds one data token as written, built by passing false to the DataElement base, and duplicated
 * by copying its text into a new element.
 */
#pragma once
#include <memory>

#include "data/DataElement.h"
#include "core/Text.h"

// One token, quotes and all, exactly as written.
class SingleDataElement : public DataElement {
public:
    SingleDataElement() : DataElement(false) {}
    explicit SingleDataElement(WString text) : DataElement(false), mString(std::move(text)) {}
    static std::unique_ptr<SingleDataElement> SingleDataElementFromString(const WString& text) {
        return std::make_unique<SingleDataElement>(text);
    }
    std::unique_ptr<DataElement> Duplicate() const override { return std::make_unique<SingleDataElement>(mString); }

    WString mString;
};
