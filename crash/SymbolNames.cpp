#include "crash/SymbolNames.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "crash/ModuleMap.h"

namespace SymbolNames {
namespace {

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

struct Place {
    size_t start = 0, length = 0;  // of "SSSS:OOOOOOOO" in the line
    uintptr_t offset = 0;
    std::string module;
};

// The last "SSSS:OOOOOOOO module" of a stack line; none when the line has no module name.
std::optional<Place> FindPlace(const std::string& line) {
    for (size_t colon = line.rfind(':'); colon != std::string::npos && colon >= 4;
         colon = colon ? line.rfind(':', colon - 1) : std::string::npos) {
        const size_t start = colon - 4;
        bool ok = start == 0 || line[start - 1] == ' ';
        for (size_t i = start; ok && i < colon; ++i) ok = IsHex(line[i]);
        size_t end = colon + 1;
        while (ok && end < line.size() && IsHex(line[end])) ++end;
        if (!ok || end - colon - 1 < 8 || end - colon - 1 > 16 || end + 1 >= line.size() || line[end] != ' ') continue;
        Place place;
        place.start = start;
        place.length = end - start;
        place.offset = uintptr_t(std::strtoull(line.substr(colon + 1, end - colon - 1).c_str(), nullptr, 16));
        place.module = line.substr(end + 1);
        return place;
    }
    return std::nullopt;
}

// The symbol that covers the address; lookup is the address to look up (a return address less
// one, so a call at the end of a function names that function).
std::optional<std::string> NameAt(uintptr_t address, uintptr_t lookup) {
    Dl_info info{};
    void* entry = nullptr;
    if (!dladdr1(reinterpret_cast<void*>(lookup), &info, &entry, RTLD_DL_SYMENT)) return std::nullopt;
    const auto* symbol = static_cast<const ElfW(Sym)*>(entry);
    if (!info.dli_sname || !info.dli_saddr || !symbol) return std::nullopt;
    const uintptr_t start = uintptr_t(info.dli_saddr);
    // dladdr gives the nearest exported symbol below; one that ends before the address is
    // somebody else's, and naming it would mislead.
    if (lookup < start || lookup - start >= symbol->st_size) return std::nullopt;
    std::string name = Demangle(info.dli_sname);
    if (address != start) {
        char distance[24];
        std::snprintf(distance, sizeof distance, "+0x%llX", static_cast<unsigned long long>(address - start));
        name += distance;
    }
    return name;
}

}  // namespace

std::string Demangle(const char* name) {
    int status = 0;
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = status == 0 && readable ? readable : name;
    std::free(readable);
    return out;
}

std::string Resolve(const std::string& text, const ModuleMap& modules) {
    std::string out;
    out.reserve(text.size());
    bool first = true;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        std::string line = text.substr(at, end - at);
        at = end;
        std::string ending;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
            ending.insert(ending.begin(), line.back());
            line.pop_back();
        }
        if (auto place = FindPlace(line)) {
            const uintptr_t base = modules.FindBase(place->module.data(), place->module.size());
            const bool crashed = first;
            first = false;
            if (base) {
                const uintptr_t address = base + place->offset;
                const uintptr_t lookup = crashed ? address : address - 1;
                if (auto name = NameAt(address, lookup)) line.replace(place->start, place->length, *name);
            }
        }
        out += line;
        out += ending;
    }
    return out;
}

}  // namespace SymbolNames
