/*
 * Packs values into the byte vector bit by bit, least significant bit first; SetData and Clear
 * move the write position to the end of the stored bytes.
 */
#include "core/Buffer.h"

void Buffer::Clear() {
    mData.clear();
    mWriteBitPos = mReadBytePos = mReadBitPos = 0;
}

void Buffer::SetData(const uint8_t* bytes, size_t count) {
    mData.assign(bytes, bytes + count);
    mWriteBitPos = int(count * 8);
    mReadBytePos = mReadBitPos = 0;
}

void Buffer::WriteBits(uint32_t value, int bitCount) {
    for (int i = 0; i < bitCount; ++i) {
        size_t byte = size_t(mWriteBitPos) / 8;
        if (byte >= mData.size()) mData.push_back(0);
        // New bytes are pushed as 0, so only the set bits need writing.
        if (value & (1u << i)) mData[byte] |= uint8_t(1u << (mWriteBitPos % 8));
        ++mWriteBitPos;
    }
}
