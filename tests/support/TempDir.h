#pragma once
// A temporary folder removed at the end of the test, and scoped XDG folder overrides.
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/TemporaryFolder.h"
#include "platform/WholeFile.h"

class TempDir : public platform::TemporaryFolder {
public:
    TempDir() : TemporaryFolder("test") {}

    const std::string& path() const { return Path(); }
    std::string operator/(const std::string& name) const { return Path() + "/" + name; }

    void Write(const std::string& name, const std::string& bytes) const {
        std::filesystem::path p = std::filesystem::path(Path()) / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // Empty when the file cannot be read.
    std::string Read(const std::string& name) const { return ReadTestFile(Path() + "/" + name); }

    // Any file a test reads whole (a fixture, a file the game wrote), up to 1 GiB.
    static std::string ReadTestFile(const std::string& path) {
        std::string bytes;
        platform::ReadWholeFile(path, size_t(1) << 30, bytes);
        return bytes;
    }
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
