#include "platform/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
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

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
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

constexpr char kSuffixLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr size_t kSuffixLength = 6;

// Six characters no two calls share in practice; the exclusive create below makes sure.
std::string RandomSuffix() {
    static std::atomic<uint64_t> counter{0};
    uint64_t x = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^ (uint64_t(getpid()) << 32) ^
                 (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
    // splitmix64's finaliser spreads every input bit over the output.
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    std::string suffix(kSuffixLength, ' ');
    for (char& c : suffix) {
        c = kSuffixLetters[x % (sizeof kSuffixLetters - 1)];
        x /= sizeof kSuffixLetters - 1;
    }
    return suffix;
}

// A link is written through: the file saved is the one the links lead to, so that a save kept
// in another folder through a link stays there. A missing file ends the walk (a dangling link
// names the file to create).
bool FollowLinks(const std::string& path, std::string& target) {
    target = path;
    for (int hops = 0;; ++hops) {
        struct stat st;
        if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        if (hops == 40) {
            errno = ELOOP;
            return false;
        }
        char link[PATH_MAX];
        const ssize_t n = readlink(target.c_str(), link, sizeof link);
        if (n < 0) return false;
        if (size_t(n) == sizeof link) {
            errno = ENAMETOOLONG;
            return false;
        }
        const std::string to(link, size_t(n));
        target = to[0] == '/' ? to : FolderOf(target) + "/" + to;
    }
}

// A new file beside the path; an existing file of the chosen name, the user's or another
// save's, is never opened (O_EXCL), another name is tried instead. The file is locked while it
// is written, which tells a later save that it is no stale leftover.
int CreateTemporaryBeside(const std::string& path, std::string& temp) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = path + "." + RandomSuffix() + ".tmp";
        const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return fd;
        }
        // A file system without locks only loses the guard, not the save.
        flock(fd, LOCK_EX);
        // Another save may have taken it for a leftover between the create and the lock.
        struct stat st;
        if (fstat(fd, &st) == 0 && st.st_nlink == 0) {
            close(fd);
            continue;
        }
        return fd;
    }
    errno = EEXIST;
    return -1;
}

// "<name>.<six letters or digits>.tmp": the name of a temporary file of ours for `name`.
bool IsTemporaryNameFor(const std::string& entry, const std::string& name) {
    const size_t length = name.size() + 1 + kSuffixLength + 4;
    if (entry.size() != length || entry.compare(0, name.size(), name) != 0 || entry[name.size()] != '.' ||
        entry.compare(length - 4, 4, ".tmp") != 0)
        return false;
    for (size_t i = name.size() + 1; i < length - 4; ++i) {
        const char c = entry[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

// A temporary file nobody holds is what a killed save left behind.
void RemoveIfStale(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat held, named;
    if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        lstat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
        if (unlink(path.c_str()) == 0) DebugOutput("removed " + path + ", left by an interrupted save\n");
    }
    close(fd);
}

void RemoveStaleTemporaries(const std::string& path) {
    const std::string folder = FolderOf(path), name = NameOf(path);
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    while (dirent* entry = readdir(dir))
        if (IsTemporaryNameFor(entry->d_name, name)) RemoveIfStale(folder + "/" + entry->d_name);
    closedir(dir);
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
    auto fail = [&] {
        if (error) *error = std::strerror(errno);
        return false;
    };
    std::string target;
    if (!FollowLinks(path, target)) return fail();
    // Only a regular file is replaced: a device, a pipe, a socket or a folder at the end of the
    // links is never renamed over (run as root, that would replace a node of /dev).
    struct stat existing;
    const bool exists = lstat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        if (error) *error = "not a regular file";
        errno = EINVAL;
        return false;
    }
    const bool replacing = exists;
    std::string temp;
    const int fd = CreateTemporaryBeside(target, temp);
    if (fd < 0) return fail();
    // The lock lives as long as one descriptor of the file is open: this one, until the rename.
    const int lock = dup(fd);
    FILE* file = fdopen(fd, "wb");
    if (!file) {
        fail();
        close(fd);
        if (lock >= 0) close(lock);
        std::remove(temp.c_str());
        return false;
    }
    // The file replaced keeps its permissions (a save shared with others, or kept private).
    if (replacing && fchmod(fileno(file), existing.st_mode & 0777) != 0)
        DebugOutput("the permissions of " + target + " could not be kept (" + std::strerror(errno) + ")\n");
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0 &&
              Sync(fileno(file)) == 0;
    if (!ok) fail();
    if (std::fclose(file) != 0 && ok) ok = fail();
    if (ok && std::rename(temp.c_str(), target.c_str()) != 0) ok = fail();
    if (!ok) std::remove(temp.c_str());
    if (lock >= 0) close(lock);
    if (!ok) return false;
    if (!SyncFolder(target))
        DebugOutput("the folder of " + target + " could not be flushed after the save (" + std::strerror(errno) + ")");
    // Leftovers of saves a kill cut short, beside the file (and beside the link that leads to it).
    RemoveStaleTemporaries(target);
    if (target != path) RemoveStaleTemporaries(path);
    return true;
}

void IgnoreFileSizeLimitSignal() { std::signal(SIGXFSZ, SIG_IGN); }

SyncFunction SetSyncFunction(SyncFunction sync) { return gSync.exchange(sync); }

}  // namespace platform
