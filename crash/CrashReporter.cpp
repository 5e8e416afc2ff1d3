/*
 * Runs the reporter process: Main parses the handler's arguments, takes the crash text from the
 * inherited descriptor or the crash file, puts symbol names into it and rewrites the crash file,
 * then with windows shows the crash windows using report settings read under the product's key.
 * Bad arguments end it with 2; every other path returns 0, including no display, where the text
 * goes to a message box.
 */
#include "crash/CrashReporter.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "crash/CrashWindows.h"
#include "crash/ModuleMap.h"
#include "crash/SymbolNames.h"
#include "platform/AtomicFile.h"
#include "platform/MessageBox.h"
#include "platform/SdlMessageBoxSink.h"
#include "platform/SdlWindowSystem.h"
#include "platform/SettingsStore.h"
#include "platform/Utf.h"
#include "platform/WholeFile.h"

bool CrashReporter::IsReporterCall(int argc, char** argv) {
    // argv[1] is compared only when argc >= 3, so the flag and a crash file are both there.
    return argc >= 3 && std::strcmp(argv[1], kReporterFlag) == 0;
}

// Zero means unknown and is never taken as gone; otherwise the parent is gone once getppid returns
// another process.
bool CrashReporter::ParentGone(int parent) { return parent > 0 && getppid() != parent; }

bool CrashReporter::ParseArguments(int argc, char** argv, Arguments& out) {
    if (!IsReporterCall(argc, argv)) return false;
    out = Arguments();
    out.crashFile = argv[2];
    for (int i = 3; i < argc; ++i) {
        const std::string flag = argv[i];
        // The two flags without values are checked first; any other flag in the last position has
        // no value and fails the parse.
        const bool hasValue = i + 1 < argc;
        if (flag == "--app") out.appPresent = true;
        else if (flag == "--windows") out.windows = true;
        else if (!hasValue) return false;
        else if (flag == "--title") out.title = argv[++i];
        else if (flag == "--text-fd" || flag == "--parent") {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            // The whole argument must be a decimal from 0 to INT32_MAX: "12" passes, while "12x"
            // leaves end at 'x' and "-1" is below zero, both failing.
            if (!end || *end != 0 || value < 0 || value > INT32_MAX) return false;
            int& number = flag == "--parent" ? out.parent : out.textFd;
            number = int(value);
        }
        else if (flag == "--product") out.productName = argv[++i];
        else if (flag == "--version") out.version = argv[++i];
        else if (flag == "--settings") out.settingsKey = argv[++i];
        else if (flag == "--demo") out.demoFile = argv[++i];
        else if (flag == "--field") {
            const std::string field = argv[++i];
            // Split at the first '=': "a=b=c" gives name "a" and value "b=c".
            const size_t equals = field.find('=');
            if (equals == std::string::npos) return false;
            out.extraFields.emplace_back(field.substr(0, equals), field.substr(equals + 1));
        } else {
            return false;
        }
    }
    return true;
}

std::string CrashReporter::ResolveCrashText(const Arguments& args) {
    std::string text;
    bool fromFile = false;
    // The descriptor comes first because it holds the text even when the crash file could not be
    // written; the file is the fallback when no descriptor was passed or reading it fails.
    if (args.textFd < 0 || !platform::ReadDescriptor(args.textFd, kMaxCrashFile, text)) {
        if (!platform::ReadWholeFile(args.crashFile, kMaxCrashFile, text)) return std::string();
        // Drops one trailing newline, the kind this function adds when writing, so an unchanged
        // text compares equal below.
        if (!text.empty() && text.back() == '\n') text.pop_back();
        fromFile = true;
    }
    auto modules = std::make_unique<ModuleMap>();
    const std::string named = modules->Load() ? SymbolNames::Resolve(text, *modules) : text;
    // A text read from the file and left unchanged by the names is not written again.
    if (!fromFile || named != text) {
        std::error_code ignored;
        const std::filesystem::path folder = std::filesystem::path(args.crashFile).parent_path();
        // Folder errors are ignored and left to the write.
        if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
        platform::WriteFileAtomically(args.crashFile, named + "\n");
    }
    return named;
}

int CrashReporter::Main(int argc, char** argv) {
    Arguments args;
    if (!ParseArguments(argc, argv, args)) return 2;
    const std::string text = ResolveCrashText(args);
    if (args.textFd >= 0) close(args.textFd);
    // Without --windows the reporter stops after naming and writing.
    if (!args.windows) return 0;

    CrashWindows::Options options;
    options.errorText = text;
    options.errorTitle = args.title;
    options.appPresent = args.appPresent;
    options.report.productName = args.productName;
    options.report.version = args.version;
    options.report.extraFields = args.extraFields;
    options.parentGone = [parent = args.parent] { return ParentGone(parent); };
    // Path and timeout keep their defaults when missing, an empty path or a timeout of zero or
    // below.
    if (!args.settingsKey.empty()) {
        platform::SettingsStore settings(args.settingsKey);
        settings.ReadString(kServerSetting, options.serverName);
        std::string path;
        if (settings.ReadString(kPathSetting, path) && !path.empty()) options.report.path = path;
        int timeout = 0;
        if (settings.ReadInteger(kTimeoutSetting, timeout) && timeout > 0) options.timeoutMs = timeout;
    }
    // An unreadable or oversized recording simply is not attached.
    if (!args.demoFile.empty()) options.report.attachDemo = platform::ReadWholeFile(args.demoFile, kMaxDemoFile, options.report.demoBytes);

    platform::SdlWindowSystem windows;
    if (!windows.Init()) {
        // No display: the text goes where message boxes go.
        platform::ShowMessageBox(args.title, text);
        return 0;
    }
    platform::SdlMessageBoxSink boxes;
    // The sink is cleared after the crash windows are destroyed in the inner block.
    platform::SetMessageBoxSink(&boxes);
    {
        CrashWindows crashWindows(windows, options);
        if (crashWindows.Open()) {
            // With the application there the text also goes to the clipboard, held while the
            // windows are open.
            if (args.appPresent) windows.SetClipboardText(platform::Utf8ToUtf16(text));
            crashWindows.Run();
        }
    }
    platform::SetMessageBoxSink(nullptr);
    return 0;
}
