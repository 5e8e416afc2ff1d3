// Renders a tracker module once through and writes it as Ogg Vorbis, for the game's asset
// catalogue, which plays Ogg Vorbis and MP3 music.
//   oggmusic MODULE OUT.ogg [MAX_SECONDS]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/oggmusic/OggTrack.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: oggmusic MODULE OUT.ogg [MAX_SECONDS]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string module((std::istreambuf_iterator<char>(in)), {});
    const double seconds = argc == 4 ? std::atof(argv[3]) : 120;
    const std::string ogg = oggmusic::ModuleToOgg(module, seconds > 0 ? seconds : 120);
    if (ogg.empty()) {
        std::fprintf(stderr, "oggmusic: %s is no module that plays\n", argv[1]);
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out.write(ogg.data(), std::streamsize(ogg.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "oggmusic: %s could not be written\n", argv[2]);
        return 1;
    }
    return 0;
}
