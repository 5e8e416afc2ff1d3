#include "platform/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/WholeFile.h"

namespace platform {
namespace {
constexpr size_t kMaxUserDirsBytes = size_t(64) << 10;

std::string EnvOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}
std::string WithSlash(std::string s) {
    if (!s.empty() && s.back() != '/') s += '/';
    return s;
}
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The value of one "KEY=value" line, read as the shell would read this simple form; nothing
// when the line is another key or not that simple form.
std::optional<std::string> ValueOfLine(std::string_view line, std::string_view key, const std::string& home) {
    size_t i = 0;
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (line.substr(i, key.size()) != key) return std::nullopt;
    i += key.size();
    if (i >= line.size() || line[i] != '=') return std::nullopt;
    ++i;
    const bool quoted = i < line.size() && line[i] == '"';
    if (quoted) ++i;
    std::string value;
    // Only a leading $HOME, followed by "/" or the value's end, is expanded.
    const std::string_view rest = line.substr(i);
    if (rest.starts_with("$HOME") &&
        (rest.size() == 5 || rest[5] == '/' || (quoted && rest[5] == '"') || (!quoted && IsBlank(rest[5])))) {
        if (home.empty()) return std::nullopt;
        value = home;
        while (value.size() > 1 && value.back() == '/') value.pop_back();
        i += 5;
    }
    bool closed = !quoted;
    for (; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\\') {
            // In double quotes a backslash escapes only these; elsewhere it stays.
            if (i + 1 >= line.size()) return std::nullopt;
            const char next = line[i + 1];
            if (!quoted || next == '$' || next == '`' || next == '"' || next == '\\') {
                value += next;
                ++i;
            } else {
                value += c;
            }
        } else if (c == '$' || c == '`') {
            return std::nullopt;  // another expansion: not ours to run
        } else if (quoted && c == '"') {
            closed = true;
            ++i;
            break;
        } else if (!quoted && IsBlank(c)) {
            break;
        } else if (!quoted && std::string_view("\"';&|()<>").find(c) != std::string_view::npos) {
            return std::nullopt;  // shell syntax beyond a plain word
        } else {
            value += c;
        }
    }
    if (!closed) return std::nullopt;
    // After the value only blanks or a comment.
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i < line.size() && line[i] != '#') return std::nullopt;
    if (value.empty() || value[0] != '/') return std::nullopt;
    return value;
}
}  // namespace

std::string GetHomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* pw = getpwuid(getuid())) return pw->pw_dir ? pw->pw_dir : "";
    return std::string();
}

std::string GetAppDataFolder(const std::string& company, const std::string& product) {
    std::string base = WithSlash(EnvOr("XDG_DATA_HOME", GetHomeFolder() + "/.local/share"));
    return base + company + "/" + product + "/";
}

std::string GetConfigFolder() {
    return WithSlash(EnvOr("XDG_CONFIG_HOME", GetHomeFolder() + "/.config"));
}

std::string ParseUserDirs(std::string_view text, std::string_view key, const std::string& home) {
    std::string found;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (std::optional<std::string> value = ValueOfLine(line, key, home)) found = *value;
    }
    return WithSlash(found);
}

std::string GetUserFolder(const std::string& key, const std::string& fallback) {
    if (const char* dir = std::getenv(key.c_str()); dir && dir[0] == '/') return WithSlash(dir);
    const std::string home = GetHomeFolder();
    // A file that cannot be read (or is no regular file, or is far larger than a list of a
    // few folders) gives no folder, as a missing one does.
    std::string text;
    if (!ReadWholeFile(GetConfigFolder() + "user-dirs.dirs", kMaxUserDirsBytes, text)) text.clear();
    std::string folder = ParseUserDirs(text, key, home);
    if (folder.empty() && !home.empty()) folder = WithSlash(home) + fallback + "/";
    return folder;
}

std::string GetDesktopFolder() { return GetUserFolder("XDG_DESKTOP_DIR", "Desktop"); }

std::string GetPicturesFolder() { return GetUserFolder("XDG_PICTURES_DIR", "Pictures"); }

std::vector<std::string> GetPictureFolders() {
    std::vector<std::string> folders;
    for (std::string folder : {GetDesktopFolder(), GetPicturesFolder()})
        if (!folder.empty() && (folders.empty() || folders.front() != folder)) folders.push_back(folder);
    return folders;
}

bool MakeUserFolder(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}
}  // namespace platform
