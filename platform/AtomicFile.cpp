#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/DebugOutput.h"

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

// Six characters no two calls share in practice; the exclusive create below makes sure.
std::string RandomSuffix() {
    static std::atomic<uint64_t> counter{0};
    uint64_t x = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^ (uint64_t(getpid()) << 32) ^
                 (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
    // splitmix64's finaliser spreads every input bit over the output.
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string suffix(6, ' ');
    for (char& c : suffix) {
        c = kLetters[x % (sizeof kLetters - 1)];
        x /= sizeof kLetters - 1;
    }
    return suffix;
}

// A new file beside the path; an existing file of the chosen name, the user's or another
// save's, is never opened (O_EXCL), another name is tried instead.
int CreateTemporaryBeside(const std::string& path, std::string& temp) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = path + "." + RandomSuffix() + ".tmp";
        const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
    auto fail = [&] {
        if (error) *error = std::strerror(errno);
        return false;
    };
    std::string temp;
    const int fd = CreateTemporaryBeside(path, temp);
    if (fd < 0) return fail();
    FILE* file = fdopen(fd, "wb");
    if (!file) {
        fail();
        close(fd);
        std::remove(temp.c_str());
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0 &&
              Sync(fileno(file)) == 0;
    if (!ok) fail();
    if (std::fclose(file) != 0 && ok) ok = fail();
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = fail();
    if (!ok) {
        std::remove(temp.c_str());
        return false;
    }
    if (!SyncFolder(path))
        DebugOutput("the folder of " + path + " could not be flushed after the save (" + std::strerror(errno) + ")");
    return true;
}

void IgnoreFileSizeLimitSignal() { std::signal(SIGXFSZ, SIG_IGN); }

void SetSyncFunction(SyncFunction sync) { gSync.store(sync); }

}  // namespace platform
