/*
 * Holds an owned list of elements; a copy duplicates every element, so two lists never share one.
 */
#pragma once
#include <memory>
#include <vector>

#include "data/DataElement.h"

// An ordered list of owned elements; copies are deep.
class ListDataElement : public DataElement {
public:
    ListDataElement() : DataElement(true) {}
    ListDataElement(const ListDataElement& other) : DataElement(true) { CopyFrom(other); }
    ListDataElement& operator=(const ListDataElement& other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }
    // Moves hand the owned elements over without duplicating them.
    ListDataElement(ListDataElement&&) = default;
    ListDataElement& operator=(ListDataElement&&) = default;

    std::unique_ptr<DataElement> Duplicate() const override { return std::make_unique<ListDataElement>(*this); }

    std::vector<std::unique_ptr<DataElement>> mElementVector;

private:
    // Builds the duplicates in a separate vector first, so if a Duplicate throws the list keeps
    // its old elements.
    void CopyFrom(const ListDataElement& other) {
        std::vector<std::unique_ptr<DataElement>> copy;
        copy.reserve(other.mElementVector.size());
        for (const auto& e : other.mElementVector) copy.push_back(e->Duplicate());
        mElementVector = std::move(copy);
    }
};
