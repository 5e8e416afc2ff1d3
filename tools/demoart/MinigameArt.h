#pragma once
// Pictures of the three minigames: catch, match and slots.
namespace demoart {

class Catalog;

class MinigameArt {
public:
    static void Add(Catalog& catalog);
};

}  // namespace demoart
