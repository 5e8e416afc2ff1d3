#include "platform/TemporaryFolder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    std::string pattern = (base / ("palmoria-" + prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data())) mPath = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    if (mPath.empty()) return;
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::remove_all(mPath, ec) != static_cast<std::uintmax_t>(-1) && !ec) return;
    // A folder inside left without rights (a test of an unreadable folder) is opened up first;
    // links are not followed, so nothing outside is touched.
    fs::permissions(mPath, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(mPath, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        std::error_code ignored;
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(mPath, ec);
}

}  // namespace platform
