#pragma once
// The island's later stations: the sun loungers, the juice bar and its bin, Pip's smoothie
// counter with its blender, the drinks themselves, the heart clouds over the beach, the notes of
// the level tutorials and the blender's whirr.
namespace demoart {

class Catalog;

class IslandFamilyArt {
public:
    static void Add(Catalog& catalog);
};

}  // namespace demoart
