#include "core/GameLog.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "platform/Folders.h"
#include "platform/LogFile.h"
#include "core/StrFormat.h"

namespace {
std::atomic<bool> gLogEnabled{false};
std::mutex gLogLock;  // guards the path; lines come from the loading and the main thread
std::string gLogPath;
}  // namespace

namespace GameLog {

void Open(bool enabled, const std::string& productName) {
    std::lock_guard lock(gLogLock);
    gLogEnabled = enabled;
    if (enabled) gLogPath = platform::GetDesktopFolder() + productName + ".log";
}

void WriteLine(WStringView text, bool withTimestamp) {
    if (!gLogEnabled) return;
    WString line;
    if (withTimestamp) {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char date[16], time[16];
        std::strftime(date, sizeof date, "%m/%d/%y", &local);
        std::strftime(time, sizeof time, "%H:%M:%S", &local);
        line = StrFormat(u"[%s %s] %s", date, time, text);
    } else {
        line = WString(text);
    }
    line += u"\r\n";

    std::string bytes;
    bytes.reserve(line.size() * 2);
    for (char16_t c : line) {
        bytes.push_back(char(c & 0xFF));
        bytes.push_back(char(c >> 8));
    }
    std::lock_guard lock(gLogLock);
    // Only into a regular file: a named pipe on the desktop never holds the game.
    const int fd = platform::OpenLogFile(gLogPath.c_str(), false);
    if (fd < 0) return;
    if (FILE* f = fdopen(fd, "ab")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    } else {
        close(fd);
    }
}

void Disable() { gLogEnabled = false; }

std::string GetPath() {
    std::lock_guard lock(gLogLock);
    return gLogPath;
}

}  // namespace GameLog
