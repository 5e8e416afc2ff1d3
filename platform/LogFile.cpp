#include "platform/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

int OpenLogFile(const char* path, bool truncate, unsigned mode) {
    int fd;
    do fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, mode_t(mode));
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    struct stat st;
    const bool known = fstat(fd, &st) == 0;
    if (!known || !S_ISREG(st.st_mode) || (truncate && ftruncate(fd, 0) != 0)) {
        const int cause = !known || S_ISREG(st.st_mode) ? errno : EINVAL;
        close(fd);
        errno = cause;
        return -1;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

}  // namespace platform
