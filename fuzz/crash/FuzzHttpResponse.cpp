// Feeds the input to the HTTP response reader in pieces (the first byte sets the piece size,
// as a network hands them over), then closes the connection; small caps reach the limits.
#include <cstddef>
#include <cstdint>

#include "crash/HttpResponseReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t piece = size_t(data[0] % 64) + 1;
    ++data;
    --size;
    HttpResponseReader reader(4096, 65536);
    const char* bytes = reinterpret_cast<const char*>(data);
    for (size_t at = 0; at < size; at += piece) {
        const size_t n = size - at < piece ? size - at : piece;
        if (reader.Feed(bytes + at, n) != HttpResponseReader::State::Headers &&
            reader.GetState() != HttpResponseReader::State::Body)
            break;
    }
    reader.Finish();
    if (reader.GetState() == HttpResponseReader::State::Done && reader.Body().size() > 65536) __builtin_trap();
    return 0;
}
