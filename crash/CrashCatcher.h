#pragma once
// Catches the crash signals of every thread (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) with
// sigaction on an alternate signal stack, so a stack overflow is caught too. Inside the
// handler only async-signal-safe work runs: the crash text goes to "crash.txt" first, then the
// reporter process (this program again, with the reporter arguments, see CrashReporter) is
// started with the text in an anonymous memory file, so it has the text even when the crash
// file cannot be written, and waited for; it adds the symbol names, writes the crash file again
// and shows the crash windows. The process then ends by the signal it crashed with. A second
// thread crashing meanwhile tells the application (CrashHost::OnCrashSignal) and waits; the
// handler never runs twice.
#include <string>
#include <utility>
#include <vector>

class CrashHost;

struct CrashCatcherConfig {
    // Until the application names its data folder (SetCrashFile), the current folder's; relative
    // paths are taken in the current folder at the crash.
    std::string crashFile = "crash.txt";
    bool startReporter = true;
    bool reporterWindows = true;  // false: the reporter only adds the names (tests)
};

// What the reporter needs to send a report: the product's name and version, the settings key
// its server settings live under, a demo recording to attach (none when empty) and extra form
// fields.
struct CrashReportInfo {
    std::string productName;
    std::string version;
    std::string settingsKey;
    std::string demoFilePath;
    std::vector<std::pair<std::string, std::string>> extraFields;
};

class CrashCatcher {
public:
    // Installs the handlers (keeping the previous ones) and gives the calling thread its
    // alternate stack. A second call only takes the new configuration.
    static bool Install(const CrashCatcherConfig& config = CrashCatcherConfig());
    // Puts the previous handlers back (the program's entry, on its way out).
    static void Restore();
    // Gives the calling thread an alternate signal stack (freed when the thread ends), so its
    // stack overflow is caught too. Threads without one still have every other crash caught.
    static bool ProtectThisThread();
    // The application, or null; read by the handler.
    static void SetHost(CrashHost* host);
    static CrashHost* GetHost();
    // Where "crash.txt" goes from now on; false when the path is empty or too long.
    static bool SetCrashFile(const std::string& path);
    static void SetReportInfo(const CrashReportInfo& info);
    // Crashes the calling thread on purpose (SIGSEGV), through the installed handler: "-crash".
    [[noreturn]] static void CrashOnPurpose();
};
