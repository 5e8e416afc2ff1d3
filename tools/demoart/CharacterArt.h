#pragma once
// The heroine Mirel, the vendor Pip and the customers, as sprite sheets.
namespace demoart {

class Catalog;

class CharacterArt {
public:
    static void Add(Catalog& catalog);
};

}  // namespace demoart
