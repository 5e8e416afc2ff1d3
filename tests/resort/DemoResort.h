#pragma once
// A resort of the demo read from the demo's own files into a harness: the constants, game.xml,
// the resort's walk grid and every script of animations.xml (run with the game's script commands).
#include <regex>
#include <set>
#include <string>

#include "data/Constants.h"
#include "gamedata/GameStats.h"
#include "tests/resort/ResortHarness.h"
#include "tools/common/BuildPaths.h"
#include "tests/support/TempDir.h"

namespace resort_test {

inline const std::string kDemoProperties = std::string(kSourceDir) + "/demo/properties/";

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
    h.mGrid = TempDir::ReadTestFile(kDemoProperties + Narrow(name) + ".txt");
    AnimationStats scripts(false, {}, kDemoProperties);
    if (!scripts.GetProblems().empty()) {
        problem = Narrow(scripts.GetProblems()[0]);
        return false;
    }
    return true;
}

// The harness's screen is the game's, 1024 x 768, its points the board's.
inline void UseTheGameScreen(ResortHarness& h) {
    h.mApp.mWidth = 1024;
    h.mApp.mHeight = 768;
    h.mManager->SetCoordinateMapping(Rect{0, 0, 1024, 768}, Rect{0, 0, 1024, 768});
}

// A whole file as bytes (empty when it cannot be read).
inline std::string ReadFile(const std::string& path) { return TempDir::ReadTestFile(path); }

// The names the demo's "assets.xml" gives entries of the kinds ("image|alias", ...).
inline std::set<WString> DemoAssetNames(const std::string& kinds = "image|sound|music|alias") {
    const std::string assets = ReadFile(kDemoProperties + "assets.xml");
    const std::regex entry("<(" + kinds + R"re()\s+name="([^"]+)")re");
    std::set<WString> names;
    for (auto it = std::sregex_iterator(assets.begin(), assets.end(), entry); it != std::sregex_iterator(); ++it)
        names.insert(Wide((*it)[2].str()));
    return names;
}

}  // namespace resort_test
