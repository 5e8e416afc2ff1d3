/*
 * Collects the crashed thread's return addresses, either by unwinding and cutting at pc or by
 * following saved frame pointers that the module map shows lie in writable memory.
 */
#include "crash/StackWalk.h"

#include <execinfo.h>

#include "crash/ModuleMap.h"

namespace StackWalk {

void WarmUp() {
    void* frames[4];
    // The frames are discarded; only making the call matters here.
    backtrace(frames, 4);
}

int Unwind(uintptr_t pc, uintptr_t* out, int capacity) {
    constexpr int kMax = 256;
    void* frames[kMax];
    const int count = backtrace(frames, kMax);
    int first = -1;
    for (int i = 0; i < count; ++i)
        if (uintptr_t(frames[i]) == pc) {
            first = i;
            break;
        }
    // Every frame from the crashed pc outward is copied, up to capacity.
    if (first < 0) return 0;
    int n = 0;
    for (int i = first; i < count && n < capacity; ++i) out[n++] = uintptr_t(frames[i]);
    return n;
}

int WalkFramePointers(uintptr_t pc, uintptr_t fp, const ModuleMap& memory, Frame* out, int capacity) {
    int n = 0;
    if (capacity <= 0) return 0;
    out[n++] = Frame{pc, fp};
    uintptr_t frame = fp;
    while (n < capacity) {
        // Both words are checked before they are read, so a broken chain ends the walk instead of
        // faulting, and requiring next above frame guarantees the loop finishes.
        if (frame % sizeof(uintptr_t) != 0 || !memory.IsWritable(frame, 2 * sizeof(uintptr_t))) break;
        const uintptr_t* words = reinterpret_cast<const uintptr_t*>(frame);
        const uintptr_t next = words[0];
        const uintptr_t returnAddress = words[1];
        if (next % sizeof(uintptr_t) != 0 || next <= frame || !memory.IsWritable(next, 2 * sizeof(uintptr_t)))
            break;
        out[n++] = Frame{returnAddress, next};
        frame = next;
    }
    return n;
}

}  // namespace StackWalk
