/*
 * Passes the command line, without the program name, to RunPakTool.
 */
#include <iostream>

#include "tools/paktool/PakTool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunPakTool(args, std::cout, std::cerr);
}
