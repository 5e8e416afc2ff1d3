#include "shell/ErrorLog.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <ctime>

#include "platform/Clock.h"
#include "platform/LogFile.h"

namespace {
std::atomic<bool> gFirstWrite{true};
}

void WriteErrorLog(const std::string& text) {
    // Only into a regular file: a named pipe in its place never holds the screen saver.
    const int fd = platform::OpenLogFile("ScrError.txt", gFirstWrite.exchange(false));
    if (fd < 0) return;
    FILE* file = fdopen(fd, "a");
    if (!file) {
        close(fd);
        return;
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char clock[16];
    std::strftime(clock, sizeof clock, "%H:%M:%S", &local);
    std::fprintf(file, "%s %s %u\n", text.c_str(), clock, unsigned(platform::TimeGetTime()));
    std::fclose(file);
}
