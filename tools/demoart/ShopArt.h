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
};

}  // namespace demoart
