// palmoria_monkey --seed N [--seconds S | --ticks T] [--verbose]: the seeded random player on the
// real game, headless. Exits 0 when every check held, 1 when one failed (the seed, the tick, the
// check, the screen and the last inputs are printed), 2 on a wrong command line.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "InputLog.h"
#include "Monkey.h"
#include "tools/common/BuildPaths.h"

namespace {

// Wall seconds without a tick before the run counts as hung.
constexpr int kHangSeconds = 120;

int Usage() {
    std::fprintf(stderr,
                 "usage: palmoria_monkey --seed N [--seconds S | --ticks T] [--verbose] [--data DIR]\n"
                 "  --seconds S  play for S seconds of wall time (stops between ticks; the summary\n"
                 "               gives the ticks played, and --ticks with that count replays it)\n"
                 "  --ticks T    play T ticks\n"
                 "  --verbose    print every input\n"
                 "  --data DIR   the folder with main.pak (default: the build's demo)\n");
    return 2;
}

bool ReadNumber(const char* text, double& value) {
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == 0 && value >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    Monkey::Options options;
    options.dataDir = kDemoDir;
    bool seeded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        double value = 0;
        if (arg == "--verbose") {
            options.verbose = true;
        } else if (i + 1 < argc && arg == "--data") {
            options.dataDir = argv[++i];
        } else if (i + 1 < argc && (arg == "--seed" || arg == "--seconds" || arg == "--ticks") &&
                   ReadNumber(argv[i + 1], value)) {
            ++i;
            if (arg == "--seed") {
                if (value > 4294967295.0) return Usage();
                options.seed = uint32_t(value);
                seeded = true;
            } else if (arg == "--seconds") {
                options.seconds = value;
            } else {
                options.ticks = int64_t(value);
            }
        } else {
            return Usage();
        }
    }
    if (!seeded || (options.seconds > 0 && options.ticks > 0) || (options.seconds <= 0 && options.ticks <= 0))
        return Usage();

    static InputLog log;
    log.InstallDeathPrinters(kHangSeconds);
    int code = 0;
    {
        Monkey monkey(options, log);
        code = monkey.Run();
    }
    InputLog::StopWatchdog();
    return code;
}
