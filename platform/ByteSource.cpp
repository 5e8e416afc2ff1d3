#include "platform/ByteSource.h"

#include <cstdio>
#include <cstring>

namespace platform {

size_t MemoryByteSource::Read(void* buffer, size_t bytes) {
    // A position past the end, which Seek allows, leaves nothing to read.
    size_t left = mPos < mBytes.size() ? mBytes.size() - mPos : 0;
    size_t n = bytes < left ? bytes : left;
    if (n) std::memcpy(buffer, mBytes.data() + mPos, n);
    mPos += n;
    return n;
}

int MemoryByteSource::Seek(int64_t offset, int origin) {
    if (origin != SEEK_SET && origin != SEEK_CUR && origin != SEEK_END) return -1;
    int64_t base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? int64_t(mPos) : int64_t(mBytes.size());
    int64_t to = base + offset;
    // Only negative targets fail; a target past the end is accepted and reads return 0 there.
    if (to < 0) return -1;
    mPos = size_t(to);
    return 0;
}

}  // namespace platform
