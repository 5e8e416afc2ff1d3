#include "shell/ErrorLog.h"

#include <atomic>
#include <cstdio>
#include <ctime>

#include "platform/Clock.h"

namespace {
std::atomic<bool> gFirstWrite{true};
}

void WriteErrorLog(const std::string& text) {
    FILE* file = std::fopen("ScrError.txt", gFirstWrite.exchange(false) ? "w" : "a+");
    if (!file) return;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char clock[16];
    std::strftime(clock, sizeof clock, "%H:%M:%S", &local);
    std::fprintf(file, "%s %s %u\n", text.c_str(), clock, unsigned(platform::TimeGetTime()));
    std::fclose(file);
}
