/*
 * One global slot for the installed heroine; GetHeroine returns whatever SetHeroine stored last.
 */
#include "resort/Heroine.h"

namespace {
Heroine* gHeroine = nullptr;
}

Heroine* GetHeroine() { return gHeroine; }

void SetHeroine(Heroine* heroine) { gHeroine = heroine; }
