#include "crash/CrashCatcher.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <list>
#include <mutex>

#include "crash/CrashHost.h"
#include "crash/CrashReporter.h"
#include "crash/CrashText.h"
#include "crash/CrashTextBuffer.h"
#include "crash/ModuleMap.h"
#include "crash/StackWalk.h"
#include "platform/LogFile.h"

extern char** environ;

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];
constexpr size_t kAltStackSize = 128 * 1024;
constexpr size_t kPathCapacity = 4096;
constexpr int kMaxReporterArgs = 64;

// The reporter's arguments that come from the application, fixed once published: a handler may
// be reading an older set, so none is ever freed.
struct ReporterArgs {
    std::vector<std::string> strings;
    std::vector<char*> pointers;
};

std::mutex gSetupLock;
// Kept past static destruction: a crash in a destructor at exit may still read them.
std::list<ReporterArgs>& gAllArgs = *new std::list<ReporterArgs>;  // under gSetupLock
std::atomic<const ReporterArgs*> gArgs{nullptr};
std::atomic<CrashHost*> gHost{nullptr};
std::atomic<bool> gInstalled{false};
std::atomic<bool> gStartReporter{true};
std::atomic<bool> gReporterWindows{true};
struct sigaction gPrevious[kSignalCount];
// The crash file's path; every one published is kept, as a handler may be reading an older one.
std::list<std::string>& gAllCrashFiles = *new std::list<std::string>;  // under gSetupLock
std::atomic<const char*> gCrashFile{"crash.txt"};
char gTextFdArgument[24];
char gParentArgument[24];

// The thread that is handling a crash (0: none).
std::atomic<long> gCrashingThread{0};

// Handler storage: one crash is handled at a time, so static buffers serve.
ModuleMap gModules;
char gText[256 * 1024];
char gTitle[64];

long ThreadId() { return long(syscall(SYS_gettid)); }

void WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t put = write(fd, data, size);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return;
        data += put;
        size -= size_t(put);
    }
}

// Only into a regular file: a named pipe there would hold the crashed game for ever, and a link
// to a device would take the text.
void WriteCrashFile(const char* text, size_t size) {
    const int fd = platform::OpenLogFile(gCrashFile.load(), true, 0644);
    if (fd < 0) return;
    WriteAll(fd, text, size);
    WriteAll(fd, "\n", 1);
    close(fd);
}

// The text in an anonymous memory file that the reporter inherits; -1 when none can be made.
int TextForReporter(const CrashTextBuffer& text) {
    const int fd = memfd_create("palmoria-crash-text", 0);
    if (fd < 0) return -1;
    WriteAll(fd, text.Data(), text.Size());
    lseek(fd, 0, SEEK_SET);
    return fd;
}

void RunReporter(bool withHost, const CrashTextBuffer& text) {
    static const char* argv[kMaxReporterArgs + 1];
    int n = 0;
    argv[n++] = "palmoria-crash-reporter";
    argv[n++] = CrashReporter::kReporterFlag;
    argv[n++] = gCrashFile.load();
    argv[n++] = "--title";
    argv[n++] = gTitle;
    const int textFd = TextForReporter(text);
    if (textFd >= 0) {
        CrashTextBuffer number(gTextFdArgument, sizeof gTextFdArgument);
        number.AppendDec(textFd);
        argv[n++] = "--text-fd";
        argv[n++] = gTextFdArgument;
    }
    CrashTextBuffer parent(gParentArgument, sizeof gParentArgument);
    parent.AppendDec(getpid());
    argv[n++] = "--parent";
    argv[n++] = gParentArgument;
    if (withHost) argv[n++] = "--app";
    if (gReporterWindows.load()) argv[n++] = "--windows";
    if (const ReporterArgs* extra = gArgs.load())
        for (char* arg : extra->pointers)
            if (n < kMaxReporterArgs) argv[n++] = arg;
    argv[n] = nullptr;

    const pid_t child = _Fork();
    if (child < 0) return;
    if (child == 0) {
        // The reporter starts with no signal blocked, whatever the handler blocks.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execve("/proc/self/exe", const_cast<char* const*>(argv), environ);
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (textFd >= 0) close(textFd);
}

void ReadContext(const void* context, CrashFacts& facts) {
    if (!context) return;
    const auto* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    facts.pc = uintptr_t(uc->uc_mcontext.gregs[REG_RIP]);
    facts.sp = uintptr_t(uc->uc_mcontext.gregs[REG_RSP]);
    facts.fp = uintptr_t(uc->uc_mcontext.gregs[REG_RBP]);
#elif defined(__aarch64__)
    facts.pc = uintptr_t(uc->uc_mcontext.pc);
    facts.sp = uintptr_t(uc->uc_mcontext.sp);
    facts.fp = uintptr_t(uc->uc_mcontext.regs[29]);
#else
    (void)uc;
#endif
}

void HandleCrashSignal(int signal, siginfo_t* info, void* context) {
    const long self = ThreadId();
    long expected = 0;
    if (!gCrashingThread.compare_exchange_strong(expected, self)) {
        // A crash inside the handler itself ends the process at once; another thread's crash
        // waits for the first one to end the process.
        if (expected == self) {
            struct sigaction plain {};
            plain.sa_handler = SIG_DFL;
            sigaction(signal, &plain, nullptr);
            syscall(SYS_tgkill, getpid(), self, signal);
            return;
        }
        // The application hears of this crash too: when it is the main loop's thread, nothing
        // else would ever let go of its window and its grabs, and the crash window needs the
        // mouse.
        if (CrashHost* host = gHost.load()) host->OnCrashSignal();
        for (;;) pause();
    }

    CrashFacts facts;
    facts.signal = signal;
    facts.siCode = info ? info->si_code : 0;
    facts.faultAddress = info ? uintptr_t(info->si_addr) : 0;
    facts.context = context;
    facts.thread = self;
    facts.unwind = true;
    ReadContext(context, facts);

    // Our own text reaches the file before any application code runs.
    gModules.Load();
    CrashTextBuffer text(gText, sizeof gText);
    CrashTextBuffer title(gTitle, sizeof gTitle);
    CrashText::Write(text, title, facts, gModules);
    WriteCrashFile(text.Data(), text.Size());

    CrashHost* host = gHost.load();
    if (host) {
        host->OnCrashSignal();
        const size_t before = text.Size();
        CrashText::AppendDebugText(text, *host);
        if (text.Size() != before) WriteCrashFile(text.Data(), text.Size());
    }

    if (gStartReporter.load()) RunReporter(host != nullptr, text);

    // The process ends by the same signal: the default action is taken as the handler returns
    // (a fault repeats its instruction; a sent signal is sent again).
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigaction(signal, &plain, nullptr);
    syscall(SYS_tgkill, getpid(), self, signal);
}

// The calling thread's alternate stack, made on first use and released when the thread ends.
struct AltStack {
    void* memory = nullptr;
    size_t size = 0;

    bool Make() {
        if (memory) return true;
        // A guard page below the stack turns an overflow of the handler itself into a fault.
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        const size_t total = kAltStackSize + page;
        void* block = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED) return false;
        mprotect(block, page, PROT_NONE);
        stack_t stack{};
        stack.ss_sp = static_cast<char*>(block) + page;
        stack.ss_size = kAltStackSize;
        if (sigaltstack(&stack, nullptr) != 0) {
            munmap(block, total);
            return false;
        }
        memory = block;
        size = total;
        return true;
    }
    ~AltStack() {
        if (!memory) return;
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
        munmap(memory, size);
    }
};

thread_local AltStack tAltStack;

}  // namespace

bool CrashCatcher::Install(const CrashCatcherConfig& config) {
    std::lock_guard<std::mutex> lock(gSetupLock);
    if (config.crashFile.empty() || config.crashFile.size() >= kPathCapacity) return false;
    gCrashFile.store(gAllCrashFiles.emplace_back(config.crashFile).c_str());
    gStartReporter = config.startReporter;
    gReporterWindows = config.reporterWindows;
    if (gInstalled.load()) return true;

    // Loads the unwinder's library now: loading it inside a handler is not safe.
    StackWalk::WarmUp();
    if (!tAltStack.Make()) return false;

    struct sigaction action {};
    action.sa_sigaction = HandleCrashSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    // A second crash signal on the handling thread waits until the handler is done.
    for (int signal : kSignals) sigaddset(&action.sa_mask, signal);
    for (int i = 0; i < kSignalCount; ++i)
        if (sigaction(kSignals[i], &action, &gPrevious[i]) != 0) {
            for (int j = 0; j < i; ++j) sigaction(kSignals[j], &gPrevious[j], nullptr);
            return false;
        }
    gInstalled = true;
    return true;
}

void CrashCatcher::Restore() {
    std::lock_guard<std::mutex> lock(gSetupLock);
    if (!gInstalled.load()) return;
    for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &gPrevious[i], nullptr);
    gInstalled = false;
}

void CrashCatcher::CrashOnPurpose() {
    raise(SIGSEGV);
    abort();  // only when the signal was ignored or blocked
}

bool CrashCatcher::ProtectThisThread() { return tAltStack.Make(); }

void CrashCatcher::SetHost(CrashHost* host) { gHost.store(host); }

CrashHost* CrashCatcher::GetHost() { return gHost.load(); }

bool CrashCatcher::SetCrashFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(gSetupLock);
    if (path.empty() || path.size() >= kPathCapacity) return false;
    gCrashFile.store(gAllCrashFiles.emplace_back(path).c_str());
    return true;
}

void CrashCatcher::SetReportInfo(const CrashReportInfo& info) {
    std::lock_guard<std::mutex> lock(gSetupLock);
    ReporterArgs& args = gAllArgs.emplace_back();
    auto add = [&](const char* flag, const std::string& value) {
        args.strings.push_back(flag);
        args.strings.push_back(value);
    };
    if (!info.productName.empty()) add("--product", info.productName);
    if (!info.version.empty()) add("--version", info.version);
    if (!info.settingsKey.empty()) add("--settings", info.settingsKey);
    if (!info.demoFilePath.empty()) add("--demo", info.demoFilePath);
    for (const auto& [name, value] : info.extraFields) add("--field", name + "=" + value);
    for (std::string& s : args.strings) args.pointers.push_back(s.data());
    gArgs.store(&args);
}
