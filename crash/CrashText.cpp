/*
 * Builds the crash text and its title in caller-given buffers from the facts the handler gathered,
 * without allocating. Write runs the parts in order: WriteException names the exception and the
 * module-relative place of the faulting pc, WriteStack lists the frames, WriteRegisters the x86-64
 * registers, WriteSystemText the kernel names; AppendDebugText adds the application's text
 * afterwards. Every address goes through the same ModuleMap, and one outside any module is written
 * as 0000:00000000 with no name.
 */
#include "crash/CrashText.h"

#include <signal.h>
#include <sys/utsname.h>
#include <ucontext.h>

#include "crash/CrashHost.h"
#include "crash/CrashTextBuffer.h"
#include "crash/ExceptionTable.h"
#include "crash/ModuleMap.h"
#include "crash/StackWalk.h"

namespace CrashText {
namespace {

// Both stack paths keep at most this many entries in arrays on the current stack.
constexpr int kMaxFrames = 128;

// "SSSS:OOOOOOOO name": the module-relative place of an address; zeros and no name outside
// any module.
void WritePlace(CrashTextBuffer& out, uintptr_t address, const ModuleMap& modules) {
    ModuleMap::Location where;
    // A failed lookup resets the location, so nothing partly filled is written.
    if (!modules.Locate(address, where)) where = ModuleMap::Location{};
    out.AppendHex(where.segment, 4);
    out.AppendChar(':');
    out.AppendHex(where.offset, 8);
    out.AppendChar(' ');
    if (where.name) out.Append(where.name, where.nameLength);
}

}  // namespace

bool IsStackOverflow(const CrashFacts& facts) {
    if (facts.signal != SIGSEGV || facts.sp == 0) return false;
    // The window is kStackOverflowReach on either side of sp, clamped at zero: with sp = 0x10000
    // and a reach of 0x10000, low is 0, a fault at 0x1FFFF counts and 0x20000 does not.
    const uintptr_t low = facts.sp > kStackOverflowReach ? facts.sp - kStackOverflowReach : 0;
    // Subtracting only after the >= check keeps the difference from wrapping.
    return facts.faultAddress >= low && facts.faultAddress - low < 2 * kStackOverflowReach;
}

void WriteException(CrashTextBuffer& out, CrashTextBuffer& title, const CrashFacts& facts, const ModuleMap& modules) {
    // The signal, its si_code and the overflow test pick one code; a code without a name is still
    // written, as unknown.
    const uint32_t code = ExceptionTable::CodeForSignal(facts.signal, facts.siCode, IsStackOverflow(facts));
    const char* name = ExceptionTable::Name(code);
    if (name) {
        out.Append("Exception: ");
        out.Append(name);
        out.Append(" (code 0x");
    } else {
        out.Append("Unknown exception: (code 0x");
    }
    out.AppendHexLower(code);
    out.Append(") at address ");
    out.AppendHex(facts.pc, 16);
    out.Append(" in thread ");
    out.AppendHex(uint64_t(facts.thread));
    out.Append("\r\n");

    ModuleMap::Location where;
    if (!modules.Locate(facts.pc, where)) where = ModuleMap::Location{};
    out.Append("Module: ");
    if (where.name) out.Append(where.name, where.nameLength);
    out.Append("\r\n");
    out.Append("Logical Address: ");
    out.AppendHex(where.segment, 4);
    out.AppendChar(':');
    out.AppendHex(where.offset, 8);
    out.Append("\r\n\r\n");

    // The title uses the same place as the Logical Address line, so the two agree.
    title.Append("Exception at ");
    title.AppendHex(where.segment, 4);
    title.AppendChar(':');
    title.AppendHex(where.offset, 8);
}

void WriteStack(CrashTextBuffer& out, const CrashFacts& facts, const ModuleMap& modules) {
    uintptr_t pcs[kMaxFrames];
    // When unwinding is not allowed or finds no frame, the frame-pointer walk from pc and fp is
    // used instead, and its lines also carry each frame address.
    const int unwound = facts.unwind ? StackWalk::Unwind(facts.pc, pcs, kMaxFrames) : 0;
    if (unwound > 0) {
        for (int i = 0; i < unwound; ++i) {
            out.AppendHex(pcs[i], 16);
            out.AppendChar(' ');
            WritePlace(out, pcs[i], modules);
            out.Append("\r\n");
        }
        return;
    }
    StackWalk::Frame frames[kMaxFrames];
    const int walked = StackWalk::WalkFramePointers(facts.pc, facts.fp, modules, frames, kMaxFrames);
    for (int i = 0; i < walked; ++i) {
        out.AppendHex(frames[i].pc, 16);
        out.Append("  ");
        out.AppendHex(frames[i].frame, 16);
        out.Append("  ");
        WritePlace(out, frames[i].pc, modules);
        out.Append("\r\n");
    }
}

void WriteRegisters(CrashTextBuffer& out, const CrashFacts& facts) {
#if defined(__x86_64__)
    // Without a context not even the register labels are written.
    if (!facts.context) return;
    const auto* uc = static_cast<const ucontext_t*>(facts.context);
    const greg_t* r = uc->uc_mcontext.gregs;
    struct Named {
        const char* label;
        int index;
    };
    // Each label after a row's first starts with a space that separates the columns.
    const Named rows[][4] = {
        {{"RAX:", REG_RAX}, {" RBX:", REG_RBX}, {" RCX:", REG_RCX}, {" RDX:", REG_RDX}},
        {{"RSI:", REG_RSI}, {" RDI:", REG_RDI}, {" R8:", REG_R8}, {" R9:", REG_R9}},
        {{"R10:", REG_R10}, {" R11:", REG_R11}, {" R12:", REG_R12}, {" R13:", REG_R13}},
    };
    for (const auto& row : rows) {
        for (const Named& n : row) {
            out.Append(n.label);
            out.AppendHex(uint64_t(r[n.index]), 16);
        }
        out.Append("\r\n");
    }
    out.Append("R14:");
    out.AppendHex(uint64_t(r[REG_R14]), 16);
    out.Append(" R15:");
    out.AppendHex(uint64_t(r[REG_R15]), 16);
    out.Append("\r\n");
    out.Append("RIP:");
    out.AppendHex(uint64_t(r[REG_RIP]), 16);
    out.Append(" RSP:");
    out.AppendHex(uint64_t(r[REG_RSP]), 16);
    out.Append("  RBP:");
    out.AppendHex(uint64_t(r[REG_RBP]), 16);
    out.Append("\r\n");
    // CS, GS and FS share one word; the kernel puts SS in its last quarter when it saved it.
    const uint64_t segments = uint64_t(r[REG_CSGSFS]);
    constexpr unsigned long kSavedSS = 2;  // UC_SIGCONTEXT_SS
    out.Append("CS:");
    // Example: a word 0x002B000000000033 gives CS 0033, GS 0000, FS 0000, and SS 002B when the
    // flag is set.
    out.AppendHex(segments & 0xFFFF, 4);
    out.Append(" SS:");
    out.AppendHex((uc->uc_flags & kSavedSS) ? (segments >> 48) & 0xFFFF : 0, 4);
    out.Append(" FS:");
    out.AppendHex((segments >> 32) & 0xFFFF, 4);
    out.Append(" GS:");
    out.AppendHex((segments >> 16) & 0xFFFF, 4);
    out.Append("\r\n");
    out.Append("Flags:");
    // Only the low 32 bits of the flags register are written.
    out.AppendHex(uint64_t(r[REG_EFL]) & 0xFFFFFFFF, 8);
    out.Append("\r\n");
#else
    (void)facts;
    out.Append("Registers are not recorded on this processor.\r\n");
#endif
}

void WriteSystemText(CrashTextBuffer& out) {
    struct utsname names;
    out.Append("Linux Ver: ");
    // When uname fails the line keeps its label with nothing after it.
    if (uname(&names) == 0) {
        out.Append(names.release);
        out.AppendChar(' ');
        out.Append(names.version);
        out.AppendChar(' ');
        out.Append(names.machine);
    }
    out.Append("\r\n");
}

void Write(CrashTextBuffer& out, CrashTextBuffer& title, const CrashFacts& facts, const ModuleMap& modules) {
    WriteException(out, title, facts, modules);
    WriteStack(out, facts, modules);
    out.Append("\r\n");
    WriteRegisters(out, facts);
    out.Append("\r\n");
    WriteSystemText(out);
}

void AppendDebugText(CrashTextBuffer& out, CrashHost& host) {
    // Static storage keeps these 16 KiB off the crash stack and needs no allocation.
    static char debugStorage[16 * 1024];
    CrashTextBuffer debug(debugStorage, sizeof debugStorage);
    host.WriteCrashDebugText(debug);
    // An empty debug text adds nothing, not even the separating line.
    if (debug.Empty()) return;
    out.Append("\r\n");
    out.Append(debug.Data(), debug.Size());
}

}  // namespace CrashText
