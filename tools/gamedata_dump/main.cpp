/*
 * Dumps the one folder argument; exits 2 on misuse, 1 if any problem was counted, and 0 otherwise.
 */
#include <iostream>

#include "tools/gamedata_dump/GameDataDump.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: gamedata_dump DIR\n"
                     "  reads DIR/game.xml (and its includes) and DIR/minigames.xml and prints what was read\n";
        return 2;
    }
    return DumpGameData(argv[1], std::cout, std::cerr) == 0 ? 0 : 1;
}
