#pragma once
// The faces the art is lettered in (DejaVu, from fonts-dejavu-core), opened once.
#include "tools/demoart/OutlineFont.h"

namespace demoart {

class Typeface {
public:
    static const OutlineFont& Regular();
    static const OutlineFont& Bold();
    static const OutlineFont& SerifBold();
    static const OutlineFont& CondensedBold();
    // Why a face is missing; empty when all open.
    static std::string Problem();
};

}  // namespace demoart
