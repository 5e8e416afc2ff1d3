#pragma once
// The heroine Mirel, the vendor Pip and the customers, as sprite sheets.
#include <string>

#include "tools/demoart/Figure.h"

namespace demoart {

class Catalog;

class CharacterArt {
public:
    static void Add(Catalog& catalog);
    // A customer's standing sheet "<base>_stand.png": calm, blinking, delighted, upset.
    static void StandSheet(Catalog& catalog, const std::string& base, const Figure::Look& look, const std::string& who);
};

}  // namespace demoart
