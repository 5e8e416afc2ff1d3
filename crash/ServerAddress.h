#pragma once
// The report server setting split into its parts: "protocol://host:port/path", every part but
// the host optional (port 80 and path "/" by default). A setting holding a control character is
// refused whole: carriage returns and line feeds in it would add lines of their own to the
// request. Only plain HTTP is spoken, so any protocol other than "http" is refused too.
#include <string>

struct ServerAddress {
    std::string protocol;
    std::string host;
    int port = 80;
    std::string path = "/";
    bool valid = false;  // a host, a port of 1..65535, no protocol but "http", no control character

    static ServerAddress Parse(const std::string& server);
    // The Host header's value: the host, with ":port" unless the port is 80; empty when not valid.
    std::string HostHeader() const;
};
