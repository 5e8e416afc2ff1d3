#pragma once
// Helpers shared by the data-layer tests.
#include <unistd.h>

#include <string>
#include <vector>

#include "data/PakWriter.h"
#include "tests/support/TempDir.h"

// Runs the scope in another working folder.
class ScopedCwd {
public:
    explicit ScopedCwd(const std::string& dir) {
        char buf[4096];
        mOld = getcwd(buf, sizeof buf) ? buf : ".";
        mOk = chdir(dir.c_str()) == 0;
    }
    ~ScopedCwd() { (void)!chdir(mOld.c_str()); }
    bool ok() const { return mOk; }

private:
    std::string mOld;
    bool mOk = false;
};

inline std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// A scrambled archive of (name, content) pairs, built with paktool's writer.
inline std::vector<uint8_t> BuildPak(const std::vector<std::pair<std::string, std::string>>& files) {
    PakWriter writer;
    std::string error;
    for (const auto& [name, content] : files) writer.AddFile(name, Bytes(content), 0x01D0000000000000ull, error);
    return writer.Build();
}

inline std::string AsString(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }
