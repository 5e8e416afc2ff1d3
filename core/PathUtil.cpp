#include "core/PathUtil.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/Folders.h"

namespace {
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

size_t LastSeparator(std::string_view path) {
    for (size_t i = path.size(); i > 0; --i)
        if (IsSeparator(path[i - 1])) return i - 1;
    return std::string_view::npos;
}
}  // namespace

std::string GetFileName(std::string_view path) {
    size_t p = LastSeparator(path);
    return std::string(p == std::string_view::npos ? path : path.substr(p + 1));
}

std::string GetFileDir(std::string_view path) {
    size_t p = LastSeparator(path);
    return p == std::string_view::npos ? std::string() : std::string(path.substr(0, p));
}

std::string RemoveTrailingSlash(std::string_view path) {
    if (!path.empty() && IsSeparator(path.back())) path.remove_suffix(1);
    return std::string(path);
}

std::string ResolveRelativePath(std::string_view dir, std::string_view path) {
    if (path.size() >= 2 && path[1] == ':') return std::string(path);
    bool backslash = dir.find('\\') != std::string_view::npos || path.find('\\') != std::string_view::npos;
    char sep = backslash ? '\\' : '/';
    bool absolute = !dir.empty() && IsSeparator(dir.front());

    std::vector<std::string_view> parts;
    auto add = [&](std::string_view text) {
        size_t i = 0;
        while (i <= text.size()) {
            size_t j = i;
            while (j < text.size() && !IsSeparator(text[j])) ++j;
            std::string_view part = text.substr(i, j - i);
            if (part == "..") {
                // Never climbs above the start.
                if (!parts.empty()) parts.pop_back();
            } else if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
            i = j + 1;
        }
    };
    add(dir);
    add(path);
    std::string out = absolute ? std::string(1, sep) : std::string();
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += sep;
        out += parts[i];
    }
    return out;
}

bool MakeDirs(const std::string& path, std::string* error) {
    if (path.empty()) return true;
    std::error_code ec;
    std::string p = path;
    for (auto& c : p)
        if (c == '\\') c = '/';
    std::filesystem::create_directories(p, ec);
    if (!ec) return true;
    if (error) *error = "the folder " + p + " could not be created: " + ec.message();
    return false;
}

namespace {
// The absolute, resolved form of a path, without a trailing separator.
std::string CanonicalForm(std::string path) {
    for (auto& c : path)
        if (c == '\\') c = '/';
    std::error_code ec;
    std::string s = std::filesystem::weakly_canonical(std::filesystem::path(path), ec).string();
    if (ec) return std::string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

// What a deletion removes: the folders above the last component are resolved, the last one is
// not, so a link named there is the link itself and never the folder it points to.
std::string DeletionTarget(std::string path) {
    for (auto& c : path)
        if (c == '\\') c = '/';
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const size_t slash = path.rfind('/');
    const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    if (last.empty() || last == "." || last == "..") return CanonicalForm(path);
    const std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    std::string dir = CanonicalForm(parent);
    if (dir.empty()) return std::string();
    return dir == "/" ? dir + last : dir + "/" + last;
}
}  // namespace

bool DeleteTree(const std::string& path) {
    if (path.size() < 2) return false;
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string target = DeletionTarget(path);
    // Refused when the path, or where it leads, is the root or the home folder.
    std::string resolved = CanonicalForm(target);
    if (target.empty() || resolved.empty() || target == "/" || resolved == "/") return false;
    std::string home = platform::GetHomeFolder();
    if (!home.empty() && (target == CanonicalForm(home) || resolved == CanonicalForm(home))) return false;
    if (!fs::exists(fs::symlink_status(target, ec))) return false;
    // remove_all never follows a link: a link inside the tree goes, what it points to stays.
    fs::remove_all(target, ec);
    return !ec;
}
