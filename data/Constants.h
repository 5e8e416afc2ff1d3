#pragma once
// "constants.xml": gameplay and layout numbers, colours and a few sound, voice and music ids,
// read into three process-wide tables keyed by the element's "tag".
#include <cstdint>

#include "data/NamedTable.h"
#include "data/Parser.h"

// A colour as the constants file gives it; the drawing layer builds its Color from it.
struct ConstantColor {
    int32_t mRed = 0;
    int32_t mGreen = 0;
    int32_t mBlue = 0;
    int32_t mAlpha = 0;
    bool operator==(const ConstantColor&) const = default;
};

// Lookups: gConstants.Get(tag), gConstantReals.Get(tag), gConstantColors.Get(tag); a missing
// tag reads as 0 (or the all-zero colour) and is not added.
extern NamedTable<int32_t> gConstants;
extern NamedTable<double> gConstantReals;
extern NamedTable<ConstantColor> gConstantColors;

class Constants : public Parser {
public:
    // Reads "constants.xml"; tags already in the tables and not in the file are kept.
    static void Load();
    void HandleElement(const WString& name) override;
};
