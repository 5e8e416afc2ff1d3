#pragma once
// The demo's island read from the demo's own files into a harness: its constants, game.xml, its
// walk grid and every script of animations.xml (run with the game's script commands).
#include <fstream>
#include <iterator>
#include <string>

#include "data/Constants.h"
#include "gamedata/GameStats.h"
#include "tests/resort/ResortHarness.h"

namespace resort_test {

inline const std::string kDemoProperties = std::string(PALMORIA_SOURCE_DIR) + "/demo/properties/";

// False (with the reason) when a file does not read cleanly.
inline bool LoadDemoIsland(ResortHarness& h, std::string& problem) {
    Constants constants;
    constants.LoadXML(kDemoProperties + "constants.xml");
    GameStats game(kDemoProperties);
    const ResortDescription* island = FindResortDescription(u"island");
    if (!island) {
        problem = "game.xml has no island";
        return false;
    }
    h.mResort = *island;
    std::ifstream grid(kDemoProperties + "island.txt", std::ios::binary);
    h.mGrid.assign(std::istreambuf_iterator<char>(grid), {});
    AnimationStats scripts(false, {}, kDemoProperties);
    if (!scripts.GetProblems().empty()) {
        problem = Narrow(scripts.GetProblems()[0]);
        return false;
    }
    return true;
}

}  // namespace resort_test
