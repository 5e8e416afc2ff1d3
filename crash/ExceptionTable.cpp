/*
 * Keeps a fixed table of exception codes with their crash-text names, and turns a POSIX crash
 * signal with its si_code into one of those codes. Name searches the table from the top, so a code
 * listed twice would get its first name. CodeForSignal picks by signal first, then by si_code for
 * bus, illegal-instruction and floating-point faults. A signal with no case of its own gets a code
 * built from its number, which the table lacks, so Name returns null for it. Neither function
 * allocates memory.
 */
#include "crash/ExceptionTable.h"

#include <signal.h>

namespace ExceptionTable {
namespace {

// One table entry: an exception code and the name text Name returns for it.
struct Row {
    uint32_t code;
    const char* name;
};

// The names are string literals, so the pointers Name returns stay valid for the whole run.
const Row kRows[] = {
    {0x40000005, "Segment Notification"},
    {0x80000003, "Breakpoint"},
    {0x80000004, "Single step"},
    {0x00000000, "Wait 0"},
    {0x00000080, "Abandoned Wait 0"},
    {0x000000C0, "User APC"},
    {0x00000102, "Timeout"},
    {0x00000103, "Pending"},
    {0x80000001, "Guard Page Violation"},
    {0x80000002, "Data Type Misalignment"},
    {0xC0000005, "Access Violation"},
    {0xC0000006, "In Page Error"},
    {0xC0000017, "No Memory"},
    {0xC000001D, "Illegal Instruction"},
    {0xC0000025, "Noncontinuable Exception"},
    {0xC0000026, "Invalid Disposition"},
    {0xC000008C, "Array Bounds Exceeded"},
    {0xC000008D, "Float Denormal Operand"},
    {0xC000008E, "Divide by Zero"},
    {0xC000008F, "Float Inexact Result"},
    {0xC0000090, "Float Invalid Operation"},
    {0xC0000091, "Float Overflow"},
    {0xC0000092, "Float Stack Check"},
    {0xC0000093, "Float Underflow"},
    {0xC0000094, "Integer Divide by Zero"},
    {0xC0000095, "Integer Overflow"},
    {0xC0000096, "Privileged Instruction"},
    {0xC00000FD, "Stack Overflow"},
    {0xC000013A, "Ctrl+C Exit"},
    {kAbort, "Abort"},
};

}  // namespace

const char* Name(uint32_t code) {
    for (const Row& row : kRows)
        if (row.code == code) return row.name;
    return nullptr;
}

uint32_t CodeForSignal(int signal, int siCode, bool stackOverflow) {
    switch (signal) {
    // A segmentation fault is told apart only by the stackOverflow flag; a bus error is a
    // misalignment only for BUS_ADRALN, and any other bus si_code is an in-page error.
    case SIGSEGV: return stackOverflow ? kStackOverflow : kAccessViolation;
    case SIGBUS: return siCode == BUS_ADRALN ? kMisalignment : kInPageError;
    case SIGILL: return siCode == ILL_PRVOPC || siCode == ILL_PRVREG ? kPrivilegedInstruction : kIllegalInstruction;
    case SIGABRT: return kAbort;
    case SIGFPE:
        // Each floating-point si_code maps to the row of the same kind; FPE_FLTSUB lands on Array
        // Bounds Exceeded, and an unlisted si_code counts as Float Invalid Operation.
        switch (siCode) {
        case FPE_INTDIV: return kIntegerDivideByZero;
        case FPE_INTOVF: return 0xC0000095;
        case FPE_FLTDIV: return 0xC000008E;
        case FPE_FLTOVF: return 0xC0000091;
        case FPE_FLTUND: return 0xC0000093;
        case FPE_FLTRES: return 0xC000008F;
        case FPE_FLTINV: return 0xC0000090;
        case FPE_FLTSUB: return 0xC000008C;
        default: return 0xC0000090;
        }
    // Any other signal keeps its number in the low bits: signal 15 gives 0xE000000F.
    default: return 0xE0000000u | uint32_t(signal);
    }
}

}  // namespace ExceptionTable
