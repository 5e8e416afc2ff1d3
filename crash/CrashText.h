#pragma once
// The crash text: exception, module, logical address, call stack, registers, system text and
// the application's debug text, in that order. Written into caller storage without allocating,
// so the signal handler builds it. Numbers are upper-case hexadecimal; addresses and registers
// are 64-bit.
#include <cstdint>

class CrashHost;
class CrashTextBuffer;
class ModuleMap;

struct CrashFacts {
    int signal = 0;
    int siCode = 0;
    uintptr_t faultAddress = 0;  // the memory address a fault touched
    uintptr_t pc = 0, sp = 0, fp = 0;
    const void* context = nullptr;  // the signal's ucontext_t: registers (null: none)
    long thread = 0;
    // The unwinder may start from the current thread's stack (only inside the handler).
    bool unwind = false;
};

namespace CrashText {

// A segmentation fault this close to the stack pointer is the stack running out.
constexpr uintptr_t kStackOverflowReach = 64 * 1024;
bool IsStackOverflow(const CrashFacts& facts);

// The text up to the system text; title receives "Exception at %04X:%08X".
void Write(CrashTextBuffer& out, CrashTextBuffer& title, const CrashFacts& facts, const ModuleMap& modules);
// Appends "\r\n" and the application's debug text when it has any.
void AppendDebugText(CrashTextBuffer& out, CrashHost& host);

// The parts, for tests and the handler.
void WriteException(CrashTextBuffer& out, CrashTextBuffer& title, const CrashFacts& facts, const ModuleMap& modules);
void WriteStack(CrashTextBuffer& out, const CrashFacts& facts, const ModuleMap& modules);
void WriteRegisters(CrashTextBuffer& out, const CrashFacts& facts);
void WriteSystemText(CrashTextBuffer& out);

}  // namespace CrashText
