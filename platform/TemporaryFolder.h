#pragma once
// A folder of its own under the system's temporary folder ($TMPDIR, else /tmp), named
// "palmoria-<prefix>-XXXXXX" (made as mkdtemp makes it, so no two runs share one), removed with
// everything in it when the object goes. For tests, tools, benchmarks and fuzz targets.
#include <string>

namespace platform {

class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // False when the folder could not be made; Path() is then empty.
    bool Ok() const { return !mPath.empty(); }
    // Without a trailing "/".
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
};

}  // namespace platform
