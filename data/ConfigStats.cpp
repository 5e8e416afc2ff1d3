#include "data/ConfigStats.h"

#include <filesystem>

#include "platform/DebugOutput.h"
#include "platform/Folders.h"
#include "core/AppDataFolder.h"
#include "core/PathUtil.h"

NamedTable<std::pair<int32_t, int32_t>> gCursorHotSpots;

namespace {
std::string Resolved(const std::string& path) {
    std::error_code ec;
    std::string s = std::filesystem::weakly_canonical(path, ec).string();
    if (ec) return std::string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}
}  // namespace

bool WipeAppDataFolder() {
    const std::string folder = GetAppDataFolder();
    // The data home itself: the folder the platform puts every product's folder in.
    const std::string home = Resolved(platform::GetAppDataFolder("", ""));
    const std::string target = Resolved(folder);
    if (folder.empty() || home.empty() || target.size() <= home.size() + 1 || target.compare(0, home.size(), home) != 0 ||
        target[home.size()] != '/') {
        platform::DebugOutput("Data folder not wiped: '" + folder + "' is not inside the data home\n");
        return false;
    }
    bool ok = DeleteTree(target);
    MakeDirs(target);
    return ok;
}

ConfigStats::ConfigStats(ConfigHost& host) : mHost(host) { LoadFile("config.xml"); }

void ConfigStats::HandleElement(const WString& name) {
    if (name == u"config") {
        if (!HasAttribute(u"version")) return;
        const int version = GetAttributeInt(u"version");
        if (version == mHost.GetDataVersion()) return;
        WipeAppDataFolder();
        // Recorded at once, so the next start does not wipe again.
        mHost.SetDataVersion(version);
    } else if (name == u"title") {
        mHost.SetTitle(GetAttribute(u"name"));
    } else if (name == u"cursor") {
        gCursorHotSpots.Set(GetAttribute(u"name"), {GetAttributeInt(u"x"), GetAttributeInt(u"y")});
    }
}
