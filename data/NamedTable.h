#pragma once
// A process-wide table of values by wide name, filled by a loading thread while other threads
// read it. Every access takes the table's lock, and a lookup never adds the name: a missing
// name reads as the value type's zero.
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <shared_mutex>

#include "core/Text.h"

template <class T>
class NamedTable {
public:
    using Map = std::map<WString, T, std::less<>>;

    T Get(WStringView name) const {
        std::shared_lock lock(mLock);
        auto it = mMap.find(name);
        return it == mMap.end() ? T{} : it->second;
    }
    std::optional<T> Find(WStringView name) const {
        std::shared_lock lock(mLock);
        auto it = mMap.find(name);
        if (it == mMap.end()) return std::nullopt;
        return it->second;
    }
    bool Has(WStringView name) const {
        std::shared_lock lock(mLock);
        return mMap.find(name) != mMap.end();
    }
    void Set(const WString& name, T value) {
        std::unique_lock lock(mLock);
        mMap.insert_or_assign(name, std::move(value));
    }
    void Clear() {
        std::unique_lock lock(mLock);
        mMap.clear();
    }
    size_t Size() const {
        std::shared_lock lock(mLock);
        return mMap.size();
    }
    Map Snapshot() const {
        std::shared_lock lock(mLock);
        return mMap;
    }

private:
    mutable std::shared_mutex mLock;
    Map mMap;
};
