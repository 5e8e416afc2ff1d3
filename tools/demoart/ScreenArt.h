#pragma once
// Full screens: title, menus, map, logo and splashes, loading, results, credits, wallpapers.
namespace demoart {

class Catalog;

class ScreenArt {
public:
    static void Add(Catalog& catalog);
};

}  // namespace demoart
