#include "platform/SettingsStore.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string_view>

#include "platform/AtomicFile.h"
#include "platform/DebugOutput.h"
#include "platform/Folders.h"
#include "platform/KeepAside.h"
#include "platform/WholeFile.h"

namespace platform {
namespace {

std::string ToSlashes(std::string s) {
    for (auto& c : s)
        if (c == '\\') c = '/';
    return s;
}

// "Test3D\RuntimeError" -> sub-key "Test3D", name "RuntimeError".
void SplitValuePath(const std::string& path, std::string& subKey, std::string& name) {
    size_t p = path.find_last_of('\\');
    if (p == std::string::npos) {
        subKey.clear();
        name = path;
    } else {
        subKey = path.substr(0, p);
        name = path.substr(p + 1);
    }
}

std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\0': out += "\\0"; break;
        default: out += c;
        }
    }
    return out;
}

bool Unescape(const std::string& s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i >= s.size()) return false;
        switch (s[i]) {
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case '0': out += '\0'; break;
        default: return false;
        }
    }
    return true;
}

bool ValidName(const std::string& name) {
    return !name.empty() && name.find_first_of("=\n\r") == std::string::npos && name[0] != '[' && name[0] != '#';
}

}  // namespace

SettingsStore::SettingsStore(const std::string& key) {
    if (key.empty()) return;
    std::string rest = key;
    const std::string prefix = "SOFTWARE\\";
    if (rest.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), rest.begin(),
                                                    [](char a, char b) { return std::toupper(a) == std::toupper(b); }))
        rest = rest.substr(prefix.size());
    // Keys come from the program, not from outside; still, never let them climb out.
    std::string folder;
    for (const auto& part : std::filesystem::path(ToSlashes(rest))) {
        std::string p = part.string();
        if (p.empty() || p == "." || p == ".." || p == "/") continue;
        folder += p + "/";
    }
    if (folder.empty()) return;
    mPath = GetConfigFolder() + folder + "settings.ini";
    std::string text;
    if (!ReadWholeFile(mPath, kMaxFileBytes, text)) {
        // No file yet: nothing stored. Any other failure (no rights, no regular file, too
        // large) is a file of the player's that cannot be read: kept, as a damaged one is.
        if (errno == ENOENT || errno == ENOTDIR) return;
        mProblem = "cannot be read (" + DescribeReadFailure(errno, kMaxFileBytes) + ")";
    } else if (!Parse(text)) {
        mProblem = "is damaged";
    }
    if (mProblem.empty()) return;
    mDamaged = true;
    mKeys.clear();
    mKeepAside = true;
    std::string error;
    if (!KeepAside(error)) mProblem += "; the defaults are used, and it is kept aside before the settings are saved";
    else if (!mKeptAs.empty()) mProblem += "; it is kept as " + mKeptAs + " and the defaults are used";
    else mProblem += "; the defaults are used";
    DebugOutput(mPath + " " + mProblem + "\n");
}

// The first free name of settings.ini.bad, settings.ini.bad2, ... (platform/KeepAside.h): a
// file kept aside earlier stays too.
bool SettingsStore::KeepAside(std::string& error) {
    if (!KeepFileAside(mPath, mKeptAs, error)) return false;
    mKeepAside = false;
    return true;
}

namespace {
// The next line of the text, without its end: "\n", "\r\n" or a lone "\r" (editors of other
// systems write each; a value never holds a raw CR, Escape writes it as "\r").
bool NextSettingsLine(std::string_view& text, std::string_view& line) {
    if (text.empty()) return false;
    const size_t end = text.find_first_of("\r\n");
    line = text.substr(0, end);
    if (end == std::string_view::npos) {
        text = {};
    } else {
        const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crLf ? 2 : 1));
    }
    return true;
}
}  // namespace

bool SettingsStore::Parse(std::string_view text) {
    // A byte-order mark (an editor's UTF-8) is no part of the first name.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::string_view view;
    std::string section;
    while (NextSettingsLine(text, view)) {
        const std::string line(view);
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            if (line.back() != ']') return false;
            section = line.substr(1, line.size() - 2);
            continue;
        }
        size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0) return false;
        std::string name = line.substr(0, eq);
        std::string typed = line.substr(eq + 1);
        if (typed.size() < 2 || typed[1] != ':') return false;
        std::string body = typed.substr(2);
        if (typed[0] == 'i') {
            char* end = nullptr;
            errno = 0;
            const long long v = std::strtoll(body.c_str(), &end, 10);
            if (body.empty() || *end != '\0') return false;
            // A number past the 32-bit range is refused, not wrapped: the value reads as absent.
            if (errno == ERANGE || v < INT32_MIN || v > INT32_MAX) {
                DebugOutput("settings: " + name + " = " + body + " is outside the integer range and is ignored\n");
                continue;
            }
            mKeys[section][name] = int(v);
        } else if (typed[0] == 's') {
            std::string text;
            if (!Unescape(body, text)) return false;
            mKeys[section][name] = std::move(text);
        } else {
            return false;
        }
    }
    return true;
}

bool SettingsStore::Save(std::string* error) {
    // The file that could not be read is never replaced before it is kept aside.
    if (mKeepAside) {
        std::string why;
        if (!KeepAside(why)) {
            if (error) *error = "the unreadable file could not be kept aside: " + why;
            return false;
        }
        if (!mKeptAs.empty()) DebugOutput("the unreadable " + mPath + " is kept as " + mKeptAs + "\n");
    }
    std::ostringstream out;
    for (const auto& [section, values] : mKeys) {
        if (!section.empty()) out << '[' << section << "]\n";
        for (const auto& [name, value] : values) {
            if (const int* i = std::get_if<int>(&value)) out << name << "=i:" << *i << '\n';
            else out << name << "=s:" << Escape(std::get<std::string>(value)) << '\n';
        }
    }
    // Sections must follow the unnamed key's values, which std::map's order ("" first) gives.
    // A folder that cannot be made says why, not merely that the file's folder is missing.
    const std::filesystem::path folder = std::filesystem::path(mPath).parent_path();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        if (error) *error = "the folder " + folder.string() + " could not be created: " + ec.message();
        return false;
    }
    return WriteFileAtomically(mPath, out.str(), error);
}

const SettingsStore::Value* SettingsStore::Find(const std::string& valuePath) const {
    std::string subKey, name;
    SplitValuePath(valuePath, subKey, name);
    auto key = mKeys.find(subKey);
    if (key == mKeys.end()) return nullptr;
    auto value = key->second.find(name);
    return value == key->second.end() ? nullptr : &value->second;
}

bool SettingsStore::ReadInteger(const std::string& valuePath, int& out) const {
    std::lock_guard lock(mLock);
    const Value* v = Find(valuePath);
    if (!v || !std::holds_alternative<int>(*v)) return false;
    out = std::get<int>(*v);
    return true;
}

bool SettingsStore::ReadString(const std::string& valuePath, std::string& out) const {
    std::lock_guard lock(mLock);
    const Value* v = Find(valuePath);
    if (!v || !std::holds_alternative<std::string>(*v)) return false;
    out = std::get<std::string>(*v);
    return true;
}

bool SettingsStore::Write(const std::string& valuePath, Value value) {
    if (mPath.empty()) return false;
    std::string subKey, name;
    SplitValuePath(valuePath, subKey, name);
    if (!ValidName(name) || subKey.find_first_of("[]\n\r") != std::string::npos) return false;
    std::lock_guard lock(mLock);
    mKeys[subKey][name] = std::move(value);
    return mBatchDepth > 0 || Save();
}

void SettingsStore::BeginBatch() {
    std::lock_guard lock(mLock);
    ++mBatchDepth;
}

bool SettingsStore::CommitBatch(std::string* error) {
    std::lock_guard lock(mLock);
    if (mBatchDepth == 0 || --mBatchDepth > 0) return true;
    if (mPath.empty()) return true;  // no key: nothing is stored, by design
    return Save(error);
}

bool SettingsStore::WriteInteger(const std::string& valuePath, int value) { return Write(valuePath, value); }

bool SettingsStore::WriteString(const std::string& valuePath, const std::string& value) {
    return Write(valuePath, value);
}

}  // namespace platform
