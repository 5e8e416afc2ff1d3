// The demo-content builder: draws the demo's art, synthesizes its sounds and writes its music.
//   demoart OUTPUT_FOLDER [PREFIX]           writes everything (or the outputs under PREFIX)
//   demoart --list                           prints the manifest of every output
//   demoart --contact-sheet OUT.png [PREFIX] [--cell PIXELS]
//                                            one picture of every output, labelled
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/demoart/Builder.h"
#include "tools/demoart/Catalog.h"
#include "tools/demoart/Typeface.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: demoart OUTPUT_FOLDER [PREFIX]\n"
                 "       demoart --list\n"
                 "       demoart --contact-sheet OUT.png [PREFIX] [--cell PIXELS]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    const demoart::Catalog& catalog = demoart::Catalog::Demo();
    if (args[0] == "--list") {
        if (args.size() != 1) return Usage();
        std::fputs(catalog.Manifest().c_str(), stdout);
        return 0;
    }
    const std::string fonts = demoart::Typeface::Problem();
    if (!fonts.empty()) {
        std::fprintf(stderr, "demoart: %s (fonts-dejavu-core)\n", fonts.c_str());
        return 1;
    }
    demoart::Builder builder(catalog);
    std::string error;
    if (args[0] == "--contact-sheet") {
        if (args.size() < 2) return Usage();
        std::string filter;
        int cell = 256;
        for (size_t i = 2; i < args.size(); ++i) {
            if (args[i] == "--cell" && i + 1 < args.size())
                cell = std::atoi(args[++i].c_str());
            else
                filter = args[i];
        }
        if (!builder.ContactSheet(args[1], filter, cell, error)) {
            std::fprintf(stderr, "demoart: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (args[0].rfind("--", 0) == 0 || args.size() > 2) return Usage();
    if (!builder.WriteAll(args[0], args.size() > 1 ? args[1] : "", error)) {
        std::fprintf(stderr, "demoart: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
