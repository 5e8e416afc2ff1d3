#pragma once
// The registry's stand-in: one settings file per application key. The key
// "SOFTWARE\<company>\<product>" lives in $XDG_CONFIG_HOME/<company>/<product>/settings.ini;
// value paths may name sub-keys ("Test3D\RuntimeError"). Values are integers or texts.
// Every write replaces the file atomically (temporary file + rename); writes between BeginBatch
// and CommitBatch are saved together, as one replacement, so a kill never leaves values from two
// different saves. A file that cannot be read is moved aside to settings.ini.bad and the store
// starts empty.
#include <map>
#include <mutex>
#include <string>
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

    const std::string& GetFilePath() const { return mPath; }
    // True when the file on disk was damaged and was moved aside at load.
    bool WasDamaged() const { return mDamaged; }

private:
    using Value = std::variant<int, std::string>;
    bool Load();
    bool Save(std::string* error = nullptr) const;
    bool Write(const std::string& valuePath, Value value);
    const Value* Find(const std::string& valuePath) const;

    std::string mPath;
    bool mDamaged = false;
    int mBatchDepth = 0;
    mutable std::mutex mLock;
    // sub-key ("" for the key itself) -> value name -> value
    std::map<std::string, std::map<std::string, Value>> mKeys;
};

}  // namespace platform
