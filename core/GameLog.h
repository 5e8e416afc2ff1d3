#pragma once
// The text log on the desktop: UTF-16LE lines ending in CR LF, appended one at a time.
// Off unless the game's "logging" constant is positive.
#include <string>

#include "core/Text.h"

namespace GameLog {
// Takes the logging flag; when set, the log is the desktop folder + product + ".log".
void Open(bool enabled, const std::string& productName);
void WriteLine(WStringView text, bool withTimestamp = true);
void Disable();
std::string GetPath();
}  // namespace GameLog
