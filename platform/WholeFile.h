#pragma once
// The one way a file is read whole. Only a regular file is read: it is opened without blocking
// (a named pipe nobody writes never holds the caller) and its type is checked on that descriptor,
// so a folder, a pipe, a socket or a device (one that never ends) is refused unread. Each kind of
// file has its bound: a file that holds more is refused whole, so memory never follows a file
// that keeps growing. The pak layer's `PakReadAll` reads archive entries and loose data files
// through the same bounded read.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// The descriptor of a regular file opened for reading (blocking again, closed on exec), or -1
// with errno set: the open's own cause (ENOENT for a missing file, EACCES), EISDIR for a
// folder, EINVAL for anything else that is no regular file (a socket included).
int OpenRegularFile(const std::string& path);

// A descriptor opened without blocking, kept only when it names a regular file (emptied first
// when `truncate`) and made blocking again; otherwise closed, and -1 with errno as above.
// Async-signal-safe (the crash text is opened through it).
int KeepRegularFile(int fd, bool truncate = false);

// One read of a source: up to `size` bytes into buffer, fewer only at its end; -1 (errno set)
// when the read failed.
using ReadFunction = std::function<ssize_t(void* buffer, size_t size)>;

// Reads a source to its end. sizeHint (what the source says it holds, 0 when unknown) sizes
// only the first read, and at most 16 MiB of it: the buffer grows with the bytes really read.
// False with errno set when a read failed, or EFBIG when more than maxBytes follow; out is then
// empty.
bool ReadBounded(const ReadFunction& read, size_t sizeHint, size_t maxBytes, std::string& out);
bool ReadBounded(const ReadFunction& read, size_t sizeHint, size_t maxBytes, std::vector<uint8_t>& out);

// A descriptor (a pipe as well) read to its end, at most maxBytes; errno as ReadBounded sets it.
bool ReadDescriptor(int fd, size_t maxBytes, std::string& out);

// A regular file read whole, at most maxBytes; false with errno set by OpenRegularFile or
// ReadBounded, out empty.
bool ReadWholeFile(const std::string& path, size_t maxBytes, std::string& out);
bool ReadWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out);

// Why a read failed, for a message: "not a regular file" (EINVAL, EISDIR), "larger than <bound> bytes"
// (EFBIG), else the system's text of the cause.
std::string DescribeReadFailure(int error, size_t maxBytes);

}  // namespace platform
