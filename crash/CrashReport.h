#pragma once
// The crash report as one HTTP/1.1 multipart POST: the extra fields, the product name and
// version, the player's description, the error title and text, and an optional demo recording,
// each a form part; then the header in front. The parts are parted by the usual boundary, or,
// when that occurs in any of them, by the first of its numbered variants that does not.
#include <string>
#include <utility>
#include <vector>

class HTTPTransfer;

class CrashReport {
public:
    static constexpr const char* kBoundary = "---------------------------7d3e1f30eec";
    static constexpr const char* kDefaultPath = "/zarvik_error.php";

    std::vector<std::pair<std::string, std::string>> extraFields;
    std::string productName;
    std::string version;
    std::string userText;
    std::string errorTitle;
    std::string errorText;
    bool attachDemo = false;
    std::string demoBytes;
    std::string serverName;          // the server setting; the Host header is its host and port
    std::string path = kDefaultPath;  // where on the server reports go (the default unless plain)

    // The boundary that occurs in none of the parts.
    std::string Boundary() const;
    std::string BuildBody(const std::string& boundary) const;
    std::string BuildRequest() const;
    // Builds the request and hands it to the transfer, which sends it on its worker.
    void Submit(HTTPTransfer& transfer) const;
};
