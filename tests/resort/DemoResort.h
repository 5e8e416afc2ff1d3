#pragma once
// A resort of the demo read from the demo's own files into a harness: the constants, game.xml,
// the resort's walk grid and every script of animations.xml (run with the game's script commands).
#include <fstream>
#include <iterator>
#include <string>

#include "data/Constants.h"
#include "gamedata/GameStats.h"
#include "tests/resort/ResortHarness.h"

namespace resort_test {

inline const std::string kDemoProperties = std::string(PALMORIA_SOURCE_DIR) + "/demo/properties/";

// False (with the reason) when a file does not read cleanly.
inline bool LoadDemoResort(ResortHarness& h, const WString& name, std::string& problem) {
    Constants constants;
    constants.LoadXML(kDemoProperties + "constants.xml");
    GameStats game(kDemoProperties);
    const ResortDescription* resort = FindResortDescription(name);
    if (!resort) {
        problem = "game.xml has no " + Narrow(name);
        return false;
    }
    h.mResort = *resort;
    std::ifstream grid(kDemoProperties + Narrow(name) + ".txt", std::ios::binary);
    h.mGrid.assign(std::istreambuf_iterator<char>(grid), {});
    AnimationStats scripts(false, {}, kDemoProperties);
    if (!scripts.GetProblems().empty()) {
        problem = Narrow(scripts.GetProblems()[0]);
        return false;
    }
    return true;
}

}  // namespace resort_test
