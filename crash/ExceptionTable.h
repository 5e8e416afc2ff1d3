#pragma once
// The exception names of the crash text, and the signal a crash arrives as mapped to the
// exception code that names it. Async-signal-safe.
#include <cstdint>

namespace ExceptionTable {

constexpr uint32_t kAccessViolation = 0xC0000005;
constexpr uint32_t kInPageError = 0xC0000006;
constexpr uint32_t kMisalignment = 0x80000002;
constexpr uint32_t kIllegalInstruction = 0xC000001D;
constexpr uint32_t kPrivilegedInstruction = 0xC0000096;
constexpr uint32_t kStackOverflow = 0xC00000FD;
constexpr uint32_t kIntegerDivideByZero = 0xC0000094;
// abort(): a fatal exit the program asked for itself.
constexpr uint32_t kAbort = 0x40000015;

// The name of a code, searched in the table's order; null for a code the table lacks.
const char* Name(uint32_t code);

// The code of a crash signal. siCode is the signal's si_code; stackOverflow says that a
// segmentation fault hit the thread's stack limit.
uint32_t CodeForSignal(int signal, int siCode, bool stackOverflow);

}  // namespace ExceptionTable
