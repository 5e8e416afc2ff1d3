#include "anim/LiveValueRegistry.h"

#include <climits>
#include <cstring>

LiveValueRegistry& LiveValueRegistry::Get() {
    static LiveValueRegistry registry;
    return registry;
}

int LiveValueRegistry::Add(const void* owner, void* value, bool isFloat) {
    if (!value) return 0;
    // Only its own owner's: another owner's handle goes when that owner releases it (a screen
    // made anew over the old one registers the same cash before the old one goes).
    for (const auto& [handle, entry] : mEntries)
        if (entry.mOwner == owner && entry.mValue == value && entry.mIsFloat == isFloat) return handle;
    // Handles are not reused while the counter lasts, so a stale one finds nothing.
    do {
        if (mNext <= 0 || mNext == INT_MAX) mNext = 1;
    } while (mEntries.count(mNext) && ++mNext);
    const int handle = mNext++;
    mEntries[handle] = Entry{owner, value, isFloat};
    return handle;
}

int LiveValueRegistry::Register(const void* owner, int32_t* value) { return Add(owner, value, false); }
int LiveValueRegistry::Register(const void* owner, float* value) { return Add(owner, value, true); }

void LiveValueRegistry::Release(int handle) { mEntries.erase(handle); }

void LiveValueRegistry::ReleaseOwner(const void* owner) {
    std::erase_if(mEntries, [owner](const auto& item) { return item.second.mOwner == owner; });
}

std::optional<int32_t> LiveValueRegistry::ReadInt(int handle) const {
    auto it = mEntries.find(handle);
    if (it == mEntries.end()) return std::nullopt;
    if (!it->second.mIsFloat) return *static_cast<const int32_t*>(it->second.mValue);
    int32_t bits = 0;
    std::memcpy(&bits, it->second.mValue, sizeof bits);
    return bits;
}

std::optional<float> LiveValueRegistry::ReadFloat(int handle) const {
    auto it = mEntries.find(handle);
    if (it == mEntries.end()) return std::nullopt;
    if (it->second.mIsFloat) return *static_cast<const float*>(it->second.mValue);
    return float(*static_cast<const int32_t*>(it->second.mValue));
}
