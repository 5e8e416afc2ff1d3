#pragma once
// The island level: its background, the stations and props that stand on it, effects.
namespace demoart {

class Catalog;

class ResortArt {
public:
    static void Add(Catalog& catalog);
};

}  // namespace demoart
