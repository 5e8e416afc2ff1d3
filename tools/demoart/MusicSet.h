#pragma once
// The two island tunes, composed as tracker modules.
namespace demoart {

class Catalog;

class MusicSet {
public:
    static void Add(Catalog& catalog);
};

}  // namespace demoart
