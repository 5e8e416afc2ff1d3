// The program entry: the crash catcher goes in first, then the game's application is made,
// started, run until it is closed, and deleted, and the catcher goes last. A start by the crash
// handler (the reporter flag) is the crash reporter instead: it shows the crash windows and ends.
#include <string>
#include <vector>

#include "crash/CrashCatcher.h"
#include "crash/CrashReporter.h"
#include "flow/MyGameApp.h"

int main(int argc, char** argv) {
    if (CrashReporter::IsReporterCall(argc, argv)) return CrashReporter::Main(argc, argv);
    CrashCatcher::Install();

    std::vector<std::string> arguments(argv + 1, argv + argc);
    auto* app = new MyGameApp();
    CrashReportInfo report;
    report.productName = app->mProductName;
    report.version = app->mProductVersion;
    report.settingsKey = app->mRegistryRoot + app->mRegKey;
    CrashCatcher::SetReportInfo(report);
    app->SetCommandLine(arguments);
    app->Init();
    app->Start();
    const int exitCode = app->GetExitCode();
    delete app;
    CrashCatcher::Restore();
    return exitCode;
}
