/*
 * Builds the crash report as one HTTP/1.1 multipart POST and hands it to an HTTPTransfer.
 * BuildRequest picks the boundary first, builds the body with it, then puts the request line and
 * headers in front, with Content-Length taken from the finished body.
 */
#include "crash/CrashReport.h"

#include <cstdio>

#include "crash/HTTPTransfer.h"
#include "crash/ServerAddress.h"

namespace {

// One form part: boundary line, a Content-Disposition header naming the field, a blank line, the
// value and CRLF.
void AddPart(std::string& body, const std::string& boundary, const std::string& name, const std::string& value) {
    body += "--";
    body += boundary;
    body += "\r\nContent-Disposition: form-data; name=\"";
    body += name;
    body += "\"\r\n\r\n";
    body += value;
    body += "\r\n";
}

// A path that starts with "/" and holds no blank or control character: anything else would
// change the request line.
bool IsPlainPath(const std::string& path) {
    // A refused path makes BuildRequest fall back to kDefaultPath.
    if (path.empty() || path[0] != '/') return false;
    for (char c : path)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    return true;
}

}  // namespace

std::string CrashReport::Boundary() const {
    // The demo bytes are searched only when attached, since BuildBody leaves them out otherwise.
    auto occurs = [this](const std::string& boundary) {
        auto in = [&](const std::string& text) { return text.find(boundary) != std::string::npos; };
        for (const auto& [name, value] : extraFields)
            if (in(name) || in(value)) return true;
        return in(productName) || in(version) || in(userText) || in(errorTitle) || in(errorText) ||
               (attachDemo && in(demoBytes));
    };
    std::string boundary = kBoundary;
    // Each try is a new string of the same length, and the parts hold only so many of those.
    for (unsigned n = 0; occurs(boundary); ++n) {
        char suffix[16];
        // "%08x" gives eight lower-case hex digits: n = 0 tries the base plus "00000000", n = 26
        // the base plus "0000001a".
        std::snprintf(suffix, sizeof suffix, "%08x", n);
        boundary = std::string(kBoundary) + suffix;
    }
    return boundary;
}

std::string CrashReport::BuildBody(const std::string& boundary) const {
    std::string body;
    for (const auto& [name, value] : extraFields) AddPart(body, boundary, name, value);
    AddPart(body, boundary, "prod", productName);
    AddPart(body, boundary, "version", version);
    AddPart(body, boundary, "usertext", userText);
    AddPart(body, boundary, "errortitle", errorTitle);
    AddPart(body, boundary, "errortext", errorText);
    // Only the demo part carries a filename and an octet-stream type; its bytes go in raw, which
    // is why Boundary searches them.
    if (attachDemo) {
        body += "--";
        body += boundary;
        body += "\r\nContent-Disposition: form-data; name=\"demofile\"; filename=\"orvane.dmo\"\r\n"
                "Content-Type: application/octet-stream\r\n\r\n";
        body += demoBytes;
        body += "\r\n";
    }
    body += "--";
    body += boundary;
    body += "--\r\n";
    return body;
}

std::string CrashReport::BuildRequest() const {
    const std::string boundary = Boundary();
    const std::string body = BuildBody(boundary);
    // A path failing IsPlainPath is replaced rather than refused, so a bad setting still gives a
    // well-formed request line.
    std::string request = "POST " + (IsPlainPath(path) ? path : std::string(kDefaultPath)) +
                          " HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=" + boundary;
    request += "\r\nUser-Agent: Mozilla/4.0 (compatible; orvane)\r\nHost: " +
               ServerAddress::Parse(serverName).HostHeader() + "\r\n";
    // The length counts every body byte, raw demo bytes included.
    request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    request += "Connection: close\r\n\r\n";
    return request + body;
}

void CrashReport::Submit(HTTPTransfer& transfer) const { transfer.SendRequest(BuildRequest()); }
