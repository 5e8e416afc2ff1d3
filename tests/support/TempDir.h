#pragma once
// A temporary folder removed at the end of the test, and scoped XDG folder overrides.
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "palmoria-test-XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        mPath = made ? made : "";
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(mPath, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(mPath, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return mPath; }
    std::string operator/(const std::string& name) const { return mPath + "/" + name; }

    void Write(const std::string& name, const std::string& bytes) const {
        std::filesystem::path p = std::filesystem::path(mPath) / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(std::filesystem::path(mPath) / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string mPath;
};

// Sets an environment variable for the scope and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : mName(name) {
        if (const char* old = std::getenv(name)) {
            mHad = true;
            mOld = old;
        }
        setenv(name, value.c_str(), 1);
    }
    // Unset for the scope.
    ScopedEnv(const char* name, std::nullptr_t) : mName(name) {
        if (const char* old = std::getenv(name)) {
            mHad = true;
            mOld = old;
        }
        unsetenv(name);
    }
    ~ScopedEnv() {
        if (mHad) setenv(mName, mOld.c_str(), 1);
        else unsetenv(mName);
    }

private:
    const char* mName;
    bool mHad = false;
    std::string mOld;
};
