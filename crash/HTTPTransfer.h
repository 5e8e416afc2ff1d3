#pragma once
// A small HTTP client over a plain TCP socket: one request at a time, sent and answered on a
// worker thread, with a result code that the progress window polls. The result and the flags are
// shared between threads and are atomics. Every wait on the socket lasts at most 100 ms, so the
// stop flag is seen quickly; a server that stays silent longer than the timeout ends the
// transfer. Writes never raise SIGPIPE, and interrupted calls are repeated.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>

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
        kHostNotFound = 7,   // the host name did not resolve (or its port is not a port)
        kConnectFailed = 8,  // refused or unreachable
        kSendFailed = 9,
        kBadResponse = 10,   // no status line, a body cut short, a missing last chunk, a size refused
        kTimedOut = 11,      // the server was silent longer than the timeout
    };
    static constexpr int kDefaultTimeoutMs = 60000;

    HTTPTransfer();
    virtual ~HTTPTransfer();
    HTTPTransfer(const HTTPTransfer&) = delete;
    HTTPTransfer& operator=(const HTTPTransfer&) = delete;

    // The server the next request goes to: a host name, optionally "protocol://" in front, ":port"
    // after it and a path.
    void SetServerName(const std::string& server);
    const std::string& GetServerName() const { return mServerName; }
    // How long the worker waits for the server between two steps.
    void SetTimeoutMs(int timeoutMs) { mTimeoutMs = timeoutMs; }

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
    int GetTransferId() const { return mTransferId; }

private:
    void Run();
    void SetResult(int code);
    // Waits until the socket is readable (read) or writable (write); false with the result set
    // on an error or a timeout, true at once when stop is set.
    bool WaitSocket(bool read, bool write);
    void CloseSocket();

    int mTransferId = 0;
    int mSocket = -1;
    std::string mRequest;
    std::string mServerName;
    std::string mUrl, mProtocol, mHost;
    int mPort = 80;
    std::string mPath = "/";
    bool mPortValid = true;
    std::string mResponseBody;
    int mTimeoutMs = kDefaultTimeoutMs;
    std::atomic<bool> mBusy{false};
    std::atomic<bool> mWorkerRunning{false};
    std::atomic<bool> mStop{false};
    std::atomic<bool> mAborted{false};
    std::atomic<int> mResult{kIdle};
    std::thread mWorker;
    std::mutex mWorkerLock;  // joining the worker
};
