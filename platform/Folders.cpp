#include "platform/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace platform {
namespace {
std::string EnvOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}
std::string WithSlash(std::string s) {
    if (!s.empty() && s.back() != '/') s += '/';
    return s;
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

std::string GetDesktopFolder() {
    if (const char* dir = std::getenv("XDG_DESKTOP_DIR"); dir && *dir) return WithSlash(dir);
    // user-dirs.dirs holds lines like XDG_DESKTOP_DIR="$HOME/Desktop".
    std::ifstream in(GetConfigFolder() + "user-dirs.dirs");
    std::string line;
    const std::string home = GetHomeFolder();
    while (std::getline(in, line)) {
        const std::string key = "XDG_DESKTOP_DIR=\"";
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (!value.empty() && value.back() == '"') value.pop_back();
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        if (!value.empty() && value[0] == '/') return WithSlash(value);
    }
    return WithSlash(home + "/Desktop");
}
}  // namespace platform
