#pragma once
// A regular file kept open for reads at any offset, from any thread (each read names its
// offset; nothing is shared between reads). Nothing is mapped: a file shortened or emptied while
// it is open gives short reads, never a fault in the reader, and a file replaced under its name
// keeps being read as it was opened.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

class ReadOnlyFile {
public:
    ReadOnlyFile() = default;
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // Opens a regular file only (OpenRegularFile: never waits on a pipe) and notes its size.
    // False with errno set; a file already open is closed first.
    bool Open(const std::string& path);
    bool IsOpen() const { return mFd >= 0; }
    // The size when it was opened.
    uint64_t Size() const { return mSize; }
    // The size now (the file may have changed since it was opened); false with errno set.
    bool CurrentSize(uint64_t& size) const;
    // Up to `size` bytes from `offset`: fewer only where the file now ends. -1 with errno set
    // when a read fails.
    ssize_t ReadAt(uint64_t offset, void* buffer, size_t size) const;

private:
    int mFd = -1;
    uint64_t mSize = 0;
};

}  // namespace platform
