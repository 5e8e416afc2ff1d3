#pragma once
// The text log on the desktop: UTF-16LE lines ending in CR LF, appended one at a time.
// Off unless the game's "logging" constant is positive. Lines written while the log is held
// (from the application's start until the log is opened, once the constants are known) wait
// for Open, which writes them first when the log is on and drops them when it is off.
#include <cstddef>
#include <string>

#include "core/Text.h"

namespace GameLog {
// Keeps the lines written from now until Open (at most kMaxHeldLines; a line says how many more
// were dropped). Without it lines written before Open are dropped.
void Hold();
constexpr size_t kMaxHeldLines = 256;
// Takes the logging flag; when set, the log is the desktop folder + product + ".log".
void Open(bool enabled, const std::string& productName);
void WriteLine(WStringView text, bool withTimestamp = true);
// Stops writing and drops any held lines.
void Disable();
std::string GetPath();
}  // namespace GameLog
