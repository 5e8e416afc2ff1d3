#pragma once
// walkgrid: reads a walk-grid file, prints its points with the ways out of each and, given a
// start and a destination, the route between them, so that people can check their grids.
#include <ostream>
#include <string>
#include <vector>

// args: FILE [FROM_X FROM_Y TO_X TO_Y [--vertical]]. Prints to `out`, problems to `problems`.
// Returns 0, 1 when the file has problems or there is no route, 2 for a usage error.
int RunWalkGridTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& problems);
