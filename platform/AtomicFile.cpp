#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

std::atomic<SyncFunction> gSync{nullptr};

int Sync(int fd) {
    SyncFunction sync = gSync.load();
    return sync ? sync(fd) : fsync(fd);
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The rename is only durable once the folder holding the name is on the disk.
bool SyncFolder(const std::string& path) {
    const int fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // A file system that cannot flush a folder (EINVAL) has nothing more to give.
    const bool ok = Sync(fd) == 0 || errno == EINVAL;
    const int saved = errno;
    close(fd);
    errno = saved;
    return ok;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
    const std::string temp = path + ".tmp";
    auto fail = [&] {
        if (error) *error = std::strerror(errno);
        return false;
    };
    FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) return fail();
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0 &&
              Sync(fileno(file)) == 0;
    if (!ok) fail();
    if (std::fclose(file) != 0 && ok) ok = fail();
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = fail();
    if (!ok) {
        std::remove(temp.c_str());
        return false;
    }
    return SyncFolder(path) || fail();
}

void IgnoreFileSizeLimitSignal() { std::signal(SIGXFSZ, SIG_IGN); }

void SetSyncFunction(SyncFunction sync) { gSync.store(sync); }

}  // namespace platform
