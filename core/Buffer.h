/*
 * Writes land in mData and advance mWriteBitPos; GetDataLen derives the byte length from that bit
 * count rather than from the vector's size.
 */
#pragma once
// A growable byte buffer with a bit-counted write position.
#include <cstddef>
#include <cstdint>
#include <vector>

class Buffer {
public:
    Buffer() = default;
    virtual ~Buffer() = default;

    void Clear();
    void SetData(const uint8_t* bytes, size_t count);
    void SetData(const std::vector<uint8_t>& bytes) { SetData(bytes.data(), bytes.size()); }
    void WriteBits(uint32_t value, int bitCount);
    const uint8_t* GetDataPtr() const { return mData.empty() ? nullptr : mData.data(); }
    // Rounds up: 9 written bits give 2 bytes.
    size_t GetDataLen() const { return (size_t(mWriteBitPos) + 7) / 8; }

private:
    std::vector<uint8_t> mData;
    int mWriteBitPos = 0;
    int mReadBytePos = 0;
    int mReadBitPos = 0;
};
