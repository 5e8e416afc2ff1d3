#pragma once
// Puts names into a crash text's stack. Each stack line ends in the place of its address,
// "SSSS:OOOOOOOO module" (segment and offset from the module's base); this process is the same
// program, so it finds the same module in its own memory, looks the address up among the
// module's exported symbols (dladdr) and writes the demangled name and the distance into it
// instead of the segment and offset. An address no symbol covers keeps its place.
#include <string>

class ModuleMap;

namespace SymbolNames {

// The text with every stack place it can name replaced by "name+0xD" (no "+0x0").
std::string Resolve(const std::string& text, const ModuleMap& modules);
// The readable form of a C++ symbol name; other names come back as they are.
std::string Demangle(const char* name);

}  // namespace SymbolNames
