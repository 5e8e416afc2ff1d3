/*
 * Profiled sections queue open and close samples under a recursive lock. CloseOpenSections folds
 * the queued samples into per-name records, Stop folds the rest and converts ticks to
 * milliseconds, and GetResults prints the records.
 */
#include "core/Profiler.h"

#include "core/PerfTimer.h"
#include "core/StrFormat.h"

Profiler& Profiler::Get() {
    static Profiler profiler;
    return profiler;
}

void Profiler::Start() {
    AutoCrit lock(mLock);
    mRecords.clear();
    mSamples.clear();
    mOverhead = 0;
    mActive = true;
    mStartTicks = GetCpuTicks();
}

void Profiler::AddSample(const std::string& name, bool open) {
    AutoCrit lock(mLock);
    if (!mActive) return;
    mSamples.push_back({name, GetCpuTicks(), open});
}

void Profiler::CloseSection(const Sample& sample) {
    if (sample.open) {
        Record& r = mRecords[sample.name];
        ++r.calls;
        // Depth counts nested opens of the same name; only the outermost open sets the start tick.
        if (++r.depth == 1) r.start = sample.ticks;
        return;
    }
    auto it = mRecords.find(sample.name);
    // A close with no earlier open for that name is ignored.
    if (it == mRecords.end()) return;
    Record& r = it->second;
    // Only the outermost close adds its span, so recursion is not counted twice; for example opens
    // at 10 and 20 with closes at 30 and 50 add 40 ticks.
    if (--r.depth == 0) {
        uint64_t span = sample.ticks - r.start;
        r.totalTicks += span;
        if (double(span) > r.longest) r.longest = double(span);
    }
}

void Profiler::CloseOpenSections() {
    AutoCrit lock(mLock);
    uint64_t begin = GetCpuTicks();
    for (const Sample& s : mSamples) CloseSection(s);
    mSamples.clear();
    // The folding time goes into mOverhead so that Stop can subtract it from the total.
    mOverhead += GetCpuTicks() - begin;
}

void Profiler::Stop() {
    AutoCrit lock(mLock);
    uint64_t now = GetCpuTicks();
    // CloseOpenSections locks mLock again while it is already held; CritSect is recursive, so this
    // does not deadlock.
    CloseOpenSections();
    mActive = false;
    double perSecond = double(GetCpuTicksPerSecond());
    mTotalMs = double(now - mOverhead - mStartTicks) * 1000.0 / perSecond;
    for (auto& [name, r] : mRecords) {
        r.totalMs = double(r.totalTicks) * 1000.0 / perSecond;
        r.longest = r.longest * 1000.0 / perSecond;
    }
}

std::string Profiler::GetResults() {
    AutoCrit lock(mLock);
    std::string out = StrFormat("Total Time: %.2f\n", mTotalMs);
    for (const auto& [name, r] : mRecords) {
        double share = mTotalMs > 0.0 ? r.totalMs / mTotalMs * 100.0 : 0.0;
        double average = r.calls > 0 ? r.totalMs / r.calls : 0.0;
        // %%%.2f prints a literal percent sign before the share.
        out += StrFormat("%s (%d calls, %%%.2f time): %.2f (%.2f avg, %.2f longest)\n", name, r.calls, share,
                         r.totalMs, average, r.longest);
    }
    return out;
}

// Remembers whether the profiler was active at construction, so a close is sent only for a section
// whose open was sent.
ProfileSection::ProfileSection(const char* name) : mName(name), mActive(Profiler::Get().IsActive()) {
    if (mActive) Profiler::Get().AddSample(mName, true);
}

ProfileSection::~ProfileSection() {
    if (mActive) Profiler::Get().AddSample(mName, false);
}
