// The first image of a GIF file, decoded with our own LZW reader.
#include "data/PakInterface.h"
#include "render/ImageFiles.h"
#include "core/StrFormat.h"

#include <array>
#include <cstring>

namespace {

// A GIF file is read whole; the largest image a reader decodes fits.
constexpr size_t kMaxGifFileBytes = size_t(64) << 20;
// The longest string one LZW code gives: the decoder's pixel stack.
constexpr uint64_t kMaxPixelsPerCode = 4097;

class ByteCursor {
public:
    explicit ByteCursor(const std::vector<uint8_t>& bytes) : mBytes(bytes) {}
    int Get() { return mPos < mBytes.size() ? mBytes[mPos++] : -1; }
    bool Read(uint8_t* out, size_t n) {
        if (mBytes.size() - mPos < n) {
            mPos = mBytes.size();
            return false;
        }
        std::memcpy(out, mBytes.data() + mPos, n);
        mPos += n;
        return true;
    }
    // One data sub-block: its length (0 ends a run, -1 the file) and bytes into out. A block
    // cut short by the end of the file gives the bytes that are there; the next call gives -1.
    int SubBlock(uint8_t* out) {
        int n = Get();
        if (n <= 0) return n;
        size_t got = std::min(size_t(n), mBytes.size() - mPos);
        std::memcpy(out, mBytes.data() + mPos, got);
        mPos += got;
        return got > 0 ? int(got) : -1;
    }
    void SkipSubBlocks() {
        uint8_t block[256];
        while (SubBlock(block) > 0) {
        }
    }
    // The bytes the data sub-blocks from here on hold (up to the end of the run or the file),
    // without reading them.
    uint64_t SubBlockBytesAhead() const {
        uint64_t total = 0;
        for (size_t pos = mPos; pos < mBytes.size() && mBytes[pos] != 0; pos += size_t(mBytes[pos]) + 1)
            total += std::min<uint64_t>(mBytes[pos], mBytes.size() - pos - 1);
        return total;
    }

private:
    const std::vector<uint8_t>& mBytes;
    size_t mPos = 0;
};

uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

// Reads a colour table of 2^((flags & 7) + 1) entries into palette (entries past it stay 0).
bool ReadColorTable(ByteCursor& in, int flags, std::array<uint32_t, 256>& palette) {
    int count = 1 << ((flags & 7) + 1);
    uint8_t rgb[768];
    if (!in.Read(rgb, size_t(count) * 3)) return false;
    palette.fill(0);
    for (int i = 0; i < count; ++i)
        palette[size_t(i)] = 0xFF000000u | uint32_t(rgb[i * 3]) << 16 | uint32_t(rgb[i * 3 + 1]) << 8 | rgb[i * 3 + 2];
    return true;
}

class LzwDecoder {
public:
    LzwDecoder(ByteCursor& in, int minCodeSize) : mIn(in), mMinCodeSize(minCodeSize) {
        mClear = 1 << minCodeSize;
        mEnd = mClear + 1;
        Reset();
        for (int i = 0; i < mClear; ++i) {
            mPrefix[size_t(i)] = 0;
            mSuffix[size_t(i)] = uint8_t(i);
        }
    }

    // The next palette index, or -1 when the data ends.
    int Next() {
        while (mTop == 0) {
            int code = ReadCode();
            if (code < 0 || code > mAvail || code == mEnd) return -1;
            if (code == mClear) {
                Reset();
                continue;
            }
            if (mOld < 0) {
                mStack[mTop++] = mSuffix[size_t(code)];
                mOld = code;
                mFirst = mSuffix[size_t(code)];
                continue;
            }
            int in = code;
            if (code >= mAvail) {
                mStack[mTop++] = mFirst;
                code = mOld;
            }
            // Each entry's prefix is an older code, so the chain ends within the table.
            while (code >= mClear && mTop < int(mStack.size()) - 1) {
                mStack[mTop++] = mSuffix[size_t(code)];
                code = mPrefix[size_t(code)];
            }
            mFirst = mSuffix[size_t(code)];
            mStack[mTop++] = mFirst;
            if (mAvail < 4096) {
                mPrefix[size_t(mAvail)] = uint16_t(mOld);
                mSuffix[size_t(mAvail)] = mFirst;
                ++mAvail;
                if ((mAvail & mMask) == 0 && mAvail < 4096) {
                    ++mCodeSize;
                    mMask += mAvail;
                }
            }
            mOld = in;
        }
        return mStack[--mTop];
    }

private:
    void Reset() {
        mCodeSize = mMinCodeSize + 1;
        mMask = (1 << mCodeSize) - 1;
        mAvail = mClear + 2;
        mOld = -1;
    }
    int ReadCode() {
        while (mBits < mCodeSize) {
            if (mBlockLeft == 0) {
                int n = mIn.SubBlock(mBlock);
                if (n <= 0) return -1;
                mBlockLeft = n;
                mBlockPos = 0;
            }
            mDatum |= uint32_t(mBlock[mBlockPos++]) << mBits;
            mBits += 8;
            --mBlockLeft;
        }
        int code = int(mDatum & uint32_t(mMask));
        mDatum >>= mCodeSize;
        mBits -= mCodeSize;
        return code;
    }

    ByteCursor& mIn;
    int mMinCodeSize;
    int mClear = 0, mEnd = 0, mAvail = 0, mCodeSize = 0, mMask = 0, mOld = -1;
    uint8_t mFirst = 0;
    std::array<uint16_t, 4096> mPrefix{};
    std::array<uint8_t, 4096> mSuffix{};
    std::array<uint8_t, 4097> mStack{};
    int mTop = 0;
    uint8_t mBlock[256] = {};
    int mBlockLeft = 0, mBlockPos = 0;
    uint32_t mDatum = 0;
    int mBits = 0;
};

}  // namespace

std::unique_ptr<ImageData> LoadGIFImage(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!PakReadAll(path, bytes, kMaxGifFileBytes)) return nullptr;
    auto refuse = [&](const std::string& why) {
        ReportImageError(path, why);
        return nullptr;
    };
    ByteCursor in(bytes);
    uint8_t header[13];
    if (!in.Read(header, 6) || (std::memcmp(header, "GIF87", 5) != 0 && std::memcmp(header, "GIF89", 5) != 0))
        return refuse("not a GIF file");
    if (!in.Read(header, 7)) return refuse("the screen descriptor is cut short");
    std::array<uint32_t, 256> palette{};
    if ((header[4] & 0x80) && !ReadColorTable(in, header[4], palette)) return refuse("the colour table is cut short");

    int transparent = -1;
    for (;;) {
        int c = in.Get();
        if (c < 0 || c == ';') return refuse("it holds no image");
        if (c == ',') break;
        if (c != '!') continue;
        int label = in.Get();
        if (label == 0xF9) {
            uint8_t block[256], last[256];
            int lastLength = 0;
            for (int n; (n = in.SubBlock(block)) > 0;) {
                std::memcpy(last, block, size_t(n));
                lastLength = n;
            }
            if (lastLength >= 4 && (last[0] & 1)) transparent = last[3];
        } else {
            // Comments and application blocks (looping) are not kept.
            in.SkipSubBlocks();
        }
    }
    uint8_t desc[9];
    if (!in.Read(desc, 9)) return refuse("the image descriptor is cut short");
    uint32_t width = U16(desc + 4), height = U16(desc + 6);
    if (width == 0 || height == 0) return refuse("its size is zero");
    if (!ImageSizeAcceptable(width, height))
        return refuse(StrFormat("size %u x %u is too large", width, height));
    if ((desc[8] & 0x80) && !ReadColorTable(in, desc[8], palette)) return refuse("the colour table is cut short");
    bool interlaced = (desc[8] & 0x40) != 0;
    int minCodeSize = in.Get();
    if (minCodeSize < 0 || minCodeSize > 11) return refuse("bad LZW code size");
    // Memory follows what the data can fill: each code takes at least minCodeSize + 1 bits and
    // gives at most kMaxPixelsPerCode pixels, so a frame far beyond the data is not allocated.
    const uint64_t codes = in.SubBlockBytesAhead() * 8 / uint64_t(minCodeSize + 1);
    if (uint64_t(width) * height > codes * kMaxPixelsPerCode)
        return refuse(StrFormat("its data cannot fill its size %u x %u", width, height));

    auto image = std::make_unique<ImageData>();
    if (!image->Allocate(width, height)) return nullptr;
    LzwDecoder lzw(in, minCodeSize);
    // Interlaced rows come in four passes: every 8th from 0, every 8th from 4, every 4th from
    // 2, every 2nd from 1. Pixels the data does not reach stay transparent black.
    static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
    int passes = interlaced ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        int start = interlaced ? kStart[pass] : 0, step = interlaced ? kStep[pass] : 1;
        for (uint32_t y = uint32_t(start); y < height; y += uint32_t(step)) {
            uint32_t* row = image->mBits.data() + size_t(y) * width;
            for (uint32_t x = 0; x < width; ++x) {
                int index = lzw.Next();
                if (index < 0) return image;
                row[x] = index == transparent ? 0u : palette[size_t(index)];
            }
        }
    }
    return image;
}
