#pragma once
// The shop between levels: item cards, price tags, the store's panels and sign, the expansion's
// button, medals and smoke, and the smoke's sound.
namespace demoart {

class Catalog;

class ShopArt {
public:
    static void Add(Catalog& catalog);
};

}  // namespace demoart
