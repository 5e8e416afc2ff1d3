#pragma once
// paktool's commands: create OUT.pak DIR, list PAK, extract PAK DIR.
#include <ostream>
#include <string>
#include <vector>

// Runs one command line (without the program name); returns the exit code.
int RunPakTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The relative disk path for an archive entry name, or empty when the name could reach
// outside the folder it is extracted into (absolute, a drive, "..", or a zero byte).
std::string SafeExtractPath(const std::string& entryName);
