#pragma once
// A small HTTP client over a plain TCP socket: one request at a time, sent and answered on a
// worker thread, with a result code that the progress window polls. The result and the flags are
// shared between threads and are atomics. Every wait on the socket lasts at most 100 ms, so the
// stop flag is seen quickly; a server that stays silent longer than the timeout ends the
// transfer, and so does one still not done at the deadline, however it trickles. A 200 status
// to the whole request is a delivered report (kDone), however the rest of the answer goes. Each
// address the host name resolves to is tried in turn. Writes never raise SIGPIPE, and
// interrupted calls are repeated.
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class HTTPTransfer {
public:
    enum Result : int {
        kDone = 0,
        kIdle = 1,
        kRunning = 2,
        kNotFound = 3,       // the server answered 404
        kBadStatus = 4,      // the server answered another status than 200
        kAborted = 5,
        kSocketError = 6,    // socket creation, or a failed wait on the socket
        kHostNotFound = 7,   // the host name did not resolve, or the server setting is not valid
        kConnectFailed = 8,  // refused or unreachable
        kSendFailed = 9,
        kBadResponse = 10,   // no status line, a body cut short, a missing last chunk, a size refused (no 200)
        kTimedOut = 11,      // silent longer than the timeout, or the deadline passed (no 200 yet)
    };
    static constexpr int kDefaultTimeoutMs = 60000;
    static constexpr int kDefaultDeadlineMs = 300000;

    struct SocketAddress {
        sockaddr_storage address{};
        socklen_t length = 0;
    };
    // Turns a host and port into the addresses to try, in order (getaddrinfo by default).
    using Resolver = std::function<std::vector<SocketAddress>(const std::string& host, int port)>;

    HTTPTransfer();
    virtual ~HTTPTransfer();
    HTTPTransfer(const HTTPTransfer&) = delete;
    HTTPTransfer& operator=(const HTTPTransfer&) = delete;

    // The server the next request goes to: a host name, optionally "protocol://" in front, ":port"
    // after it and a path (see ServerAddress).
    void SetServerName(const std::string& server);
    // How long the worker waits for the server between two steps.
    void SetTimeoutMs(int timeoutMs) { mTimeoutMs = timeoutMs; }
    // How long a whole transfer may take, from its start.
    void SetDeadlineMs(int deadlineMs) { mDeadlineMs = deadlineMs; }
    void SetResolver(Resolver resolver) { mResolver = std::move(resolver); }

    // Aborts any running transfer, then sends the request text on a new worker.
    void SendRequest(const std::string& request);
    void PrepareRequest();
    void StartThread();
    void SetAbort();
    // Aborts and waits for a running worker, then returns to idle.
    void Reset();
    // Waits until the worker is done.
    void WaitFinish();
    int GetResult() const { return mResult.load(); }
    bool IsBusy() const { return mBusy.load(); }

    // What the last request was sent to, and the body of its answer (read after it finished).
    const std::string& GetProtocol() const { return mProtocol; }
    const std::string& GetHost() const { return mHost; }
    int GetPort() const { return mPort; }
    const std::string& GetPath() const { return mPath; }
    const std::string& GetResponseBody() const { return mResponseBody; }

private:
    void Run();
    // Connects the socket to one address: kRunning when connected (or stop is set), otherwise
    // the failure's result.
    int Connect(const SocketAddress& address);
    void SetResult(int code);
    // Waits until the socket is readable (read) or writable (write): kRunning then, or at once
    // when stop is set; otherwise the failure's result (kSocketError, kTimedOut).
    int WaitSocket(bool read, bool write);
    void CloseSocket();

    int mTransferId = 0;
    int mSocket = -1;
    std::string mRequest;
    std::string mServerName;
    std::string mUrl, mProtocol, mHost;
    int mPort = 80;
    std::string mPath = "/";
    bool mAddressValid = false;
    std::string mResponseBody;
    int mTimeoutMs = kDefaultTimeoutMs;
    int mDeadlineMs = kDefaultDeadlineMs;
    std::chrono::steady_clock::time_point mDeadline;
    Resolver mResolver;
    std::atomic<bool> mBusy{false};
    std::atomic<bool> mWorkerRunning{false};
    std::atomic<bool> mStop{false};
    std::atomic<bool> mAborted{false};
    std::atomic<int> mResult{kIdle};
    std::thread mWorker;
    std::mutex mWorkerLock;  // joining the worker
};
