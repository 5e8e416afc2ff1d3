#include "crash/CrashReport.h"

#include "crash/HTTPTransfer.h"

namespace {

void AddPart(std::string& body, const std::string& name, const std::string& value) {
    body += "--";
    body += CrashReport::kBoundary;
    body += "\r\nContent-Disposition: form-data; name=\"";
    body += name;
    body += "\"\r\n\r\n";
    body += value;
    body += "\r\n";
}

}  // namespace

std::string CrashReport::BuildBody() const {
    std::string body;
    for (const auto& [name, value] : extraFields) AddPart(body, name, value);
    AddPart(body, "prod", productName);
    AddPart(body, "version", version);
    AddPart(body, "usertext", userText);
    AddPart(body, "errortitle", errorTitle);
    AddPart(body, "errortext", errorText);
    if (attachDemo) {
        body += "--";
        body += kBoundary;
        body += "\r\nContent-Disposition: form-data; name=\"demofile\"; filename=\"orvane.dmo\"\r\n"
                "Content-Type: application/octet-stream\r\n\r\n";
        body += demoBytes;
        body += "\r\n";
    }
    body += "--";
    body += kBoundary;
    body += "--\r\n";
    return body;
}

std::string CrashReport::BuildRequest() const {
    const std::string body = BuildBody();
    std::string request = "POST " + path + " HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=";
    request += kBoundary;
    request += "\r\nUser-Agent: Mozilla/4.0 (compatible; orvane)\r\nHost: " + serverName + "\r\n";
    request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    request += "Connection: close\r\n\r\n";
    return request + body;
}

void CrashReport::Submit(HTTPTransfer& transfer) const { transfer.SendRequest(BuildRequest()); }
