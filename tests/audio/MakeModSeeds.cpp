// Writes the fuzz seeds of the module loader into a folder: make_mod_seeds DIR.
#include <fstream>
#include <iostream>
#include <string>

#include "tools/common/ModWriter.h"

namespace {

// One pattern that exercises more of a player: two samples, one without a loop, notes on
// every channel, a portamento, a jump back to the start.
std::string Busy() {
    ModWriter mod;
    mod.SetSample(1, ModWriter::Square(64, 8, 90), 64, true);
    mod.SetSample(2, ModWriter::Square(200, 25, 60), 40, false);
    mod.AddPattern();
    for (int ch = 0; ch < ModWriter::kChannels; ++ch)
        mod.SetCell(0, ch * 2, ch, uint16_t(ModWriter::kPeriodC2 - 40 * ch), 1 + ch % 2, 0, 0);
    mod.SetCell(0, 8, 0, 0, 0, 0x3, 0x10);  // tone portamento
    mod.SetCell(0, 12, 1, 0, 0, 0xB, 0x00);  // jump to order 0
    mod.SetOrders({0});
    return mod.Write();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_mod_seeds DIR\n";
        return 2;
    }
    const std::string dir = argv[1];
    const std::pair<const char*, std::string> seeds[] = {
        {"orders4.mod", ModWriter::OrderTune(4)},
        {"orders1.mod", ModWriter::OrderTune(1)},
        {"busy.mod", Busy()},
    };
    for (const auto& [name, bytes] : seeds) {
        std::ofstream out(dir + "/" + name, std::ios::binary);
        out << bytes;
        if (!out) {
            std::cerr << "cannot write " << dir << "/" << name << "\n";
            return 1;
        }
    }
    return 0;
}
