/*
 * Maps the game's paths, which use '\' separators and any letter case, onto a case-sensitive POSIX
 * file system. ResolveDiskPath first tries the path as given, then walks it one component at a
 * time, listing each folder and taking the first sorted name that matches without regard to case.
 * FindDiskFiles resolves the folder part the same way, filters its listing with WildcardMatch, and
 * fills each result from stat.
 */
#include "data/DiskFiles.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>

namespace {
bool EqualNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::vector<std::string> ListFolder(const std::string& folder) {
    std::vector<std::string> names;
    // An empty folder means the current directory.
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return names;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(std::move(name));
    }
    closedir(dir);
    // Sorting makes the listings, and so the case-insensitive choice among names that differ only
    // in case, the same on every run.
    std::sort(names.begin(), names.end());
    return names;
}

bool Exists(const std::string& path) {
    struct stat st;
    // lstat counts a dangling link as existing.
    return lstat(path.c_str(), &st) == 0;
}

// Windows-style wildcard match without regard to case.
bool WildcardMatch(const char* pattern, const char* name) {
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name) {
        // This is greedy matching with backtracking. It remembers the last '*' and where that star
        // began matching. On a mismatch the star takes one more character and matching restarts
        // just after the star.
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern == '?' ||
                   std::toupper(static_cast<unsigned char>(*pattern)) == std::toupper(static_cast<unsigned char>(*name))) {
            ++pattern;
            ++name;
        } else if (star) {
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == 0;
}
}  // namespace

std::string ResolveDiskPath(const std::string& path, bool allowMissingLast) {
    std::string p = path;
    std::replace(p.begin(), p.end(), '\\', '/');
    if (p.empty() || Exists(p)) return p;

    // An absolute path keeps its leading slash.
    std::string out = p[0] == '/' ? "/" : "";
    size_t i = 0;
    while (i < p.size()) {
        size_t j = p.find('/', i);
        if (j == std::string::npos) j = p.size();
        std::string part = p.substr(i, j - i);
        const bool last = j >= p.size();
        i = j + 1;
        // Doubled and trailing slashes give empty components, which are skipped.
        if (part.empty()) continue;
        std::string joined = out.empty() || out.back() == '/' ? out + part : out + "/" + part;
        // "." and ".." pass through without a lookup.
        if (part == "." || part == ".." || Exists(joined)) {
            out = joined;
            continue;
        }
        std::string match;
        for (const std::string& name : ListFolder(out)) {
            if (EqualNoCase(name, part)) {
                match = name;
                break;
            }
        }
        if (match.empty()) {
            // A missing last component is kept as given so that a file can be created there. Any
            // other miss gives an empty string.
            if (last && allowMissingLast) return joined;
            return std::string();
        }
        out = out.empty() || out.back() == '/' ? out + match : out + "/" + match;
    }
    return out;
}

uint64_t UnixTimeToFileTime(int64_t seconds, int64_t nanoseconds) {
    constexpr int64_t kEpochDifference = 11644473600;  // 1601-01-01 to 1970-01-01, in seconds
    // For example, seconds 0 gives 11644473600 × 10,000,000 = 116444736000000000. Times before
    // 1601 give 0.
    int64_t t = (seconds + kEpochDifference) * 10000000 + nanoseconds / 100;
    return t < 0 ? 0 : uint64_t(t);
}

std::vector<PakFindResult> FindDiskFiles(const std::string& pattern) {
    std::vector<PakFindResult> results;
    std::string p = pattern;
    std::replace(p.begin(), p.end(), '\\', '/');
    size_t slash = p.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : p.substr(0, slash);
    std::string filePattern = slash == std::string::npos ? p : p.substr(slash + 1);
    // "*.*" becomes "*" so that names without a dot also match.
    if (filePattern == "*.*") filePattern = "*";
    if (filePattern.empty()) return results;
    if (!folder.empty()) {
        folder = ResolveDiskPath(folder, false);
        if (folder.empty()) return results;
    } else if (slash == 0) {
        folder = "/";
    }
    for (const std::string& name : ListFolder(folder)) {
        if (!WildcardMatch(filePattern.c_str(), name.c_str())) continue;
        std::string full = folder.empty() ? name : (folder.back() == '/' ? folder + name : folder + "/" + name);
        struct stat st;
        // stat follows links, so a broken link is left out of the results.
        if (stat(full.c_str(), &st) != 0) continue;
        PakFindResult r;
        r.mFileName = name;
        r.mIsFolder = S_ISDIR(st.st_mode);
        // Folders report size 0.
        r.mSize = r.mIsFolder ? 0 : uint32_t(st.st_size);
        r.mTime = UnixTimeToFileTime(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
        results.push_back(std::move(r));
    }
    return results;
}
