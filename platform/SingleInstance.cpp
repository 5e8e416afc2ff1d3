/*
 * Keeps one instance per user and data folder. Acquire takes a non-blocking exclusive flock on the
 * lock file and, when it gets it, listens on an abstract Unix socket. An instance that is refused
 * calls NotifyRunningInstance, and the holder picks that up in PollNotify. The lock lasts until
 * the destructor closes its descriptor.
 */
#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <functional>

namespace platform {
namespace {

// An abstract socket address (Linux): no file to leave behind, no path-length limit on the
// folder. The name is derived from the lock file so two data folders never meet.
socklen_t MakeAddress(const std::string& name, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    // Names longer than sun_path minus the leading zero byte are cut. The returned length counts
    // only the bytes used, because an abstract name is not NUL-terminated and its length is part
    // of the name.
    size_t len = std::min(name.size(), sizeof(addr.sun_path) - 1);
    std::memcpy(addr.sun_path + 1, name.data(), len);  // sun_path[0] == 0: abstract
    return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + len);
}

}  // namespace

SingleInstance::SingleInstance(const std::string& folder, const std::string& name) {
    std::string dir = folder;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    mLockPath = dir + name + ".lock";
    // The user id and a hash of the lock path keep different users and different data folders on
    // different socket names.
    mSocketName = "palmoria-" + std::to_string(getuid()) + "-" + std::to_string(std::hash<std::string>{}(mLockPath));
}

SingleInstance::~SingleInstance() {
    if (mListenFd >= 0) close(mListenFd);
    if (mLockFd >= 0) close(mLockFd);  // releases the flock
}

bool SingleInstance::Acquire() {
    mLockFd = open(mLockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // When the lock file cannot be opened, the game still runs, with no listener.
    if (mLockFd < 0) return true;
    // LOCK_NB makes a second instance fail at once instead of waiting for the first to end.
    if (flock(mLockFd, LOCK_EX | LOCK_NB) != 0) {
        close(mLockFd);
        mLockFd = -1;
        return false;
    }
    mListenFd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (mListenFd >= 0) {
        sockaddr_un addr;
        socklen_t len = MakeAddress(mSocketName, addr);
        // When bind or listen fails, the instance still counts as the only one but cannot be
        // notified.
        if (bind(mListenFd, reinterpret_cast<sockaddr*>(&addr), len) != 0 || listen(mListenFd, 4) != 0) {
            close(mListenFd);
            mListenFd = -1;
        }
    }
    return true;
}

bool SingleInstance::NotifyRunningInstance() {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un addr;
    socklen_t len = MakeAddress(mSocketName, addr);
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), len) == 0 && write(fd, "show", 4) == 4;
    close(fd);
    return ok;
}

bool SingleInstance::PollNotify() {
    if (mListenFd < 0) return false;
    bool notified = false;
    for (;;) {
        // The socket is non-blocking, so accept fails as soon as no connection is waiting. Several
        // notifies since the last call give a single true.
        int fd = accept4(mListenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) break;
        ucred cred{};
        socklen_t credLen = sizeof cred;
        // Connections from other users are closed without counting.
        if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &credLen) == 0 && cred.uid == getuid()) notified = true;
        close(fd);
    }
    return notified;
}

}  // namespace platform
