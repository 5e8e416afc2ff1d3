#pragma once
// XDG folders in a temporary folder for the run of a demo tool: nothing of the player's is
// touched. The folder goes with the object.
#include <cstdlib>
#include <filesystem>
#include <string>

class TemporaryHome {
public:
    // prefix names the folder ("palmoria-<prefix>-XXXXXX").
    explicit TemporaryHome(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / ("palmoria-" + prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) mPath = pattern;
        setenv("XDG_CONFIG_HOME", (mPath + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (mPath + "/data").c_str(), 1);
    }
    ~TemporaryHome() {
        std::error_code ec;
        if (!mPath.empty()) std::filesystem::remove_all(mPath, ec);
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;
    bool Ok() const { return !mPath.empty(); }

private:
    std::string mPath;
};
