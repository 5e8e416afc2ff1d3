#pragma once
// The shop between levels: item cards, price tags, the store's panels and sign, the expansion's
// button, medals and smoke, and the smoke's sound.
#include <string>

namespace demoart {

class Canvas;
class Catalog;

class ShopArt {
public:
    static void Add(Catalog& catalog);
    // The medals of an expansion's notice, "expansion_<name>_silver" (won) and "_bronze"
    // (tried): the subject drawn on a medal that fits the notice's picture place.
    static void AddMedals(Catalog& catalog, const std::string& expansion, const Canvas& subject);
};

}  // namespace demoart
