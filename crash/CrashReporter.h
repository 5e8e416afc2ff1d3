#pragma once
// The reporter process: the program started again by the crash handler with the reporter flag,
// the crash file and what the report needs. It puts the symbol names into "crash.txt", then,
// with windows, puts the text on the clipboard (when the application was there) and shows the
// crash windows. The program's entry hands over to it before anything else:
//
//     if (CrashReporter::IsReporterCall(argc, argv)) return CrashReporter::Main(argc, argv);
#include <string>
#include <utility>
#include <vector>

class CrashReporter {
public:
    static constexpr const char* kReporterFlag = "--crash-reporter";
    // Settings read under the product's key: the report server ("" : none), the path on it and
    // how long to wait for it.
    static constexpr const char* kServerSetting = "CrashReportServer";
    static constexpr const char* kPathSetting = "CrashReportPath";
    static constexpr const char* kTimeoutSetting = "CrashReportTimeoutMs";
    // The longest crash file and demo recording read.
    static constexpr size_t kMaxCrashFile = 4 * 1024 * 1024;
    static constexpr size_t kMaxDemoFile = 64 * 1024 * 1024;

    struct Arguments {
        std::string crashFile;
        std::string title;
        bool appPresent = false;
        bool windows = false;
        std::string productName, version, settingsKey, demoFile;
        std::vector<std::pair<std::string, std::string>> extraFields;
    };

    static bool IsReporterCall(int argc, char** argv);
    // False when the arguments are not the reporter's.
    static bool ParseArguments(int argc, char** argv, Arguments& out);
    // Puts the names into the crash file; returns the text (without the file's final line feed),
    // empty when the file cannot be read.
    static std::string ResolveCrashFile(const std::string& path);
    static int Main(int argc, char** argv);
};
