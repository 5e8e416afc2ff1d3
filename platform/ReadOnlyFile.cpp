/*
 * Keeps one descriptor open for positioned reads with pread, so reads never share a file offset.
 * Open closes any earlier descriptor first and on failure leaves the object closed with errno from
 * the failing call. The size taken at open stays fixed; CurrentSize asks the system again.
 */
#include "platform/ReadOnlyFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "platform/WholeFile.h"

namespace platform {

ReadOnlyFile::~ReadOnlyFile() {
    if (mFd >= 0) close(mFd);
}

bool ReadOnlyFile::Open(const std::string& path) {
    if (mFd >= 0) close(mFd);
    mFd = -1;
    mSize = 0;
    const int fd = OpenRegularFile(path);
    if (fd < 0) return false;
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        // close may change errno, so the cause from fstat is saved and put back.
        const int cause = errno;
        close(fd);
        errno = cause;
        return false;
    }
    mFd = fd;
    mSize = st.st_size > 0 ? uint64_t(st.st_size) : 0;
    return true;
}

bool ReadOnlyFile::CurrentSize(uint64_t& size) const {
    struct stat st {};
    if (mFd < 0) {
        errno = EBADF;
        return false;
    }
    if (fstat(mFd, &st) != 0) return false;
    size = st.st_size > 0 ? uint64_t(st.st_size) : 0;
    return true;
}

ssize_t ReadOnlyFile::ReadAt(uint64_t offset, void* buffer, size_t size) const {
    if (mFd < 0) {
        errno = EBADF;
        return -1;
    }
    // An offset that off_t cannot hold reads as end of file: zero bytes, no error.
    if (offset > uint64_t(std::numeric_limits<off_t>::max())) return 0;
    size_t done = 0;
    while (done < size) {
        const ssize_t got = pread(mFd, static_cast<char*>(buffer) + done, size - done, off_t(offset + done));
        // A read interrupted by a signal is retried at the same position.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;  // the file ends here now
        done += size_t(got);
    }
    return ssize_t(done);
}

}  // namespace platform
