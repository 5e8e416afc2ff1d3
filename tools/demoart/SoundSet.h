#pragma once
// The synthesized sound effects.
namespace demoart {

class Catalog;

class SoundSet {
public:
    static void Add(Catalog& catalog);
};

}  // namespace demoart
