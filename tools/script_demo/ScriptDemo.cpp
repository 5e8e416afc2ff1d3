/*
 * Passes the command line, without the program name, to RunScriptDemo and returns its exit code.
 */
#include <iostream>

#include "ScriptDemoTool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunScriptDemo(args, std::cout, std::cerr);
}
