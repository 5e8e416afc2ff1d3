#pragma once
// Interface pictures: hearts, bubbles, buttons, panels, HUD, cursors, icons.
namespace demoart {

class Catalog;

class UiArt {
public:
    static void Add(Catalog& catalog);
};

}  // namespace demoart
