#include "platform/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {

constexpr size_t kWholeFileFirstRead = size_t(16) << 20;
constexpr size_t kWholeFileBlock = size_t(64) << 10;

template <class Bytes>
bool ReadBoundedInto(const ReadFunction& read, size_t sizeHint, size_t maxBytes, Bytes& out) {
    out.clear();
    auto fail = [&](int cause) {
        out.clear();
        out.shrink_to_fit();
        errno = cause;
        return false;
    };
    size_t step = sizeHint > 0 ? std::min(sizeHint, kWholeFileFirstRead) : kWholeFileBlock;
    for (;;) {
        step = std::min(step, maxBytes - out.size());
        const size_t old = out.size();
        out.resize(old + step);
        const ssize_t got = step > 0 ? read(out.data() + old, step) : 0;
        if (got < 0) return fail(errno);
        out.resize(old + size_t(got));
        if (size_t(got) < step) return true;  // the end
        // Full, or at the bound: one byte tells whether more follows before the buffer grows.
        uint8_t next;
        const ssize_t more = read(&next, 1);
        if (more < 0) return fail(errno);
        if (more == 0) return true;
        if (out.size() == maxBytes) return fail(EFBIG);
        out.push_back(typename Bytes::value_type(next));
        step = std::max(out.size(), kWholeFileBlock);
    }
}

// Reads of a descriptor fill what is asked unless the source ends (a pipe gives what it has).
ReadFunction WholeFileDescriptorReader(int fd) {
    return [fd](void* buffer, size_t size) -> ssize_t {
        size_t done = 0;
        while (done < size) {
            const ssize_t got = ::read(fd, static_cast<char*>(buffer) + done, size - done);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return -1;
            if (got == 0) break;
            done += size_t(got);
        }
        return ssize_t(done);
    };
}

template <class Bytes>
bool ReadWholeFileInto(const std::string& path, size_t maxBytes, Bytes& out) {
    out.clear();
    const int fd = OpenRegularFile(path);
    if (fd < 0) return false;
    struct stat st {};
    const size_t reported = fstat(fd, &st) == 0 && st.st_size > 0 ? size_t(st.st_size) : 0;
    const bool ok = ReadBoundedInto(WholeFileDescriptorReader(fd), reported, maxBytes, out);
    const int cause = errno;
    close(fd);
    errno = cause;
    return ok;
}

}  // namespace

int OpenRegularFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) return KeepRegularFile(fd);
    // A socket (or a device without its driver) cannot be opened at all: no regular file either.
    if (errno == ENXIO) errno = EINVAL;
    return -1;
}

int KeepRegularFile(int fd, bool truncate) {
    struct stat st;
    const bool known = fstat(fd, &st) == 0;
    if (!known || !S_ISREG(st.st_mode) || (truncate && ftruncate(fd, 0) != 0)) {
        const int cause = !known || S_ISREG(st.st_mode) ? errno : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        close(fd);
        errno = cause;
        return -1;
    }
    // Reads and writes of a regular file never wait; the flag goes so that none returns EAGAIN
    // (a file on a network share, a mandatory lock).
    const int flags = fcntl(fd, F_GETFL);
    if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

bool ReadBounded(const ReadFunction& read, size_t sizeHint, size_t maxBytes, std::string& out) {
    return ReadBoundedInto(read, sizeHint, maxBytes, out);
}

bool ReadBounded(const ReadFunction& read, size_t sizeHint, size_t maxBytes, std::vector<uint8_t>& out) {
    return ReadBoundedInto(read, sizeHint, maxBytes, out);
}

bool ReadDescriptor(int fd, size_t maxBytes, std::string& out) {
    return ReadBoundedInto(WholeFileDescriptorReader(fd), 0, maxBytes, out);
}

bool ReadWholeFile(const std::string& path, size_t maxBytes, std::string& out) {
    return ReadWholeFileInto(path, maxBytes, out);
}

bool ReadWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out) {
    return ReadWholeFileInto(path, maxBytes, out);
}

std::string DescribeReadFailure(int error, size_t maxBytes) {
    if (error == EINVAL || error == EISDIR) return "not a regular file";
    if (error == EFBIG) return "larger than " + std::to_string(maxBytes) + " bytes";
    return std::strerror(error);
}

}  // namespace platform
