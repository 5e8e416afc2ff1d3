#include "data/PakDirectory.h"

#include <algorithm>
#include <cstring>

#include "data/PakFormat.h"

void PakDescramble(uint8_t* dst, const uint8_t* src, size_t n) {
    // Word-sized XOR: the copy is the whole cost of a read, so it must run near memcpy speed.
    constexpr uint64_t kWordKey = 0x0101010101010101ull * kPakScrambleKey;
    size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        uint64_t w[4];
        std::memcpy(w, src + i, 32);
        w[0] ^= kWordKey;
        w[1] ^= kWordKey;
        w[2] ^= kWordKey;
        w[3] ^= kWordKey;
        std::memcpy(dst + i, w, 32);
    }
    for (; i < n; ++i) dst[i] = uint8_t(src[i] ^ kPakScrambleKey);
}

namespace {
// A bounds-checked little-endian reader over the scrambled image, which it reads a block at a
// time: the directory is all it needs.
class DirReader {
public:
    DirReader(const PakImageReader& read, uint64_t size) : mRead(read), mSize(size) {}
    uint64_t Pos() const { return mPos; }
    bool Bytes(void* out, size_t n) {
        if (n > mSize - mPos) return false;
        if (mPos < mBlockStart || mPos + n > mBlockStart + mBlock.size()) {
            mBlockStart = mPos;
            mBlock.resize(size_t(std::min<uint64_t>(std::max(n, kBlockSize), mSize - mPos)));
            mBlock.resize(mRead(mPos, mBlock.data(), mBlock.size()));
            if (n > mBlock.size()) return false;  // the image ends sooner than it said
        }
        PakDescramble(static_cast<uint8_t*>(out), mBlock.data() + (mPos - mBlockStart), n);
        mPos += n;
        return true;
    }
    bool U8(uint8_t& v) { return Bytes(&v, 1); }
    bool U32(uint32_t& v) {
        uint8_t b[4];
        if (!Bytes(b, 4)) return false;
        v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        return true;
    }
    bool U64(uint64_t& v) {
        uint32_t lo, hi;
        if (!U32(lo) || !U32(hi)) return false;
        v = uint64_t(hi) << 32 | lo;
        return true;
    }

private:
    static constexpr size_t kBlockSize = 64 * 1024;
    const PakImageReader& mRead;
    uint64_t mSize;
    uint64_t mPos = 0;
    std::vector<uint8_t> mBlock;
    uint64_t mBlockStart = 0;
};
}  // namespace

bool ParsePakDirectory(const uint8_t* scrambled, size_t size, std::vector<PakDirEntry>& out, std::string& error) {
    const PakImageReader read = [scrambled, size](uint64_t offset, uint8_t* to, size_t n) {
        const size_t count = offset < size ? std::min<size_t>(n, size - size_t(offset)) : 0;
        if (count > 0) std::memcpy(to, scrambled + offset, count);
        return count;
    };
    return ParsePakDirectory(read, size, out, error);
}

bool ParsePakDirectory(const PakImageReader& read, uint64_t size, std::vector<PakDirEntry>& out, std::string& error) {
    out.clear();
    if (size > kPakMaxFileSize) {
        error = "archive larger than 4 GiB";
        return false;
    }
    DirReader in(read, size);
    uint32_t magic = 0, version = 0;
    if (!in.U32(magic) || !in.U32(version)) {
        error = "file too short for a pak header";
        return false;
    }
    if (magic != kPakMagic) {
        error = "not a pak archive (bad magic)";
        return false;
    }
    if (version > kPakVersion) {
        error = "unsupported pak version " + std::to_string(version);
        return false;
    }

    uint64_t running = 0;  // bytes of entry data so far; 64-bit so no size sum can wrap
    uint8_t flags = 0;
    // The directory ends at an end flag, or where the file ends between two records.
    while (in.U8(flags) && !(flags & kPakEndFlag)) {
        PakDirEntry e;
        uint8_t nameLen = 0;
        char name[256];
        if (!in.U8(nameLen) || !in.Bytes(name, nameLen) || !in.U32(e.mSize) || !in.U64(e.mTime)) {
            error = "directory record " + std::to_string(out.size()) + " runs past the end of the file";
            out.clear();
            return false;
        }
        e.mName.assign(name, nameLen);
        running += e.mSize;
        // The data starts after this record at the earliest, so this already proves an overrun.
        if (in.Pos() + running > size) {
            error = "entry '" + e.mName + "' runs past the end of the file";
            out.clear();
            return false;
        }
        e.mOffset = uint32_t(running - e.mSize);  // made absolute below
        out.push_back(std::move(e));
    }
    const uint64_t dataStart = in.Pos();
    if (dataStart + running > size) {
        error = "entry data runs past the end of the file";
        out.clear();
        return false;
    }
    for (PakDirEntry& e : out) e.mOffset = uint32_t(dataStart + e.mOffset);
    return true;
}
