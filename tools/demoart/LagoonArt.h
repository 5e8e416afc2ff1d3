#pragma once
// The lagoon resort: its level, the surfboards, the banana boat, the yellow submarine and their
// levers, the storm, the snorkeler guest, its sign on the map, its sounds and its tune.
namespace demoart {

class Catalog;

class LagoonArt {
public:
    static void Add(Catalog& catalog);
};

}  // namespace demoart
