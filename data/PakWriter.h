#pragma once
// Builds a scrambled pak archive. Used by paktool and by tests that need an archive.
#include <cstdint>
#include <string>
#include <vector>

class PakWriter {
public:
    // `name` is stored as given except that "/" becomes "\"; at most 255 bytes.
    bool AddFile(const std::string& name, std::vector<uint8_t> data, uint64_t fileTime, std::string& error);
    // Adds every regular file below `dir`, in name order, named by its path relative to `dir`.
    bool AddFolder(const std::string& dir, std::string& error);
    // Writes the archive to a temporary file beside `path` and renames it over `path`.
    bool Write(const std::string& path, std::string& error) const;
    // The whole scrambled archive in memory.
    std::vector<uint8_t> Build() const;

    size_t Count() const { return mEntries.size(); }

private:
    struct Entry {
        std::string mName;
        std::vector<uint8_t> mData;
        uint64_t mTime = 0;
    };
    std::vector<Entry> mEntries;
    uint64_t mTotal = 9;  // archive size so far: header and end flag
};
