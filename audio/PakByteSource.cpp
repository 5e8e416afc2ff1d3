/*
 * Adapts a pak-layer file to the ByteSource interface used by the Ogg decoder, owning the file
 * handle until destruction.
 */
#include "audio/PakByteSource.h"

#include <climits>
#include <memory>

std::unique_ptr<PakByteSource> PakByteSource::Open(const std::string& path) {
    PakFile* file = PakFileOpen(path, "rb");
    if (!file) return nullptr;
    return std::unique_ptr<PakByteSource>(new PakByteSource(file));
}

PakByteSource::~PakByteSource() { PakFileClose(mFile); }

// An element size of 1 makes the result a byte count.
size_t PakByteSource::Read(void* buffer, size_t bytes) { return PakFileRead(buffer, 1, bytes, mFile); }

int PakByteSource::Seek(int64_t offset, int origin) {
    // An offset that long cannot hold is refused rather than truncated.
    if (offset > LONG_MAX || offset < LONG_MIN) return -1;
    return PakFileSeek(mFile, long(offset), origin) == 0 ? 0 : -1;
}

int64_t PakByteSource::Tell() { return PakFileTell(mFile); }
