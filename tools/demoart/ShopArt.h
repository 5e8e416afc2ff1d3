#pragma once
// The shop between levels: item cards, price tags, the store's panels and sign, the expansion's
// button, medals and smoke, and the smoke's sound.
#include <functional>
#include <string>

namespace demoart {

class Canvas;
class Catalog;

class ShopArt {
public:
    static void Add(Catalog& catalog);
    // A shop item's card sheet (plain, under the mouse, too dear, too dear under the mouse) whose
    // window shows the picture; the resorts' own upgrades use it too.
    static void CardSheet(Catalog& catalog, const std::string& path, int width, int height, const std::string& what,
                          std::function<void(Canvas&)> picture);
    // The medals of an expansion's notice, "expansion_<name>_silver" (won: the deluxe
    // attraction is built) and "_bronze" (given up: the plain one is): what was built drawn on a
    // medal that fits the notice's picture place.
    static void AddMedals(Catalog& catalog, const std::string& expansion, const Canvas& plain, const Canvas& deluxe);
};

}  // namespace demoart
