/*
 * Reads "config.xml" through the Parser base, which hands each element to HandleElement: "title"
 * goes to the host, "cursor" fills gCursorHotSpots, and "config" compares the file's data version
 * with the one the host stored. A changed version calls WipeAppDataFolder, which checks that the
 * data folder lies strictly inside the platform's data home, moves every profile file into a
 * versioned folder, and only then deletes the rest. The host records the new version only after a
 * wipe that returned true, so a refused or partial wipe is attempted again on the next start.
 */
#include "data/ConfigStats.h"

#include <filesystem>
#include <vector>

#include "core/AppDataFolder.h"
#include "core/GameLog.h"
#include "core/PathUtil.h"
#include "platform/DebugOutput.h"
#include "platform/Folders.h"
#include "platform/Utf.h"

NamedTable<std::pair<int32_t, int32_t>> gCursorHotSpots;

namespace fs = std::filesystem;

namespace {

constexpr const char* kKeptPrefix = "profiles-before-version-";

// weakly_canonical resolves "." and ".." and links in the part that exists. Trailing slashes are
// trimmed so that "/a/b/" becomes "/a/b", which the prefix test in WipeAppDataFolder needs. Any
// error gives an empty string, and the caller treats that as a refusal.
std::string Resolved(const std::string& path) {
    std::error_code ec;
    std::string s = fs::weakly_canonical(path, ec).string();
    if (ec) return std::string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

// This is a prefix test, so "profiles.xml" and the files kept beside it, such as
// "profiles.xml.bad", all count as profiles.
bool IsProfilesFile(const std::string& name) { return name.rfind("profiles.xml", 0) == 0; }

// A name in the kept folder that no earlier wipe used.
fs::path FreeName(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    fs::path path = folder / name;
    // Tries the plain name, then "name.2", "name.3" and so on. For example, with "profiles.xml"
    // and "profiles.xml.2" already present it returns "profiles.xml.3". symlink_status counts a
    // dangling link as taken, so nothing is ever overwritten.
    for (int n = 2; fs::exists(fs::symlink_status(path, ec)); ++n) path = folder / (name + "." + std::to_string(n));
    return path;
}

void Log(const std::string& text) {
    platform::DebugOutput(text + "\n");
    GameLog::WriteLine(platform::Utf8ToUtf16(text));
}

}  // namespace

std::string KeptProfilesFolderName(int version) { return kKeptPrefix + std::to_string(version); }

// The output is cleared first so that every refusal leaves it empty.
bool WipeAppDataFolder(int version, std::string* keptIn) {
    if (keptIn) keptIn->clear();
    const std::string folder = GetAppDataFolder();
    // The data home itself: the folder the platform puts every product's folder in.
    const std::string home = Resolved(platform::GetAppDataFolder("", ""));
    const std::string target = Resolved(folder);
    // Example: with home "/h", a target of "/h/x" passes. "/h" itself fails the length test, and
    // "/hx" fails the '/' test, so a sibling folder whose name only shares the prefix is refused.
    if (folder.empty() || home.empty() || target.size() <= home.size() + 1 || target.compare(0, home.size(), home) != 0 ||
        target[home.size()] != '/') {
        Log("Data folder not wiped: '" + folder + "' is not inside the data home");
        return false;
    }

    std::error_code ec;
    std::vector<fs::path> profiles, others;
    bool versionFile = false;
    // If the iterator cannot be opened, the loop body never runs and ec is checked afterwards. A
    // missing folder counts as empty.
    for (const fs::directory_entry& entry : fs::directory_iterator(target, ec)) {
        const std::string name = entry.path().filename().string();
        // What the player keeps: earlier saves and the screenshots.
        if (name.rfind(kKeptPrefix, 0) == 0 || name == kScreenshotFolderName) continue;
        // "version.txt" is only noted here and is not put among the others, so it is removed
        // separately after everything else.
        if (name == "version.txt") versionFile = true;
        // Whatever it is: an unreadable file kept aside ("profiles.xml.bad") may be a folder or
        // a link, moved there as it was.
        else if (IsProfilesFile(name)) profiles.push_back(entry.path());
        else others.push_back(entry.path());
    }
    if (ec && ec != std::errc::no_such_file_or_directory) {
        Log("Data folder not wiped: " + target + ": " + ec.message());
        return false;
    }

    // The saves first: nothing is deleted unless every one of them is safe.
    if (!profiles.empty()) {
        // The kept folder's name starts with kKeptPrefix, so the skip above leaves it alone in
        // this wipe and in later ones.
        const fs::path kept = fs::path(target) / KeptProfilesFolderName(version);
        fs::create_directories(kept, ec);
        for (const fs::path& file : profiles) {
            // If create_directories failed, this rename fails too and the wipe stops before
            // anything has been deleted.
            fs::rename(file, FreeName(kept, file.filename().string()), ec);
            if (ec) {
                Log("Data folder not wiped: " + file.string() + " could not be kept aside: " + ec.message());
                return false;
            }
        }
        if (keptIn) *keptIn = kept.string();
    }
    // Deletion continues past a failure so that as much as possible goes, but ok stays false once
    // any removal fails.
    bool ok = true;
    for (const fs::path& path : others) {
        fs::remove_all(path, ec);
        ok = ok && !ec;
    }
    // "version.txt" is removed only when every other removal succeeded.
    if (ok && versionFile) ok = fs::remove(fs::path(target) / "version.txt", ec) && !ec;
    // The data folder exists afterwards, even if it was missing when the wipe began.
    MakeDirs(target);
    if (!ok) Log("Data folder " + target + " was not wiped whole: " + ec.message());
    return ok;
}

// All the parsing happens inside the constructor. mHost is used only by HandleElement, which runs
// during this call.
ConfigStats::ConfigStats(ConfigHost& host) : mHost(host) { LoadFile("config.xml"); }

void ConfigStats::HandleElement(const WString& name) {
    if (name == u"config") {
        // A "config" element without a version changes nothing.
        if (!HasAttribute(u"version")) return;
        const int version = GetAttributeInt(u"version");
        if (!mHost.HasDataVersion()) {
            Log("No data version was stored: version " + std::to_string(version) +
                " is recorded and the data folder is kept as it is");
            mHost.SetDataVersion(version);
            return;
        }
        const int old = mHost.GetDataVersion();
        // The stored version matches, so the folder is left as it is.
        if (version == old) return;
        std::string kept;
        // Recorded only after the wipe: a refused or unfinished one is tried again next start.
        if (!WipeAppDataFolder(version, &kept)) return;
        mWiped = true;
        Log("Data version " + std::to_string(old) + " became " + std::to_string(version) + ": the data folder " +
            GetAppDataFolder() + " was emptied" +
            (kept.empty() ? std::string(" (no profiles to keep)") : "; the profiles are kept in " + kept));
        mHost.SetDataVersion(version);
    } else if (name == u"title") {
        mHost.SetTitle(GetAttribute(u"name"));
    } else if (name == u"cursor") {
        gCursorHotSpots.Set(GetAttribute(u"name"), {GetAttributeInt(u"x"), GetAttributeInt(u"y")});
    }
}
