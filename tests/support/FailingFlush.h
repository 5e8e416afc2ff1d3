#pragma once
// A flush function for platform::SetSyncFunction that fails every file (EIO) and flushes folders:
// a save whose data cannot reach the disk.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

inline int FailingFileFlush(int fd) {
    struct stat st {};
    fstat(fd, &st);
    if (S_ISDIR(st.st_mode)) return fsync(fd);
    errno = EIO;
    return -1;
}
