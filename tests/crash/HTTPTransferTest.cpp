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
#include <ostream>
#include <string>

#include "crash/CrashReport.h"
#include "tests/crash/LoopbackServer.h"

namespace {

const std::string kOk = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";

int Send(HTTPTransfer& transfer, const std::string& server, const std::string& request = "GET / HTTP/1.1\r\n\r\n") {
    transfer.SetServerName(server);
    transfer.SendRequest(request);
    transfer.WaitFinish();
    return transfer.GetResult();
}

struct AnswerCase {
    const char* name;
    std::string answer;
    int result;
    std::string body;
};
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }


class ServerAnswers : public testing::TestWithParam<AnswerCase> {};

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

const AnswerCase kAnswers[] = {
    {"Sized", kOk, HTTPTransfer::kDone, "ok"},
    {"EmptyBody", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", HTTPTransfer::kDone, ""},
    {"Chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n",
     HTTPTransfer::kDone, "abcde"},
    {"ToTheClose", "HTTP/1.1 200 OK\r\n\r\nuntil the end", HTTPTransfer::kDone, "until the end"},
    {"NotFound", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", HTTPTransfer::kNotFound, ""},
    {"OtherStatus", "HTTP/1.1 503 Busy\r\nContent-Length: 0\r\n\r\n", HTTPTransfer::kBadStatus, ""},
    {"ClosesWithoutAnswer", "", HTTPTransfer::kBadResponse, ""},
    {"BodyCutShort", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly this", HTTPTransfer::kBadResponse, ""},
    {"LastChunkMissing", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n",
     HTTPTransfer::kBadResponse, ""},
    {"NoStatusLine", "hello\r\n\r\n", HTTPTransfer::kBadResponse, ""},
};
INSTANTIATE_TEST_SUITE_P(Loopback, ServerAnswers, testing::ValuesIn(kAnswers),
                         [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST(HTTPTransferTest, SendsTheWholeRequest) {
    LoopbackServer server(kOk);
    HTTPTransfer transfer;
    const std::string request = "POST /x HTTP/1.1\r\nContent-Length: 200000\r\n\r\n" + std::string(200000, 'r');
    EXPECT_EQ(Send(transfer, server.Address(), request), HTTPTransfer::kDone);
    EXPECT_EQ(server.Request(), request);
}

TEST(HTTPTransferTest, ARefusedConnectionIsAConnectFailure) {
    // A port that was just free and has no listener.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    HTTPTransfer transfer;
    EXPECT_EQ(Send(transfer, "127.0.0.1:" + std::to_string(ntohs(address.sin_port))), HTTPTransfer::kConnectFailed);
}

TEST(HTTPTransferTest, AServerThatNeverEndsItsHeaderLineTimesOut) {
    LoopbackServer server("HTTP/1.1 200 OK", LoopbackServer::Mode::HoldOpen);
    HTTPTransfer transfer;
    transfer.SetTimeoutMs(200);
    EXPECT_EQ(Send(transfer, server.Address()), HTTPTransfer::kTimedOut);
}

// The peer resets the connection while a large request goes out: the send fails and no
// SIGPIPE ends the process (its default action would).
TEST(HTTPTransferTest, AClosedPeerFailsTheSendWithoutSigpipe) {
    ASSERT_EQ(signal(SIGPIPE, SIG_DFL), SIG_DFL);
    LoopbackServer server("", LoopbackServer::Mode::ResetWhileReading);
    HTTPTransfer transfer;
    // More than the socket buffers on both sides hold, so the send is still going on.
    EXPECT_EQ(Send(transfer, server.Address(), std::string(64 * 1024 * 1024, 'x')), HTTPTransfer::kSendFailed);
}

TEST(HTTPTransferTest, UnresolvableHostsAndBadPorts) {
    HTTPTransfer transfer;
    EXPECT_EQ(Send(transfer, "no-such-host.invalid"), HTTPTransfer::kHostNotFound);
    EXPECT_EQ(Send(transfer, "127.0.0.1:99999"), HTTPTransfer::kHostNotFound);
    EXPECT_EQ(Send(transfer, "127.0.0.1:http"), HTTPTransfer::kHostNotFound);
    EXPECT_EQ(Send(transfer, ""), HTTPTransfer::kHostNotFound);
}

TEST(HTTPTransferTest, AbortingEndsAborted) {
    HTTPTransfer transfer;
    transfer.SetTimeoutMs(60000);
    // At once, while it connects.
    LoopbackServer first("", LoopbackServer::Mode::HoldOpen);
    transfer.SetServerName(first.Address());
    transfer.SendRequest("GET / HTTP/1.1\r\n\r\n");
    transfer.SetAbort();
    transfer.WaitFinish();
    EXPECT_EQ(transfer.GetResult(), HTTPTransfer::kAborted);

    // While the server is silent after the request.
    std::atomic<bool> requestIn{false};
    LoopbackServer silent("", LoopbackServer::Mode::HoldOpen);
    silent.beforeAnswer = [&] { requestIn = true; };
    transfer.SetServerName(silent.Address());
    transfer.SendRequest("GET / HTTP/1.1\r\n\r\n");
    while (!requestIn.load()) std::this_thread::yield();
    transfer.SetAbort();
    transfer.WaitFinish();
    EXPECT_EQ(transfer.GetResult(), HTTPTransfer::kAborted);
    transfer.Reset();
    EXPECT_EQ(transfer.GetResult(), HTTPTransfer::kIdle);
}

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
    for (int i = 1; i <= 20; ++i) {
        kill(getpid(), SIGUSR1);
        while (gInterruptions.load() < i) std::this_thread::yield();
    }
    answer = true;
    transfer.WaitFinish();
    EXPECT_EQ(transfer.GetResult(), HTTPTransfer::kDone);
    EXPECT_EQ(transfer.GetResponseBody(), "ok");
    pthread_sigmask(SIG_UNBLOCK, &usr1, nullptr);
    sigaction(SIGUSR1, &previous, nullptr);
}

struct UrlCase {
    const char* name;
    const char* server;
    const char* protocol;
    const char* host;
    int port;
    const char* path;
};
void PrintTo(const UrlCase& c, std::ostream* out) { *out << c.name; }


class AddressSplit : public testing::TestWithParam<UrlCase> {};

TEST_P(AddressSplit, GivesProtocolHostPortAndPath) {
    const UrlCase& c = GetParam();
    HTTPTransfer transfer;
    transfer.SetServerName(c.server);
    transfer.PrepareRequest();
    EXPECT_EQ(transfer.GetProtocol(), c.protocol);
    EXPECT_EQ(transfer.GetHost(), c.host);
    EXPECT_EQ(transfer.GetPort(), c.port);
    EXPECT_EQ(transfer.GetPath(), c.path);
    EXPECT_EQ(transfer.GetResult(), HTTPTransfer::kRunning);
}

const UrlCase kUrls[] = {
    {"HostOnly", "reports.example.org", "", "reports.example.org", 80, "/"},
    {"HostAndPort", "reports.example.org:8080", "", "reports.example.org", 8080, "/"},
    {"WithProtocolAndPath", "http://reports.example.org:81/in/", "http", "reports.example.org", 81, "/in/"},
    {"PathWithoutPort", "reports.example.org/x", "", "reports.example.org", 80, "/x"},
};
INSTANTIATE_TEST_SUITE_P(Servers, AddressSplit, testing::ValuesIn(kUrls),
                         [](const testing::TestParamInfo<UrlCase>& info) { return std::string(info.param.name); });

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
    EXPECT_EQ(report.BuildBody(), body);
    EXPECT_EQ(report.BuildRequest(),
              "POST /zarvik_error.php HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=" + b +
                  "\r\nUser-Agent: Mozilla/4.0 (compatible; orvane)\r\nHost: reports.example.org\r\nContent-Length: " +
                  std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);

    report.attachDemo = true;
    report.demoBytes = std::string("\0\1\2", 3);
    EXPECT_NE(report.BuildBody().find("--" + b +
                                      "\r\nContent-Disposition: form-data; name=\"demofile\"; "
                                      "filename=\"orvane.dmo\"\r\nContent-Type: application/octet-stream\r\n\r\n" +
                                      std::string("\0\1\2", 3) + "\r\n--" + b + "--\r\n"),
              std::string::npos);
}

}  // namespace
