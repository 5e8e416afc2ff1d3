#pragma once
// The section profiler behind the debug keys' report. Profiled sections append open and close
// samples while it is active; the samples are folded into per-name records.
#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/CritSect.h"

class Profiler {
public:
    struct Record {
        uint64_t start = 0;
        uint64_t totalTicks = 0;
        double totalMs = 0.0;
        double longest = 0.0;  // ticks while running, milliseconds after Stop
        int depth = 0;
        int calls = 0;
    };

    static Profiler& Get();

    void Start();
    void Stop();
    bool IsActive() const { return mActive; }
    void AddSample(const std::string& name, bool open);
    void CloseOpenSections();
    std::string GetResults();
    const std::map<std::string, Record>& GetRecords() const { return mRecords; }

private:
    struct Sample {
        std::string name;
        uint64_t ticks;
        bool open;
    };
    void CloseSection(const Sample& sample);

    CritSect mLock;
    std::atomic<bool> mActive{false};
    std::map<std::string, Record> mRecords;
    std::vector<Sample> mSamples;
    uint64_t mStartTicks = 0;
    uint64_t mOverhead = 0;
    double mTotalMs = 0.0;
};

// Opens a sample on construction and closes it on destruction while the profiler is active.
class ProfileSection {
public:
    explicit ProfileSection(const char* name);
    ~ProfileSection();
    ProfileSection(const ProfileSection&) = delete;
    ProfileSection& operator=(const ProfileSection&) = delete;

private:
    const char* mName;
    bool mActive;
};
