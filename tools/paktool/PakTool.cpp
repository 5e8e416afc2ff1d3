/*
 * Implements paktool's create, list and extract commands on top of the pak helpers. RunPakTool
 * picks a command by its first argument and the argument count. List and extract both read the
 * whole archive and parse its directory through LoadArchive. Extract turns each entry name into a
 * relative path with SafeExtractPath, checks again after following links that the target stays in
 * the output folder, then descrambles the entry's bytes into the file.
 */
#include "tools/paktool/PakTool.h"

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "data/PakDirectory.h"
#include "data/PakFormat.h"
#include "data/PakWriter.h"
#include "platform/WholeFile.h"

namespace fs = std::filesystem;

namespace {
const char kUsage[] =
    "usage: paktool create OUT.pak DIR\n"
    "       paktool list PAK\n"
    "       paktool extract PAK DIR\n";

bool LoadArchive(const std::string& path, std::vector<uint8_t>& bytes, std::vector<PakDirEntry>& dir,
                 std::ostream& err) {
    // The read is capped at kPakMaxFileSize, and errno from the failed read chooses the message.
    if (!platform::ReadWholeFile(path, kPakMaxFileSize, bytes)) {
        err << "paktool: cannot read '" << path << "': " << platform::DescribeReadFailure(errno, kPakMaxFileSize) << "\n";
        return false;
    }
    std::string error;
    if (!ParsePakDirectory(bytes.data(), bytes.size(), dir, error)) {
        err << "paktool: " << path << ": " << error << "\n";
        return false;
    }
    return true;
}

int Create(const std::string& outPath, const std::string& dir, std::ostream& out, std::ostream& err) {
    PakWriter writer;
    std::string error;
    // A failing AddFolder skips Write; the error text from either one goes to err.
    if (!writer.AddFolder(dir, error) || !writer.Write(outPath, error)) {
        err << "paktool: " << error << "\n";
        return 1;
    }
    out << "packed " << writer.Count() << " files into " << outPath << "\n";
    return 0;
}

int List(const std::string& pakPath, std::ostream& out, std::ostream& err) {
    std::vector<uint8_t> bytes;
    std::vector<PakDirEntry> dir;
    if (!LoadArchive(pakPath, bytes, dir, err)) return 1;
    for (const PakDirEntry& e : dir) out << e.mSize << "\t" << e.mName << "\n";
    return 0;
}

// True when `path` stays inside `root` once symbolic links on the way are followed.
bool InsideFolder(const fs::path& root, const fs::path& path) {
    std::error_code ec;
    // weakly_canonical follows links for the part of the path that exists, so a link already on
    // disk inside the output folder is resolved before the comparison.
    fs::path r = fs::weakly_canonical(root, ec);
    if (ec) return false;
    fs::path p = fs::weakly_canonical(path, ec);
    if (ec) return false;
    auto rel = p.lexically_relative(r);
    // A relative path starting with ".." lies outside root. An empty result means no relative path
    // could be formed, and that counts as outside too.
    return !rel.empty() && *rel.begin() != ".." && rel.is_relative();
}

int Extract(const std::string& pakPath, const std::string& dir, std::ostream& out, std::ostream& err) {
    std::vector<uint8_t> bytes;
    std::vector<PakDirEntry> entries;
    if (!LoadArchive(pakPath, bytes, entries, err)) return 1;
    std::error_code ec;
    // An error creating the folder is ignored here; a later failing write reports it for each
    // file.
    fs::create_directories(dir, ec);
    int status = 0;
    size_t written = 0;
    for (const PakDirEntry& e : entries) {
        std::string rel = SafeExtractPath(e.mName);
        fs::path target = fs::path(dir) / rel;
        // A refused entry sets the exit status to 1, but the remaining entries are still
        // extracted.
        if (rel.empty() || !InsideFolder(dir, target)) {
            err << "paktool: refused entry '" << e.mName << "': it would be written outside " << dir << "\n";
            status = 1;
            continue;
        }
        fs::create_directories(target.parent_path(), ec);
        // Copies the entry's bytes out of the archive buffer, then descrambles the copy in place.
        std::vector<uint8_t> data(bytes.begin() + e.mOffset, bytes.begin() + e.mOffset + e.mSize);
        PakDescramble(data.data(), data.data(), data.size());
        std::ofstream file(target, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
        if (!file) {
            err << "paktool: cannot write '" << target.string() << "'\n";
            status = 1;
            continue;
        }
        ++written;
    }
    out << "extracted " << written << " files into " << dir << "\n";
    return status;
}
}  // namespace

std::string SafeExtractPath(const std::string& entryName) {
    // Rejects names holding a zero byte, which would cut the name short in file system calls.
    if (entryName.empty() || entryName.find('\0') != std::string::npos) return std::string();
    // Rejects a colon as the second character, which marks a drive letter such as C:.
    if (entryName.size() >= 2 && entryName[1] == ':') return std::string();
    std::string rel;
    size_t i = 0;
    // Runs with i up to the size so the part after the last separator is handled. For example,
    // "a//./b\c" gives a/b/c, while "/x" or "a/../b" give an empty string.
    while (i <= entryName.size()) {
        size_t j = entryName.find_first_of("\\/", i);
        if (j == std::string::npos) j = entryName.size();
        std::string part = entryName.substr(i, j - i);
        if (i == 0 && part.empty()) return std::string();  // absolute
        if (part == "..") return std::string();
        if (!part.empty() && part != ".") {
            if (!rel.empty()) rel += '/';
            rel += part;
        }
        i = j + 1;
    }
    return rel;
}

int RunPakTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 3 && args[0] == "create") return Create(args[1], args[2], out, err);
    if (args.size() == 2 && args[0] == "list") return List(args[1], out, err);
    if (args.size() == 3 && args[0] == "extract") return Extract(args[1], args[2], out, err);
    // Any other command or argument count prints the usage text and returns 2.
    err << kUsage;
    return 2;
}
