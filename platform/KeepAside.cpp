/*
 * Tries the .bad names in turn, skips any that lstat finds, and renames onto the first free one.
 */
#include "platform/KeepAside.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

bool KeepFileAside(const std::string& path, std::string& keptAs, std::string& error) {
    keptAs.clear();
    for (int n = 1; n < 100; ++n) {
        const std::string name = path + ".bad" + (n == 1 ? std::string() : std::to_string(n));
        struct stat st;
        // lstat, not stat, so a dangling link still counts as a taken name.
        if (lstat(name.c_str(), &st) == 0) continue;
        if (std::rename(path.c_str(), name.c_str()) == 0) {
            keptAs = name;
            return true;
        }
        if (errno == ENOENT) return true;  // gone meanwhile: nothing left to keep
        error = std::strerror(errno);
        return false;
    }
    error = "every name for it is taken";
    return false;
}

}  // namespace platform
