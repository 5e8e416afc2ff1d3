#pragma once
// "ScrError.txt" in the working folder: where errors go instead of message boxes while the
// program runs as a screen saver. The first line of a run replaces the file; later lines
// append. Each line: the text, the time as HH:MM:SS and the millisecond clock.
#include <string>

void WriteErrorLog(const std::string& text);
