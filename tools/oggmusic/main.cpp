// Renders a tracker module once through and writes it as Ogg Vorbis, for the game's asset
// catalogue, which plays Ogg Vorbis and MP3 music.
//   oggmusic MODULE OUT.ogg [MAX_SECONDS]
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/WholeFile.h"
#include "tools/oggmusic/OggTrack.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: oggmusic MODULE OUT.ogg [MAX_SECONDS]\n");
        return 2;
    }
    // A tracker module is a few hundred KiB; its samples make the largest a few MiB.
    std::string module;
    if (!platform::ReadWholeFile(argv[1], size_t(64) << 20, module)) {
        std::fprintf(stderr, "oggmusic: %s cannot be read: %s\n", argv[1],
                     platform::DescribeReadFailure(errno, size_t(64) << 20).c_str());
        return 1;
    }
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
