/*
 * Collects entries in memory and lays them out as an archive: magic and version, then per entry a
 * zero byte, a name-length byte, the name, a 32-bit size and a 64-bit time (little-endian), then
 * an end flag and every entry's bytes in the same order. The whole buffer is then scrambled with
 * PakDescramble. AddFile keeps a running total so no entry can push the archive past
 * kPakMaxFileSize; AddFolder reads a tree in sorted path order and feeds AddFile; Write builds and
 * replaces the target through a temporary file.
 */
#include "data/PakWriter.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "data/DiskFiles.h"
#include "data/PakFormat.h"
#include "platform/AtomicFile.h"
#include "platform/WholeFile.h"

namespace {
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    // Little-endian: 0x01020304 is written as 04 03 02 01.
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void PutU64(std::vector<uint8_t>& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
}  // namespace

bool PakWriter::AddFile(const std::string& name, std::vector<uint8_t> data, uint64_t fileTime, std::string& error) {
    std::string stored = name;
    std::replace(stored.begin(), stored.end(), '/', '\\');
    if (stored.empty() || stored.size() > kPakMaxNameLength) {
        error = "entry name '" + name + "' is empty or longer than 255 bytes";
        return false;
    }
    // Every offset must fit in 32 bits: a record is 14 bytes plus its name.
    const uint64_t grown = mTotal + 14 + stored.size() + data.size();
    if (grown > kPakMaxFileSize) {
        error = "archive would exceed 4 GiB";
        return false;
    }
    // The total grows only when the entry is accepted, so a refused entry leaves the writer as it
    // was.
    mTotal = grown;
    mEntries.push_back(Entry{std::move(stored), std::move(data), fileTime});
    return true;
}

bool PakWriter::AddFolder(const std::string& dir, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // An error from is_regular_file also ends the walk and is reported below.
        if (it->is_regular_file(ec)) files.push_back(it->path());
    }
    if (ec) {
        error = "cannot read folder '" + dir + "': " + ec.message();
        return false;
    }
    // Sorting gives the same archive order for the same tree, whatever order the directory listing
    // returns.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::vector<uint8_t> data;
        if (!platform::ReadWholeFile(file.string(), kPakMaxFileSize, data)) {
            error = "cannot read '" + file.string() + "': " + platform::DescribeReadFailure(errno, kPakMaxFileSize);
            return false;
        }
        struct stat st {};
        stat(file.c_str(), &st);
        // generic_string separates with '/', which AddFile turns into backslashes.
        std::string name = fs::relative(file, dir, ec).generic_string();
        if (!AddFile(name, std::move(data), UnixTimeToFileTime(st.st_mtim.tv_sec, st.st_mtim.tv_nsec), error))
            return false;
    }
    return true;
}

std::vector<uint8_t> PakWriter::Build() const {
    std::vector<uint8_t> out;
    PutU32(out, kPakMagic);
    PutU32(out, kPakVersion);
    for (const Entry& e : mEntries) {
        out.push_back(0);
        // Fits in the byte because AddFile refused names longer than kPakMaxNameLength.
        out.push_back(uint8_t(e.mName.size()));
        out.insert(out.end(), e.mName.begin(), e.mName.end());
        // Fits in 32 bits because AddFile kept the whole archive within kPakMaxFileSize.
        PutU32(out, uint32_t(e.mData.size()));
        PutU64(out, e.mTime);
    }
    out.push_back(kPakEndFlag);
    for (const Entry& e : mEntries) out.insert(out.end(), e.mData.begin(), e.mData.end());
    // Header, table and data are all scrambled, in place.
    PakDescramble(out.data(), out.data(), out.size());  // XOR is its own inverse
    return out;
}

bool PakWriter::Write(const std::string& path, std::string& error) const {
    std::vector<uint8_t> bytes = Build();
    std::string why;
    if (platform::WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &why))
        return true;
    error = "cannot write '" + path + "': " + why;
    return false;
}
