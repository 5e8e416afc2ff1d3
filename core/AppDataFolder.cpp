#include "core/AppDataFolder.h"

#include <mutex>

#include "core/PathUtil.h"

namespace {
std::mutex gFolderLock;
std::string gAppDataFolder;
}  // namespace

std::string GetAppDataFolder() {
    std::lock_guard lock(gFolderLock);
    return gAppDataFolder;
}

void SetAppDataFolder(const std::string& path) {
    {
        std::lock_guard lock(gFolderLock);
        gAppDataFolder = path;
    }
    MakeDirs(path);
}
