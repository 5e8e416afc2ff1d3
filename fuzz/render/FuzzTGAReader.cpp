// The TGA reader through GetImage on an archive.
#include "fuzz/render/FuzzImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzImageThroughPak(data, size, "fuzz.tga");
    return 0;
}
