#pragma once
// The lock used by every shared table of the program. A thread may enter a section it
// already holds.
#include <mutex>

class CritSect {
public:
    void Lock() { mMutex.lock(); }
    void Unlock() { mMutex.unlock(); }

private:
    std::recursive_mutex mMutex;
};

// Enters on construction, leaves on destruction.
class AutoCrit {
public:
    explicit AutoCrit(CritSect& cs) : mCs(cs) { mCs.Lock(); }
    ~AutoCrit() { mCs.Unlock(); }
    AutoCrit(const AutoCrit&) = delete;
    AutoCrit& operator=(const AutoCrit&) = delete;

private:
    CritSect& mCs;
};
