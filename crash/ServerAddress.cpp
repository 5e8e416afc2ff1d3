/*
 * Splits a server setting into protocol, host, port and path by cutting from the left: first at
 * "//", then at the first '/', then at the first ':'.
 */
#include "crash/ServerAddress.h"

#include <cstdlib>

namespace {

bool HasControlCharacter(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    return false;
}

std::string LowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

}  // namespace

ServerAddress ServerAddress::Parse(const std::string& server) {
    ServerAddress address;
    // A control character anywhere refuses the whole setting, and the returned address keeps valid
    // false.
    if (HasControlCharacter(server)) return address;
    std::string rest = server;
    const size_t slashes = rest.find("//");
    if (slashes != std::string::npos) {
        address.protocol = slashes > 0 ? rest.substr(0, slashes - 1) : std::string();
        rest = rest.substr(slashes + 2);
    }
    const size_t slash = rest.find('/');
    if (slash != std::string::npos) {
        address.path = rest.substr(slash);
        rest.resize(slash);
    }
    bool portValid = true;
    const size_t colon = rest.find(':');
    if (colon != std::string::npos) {
        const std::string port = rest.substr(colon + 1);
        char* end = nullptr;
        const long value = std::strtol(port.c_str(), &end, 10);
        // An empty port, trailing characters, 0, or a value above 65535 make the address invalid:
        // "a:" and "a:8o" both fail.
        portValid = !port.empty() && end && *end == 0 && value > 0 && value <= 65535;
        address.port = portValid ? int(value) : 0;
        rest.resize(colon);
    }
    address.host = rest;
    // Only plain HTTP is spoken: a server written "https://..." is refused rather than sent the
    // report unencrypted.
    const bool plainHttp = address.protocol.empty() || LowerAscii(address.protocol) == "http";
    address.valid = portValid && plainHttp && !address.host.empty();
    return address;
}

std::string ServerAddress::HostHeader() const {
    if (!valid) return std::string();
    // For example, host "a" with port 8080 gives "a:8080".
    return port == 80 ? host : host + ":" + std::to_string(port);
}
