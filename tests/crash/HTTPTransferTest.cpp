// The upload against a server on the loopback address: the answers that end a transfer well
// or badly, a refused connection, a server that goes away or never finishes, interrupted calls,
// the address split and the report's multipart request.
#include "crash/HTTPTransfer.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "crash/CrashReport.h"
#include "crash/ServerAddress.h"
#include "tests/crash/LoopbackServer.h"

namespace {

// A complete 200 answer whose sized body is the two bytes "ok". The tests use it wherever they
// only need the upload to succeed.
const std::string kOk = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";

// A port on the loopback address that was just free and has no listener.
int FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The address is value-initialised, so sin_port is zero and the kernel picks a free port for
    // the bind. getsockname then reads back which port it chose.
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    // Closing the probe without ever listening releases the port. A connect there is refused
    // unless something else takes that port first.
    close(probe);
    return ntohs(address.sin_port);
}

// Builds a resolver result by hand, so a test resolver can give the transfer any loopback port it
// likes. The length records that only an IPv4 sockaddr_in is filled in.
HTTPTransfer::SocketAddress LoopbackAddress(int port) {
    HTTPTransfer::SocketAddress out;
    auto* address = reinterpret_cast<sockaddr_in*>(&out.address);
    address->sin_family = AF_INET;
    address->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // htons puts the port in network byte order. The cast keeps only the low 16 bits, so callers
    // pass ports from 0 to 65535.
    address->sin_port = htons(uint16_t(port));
    out.length = sizeof(sockaddr_in);
    return out;
}

// Runs one whole transfer: set the server, start the request, block in WaitFinish until the worker
// ends, then read the result code. The default request is a bare GET, which is enough for a server
// that answers whatever arrives.
int Send(HTTPTransfer& transfer, const std::string& server, const std::string& request = "GET / HTTP/1.1\r\n\r\n") {
    transfer.SetServerName(server);
    transfer.SendRequest(request);
    transfer.WaitFinish();
    return transfer.GetResult();
}

// One server answer: the raw bytes the loopback server sends, the expected result code, and the
// expected body, which is checked only when the result is kDone.
struct AnswerCase {
    const char* name;
    std::string answer;
    int result;
    std::string body;
};
// gtest prints a parameter with PrintTo when naming a failing case. Printing only the name keeps
// the raw answer bytes out of the output.
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }


class ServerAnswers : public testing::TestWithParam<AnswerCase> {};

// Each case gets its own server and transfer. Whatever the result, the transfer must no longer be
// busy once WaitFinish returns.
TEST_P(ServerAnswers, EndTheTransferWithTheirResult) {
    const AnswerCase& c = GetParam();
    LoopbackServer server(c.answer);
    HTTPTransfer transfer;
    EXPECT_EQ(Send(transfer, server.Address()), c.result);
    if (c.result == HTTPTransfer::kDone) {
        EXPECT_EQ(transfer.GetResponseBody(), c.body);
    }
    EXPECT_FALSE(transfer.IsBusy());
}

// A sized body is read to its Content-Length. Chunks of 3 and 2 bytes join to "abcde" and end at
// the zero chunk. With no length, the body runs until the server closes. A 404 has its own code,
// while any other non-200 status is kBadStatus. An empty or non-HTTP answer is kBadResponse.
const AnswerCase kAnswers[] = {
    {"Sized", kOk, HTTPTransfer::kDone, "ok"},
    {"EmptyBody", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", HTTPTransfer::kDone, ""},
    {"Chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n",
     HTTPTransfer::kDone, "abcde"},
    {"ToTheClose", "HTTP/1.1 200 OK\r\n\r\nuntil the end", HTTPTransfer::kDone, "until the end"},
    {"NotFound", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", HTTPTransfer::kNotFound, ""},
    {"OtherStatus", "HTTP/1.1 503 Busy\r\nContent-Length: 0\r\n\r\n", HTTPTransfer::kBadStatus, ""},
    {"ClosesWithoutAnswer", "", HTTPTransfer::kBadResponse, ""},
    // The server said 200 to the whole request: the report is delivered, whatever follows.
    {"BodyCutShort", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly this", HTTPTransfer::kDone, "only this"},
    {"LastChunkMissing", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n", HTTPTransfer::kDone,
     "abc"},
    {"NoStatusLine", "hello\r\n\r\n", HTTPTransfer::kBadResponse, ""},
};
// The generator turns each case's name into the test's suffix. gtest needs these names unique and
// made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Loopback, ServerAnswers, testing::ValuesIn(kAnswers),
                         [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// A 200000-byte body is more than one write usually takes. The server must still receive the
// request byte for byte, so the sender has to keep writing until all of it is out.
TEST(HTTPTransferTest, SendsTheWholeRequest) {
    LoopbackServer server(kOk);
    HTTPTransfer transfer;
    const std::string request = "POST /x HTTP/1.1\r\nContent-Length: 200000\r\n\r\n" + std::string(200000, 'r');
    EXPECT_EQ(Send(transfer, server.Address(), request), HTTPTransfer::kDone);
    EXPECT_EQ(server.Request(), request);
}

// Nothing listens on a port that was just freed, so the connect is refused. That gives
// kConnectFailed, not a host error.
TEST(HTTPTransferTest, ARefusedConnectionIsAConnectFailure) {
    HTTPTransfer transfer;
    EXPECT_EQ(Send(transfer, "127.0.0.1:" + std::to_string(FreePort())), HTTPTransfer::kConnectFailed);
}

// A name with two addresses, the first refusing: the second takes the report.
TEST(HTTPTransferTest, EveryResolvedAddressIsTried) {
    // The stub resolver records every call. It offers a refusing port first and the real server's
    // port second.
    LoopbackServer server(kOk);
    HTTPTransfer transfer;
    std::vector<std::pair<std::string, int>> asked;
    transfer.SetResolver([&](const std::string& host, int port) {
        asked.emplace_back(host, port);
        return std::vector<HTTPTransfer::SocketAddress>{LoopbackAddress(FreePort()), LoopbackAddress(server.Port())};
    });
    // The setting is split before resolving, so the resolver is asked exactly once, for host
    // "reports.example.org" and port 8080. After the first address refuses, the transfer reaches
    // the second one.
    EXPECT_EQ(Send(transfer, "reports.example.org:8080"), HTTPTransfer::kDone);
    EXPECT_EQ(transfer.GetResponseBody(), "ok");
    EXPECT_EQ(asked, (std::vector<std::pair<std::string, int>>{{"reports.example.org", 8080}}));
    // When every one refuses, the transfer failed to connect.
    transfer.SetResolver([](const std::string&, int) {
        return std::vector<HTTPTransfer::SocketAddress>{LoopbackAddress(FreePort()), LoopbackAddress(FreePort())};
    });
    // This setting names no port; the resolver ignores what it is asked and offers two refusing
    // addresses.
    EXPECT_EQ(Send(transfer, "reports.example.org"), HTTPTransfer::kConnectFailed);
}

TEST(HTTPTransferTest, AServerThatNeverEndsItsHeaderLineTimesOut) {
    // The status line never gets its line end and the socket stays open. With 200 ms allowed for
    // silence, the transfer ends kTimedOut instead of waiting for ever.
    LoopbackServer server("HTTP/1.1 200 OK", LoopbackServer::Mode::HoldOpen);
    HTTPTransfer transfer;
    transfer.SetTimeoutMs(200);
    EXPECT_EQ(Send(transfer, server.Address()), HTTPTransfer::kTimedOut);
}

// A 200 without a length from a server that keeps the connection open: the body runs to a close
// that never comes, but the report arrived.
TEST(HTTPTransferTest, A200FromAServerThatStaysOpenIsADeliveredReport) {
    // The headers end, but the body has no length and the close never comes. The silence timeout
    // ends the read, and what arrived counts as a delivered body.
    LoopbackServer server("HTTP/1.1 200 OK\r\n\r\nthanks", LoopbackServer::Mode::HoldOpen);
    HTTPTransfer transfer;
    transfer.SetTimeoutMs(200);
    EXPECT_EQ(Send(transfer, server.Address()), HTTPTransfer::kDone);
    EXPECT_EQ(transfer.GetResponseBody(), "thanks");
}

// A byte every 20 ms is never silence longer than the timeout; the deadline still ends it.
TEST(HTTPTransferTest, AServerThatTricklesItsAnswerMeetsTheDeadline) {
    // At one byte per 20 ms this answer would take seconds to arrive. No gap reaches the 200 ms
    // silence timeout, so only the 300 ms deadline can end the transfer.
    LoopbackServer server("HTTP/1.1 200 OK\r\nContent-Length: 200\r\n\r\n" + std::string(200, 'b'),
                          LoopbackServer::Mode::Trickle);
    HTTPTransfer transfer;
    transfer.SetTimeoutMs(200);
    transfer.SetDeadlineMs(300);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Send(transfer, server.Address()), HTTPTransfer::kTimedOut);
    // The two-second bound shows the deadline is measured from the start of the transfer, not
    // restarted by each byte that arrives.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

// Line breaks in the setting would put lines of their own into the request: such a setting is
// refused and nothing is sent.
TEST(HTTPTransferTest, ASettingWithControlCharactersIsNeverSent) {
    LoopbackServer server(kOk);
    HTTPTransfer transfer;
    // The CR LF in the setting is refused as kHostNotFound before any connection. A tab is refused
    // the same way, and the server never receives a single byte.
    EXPECT_EQ(Send(transfer, server.Address() + "/\r\nX-Injected: 1"), HTTPTransfer::kHostNotFound);
    EXPECT_EQ(Send(transfer, server.Address() + "\t"), HTTPTransfer::kHostNotFound);
    EXPECT_EQ(server.Request(), "");
}

// The peer resets the connection while a large request goes out: the send fails and no
// SIGPIPE ends the process (its default action would).
TEST(HTTPTransferTest, AClosedPeerFailsTheSendWithoutSigpipe) {
    // signal returns the previous disposition. Requiring SIG_DFL makes sure SIGPIPE is not already
    // ignored, so a raised SIGPIPE really would end the process here.
    ASSERT_EQ(signal(SIGPIPE, SIG_DFL), SIG_DFL);
    LoopbackServer server("", LoopbackServer::Mode::ResetWhileReading);
    HTTPTransfer transfer;
    // More than the socket buffers on both sides hold, so the send is still going on.
    EXPECT_EQ(Send(transfer, server.Address(), std::string(64 * 1024 * 1024, 'x')), HTTPTransfer::kSendFailed);
}

TEST(HTTPTransferTest, UnresolvableHostsAndBadPorts) {
    HTTPTransfer transfer;
    // A name under .invalid never resolves, 99999 is above 65535, "http" is not a number, and an
    // empty setting has no host. Each of these ends kHostNotFound.
    EXPECT_EQ(Send(transfer, "no-such-host.invalid"), HTTPTransfer::kHostNotFound);
    EXPECT_EQ(Send(transfer, "127.0.0.1:99999"), HTTPTransfer::kHostNotFound);
    EXPECT_EQ(Send(transfer, "127.0.0.1:http"), HTTPTransfer::kHostNotFound);
    EXPECT_EQ(Send(transfer, ""), HTTPTransfer::kHostNotFound);
}

TEST(HTTPTransferTest, AbortingEndsAborted) {
    HTTPTransfer transfer;
    // The 60-second silence timeout is far longer than the test runs, so only the abort can end
    // these transfers.
    transfer.SetTimeoutMs(60000);
    // At once, while it connects.
    LoopbackServer first("", LoopbackServer::Mode::HoldOpen);
    transfer.SetServerName(first.Address());
    transfer.SendRequest("GET / HTTP/1.1\r\n\r\n");
    // The abort comes right after SendRequest, while the worker is still connecting or has only
    // just started.
    transfer.SetAbort();
    transfer.WaitFinish();
    EXPECT_EQ(transfer.GetResult(), HTTPTransfer::kAborted);

    // While the server is silent after the request.
    std::atomic<bool> requestIn{false};
    LoopbackServer silent("", LoopbackServer::Mode::HoldOpen);
    // The server's hook sets the flag once the request has arrived. Waiting for it makes sure the
    // abort lands while the worker waits for an answer.
    silent.beforeAnswer = [&] { requestIn = true; };
    transfer.SetServerName(silent.Address());
    transfer.SendRequest("GET / HTTP/1.1\r\n\r\n");
    while (!requestIn.load()) std::this_thread::yield();
    transfer.SetAbort();
    transfer.WaitFinish();
    EXPECT_EQ(transfer.GetResult(), HTTPTransfer::kAborted);
    // The same object served both transfers. Reset brings it back to kIdle.
    transfer.Reset();
    EXPECT_EQ(transfer.GetResult(), HTTPTransfer::kIdle);
}

// Counts how often the handler has run. It is atomic because the handler runs on the worker thread
// while the test thread reads the count.
std::atomic<int> gInterruptions{0};
void CountInterruption(int) { ++gInterruptions; }

// Signals land on the worker while it waits for the answer: every wait is taken up again.
TEST(HTTPTransferTest, InterruptedWaitsAreRepeated) {
    struct sigaction action {}, previous{};
    action.sa_handler = CountInterruption;  // no SA_RESTART: waits return EINTR
    sigaction(SIGUSR1, &action, &previous);
    sigset_t usr1;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);

    std::atomic<bool> requestIn{false}, answer{false};
    // The server thread is made with the signal blocked, so only the worker takes it.
    pthread_sigmask(SIG_BLOCK, &usr1, nullptr);
    LoopbackServer server(kOk);
    server.beforeAnswer = [&] {
        requestIn = true;
        while (!answer.load()) std::this_thread::yield();
    };
    pthread_sigmask(SIG_UNBLOCK, &usr1, nullptr);
    HTTPTransfer transfer;
    transfer.SetServerName(server.Address());
    transfer.SendRequest("GET / HTTP/1.1\r\n\r\n");
    pthread_sigmask(SIG_BLOCK, &usr1, nullptr);

    while (!requestIn.load()) std::this_thread::yield();
    gInterruptions = 0;
    // Twenty signals are sent, and each one is handled before the next goes out. Meanwhile the
    // server holds its answer, so the worker's wait is interrupted twenty times.
    for (int i = 1; i <= 20; ++i) {
        kill(getpid(), SIGUSR1);
        while (gInterruptions.load() < i) std::this_thread::yield();
    }
    // Releasing the server lets the answer through. The transfer must still end kDone with "ok"
    // despite the interruptions.
    answer = true;
    transfer.WaitFinish();
    EXPECT_EQ(transfer.GetResult(), HTTPTransfer::kDone);
    EXPECT_EQ(transfer.GetResponseBody(), "ok");
    // Restores the mask and the earlier handler, so later tests see SIGUSR1 as it was before.
    pthread_sigmask(SIG_UNBLOCK, &usr1, nullptr);
    sigaction(SIGUSR1, &previous, nullptr);
}

// One server setting, with its expected protocol, host, port and path, its Host header, and
// whether it is valid.
struct UrlCase {
    const char* name;
    const char* server;
    const char* protocol;
    const char* host;
    int port;
    const char* path;
    const char* hostHeader;
    bool valid;
};
void PrintTo(const UrlCase& c, std::ostream* out) { *out << c.name; }


class AddressSplit : public testing::TestWithParam<UrlCase> {};

TEST_P(AddressSplit, GivesProtocolHostPortAndPath) {
    const UrlCase& c = GetParam();
    // Parse decides validity and the Host header for every case. The transfer's split is compared
    // only for valid settings, and after PrepareRequest the result reads kRunning.
    const ServerAddress address = ServerAddress::Parse(c.server);
    EXPECT_EQ(address.valid, c.valid);
    EXPECT_EQ(address.HostHeader(), c.hostHeader);
    if (!c.valid) return;
    HTTPTransfer transfer;
    transfer.SetServerName(c.server);
    transfer.PrepareRequest();
    EXPECT_EQ(transfer.GetProtocol(), c.protocol);
    EXPECT_EQ(transfer.GetHost(), c.host);
    EXPECT_EQ(transfer.GetPort(), c.port);
    EXPECT_EQ(transfer.GetPath(), c.path);
    EXPECT_EQ(transfer.GetResult(), HTTPTransfer::kRunning);
}

// The protocol stays empty when none is given and keeps its letter case, as in "HTTP". The port
// falls back to 80, and a Host header for port 80 leaves the port out. Only http is accepted;
// https and ftp are invalid.
const UrlCase kUrls[] = {
    {"HostOnly", "reports.example.org", "", "reports.example.org", 80, "/", "reports.example.org", true},
    {"HostAndPort", "reports.example.org:8080", "", "reports.example.org", 8080, "/", "reports.example.org:8080",
     true},
    {"WithProtocolAndPath", "http://reports.example.org:81/in/", "http", "reports.example.org", 81, "/in/",
     "reports.example.org:81", true},
    {"PathWithoutPort", "reports.example.org/x", "", "reports.example.org", 80, "/x", "reports.example.org", true},
    {"PortEighty", "http://127.0.0.1:80", "http", "127.0.0.1", 80, "/", "127.0.0.1", true},
    {"LineBreaks", "reports.example.org\r\nX-Injected: 1", "", "", 80, "/", "", false},
    {"LineBreaksInThePath", "reports.example.org/\r\nX: 1", "", "", 80, "/", "", false},
    {"Delete", "reports.example.org\x7f", "", "", 80, "/", "", false},
    {"BadPort", "reports.example.org:http", "", "", 0, "/", "", false},
    {"NoHost", "http://:8080/", "", "", 8080, "/", "", false},
    {"CapitalHttp", "HTTP://reports.example.org", "HTTP", "reports.example.org", 80, "/", "reports.example.org", true},
    {"Https", "https://reports.example.org", "", "", 80, "/", "", false},
    {"OtherProtocol", "ftp://reports.example.org:21", "", "", 21, "/", "", false},
};
INSTANTIATE_TEST_SUITE_P(Servers, AddressSplit, testing::ValuesIn(kUrls),
                         [](const testing::TestParamInfo<UrlCase>& info) { return std::string(info.param.name); });

// Extra fields come first, then prod, version, usertext, errortitle and errortext. Each part opens
// with "--" and the boundary, and the body closes with the boundary followed by "--".
TEST(CrashReportTest, BuildsTheMultipartPost) {
    CrashReport report;
    report.extraFields = {{"level", "3"}};
    report.productName = "Palmoria";
    report.version = "v1.2";
    report.userText = "It froze.";
    report.errorTitle = "Exception at 0002:00001234";
    report.errorText = "Exception: Access Violation";
    report.serverName = "reports.example.org";
    const std::string b = "---------------------------7d3e1f30eec";
    // When no text holds the fixed boundary, Boundary() returns it unchanged.
    EXPECT_EQ(report.Boundary(), b);
    const std::string body = "--" + b + "\r\nContent-Disposition: form-data; name=\"level\"\r\n\r\n3\r\n" + "--" + b +
                             "\r\nContent-Disposition: form-data; name=\"prod\"\r\n\r\nPalmoria\r\n" + "--" + b +
                             "\r\nContent-Disposition: form-data; name=\"version\"\r\n\r\nv1.2\r\n" + "--" + b +
                             "\r\nContent-Disposition: form-data; name=\"usertext\"\r\n\r\nIt froze.\r\n" + "--" + b +
                             "\r\nContent-Disposition: form-data; name=\"errortitle\"\r\n\r\nException at "
                             "0002:00001234\r\n" +
                             "--" + b +
                             "\r\nContent-Disposition: form-data; name=\"errortext\"\r\n\r\nException: Access "
                             "Violation\r\n" +
                             "--" + b + "--\r\n";
    EXPECT_EQ(report.BuildBody(b), body);
    // The request uses the default path, takes its Host from the setting, gives Content-Length as
    // exactly the body's size, and asks for the connection to be closed.
    EXPECT_EQ(report.BuildRequest(),
              "POST /zarvik_error.php HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=" + b +
                  "\r\nUser-Agent: Mozilla/4.0 (compatible; orvane)\r\nHost: reports.example.org\r\nContent-Length: " +
                  std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);

    report.attachDemo = true;
    // The three bytes include a zero byte, so the file part must carry binary data as it is. It
    // comes last, just before the closing boundary.
    report.demoBytes = std::string("\0\1\2", 3);
    EXPECT_NE(report.BuildBody(b).find("--" + b +
                                      "\r\nContent-Disposition: form-data; name=\"demofile\"; "
                                      "filename=\"orvane.dmo\"\r\nContent-Type: application/octet-stream\r\n\r\n" +
                                      std::string("\0\1\2", 3) + "\r\n--" + b + "--\r\n"),
              std::string::npos);
}

}  // namespace

namespace {

// The Host header carries the host and port of the setting, not the setting itself.
TEST(CrashReportTest, TheHostHeaderIsTheServersHostAndPort) {
    CrashReport report;
    report.serverName = "http://127.0.0.1:8080/in";
    const std::string request = report.BuildRequest();
    EXPECT_NE(request.find("\r\nHost: 127.0.0.1:8080\r\n"), std::string::npos) << request;
    EXPECT_EQ(request.find("http://"), std::string::npos) << request;
}

// The path setting goes into the request line: one that would change that line is not used.
TEST(CrashReportTest, APathThatIsNotPlainGivesWayToTheDefault) {
    CrashReport report;
    report.path = "/in/report.php";
    // rfind starting at position 0 can only match at the start, so this tests that the request
    // begins with that line.
    EXPECT_EQ(report.BuildRequest().rfind("POST /in/report.php HTTP/1.1\r\n", 0), 0u);
    // Each of these is refused: one would add header lines, one holds a space, one lacks the
    // leading slash, and one is empty. Every one falls back to the default path.
    for (const char* path : {"/x HTTP/1.0\r\nX-Injected: 1\r\n", "/a b", "in.php", ""}) {
        report.path = path;
        EXPECT_EQ(report.BuildRequest().rfind("POST /zarvik_error.php HTTP/1.1\r\nContent-Type", 0), 0u) << path;
    }
}

// A text that holds the boundary would end its part early: another boundary is chosen, one
// that no part holds.
TEST(CrashReportTest, ABoundaryInTheTextsIsReplaced) {
    CrashReport report;
    report.userText = std::string("it said --") + CrashReport::kBoundary + "--";
    report.errorText = std::string(CrashReport::kBoundary) + "00000000";
    // The fixed boundary appears in both texts, once framed by dashes and once followed by more
    // characters. The chosen boundary must differ from it and appear in neither text.
    const std::string b = report.Boundary();
    EXPECT_NE(b, CrashReport::kBoundary);
    EXPECT_EQ(report.userText.find(b), std::string::npos);
    EXPECT_EQ(report.errorText.find(b), std::string::npos);
    const std::string request = report.BuildRequest();
    EXPECT_NE(request.find("boundary=" + b + "\r\n"), std::string::npos);
    EXPECT_NE(request.find("--" + b + "\r\nContent-Disposition: form-data; name=\"usertext\"\r\n\r\n" +
                           report.userText + "\r\n--" + b + "\r\n"),
              std::string::npos);
    // The request must end with the closing delimiter: "--", the boundary, "--" and CR LF, which
    // is b.size() + 6 characters.
    EXPECT_EQ(request.substr(request.size() - b.size() - 6), "--" + b + "--\r\n");
}

}  // namespace
