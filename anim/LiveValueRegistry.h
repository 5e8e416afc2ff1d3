#pragma once
// The one registry of live values that scripts watch: a widget's position field, the level's
// cash and goal, a minigame timer. A script is handed a handle (a number with no meaning
// outside this registry), never an address; a handle that the registry does not hold (never
// given out, or released with its value) reads nothing.
//
// Whoever registers a value releases it before the value goes away: one handle at a time, or
// every handle of an owner at once. Main thread only.
#include <cstdint>
#include <optional>
#include <unordered_map>

class LiveValueRegistry {
public:
    static LiveValueRegistry& Get();

    // A handle to the value (never 0); the same value registered again by the same owner keeps
    // its handle, another owner gets one of its own.
    int Register(const void* owner, int32_t* value);
    int Register(const void* owner, float* value);
    void Release(int handle);
    void ReleaseOwner(const void* owner);

    // The value as a 32-bit integer; a float value gives the bits of the float.
    std::optional<int32_t> ReadInt(int handle) const;
    // The value as a float; an integer value converted.
    std::optional<float> ReadFloat(int handle) const;

    bool Has(int handle) const { return mEntries.count(handle) != 0; }
    size_t Size() const { return mEntries.size(); }

private:
    struct Entry {
        const void* mOwner = nullptr;
        void* mValue = nullptr;
        bool mIsFloat = false;
    };

    int Add(const void* owner, void* value, bool isFloat);

    std::unordered_map<int, Entry> mEntries;
    int mNext = 1;
};
