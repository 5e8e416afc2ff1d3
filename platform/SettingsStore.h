#pragma once
// The registry's stand-in: one settings file per application key. The key
// "SOFTWARE\<company>\<product>" lives in $XDG_CONFIG_HOME/<company>/<product>/settings.ini;
// value paths may name sub-keys ("Test3D\RuntimeError"). Values are integers or texts.
// Every write replaces the file atomically (temporary file + rename); writes between BeginBatch
// and CommitBatch are saved together, as one replacement, so a kill never leaves values from two
// different saves. The file is read through platform/WholeFile.h (a regular file, at most
// kMaxFileBytes); lines may end in LF, CR LF or CR, and a UTF-8 byte-order mark is passed over.
// A file that is damaged or cannot be read (no rights, no regular file, too large) is moved
// aside (platform/KeepAside.h) to the first free name of settings.ini.bad, settings.ini.bad2,
// ... and the store starts empty; when it cannot be moved, every save first tries again and
// fails while it cannot, so the file is never replaced unread.
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class SettingsStore {
public:
    // An empty key makes every read fail and every write do nothing.
    explicit SettingsStore(const std::string& key);

    bool ReadInteger(const std::string& valuePath, int& out) const;
    bool ReadString(const std::string& valuePath, std::string& out) const;
    bool WriteInteger(const std::string& valuePath, int value);
    bool WriteString(const std::string& valuePath, const std::string& value);

    // Until the matching CommitBatch, writes change only the values in memory. Batches nest;
    // the outermost commit saves. False (error says why) when that save failed.
    void BeginBatch();
    bool CommitBatch(std::string* error = nullptr);

    static constexpr size_t kMaxFileBytes = size_t(1) << 20;

    const std::string& GetFilePath() const { return mPath; }
    // True when the file on disk was damaged or could not be read at load.
    bool WasDamaged() const { return mDamaged; }
    // What happened to such a file, after its path: "cannot be read (Permission denied); it is
    // kept as <path>.bad and the defaults are used". Empty when the file read well (or was
    // missing).
    const std::string& GetLoadProblem() const { return mProblem; }

private:
    using Value = std::variant<int, std::string>;
    bool Parse(std::string_view text);
    bool KeepAside(std::string& error);
    bool Save(std::string* error = nullptr);
    bool Write(const std::string& valuePath, Value value);
    const Value* Find(const std::string& valuePath) const;

    std::string mPath;
    bool mDamaged = false;
    bool mKeepAside = false;  // the unreadable file is still where the save would put the new one
    std::string mKeptAs;
    std::string mProblem;
    int mBatchDepth = 0;
    mutable std::mutex mLock;
    // sub-key ("" for the key itself) -> value name -> value
    std::map<std::string, std::map<std::string, Value>> mKeys;
};

}  // namespace platform
