// The crash text's parts without a crash: the fixed-storage writer, exception names from
// signals, module lookups in a memory map, the frame-pointer walk, the register block and the
// names the reporter puts into a stack.
#include "crash/CrashText.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <ucontext.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "crash/CrashTextBuffer.h"
#include "crash/ExceptionTable.h"
#include "crash/ModuleMap.h"
#include "crash/StackWalk.h"
#include "crash/SymbolNames.h"

// Kept out of line with external linkage so that the symbol lookup test can find it in the running
// program and name an address inside it.
__attribute__((noinline)) int CrashTextProbe(int value) { return value * 3 + 1; }

namespace {

// AppendHex pads to the given width in upper case, and AppendHexLower writes lower case with no
// padding. AppendDec pads with zeros, so 7 at width 2 gives "07", and it prints INT64_MIN's full
// magnitude. An 8-byte buffer keeps 7 characters plus the terminator and then reports truncation.
TEST(CrashTextBuffer, FormatsNumbersAndStopsAtItsCapacity) {
    char storage[64];
    CrashTextBuffer out(storage, sizeof storage);
    out.AppendHex(0xC0000005, 8);
    out.AppendChar(' ');
    out.AppendHex(0x1F, 4);
    out.AppendChar(' ');
    out.AppendHexLower(0xC00000FD);
    out.AppendChar(' ');
    out.AppendDec(7, 2);
    out.AppendChar(' ');
    out.AppendDec(INT64_MIN);
    EXPECT_STREQ(out.Data(), "C0000005 001F c00000fd 07 -9223372036854775808");
    EXPECT_FALSE(out.Truncated());

    char small[8];
    CrashTextBuffer cut(small, sizeof small);
    cut.Append("Exception: Access Violation");
    EXPECT_STREQ(cut.Data(), "Excepti");
    EXPECT_TRUE(cut.Truncated());
}

// signal and code are what a signal handler receives. overflow stands for the stack overflow
// judgement made elsewhere, and it turns SEGV_MAPERR into a separate entry.
struct NameCase {
    const char* name;
    int signal, code;
    bool overflow;
    const char* expected;
};
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }


class ExceptionNames : public testing::TestWithParam<NameCase> {};

// A null name would mean the code has no table entry, so it is checked before the string compare.
TEST_P(ExceptionNames, SignalsMapToTheTable) {
    const NameCase& c = GetParam();
    const char* name = ExceptionTable::Name(ExceptionTable::CodeForSignal(c.signal, c.code, c.overflow));
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, c.expected);
}

// The same SIGSEGV/SEGV_MAPERR pair gives "Access Violation" or "Stack Overflow" depending only on
// the overflow flag.
const NameCase kNameCases[] = {
    {"SegvMapping", SIGSEGV, SEGV_MAPERR, false, "Access Violation"},
    {"SegvAtTheStackLimit", SIGSEGV, SEGV_MAPERR, true, "Stack Overflow"},
    {"BusAlignment", SIGBUS, BUS_ADRALN, false, "Data Type Misalignment"},
    {"BusNoFile", SIGBUS, BUS_ADRERR, false, "In Page Error"},
    {"FpeIntegerDivide", SIGFPE, FPE_INTDIV, false, "Integer Divide by Zero"},
    {"FpeIntegerOverflow", SIGFPE, FPE_INTOVF, false, "Integer Overflow"},
    {"FpeFloatDivide", SIGFPE, FPE_FLTDIV, false, "Divide by Zero"},
    {"FpeFloatOverflow", SIGFPE, FPE_FLTOVF, false, "Float Overflow"},
    {"FpeFloatUnderflow", SIGFPE, FPE_FLTUND, false, "Float Underflow"},
    {"FpeFloatInexact", SIGFPE, FPE_FLTRES, false, "Float Inexact Result"},
    {"FpeFloatInvalid", SIGFPE, FPE_FLTINV, false, "Float Invalid Operation"},
    {"FpeSubscript", SIGFPE, FPE_FLTSUB, false, "Array Bounds Exceeded"},
    {"IllOpcode", SIGILL, ILL_ILLOPC, false, "Illegal Instruction"},
    {"IllPrivileged", SIGILL, ILL_PRVOPC, false, "Privileged Instruction"},
    {"Abort", SIGABRT, SI_TKILL, false, "Abort"},
};
// Each case is named after its first field, so a failure reads as, for example,
// Signals/ExceptionNames.BusNoFile.
INSTANTIATE_TEST_SUITE_P(Signals, ExceptionNames, testing::ValuesIn(kNameCases),
                         [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

// A small memory map: the program in three segments, a library, anonymous memory and the stack.
const char kMaps[] =
    "555500000000-555500001000 r--p 00000000 08:01 100 /opt/palmoria/palmoria\n"
    "555500001000-555500005000 r-xp 00001000 08:01 100 /opt/palmoria/palmoria\n"
    "555500005000-555500006000 rw-p 00005000 08:01 100 /opt/palmoria/palmoria\n"
    "555500006000-555500008000 rw-p 00000000 00:00 0 \n"
    "7f0000000000-7f0000010000 r-xp 00000000 08:01 200 /usr/lib/libc.so.6\n"
    "7ffc00000000-7ffc00021000 rw-p 00000000 00:00 0 [stack]\n";

// The map is parsed from fixed text and not from the live process, so addresses and segment
// numbers are predictable. The length excludes the terminating zero.
class ModuleMapTest : public testing::Test {
protected:
    void SetUp() override { map->Parse(kMaps, sizeof kMaps - 1); }
    std::unique_ptr<ModuleMap> map = std::make_unique<ModuleMap>();
};

// 0x555500002345 lies in the program's second mapping, which gives segment 2. The offset is
// measured from the first mapping's start, the module base, and not from the segment's start. The
// module name is the last part of the path. FindBase compares a name of the given length and
// returns 0 when no module matches.
TEST_F(ModuleMapTest, LocatesAnAddressInItsModuleAndSegment) {
    ModuleMap::Location where;
    ASSERT_TRUE(map->Locate(0x555500002345, where));
    EXPECT_EQ(std::string(where.name, where.nameLength), "palmoria");
    EXPECT_EQ(std::string(where.path, where.pathLength), "/opt/palmoria/palmoria");
    EXPECT_EQ(where.base, 0x555500000000u);
    EXPECT_EQ(where.segment, 2u);
    EXPECT_EQ(where.offset, 0x2345u);
    EXPECT_EQ(map->FindBase("libc.so.6", 9), 0x7f0000000000u);
    EXPECT_EQ(map->FindBase("palmoria", 8), 0x555500000000u);
    EXPECT_EQ(map->FindBase("missing.so", 10), 0u);
}

// A mapping with no path, one named "[stack]" and an unmapped gap all fail to locate.
TEST_F(ModuleMapTest, AnonymousMemoryAndGapsAreInNoModule) {
    ModuleMap::Location where;
    EXPECT_FALSE(map->Locate(0x555500006100, where));
    EXPECT_FALSE(map->Locate(0x7ffc00000010, where));
    EXPECT_FALSE(map->Locate(0x10, where));
}

// 0x555500005ff8 plus 16 crosses from the rw data segment into the adjacent rw anonymous block and
// still counts as writable. A range that starts in code, one that runs past the last mapped byte,
// or one whose end would wrap past the top of the address space does not.
TEST_F(ModuleMapTest, WritableRangesMayJoinNeighbours) {
    EXPECT_TRUE(map->IsWritable(0x555500005ff8, 16));   // data segment into the anonymous block
    EXPECT_FALSE(map->IsWritable(0x555500004ff8, 16));  // code
    EXPECT_FALSE(map->IsWritable(0x555500007ff8, 16));  // runs past the mapping
    EXPECT_FALSE(map->IsWritable(~uintptr_t(0) - 4, 16));
}

// WriteException fills the full text and a short title from the same facts. The thread number is
// printed in hex with no padding, so 0x2A shows as "2A".
TEST(CrashTextException, UnknownCodesKeepTheRestOfTheText) {
    auto map = std::make_unique<ModuleMap>();
    map->Parse(kMaps, sizeof kMaps - 1);
    CrashFacts facts;
    facts.pc = 0x555500001234;
    facts.thread = 0x2A;
    char storage[1024], titleStorage[64];
    CrashTextBuffer out(storage, sizeof storage), title(titleStorage, sizeof titleStorage);

    // With no table name, the line starts "Unknown exception:", but the address, module and
    // logical address lines are still written.
    facts.signal = SIGTRAP;  // no name in the table
    CrashText::WriteException(out, title, facts, *map);
    EXPECT_STREQ(out.Data(),
                 "Unknown exception: (code 0xe0000005) at address 0000555500001234 in thread 2A\r\n"
                 "Module: palmoria\r\n"
                 "Logical Address: 0002:00001234\r\n\r\n");
    EXPECT_STREQ(title.Data(), "Exception at 0002:00001234");

    // Clear empties both buffers so they can be reused for the next case.
    out.Clear();
    title.Clear();
    facts.signal = SIGSEGV;
    CrashText::WriteException(out, title, facts, *map);
    EXPECT_EQ(std::string(out.Data()).rfind("Exception: Access Violation (code 0xc0000005) at address 0000555500001234 "
                                            "in thread 2A\r\nModule: palmoria\r\n",
                                            0),
              0u)
        << out.Data();

    // An address in no module: an empty name and zeros.
    out.Clear();
    title.Clear();
    // 0x10 lies in no mapping, so the module line is empty and segment and offset are both zero.
    facts.pc = 0x10;
    CrashText::WriteException(out, title, facts, *map);
    EXPECT_NE(std::string(out.Data()).find("Module: \r\nLogical Address: 0000:00000000\r\n"), std::string::npos);
}

// A SIGSEGV counts as a stack overflow only when the fault address lies below the stack pointer
// within kStackOverflowReach. A zero fault address, one just past the reach, or a different signal
// does not count.
TEST(CrashTextException, AFaultNearTheStackPointerIsAStackOverflow) {
    CrashFacts facts;
    facts.signal = SIGSEGV;
    facts.sp = 0x7ffc00100000;
    facts.faultAddress = facts.sp - 8;
    EXPECT_TRUE(CrashText::IsStackOverflow(facts));
    facts.faultAddress = 0;
    EXPECT_FALSE(CrashText::IsStackOverflow(facts));
    facts.faultAddress = facts.sp - CrashText::kStackOverflowReach - 8;
    EXPECT_FALSE(CrashText::IsStackOverflow(facts));
    facts.signal = SIGBUS;
    facts.faultAddress = facts.sp - 8;
    EXPECT_FALSE(CrashText::IsStackOverflow(facts));
}

// Frames laid out by hand in writable memory: [saved frame pointer, return address] pairs.
class FrameWalk : public testing::Test {
protected:
    // Load reads the running process's own map, so the heap memory behind words is known to be
    // writable when the walk checks each frame pointer.
    void SetUp() override {
        ASSERT_TRUE(map->Load());
        words.assign(64, 0);
    }
    uintptr_t At(size_t index) { return reinterpret_cast<uintptr_t>(&words[index]); }
    void Link(size_t frame, uintptr_t next, uintptr_t returnAddress) {
        words[frame] = next;
        words[frame + 1] = returnAddress;
    }
    // 0x1000 is the first frame's pc, taken as the crashed instruction. Later frames take their pc
    // from the return address stored in the previous frame. At most 16 frames are kept.
    std::vector<StackWalk::Frame> Walk(uintptr_t fp) {
        StackWalk::Frame frames[16];
        const int n = StackWalk::WalkFramePointers(0x1000, fp, *map, frames, 16);
        return std::vector<StackWalk::Frame>(frames, frames + n);
    }
    std::unique_ptr<ModuleMap> map = std::make_unique<ModuleMap>();
    std::vector<uintptr_t> words;
};

// Frame 16's saved pointer At(4) lies below At(16), so the walk records frame 16 with pc 0x3000
// and stops. Its return address 0x4000 never appears, which leaves three frames.
TEST_F(FrameWalk, FollowsUpwardFramesAndStopsAtADownwardOne) {
    Link(0, At(8), 0x2000);
    Link(8, At(16), 0x3000);
    Link(16, At(4), 0x4000);  // points back down: the walk ends at frame 16
    const auto frames = Walk(At(0));
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].pc, 0x1000u);
    EXPECT_EQ(frames[0].frame, At(0));
    EXPECT_EQ(frames[1].pc, 0x2000u);
    EXPECT_EQ(frames[1].frame, At(8));
    EXPECT_EQ(frames[2].pc, 0x3000u);
    EXPECT_EQ(frames[2].frame, At(16));
}

// In each case only the first frame, built from the given pc, is recorded. This holds even when
// the starting frame pointer 0x8 is itself bad.
TEST_F(FrameWalk, StopsAtAnUnalignedOrUnwritableFrame) {
    Link(0, At(8) + 1, 0x2000);
    EXPECT_EQ(Walk(At(0)).size(), 1u);
    Link(0, 0x10, 0x2000);  // not memory at all
    EXPECT_EQ(Walk(At(0)).size(), 1u);
    EXPECT_EQ(Walk(0x8).size(), 1u);  // the first frame pointer itself is bad
}

#if defined(__x86_64__)
// The test puts 0x33 in the lowest 16 bits of REG_CSGSFS and 0x2B in the highest 16 bits, and the
// expected text reads them back as CS and SS. General registers are printed four per line as 16
// upper-case hex digits, RBP is preceded by two spaces, and the flags are printed as 8 digits.
TEST(CrashTextRegisters, ShowTheContextsRegisters) {
    ucontext_t context{};
    greg_t* r = context.uc_mcontext.gregs;
    r[REG_RAX] = 0x1;
    r[REG_R15] = 0xF;
    r[REG_RIP] = 0x555500001234;
    r[REG_RSP] = 0x7FFC00000100;
    r[REG_RBP] = 0x7FFC00000200;
    r[REG_EFL] = 0x10246;
    r[REG_CSGSFS] = greg_t(0x002B'0000'0000'0033);
    context.uc_flags = 2;  // SS saved
    CrashFacts facts;
    facts.context = &context;
    char storage[2048];
    CrashTextBuffer out(storage, sizeof storage);
    CrashText::WriteRegisters(out, facts);
    EXPECT_STREQ(out.Data(),
                 "RAX:0000000000000001 RBX:0000000000000000 RCX:0000000000000000 RDX:0000000000000000\r\n"
                 "RSI:0000000000000000 RDI:0000000000000000 R8:0000000000000000 R9:0000000000000000\r\n"
                 "R10:0000000000000000 R11:0000000000000000 R12:0000000000000000 R13:0000000000000000\r\n"
                 "R14:0000000000000000 R15:000000000000000F\r\n"
                 "RIP:0000555500001234 RSP:00007FFC00000100  RBP:00007FFC00000200\r\n"
                 "CS:0033 SS:002B FS:0000 GS:0000\r\n"
                 "Flags:00010246\r\n");
}
#endif

// "Linux Ver: " plus the final "\r\n" is 13 characters, so a size above 14 means at least two
// characters of kernel text between them.
TEST(CrashTextSystem, NamesTheKernel) {
    char storage[512];
    CrashTextBuffer out(storage, sizeof storage);
    CrashText::WriteSystemText(out);
    const std::string text = out.Data();
    EXPECT_EQ(text.rfind("Linux Ver: ", 0), 0u);
    EXPECT_GT(text.size(), 14u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

// The reporter's step: a stack place in this program becomes the function's name.
TEST(SymbolNamesTest, NamesExportedFunctionsAndKeepsUnknownPlaces) {
    // The live map is needed here because the probe's address only makes sense in this running
    // program.
    auto map = std::make_unique<ModuleMap>();
    ASSERT_TRUE(map->Load());
    const uintptr_t probe = reinterpret_cast<uintptr_t>(&CrashTextProbe);
    ModuleMap::Location where;
    // probe + 4 lies inside the function body, so the resolved name should carry the offset +0x4.
    ASSERT_TRUE(map->Locate(probe + 4, where));
    const std::string module(where.name, where.nameLength);
    char place[64];
    // The place uses the same layout as a stack line: a 4-digit segment, a colon and an 8-digit
    // offset, all in upper-case hex.
    std::snprintf(place, sizeof place, "%04X:%08llX", where.segment, static_cast<unsigned long long>(where.offset));
    const std::string text = "Exception: Access Violation (code 0xc0000005)\r\nLogical Address: " + std::string(place) +
                             "\r\n\r\n0000000000001234 " + place + " " + module + "\r\n" +
                             "0000000000005678 0001:00000010 no-such-module.so\r\n\r\nRAX:0\r\n";
    // Resolve replaces the place with a name and offset only on stack lines whose module is in the
    // map. The line for a module that is not loaded and the Logical Address line stay as they
    // were.
    const std::string named = SymbolNames::Resolve(text, *map);
    EXPECT_NE(named.find("0000000000001234 CrashTextProbe(int)+0x4 " + module + "\r\n"), std::string::npos) << named;
    EXPECT_NE(named.find("0000000000005678 0001:00000010 no-such-module.so\r\n"), std::string::npos);
    EXPECT_NE(named.find("Logical Address: " + std::string(place) + "\r\n"), std::string::npos);
    // A mangled name is turned into its readable signature, and a name that is not mangled is
    // returned unchanged.
    EXPECT_EQ(SymbolNames::Demangle("_Z14CrashTextProbei"), "CrashTextProbe(int)");
    EXPECT_EQ(SymbolNames::Demangle("main"), "main");
}

}  // namespace
