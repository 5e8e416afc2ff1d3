/*
 * Keeps the last inputs in a ring of fixed buffers and writes them, with the seed, tick and
 * screen, using only write(), so the report can come from a signal handler. InstallDeathPrinters
 * must be called once first. It points the module's global at this log, puts a handler in front of
 * five fatal signals' earlier ones, registers a sanitizer death callback when one exists, and
 * starts a watchdog thread. The shared flag gPrinted lets only the first of a signal, a sanitizer
 * death, the watchdog or PrintFailure print. StopWatchdog must run before a normal exit, since
 * destroying a joinable std::thread terminates the process.
 */
#include "InputLog.h"

#include <execinfo.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>

// Present only in a sanitizer build.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace {

InputLog* gLog = nullptr;
std::atomic<bool> gPrinted{false};
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// The handlers replaced by InstallDeathPrinters, at the same index as kSignals, so OnFatalSignal
// can call through to them.
struct sigaction gPrevious[sizeof kSignals / sizeof kSignals[0]];

std::atomic<bool> gWatchdogStop{false};
std::thread gWatchdog;

// Loops because write may take only part of the text; it gives up without retrying on an error or
// zero.
void Write(int fd, const char* text) {
    size_t left = strlen(text);
    while (left > 0) {
        const ssize_t n = write(fd, text, left);
        if (n <= 0) return;
        text += n;
        left -= size_t(n);
    }
}

// Fills digits from the right end backward with no library call, so it stays async-signal-safe:
// 305 puts '5', '0', '3' at slots 22, 21, 20 and writes from 20.
void WriteNumber(int fd, int64_t value) {
    char digits[24];
    int at = int(sizeof digits) - 1;
    digits[at] = 0;
    const bool negative = value < 0;
    uint64_t v = negative ? uint64_t(-value) : uint64_t(value);
    do {
        digits[--at] = char('0' + v % 10);
        v /= 10;
    } while (v != 0 && at > 1);
    if (negative) digits[--at] = '-';
    Write(fd, digits + at);
}

// Once per process: the first of a signal, a sanitizer's death and the watchdog prints.
void PrintOnce(const char* why) {
    if (gLog && !gPrinted.exchange(true)) gLog->Print(2, why);
}

void OnSanitizerDeath() { PrintOnce("a sanitizer report (above)"); }

void OnFatalSignal(int signal, siginfo_t* info, void* context) {
    size_t index = 0;
    while (kSignals[index] != signal) ++index;
    const struct sigaction& previous = gPrevious[index];
    // A sanitizer's own handler reports first; its death callback prints the log after it.
    if ((previous.sa_flags & SA_SIGINFO) && previous.sa_sigaction) {
        previous.sa_sigaction(signal, info, context);
    } else if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler != SIG_DFL &&
               previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signal);
    }
    // Skips the report when the earlier handler's run already led the sanitizer's death callback
    // to print.
    if (!gPrinted.load()) {
        const char* name = signal == SIGSEGV   ? "a segmentation fault"
                           : signal == SIGBUS  ? "a bus error"
                           : signal == SIGFPE  ? "an arithmetic fault"
                           : signal == SIGILL  ? "an illegal instruction"
                                               : "an abort";
        PrintOnce(name);
        void* frames[64];
        const int count = backtrace(frames, 64);
        Write(2, "stack:\n");
        backtrace_symbols_fd(frames, count, 2);
    }
    // Resets to the default action and raises again, so the process dies of the original signal.
    std::signal(signal, SIG_DFL);
    raise(signal);
}

}  // namespace

void InputLog::SetPlace(int64_t tick, const std::string& screen) {
    mTick = tick;
    snprintf(mScreen, sizeof mScreen, "%s", screen.c_str());
}

void InputLog::Add(const std::string& line) {
    // Once the ring is full, this overwrites the oldest slot; snprintf cuts a line at kLineSize -
    // 1 characters.
    snprintf(mLines[mNext], kLineSize, "tick %lld: %s", static_cast<long long>(mTick), line.c_str());
    mNext = (mNext + 1) % kKept;
    if (mCount < kKept) ++mCount;
}

void InputLog::Print(int fd, const char* why) const {
    Write(fd, "palmoria_monkey: FAILED: ");
    Write(fd, why);
    Write(fd, "\n  seed ");
    WriteNumber(fd, mSeed);
    Write(fd, ", tick ");
    WriteNumber(fd, mTick);
    Write(fd, ", screen ");
    Write(fd, mScreen[0] ? mScreen : "(none)");
    Write(fd, "\n  replay: palmoria_monkey --seed ");
    WriteNumber(fd, mSeed);
    Write(fd, " --ticks ");
    WriteNumber(fd, mTick + 1);
    Write(fd, "\n  the last inputs:\n");
    for (int i = 0; i < mCount; ++i) {
        Write(fd, "    ");
        // Reads oldest first: with mNext 5 and mCount 40, i = 0 reads slot 5; before the ring
        // fills, mNext equals mCount and slot i is read.
        Write(fd, mLines[(mNext - mCount + i + kKept) % kKept]);
        Write(fd, "\n");
    }
}

void InputLog::PrintFailure(const char* why) {
    if (!gPrinted.exchange(true)) Print(2, why);
}

void InputLog::InstallDeathPrinters(int hangSeconds) {
    gLog = this;
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(OnSanitizerDeath);
    // The handlers run on their own stack, so a stack overflow is reported too.
    static char alternateStack[1 << 16];
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    sigaltstack(&stack, nullptr);
    for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) {
        struct sigaction action {};
        action.sa_sigaction = OnFatalSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        sigaction(kSignals[i], &action, &gPrevious[i]);
    }
    // Wall time only decides when to give up on a stuck game, never what the player does.
    gWatchdog = std::thread([this, hangSeconds] {
        // Starting at -1 makes the first poll always record the count and restart the clock.
        int64_t seen = -1;
        auto since = std::chrono::steady_clock::now();
        while (!gWatchdogStop.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const int64_t done = mTicksDone.load(std::memory_order_relaxed);
            const auto now = std::chrono::steady_clock::now();
            if (done != seen) {
                seen = done;
                since = now;
            } else if (now - since > std::chrono::seconds(hangSeconds)) {
                PrintOnce("the game stopped updating (a tick did not end within the watchdog's time)");
                // _exit skips destructors and exit handlers, so the stuck main thread and the
                // still-joinable watchdog thread are left alone.
                _exit(1);
            }
        }
    });
}

void InputLog::StopWatchdog() {
    // The thread sees the flag after at most one 200 ms sleep, so the join waits about that long.
    gWatchdogStop.store(true);
    if (gWatchdog.joinable()) gWatchdog.join();
}
