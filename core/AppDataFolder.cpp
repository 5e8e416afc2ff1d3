#include "core/AppDataFolder.h"

#include <mutex>

#include "core/PathUtil.h"
#include "platform/DebugOutput.h"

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
    std::string error;
    // Not fatal: the game runs, and each save that needs the folder tries again and says why.
    if (!MakeDirs(path, &error)) platform::DebugOutput(error + "\n");
}
