#pragma once
// The pictures of the road to the main menu: the title screen's clouds and play button, the
// name entry panel, the player screen's board, name plates and buttons, the standard menu
// buttons and the custom cursors.
namespace demoart {

class Catalog;

class MenuArt {
public:
    static void Add(Catalog& catalog);
};

}  // namespace demoart
