#pragma once
// The slopes: the snowy mountain level, its chair lift, finish, disco and fuse box, its guests
// (skiers and boarders standing, riding a chair, skiing down), the map's sign, its sounds and
// its tune.
namespace demoart {

class Catalog;

class SlopesArt {
public:
    static void Add(Catalog& catalog);
};

}  // namespace demoart
