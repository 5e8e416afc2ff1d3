#pragma once
// A player who comes back to the game: her profile as the game's own saves hold it after she
// passed the first levels of the road, made with the game's own profile functions once the
// game has loaded (before its title takes a press), so a run can start anywhere on the road.
#include <string>
#include <vector>

class MersenneTwister;

// Creates the player "Monkey" (selected, the game's current player, saved) who passed the
// first `passed` levels in the order the map opens them, each at its goal or, by the dice, its
// expert goal; took each shop lesson's purchase and nothing else; played each expansion's
// minigame (won or lost by the dice) and kept what it built; saw each lesson of the levels
// she passed and the story's opening. Returns where she stands ("island 3, $420"), empty
// when no profile could be made.
std::string MakeReturningPlayer(int passed, MersenneTwister& dice);
// The number of levels of each resort, in the map's order.
std::vector<int> ResortLevels();
