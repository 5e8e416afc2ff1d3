#pragma once
// The reporter process: the program started again by the crash handler with the reporter flag,
// the crash file, the crash text (an inherited file descriptor) and what the report needs. It
// puts the symbol names into the text and writes it to the crash file, then, with windows, puts
// it on the clipboard (when the application was there) and shows the crash windows. The
// program's entry hands over to it before anything else:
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
        int textFd = -1;  // where the handler left the text (-1: only the crash file has it)
        int parent = 0;   // the crashed process (0: not known)
        std::string title;
        bool appPresent = false;
        bool windows = false;
        std::string productName, version, settingsKey, demoFile;
        std::vector<std::pair<std::string, std::string>> extraFields;
    };

    static bool IsReporterCall(int argc, char** argv);
    // The crashed process is gone (killed from outside): this process has another parent now.
    static bool ParentGone(int parent);
    // False when the arguments are not the reporter's.
    static bool ParseArguments(int argc, char** argv, Arguments& out);
    // The text from the handler's descriptor, else from the crash file, with the names put into
    // its stack; written to the crash file (its folder made when missing). Empty when neither
    // holds a text.
    static std::string ResolveCrashText(const Arguments& args);
    static int Main(int argc, char** argv);
};
