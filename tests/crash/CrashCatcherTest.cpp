// A crash of each kind, caught in a child process (death tests): the child dies by its signal
// and leaves "crash.txt" with the exception line, the module, the logical address, a stack that
// the reporter has put names into, the registers and the system text.
#include "crash/CrashCatcher.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <thread>

#include "crash/CrashHost.h"
#include "crash/CrashReporter.h"
#include "crash/CrashTextBuffer.h"
#include "tests/support/HostileFiles.h"
#include "tests/support/TempDir.h"

// The crashing functions have external linkage so the reporter can name them. The undefined-
// behaviour checker is kept out of them: the fault itself is what is tested.
__attribute__((noinline, no_sanitize("undefined"))) void CrashTestNullWrite() {
    volatile int* volatile target = nullptr;
    *target = 1;
}

__attribute__((noinline, no_sanitize("undefined"))) int CrashTestDivide(int divisor) {
    volatile int by = divisor;
    return 100 / by;
}

__attribute__((noinline)) void CrashTestTrap() { __builtin_trap(); }

__attribute__((noinline)) void CrashTestAbort() { std::abort(); }

// Reads past the end of a mapped file: the page has no file behind it.
__attribute__((noinline)) void CrashTestBusError(const char* path) {
    const int fd = open(path, O_RDWR | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return;
    auto* bytes = static_cast<volatile char*>(mmap(nullptr, 8192, PROT_READ, MAP_SHARED, fd, 0));
    if (bytes == MAP_FAILED) return;
    (void)bytes[4096];
}

// Recurses until the stack runs out (the limit only stops it when nothing else does).
__attribute__((noinline)) int CrashTestRecurse(int depth, int limit) {
    volatile char block[2048];
    block[0] = char(depth);
    if (depth == limit) return block[0];
    return CrashTestRecurse(depth + 1, limit) + block[0];
}

namespace {

// An application whose debug text is one line, written the async-signal-safe way.
class FakeHost : public CrashHost {
public:
    void OnCrashSignal() noexcept override { crashed.store(true); }
    void WriteCrashDebugText(CrashTextBuffer& out) noexcept override {
        out.Append("Product: Crash Test\r\n");
        if (crashInDebugText) CrashTestNullWrite();
    }
    std::atomic<bool> crashed{false};
    bool crashInDebugText = false;
};

void CrashTwoThreadsAtOnce() {
    std::atomic<int> ready{0};
    auto crash = [&ready] {
        ++ready;
        while (ready.load() < 2) {
        }
        CrashTestNullWrite();
    };
    std::thread first(crash);
    std::thread second(crash);
    first.join();
    second.join();
}

class CrashCatcherTest : public testing::Test {
protected:
    // The child's start: no core file, the catcher on, the reporter adding names only (unless
    // it is to show its windows).
    void InstallInChild(CrashHost* host = nullptr, const std::string& crashFile = "", bool windows = false) {
        rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
        CrashCatcherConfig config;
        config.crashFile = crashFile.empty() ? CrashFile() : crashFile;
        config.reporterWindows = windows;
        CrashCatcher::Install(config);
        CrashCatcher::SetHost(host);
    }
    std::string CrashFile() const { return dir / "crash.txt"; }
    std::string CrashText() const { return dir.Read("crash.txt"); }

    // The lines every crash text has, whatever the crash. crashedIn is the name the first
    // stack line starts with ("" : any).
    void ExpectLayout(const std::string& text, const std::string& exceptionName, const std::string& crashedIn,
                      const std::string& module = "crash_tests") {
        SCOPED_TRACE(text);
        const std::string head = "Exception: " + exceptionName + " (code 0x";
        ASSERT_EQ(text.compare(0, head.size(), head), 0);
        const size_t address = text.find(") at address ");
        ASSERT_NE(address, std::string::npos);
        EXPECT_TRUE(HexRun(text, address + 13, 16));
        EXPECT_EQ(text.compare(address + 29, 11, " in thread "), 0);
        EXPECT_NE(text.find("\r\nModule: " + module + "\r\n"), std::string::npos);
        const size_t logical = text.find("\r\nLogical Address: ");
        ASSERT_NE(logical, std::string::npos);
        EXPECT_TRUE(HexRun(text, logical + 19, 4));
        EXPECT_EQ(text[logical + 23], ':');
        // The first stack line, which the reporter put the crashed function's name into.
        const size_t stack = text.find("\r\n\r\n", logical) + 4;
        const std::string line = text.substr(stack, text.find("\r\n", stack) - stack);
        EXPECT_TRUE(HexRun(line, 0, 16)) << line;
        EXPECT_EQ(line.compare(17, crashedIn.size(), crashedIn), 0) << line;
        EXPECT_EQ(line.substr(line.size() - module.size() - 1), " " + module) << line;
        EXPECT_NE(text.find("\r\nRIP:"), std::string::npos);
        EXPECT_NE(text.find("  RBP:"), std::string::npos);
        EXPECT_NE(text.find("\r\nFlags:"), std::string::npos);
        EXPECT_NE(text.find("\r\nLinux Ver: "), std::string::npos);
        EXPECT_EQ(text.back(), '\n');
    }
    static bool HexRun(const std::string& text, size_t at, size_t count) {
        if (at + count > text.size()) return false;
        for (size_t i = at; i < at + count; ++i)
            if (!std::isxdigit(static_cast<unsigned char>(text[i])) || std::islower(static_cast<unsigned char>(text[i])))
                return false;
        return true;
    }

    TempDir dir;
};

struct SignalCase {
    const char* name;
    int signal;
    const char* exception;
    const char* function;  // the first stack line's name
    const char* module;
};
void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }


class CrashBySignal : public CrashCatcherTest, public testing::WithParamInterface<SignalCase> {};

void Crash(const SignalCase& c, const std::string& scratch) {
    switch (c.signal) {
    case SIGSEGV: CrashTestNullWrite(); break;
    case SIGFPE: CrashTestDivide(0); break;
    case SIGILL: CrashTestTrap(); break;
    case SIGABRT: CrashTestAbort(); break;
    case SIGBUS: CrashTestBusError(scratch.c_str()); break;
    }
}

TEST_P(CrashBySignal, LeavesTheCrashTextAndDiesByTheSignal) {
    const SignalCase& c = GetParam();
    EXPECT_EXIT(
        {
            InstallInChild();
            Crash(c, dir / "mapped");
            std::exit(0);
        },
        testing::KilledBySignal(c.signal), "");
    ExpectLayout(CrashText(), c.exception, c.function, c.module);
}

const SignalCase kSignalCases[] = {
    {"Segv", SIGSEGV, "Access Violation", "CrashTestNullWrite()", "crash_tests"},
    {"Fpe", SIGFPE, "Integer Divide by Zero", "CrashTestDivide(int)", "crash_tests"},
    {"Ill", SIGILL, "Illegal Instruction", "CrashTestTrap()", "crash_tests"},
    // abort() raises the signal inside the C library.
    {"Abrt", SIGABRT, "Abort", "", "libc.so.6"},
    {"Bus", SIGBUS, "In Page Error", "CrashTestBusError(char const*)", "crash_tests"},
};
INSTANTIATE_TEST_SUITE_P(Signals, CrashBySignal, testing::ValuesIn(kSignalCases),
                         [](const testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

TEST_F(CrashCatcherTest, AbortNamesTheCallerOnTheStack) {
    EXPECT_EXIT(
        {
            InstallInChild();
            CrashTestAbort();
        },
        testing::KilledBySignal(SIGABRT), "");
    EXPECT_NE(CrashText().find("CrashTestAbort()"), std::string::npos) << CrashText();
}

// Restored, the catcher leaves a crash to the handler it found (here the default one).
TEST_F(CrashCatcherTest, RestoredItLeavesACrashToTheHandlerBefore) {
    EXPECT_EXIT(
        {
            signal(SIGSEGV, SIG_DFL);
            InstallInChild();
            CrashCatcher::Restore();
            CrashTestNullWrite();
            std::exit(0);
        },
        testing::KilledBySignal(SIGSEGV), "");
    EXPECT_EQ(CrashText(), "");
}

TEST_F(CrashCatcherTest, CrashOnASecondThread) {
    EXPECT_EXIT(
        {
            InstallInChild();
            std::thread worker([] {
                CrashCatcher::ProtectThisThread();
                CrashTestNullWrite();
            });
            worker.join();
            std::exit(0);
        },
        testing::KilledBySignal(SIGSEGV), "");
    const std::string text = CrashText();
    ExpectLayout(text, "Access Violation", "CrashTestNullWrite()");
    // A thread is named.
    EXPECT_EQ(text.find(" in thread 0\r\n"), std::string::npos);
}

TEST_F(CrashCatcherTest, StackOverflowOnTheMainThread) {
    EXPECT_EXIT(
        {
            InstallInChild();
            CrashTestRecurse(0, INT32_MAX);
            std::exit(0);
        },
        testing::KilledBySignal(SIGSEGV), "");
    ExpectLayout(CrashText(), "Stack Overflow", "CrashTestRecurse(int, int)");
}

TEST_F(CrashCatcherTest, StackOverflowOnASecondThread) {
    EXPECT_EXIT(
        {
            InstallInChild();
            pthread_attr_t attributes;
            pthread_attr_init(&attributes);
            pthread_attr_setstacksize(&attributes, 256 * 1024);
            pthread_t thread;
            pthread_create(
                &thread, &attributes,
                [](void*) -> void* {
                    CrashCatcher::ProtectThisThread();
                    CrashTestRecurse(0, INT32_MAX);
                    return nullptr;
                },
                nullptr);
            pthread_join(thread, nullptr);
            std::exit(0);
        },
        testing::KilledBySignal(SIGSEGV), "");
    ExpectLayout(CrashText(), "Stack Overflow", "CrashTestRecurse(int, int)");
}

// Two threads crash at once: one handles it, the other waits; the text holds one crash.
TEST_F(CrashCatcherTest, ASecondCrashMeanwhileWaits) {
    EXPECT_EXIT(
        {
            InstallInChild();
            CrashTwoThreadsAtOnce();
            std::exit(0);
        },
        testing::KilledBySignal(SIGSEGV), "");
    const std::string text = CrashText();
    ExpectLayout(text, "Access Violation", "CrashTestNullWrite()");
    EXPECT_EQ(text.find("Exception:", 1), std::string::npos);
}

// Another thread's crash reaches the handler first, then the main thread crashes and waits: it
// still tells the application (which lets go of the display there), or the game window would
// keep the mouse from the crash window. The first thread's handler holds until then, and notes
// what it heard in a file.
class MainThreadCrashingSecond : public CrashHost {
public:
    explicit MainThreadCrashingSecond(std::string note) : mNote(std::move(note)) {}
    void OnCrashSignal() noexcept override {
        if (getpid() == gettid()) {
            mMainTold.store(true);
            return;
        }
        mCrashMain.store(true);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!mMainTold.load() && std::chrono::steady_clock::now() < giveUp) sched_yield();
        const int fd = open(mNote.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const char* heard = mMainTold.load() ? "main thread told" : "main thread silent";
        if (fd >= 0) (void)!write(fd, heard, strlen(heard));
        close(fd);
    }
    void WriteCrashDebugText(CrashTextBuffer&) noexcept override {}
    void RunMainThread() {
        while (!mCrashMain.load()) sched_yield();
        CrashTestNullWrite();
    }

private:
    std::string mNote;
    std::atomic<bool> mCrashMain{false}, mMainTold{false};
};

TEST_F(CrashCatcherTest, AMainThreadCrashingWhileAnotherCrashIsHandledTellsTheApplication) {
    const std::string note = dir / "heard";
    EXPECT_EXIT(
        {
            static MainThreadCrashingSecond host(note);
            InstallInChild(&host);
            std::thread worker([] {
                CrashCatcher::ProtectThisThread();
                CrashTestNullWrite();
            });
            host.RunMainThread();
            worker.join();
            std::exit(0);
        },
        testing::KilledBySignal(SIGSEGV), "");
    EXPECT_EQ(dir.Read("heard"), "main thread told");
    // The text is the first crash's.
    ExpectLayout(CrashText(), "Access Violation", "CrashTestNullWrite()");
}

// The crash file cannot be made (a file stands where its folder would be): the reporter still
// has the whole text. Without a display its window is a message on standard error.
TEST_F(CrashCatcherTest, TheReporterHasTheTextWhenTheCrashFileCannotBeWritten) {
    dir.Write("blocked", "a file where the folder would be");
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "none", 1);
            InstallInChild(nullptr, dir / "blocked/crash.txt", true);
            CrashTestNullWrite();
        },
        testing::KilledBySignal(SIGSEGV),
        "\\] Exception: Access Violation \\(code 0xc0000005\\)(.|\r|\n)*CrashTestNullWrite\\(\\)");
}

// A crash file that is a named pipe nobody reads never holds the crashed game: the text goes
// to the reporter, and the pipe stays a pipe.
TEST_F(CrashCatcherTest, ACrashFileThatIsAPipeIsPassedOver) {
    ASSERT_TRUE(MakePipe(CrashFile()));
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "none", 1);
            InstallInChild(nullptr, "", true);
            CrashTestNullWrite();
        },
        testing::KilledBySignal(SIGSEGV),
        "\\] Exception: Access Violation \\(code 0xc0000005\\)(.|\r|\n)*CrashTestNullWrite\\(\\)");
    EXPECT_EQ(std::filesystem::status(CrashFile()).type(), std::filesystem::file_type::fifo);
}

TEST_F(CrashCatcherTest, TheApplicationHearsOfTheCrashAndAddsItsDebugText) {
    EXPECT_EXIT(
        {
            static FakeHost host;
            InstallInChild(&host);
            CrashTestNullWrite();
        },
        testing::KilledBySignal(SIGSEGV), "");
    const std::string text = CrashText();
    EXPECT_NE(text.find("\r\nLinux Ver: "), std::string::npos);
    EXPECT_NE(text.find("\r\n\r\nProduct: Crash Test\r\n"), std::string::npos) << text;
}

// The application's own code crashing inside the handler ends the process at once; the crash
// text is already on disk.
TEST_F(CrashCatcherTest, ACrashInsideTheHandlerEndsTheProcess) {
    EXPECT_EXIT(
        {
            static FakeHost host;
            host.crashInDebugText = true;
            InstallInChild(&host);
            CrashTestDivide(0);
        },
        testing::KilledBySignal(SIGSEGV), "");
    const std::string text = CrashText();
    EXPECT_EQ(text.rfind("Exception: Integer Divide by Zero", 0), 0u) << text;
    EXPECT_EQ(text.find("Product: Crash Test"), std::string::npos);
}

// The reporter's parent is killed from outside: the reporter, started by it, finds itself with
// another parent. A middle process stands for the crashed program; its child for the reporter.
TEST(CrashReporterParent, IsGoneOnceTheCrashedProcessHasEnded) {
    int checked[2], verdict[2];
    ASSERT_EQ(pipe(checked), 0);
    ASSERT_EQ(pipe(verdict), 0);
    const pid_t middle = fork();
    ASSERT_GE(middle, 0);
    if (middle == 0) {
        const int parent = getpid();
        if (fork() == 0) {
            char answer = CrashReporter::ParentGone(parent) ? 'e' : 'a';  // gone while it lives?
            (void)!write(checked[1], &answer, 1);
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!CrashReporter::ParentGone(parent) && std::chrono::steady_clock::now() < giveUp) sched_yield();
            if (answer == 'a' && CrashReporter::ParentGone(parent)) answer = 'g';
            (void)!write(verdict[1], &answer, 1);
            _exit(0);
        }
        // The middle ends once its child has seen it alive.
        char byte;
        while (read(checked[0], &byte, 1) < 0 && errno == EINTR) {
        }
        _exit(0);
    }
    // Only the reporter keeps a write end: a reporter that dies unheard reads as an end of file.
    for (int fd : {checked[0], checked[1], verdict[1]}) close(fd);
    int status = 0;
    waitpid(middle, &status, 0);
    char answer = 0;
    EXPECT_EQ(read(verdict[0], &answer, 1), 1);
    EXPECT_EQ(answer, 'g') << "a: never gone, e: gone while its parent lived";
    close(verdict[0]);
    EXPECT_FALSE(CrashReporter::ParentGone(getppid()));
    EXPECT_FALSE(CrashReporter::ParentGone(0));
}

}  // namespace
