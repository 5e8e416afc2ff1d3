/*
 * Opens for appending and retries while a signal interrupts open; KeepRegularFile checks the type
 * and empties the file when asked.
 */
#include "platform/LogFile.h"

#include <fcntl.h>

#include <cerrno>

#include "platform/WholeFile.h"

namespace platform {

int OpenLogFile(const char* path, bool truncate, unsigned mode) {
    int fd;
    do fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, mode_t(mode));
    while (fd < 0 && errno == EINTR);
    return fd < 0 ? -1 : KeepRegularFile(fd, truncate);
}

}  // namespace platform
