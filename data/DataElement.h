#pragma once
// A value of the descriptor language: one token (SingleDataElement) or a parenthesised list
// (ListDataElement). Every element is owned by the list or definition that holds it.
#include <memory>

class DataElement {
public:
    explicit DataElement(bool isList) : mIsList(isList) {}
    virtual ~DataElement() = default;
    virtual std::unique_ptr<DataElement> Duplicate() const = 0;

    bool mIsList;
};
