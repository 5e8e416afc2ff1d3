// Mounts the input as a pak and reads every entry every way the shims offer.
#include <vector>

#include "data/PakInterface.h"
#include "fuzz/data/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = FuzzWriteInput(data, size);
    PakInterface pak;
    if (!pak.MountPak(path)) return 0;
    std::vector<char> buf(4096);
    // Each entry is opened by its stored name, and one that fails to open is skipped.
    for (const auto& [key, record] : pak.GetEntries()) {
        PakFile* f = pak.FOpen(record.mName, "rb");
        if (!f) continue;
        // Reads 1365 items of 3 bytes each time, so a partial item is left at the end of most
        // entries.
        while (pak.FRead(buf.data(), 3, buf.size() / 3, f) > 0) {
        }
        // Seeks 7 bytes before the end, which lies before the start for entries shorter than 7
        // bytes, then reads lines of at most 16 characters.
        pak.FSeek(f, -7, SEEK_END);
        while (pak.FGetS(buf.data(), 17, f)) {
        }
        pak.FSeek(f, 0, SEEK_SET);
        // Up to 64 rounds of reading one byte and pushing back a different one.
        for (int i = 0; i < 64 && pak.FGetC(f) != EOF; ++i) pak.UnGetC('x', f);
        pak.FEof(f);
        pak.FClose(f);
    }
    return 0;
}
