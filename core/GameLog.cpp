#include "core/GameLog.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <vector>

#include "platform/Folders.h"
#include "platform/LogFile.h"
#include "platform/Utf.h"
#include "core/StrFormat.h"

namespace {
std::atomic<bool> gLogEnabled{false};
std::atomic<bool> gLogHeld{false};
std::mutex gLogLock;  // guards the path and the held lines; lines come from the loading and the main thread
std::string gLogPath;
std::vector<std::string> gHeldLines;  // the lines' bytes, time stamps taken when each was written
size_t gDroppedLines = 0;

// Appends to the log file; gLogLock is held.
void Append(const std::string& bytes) {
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

void ForgetHeldLines() {
    gLogHeld = false;
    gHeldLines.clear();
    gHeldLines.shrink_to_fit();
    gDroppedLines = 0;
}
}  // namespace

namespace GameLog {

void Hold() {
    std::lock_guard lock(gLogLock);
    gLogHeld = true;
}

void Open(bool enabled, const std::string& productName) {
    std::lock_guard lock(gLogLock);
    gLogEnabled = enabled;
    if (enabled) {
        gLogPath = platform::GetDesktopFolder() + productName + ".log";
        for (const std::string& bytes : gHeldLines) Append(bytes);
        if (gDroppedLines > 0)
            Append(platform::Utf16ToLittleEndianBytes(
                StrFormat(u"(%d more lines written before the log opened were dropped)\r\n", int(gDroppedLines))));
    }
    ForgetHeldLines();
}

void WriteLine(WStringView text, bool withTimestamp) {
    if (!gLogEnabled && !gLogHeld) return;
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

    std::string bytes = platform::Utf16ToLittleEndianBytes(line);
    std::lock_guard lock(gLogLock);
    if (gLogEnabled) return Append(bytes);
    if (!gLogHeld) return;  // opened off, or disabled, meanwhile
    if (gHeldLines.size() < kMaxHeldLines) gHeldLines.push_back(std::move(bytes));
    else ++gDroppedLines;
}

void Disable() {
    std::lock_guard lock(gLogLock);
    gLogEnabled = false;
    ForgetHeldLines();
}

std::string GetPath() {
    std::lock_guard lock(gLogLock);
    return gLogPath;
}

}  // namespace GameLog
