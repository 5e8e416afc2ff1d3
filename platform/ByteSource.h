#pragma once
// A readable, seekable run of bytes that the stream decoders pull from: a file of the pak
// layer, or a block in memory.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Bytes read; 0 at the end.
    virtual size_t Read(void* buffer, size_t bytes) = 0;
    // origin is SEEK_SET, SEEK_CUR or SEEK_END; 0 on success, -1 otherwise.
    virtual int Seek(int64_t offset, int origin) = 0;
    virtual int64_t Tell() = 0;
};

// Owns its bytes.
class MemoryByteSource final : public ByteSource {
public:
    explicit MemoryByteSource(std::vector<uint8_t> bytes) : mBytes(std::move(bytes)) {}
    size_t Read(void* buffer, size_t bytes) override;
    int Seek(int64_t offset, int origin) override;
    int64_t Tell() override { return int64_t(mPos); }

private:
    std::vector<uint8_t> mBytes;
    size_t mPos = 0;
};

}  // namespace platform
