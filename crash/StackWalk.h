#pragma once
// The crashed thread's call stack, two ways. The unwinder (backtrace) follows the unwind tables
// through the signal frame; where it cannot find the crashed instruction, the frame-pointer walk
// follows the saved frame pointers from the crashed context. Both are async-signal-safe once
// WarmUp has run (the unwinder's library is loaded then, outside any handler).
#include <cstddef>
#include <cstdint>

class ModuleMap;

namespace StackWalk {

void WarmUp();

// The return addresses of the current thread from the crashed instruction pc outward: the frames
// of the handler itself are cut off. 0 when pc is not among them.
int Unwind(uintptr_t pc, uintptr_t* out, int capacity);

struct Frame {
    uintptr_t pc = 0;
    uintptr_t frame = 0;
};

// Starts at (pc, fp). Each next program counter is the word after the saved frame pointer and
// the next frame the saved frame pointer itself; the walk stops when the next frame is not
// pointer-aligned, is not above the previous frame, or its two words are not writable memory.
int WalkFramePointers(uintptr_t pc, uintptr_t fp, const ModuleMap& memory, Frame* out, int capacity);

}  // namespace StackWalk
