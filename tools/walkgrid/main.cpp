/*
 * Passes the command-line arguments after the program name to the walk-grid tool.
 */
#include <iostream>

#include "tools/walkgrid/WalkGridTool.h"

int main(int argc, char** argv) {
    return RunWalkGridTool(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), std::cout, std::cerr);
}
