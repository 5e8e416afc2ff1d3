#include "crash/HTTPTransfer.h"

#include <errno.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "crash/HttpResponseReader.h"

namespace {

std::atomic<int> gNextTransferId{0};

int NewTransferId() { return ++gNextTransferId; }

}  // namespace

HTTPTransfer::HTTPTransfer() : mTransferId(NewTransferId()) {}

HTTPTransfer::~HTTPTransfer() {
    mStop = true;
    WaitFinish();
}

void HTTPTransfer::SetServerName(const std::string& server) { mServerName = server; }

void HTTPTransfer::SendRequest(const std::string& request) {
    mResponseBody.clear();
    PrepareRequest();
    mRequest = request;
    StartThread();
}

void HTTPTransfer::PrepareRequest() {
    Reset();
    mTransferId = NewTransferId();
    mUrl = mServerName;
    mStop = false;
    mAborted = false;
    mResult = kRunning;
    mResponseBody.clear();
    mPort = 80;
    mPortValid = true;
    mProtocol.clear();
    mPath.assign(1, '/');

    std::string rest = mUrl;
    const size_t slashes = rest.find("//");
    if (slashes != std::string::npos) {
        mProtocol = slashes > 0 ? rest.substr(0, slashes - 1) : std::string();
        rest = rest.substr(slashes + 2);
    }
    const size_t slash = rest.find('/');
    if (slash != std::string::npos) {
        mPath = rest.substr(slash);
        rest.resize(slash);
    }
    const size_t colon = rest.find(':');
    if (colon != std::string::npos) {
        const std::string port = rest.substr(colon + 1);
        char* end = nullptr;
        const long value = std::strtol(port.c_str(), &end, 10);
        mPortValid = !port.empty() && end && *end == 0 && value > 0 && value <= 65535;
        mPort = mPortValid ? int(value) : 0;
        rest.resize(colon);
    }
    mHost = rest;
}

void HTTPTransfer::StartThread() {
    std::lock_guard<std::mutex> lock(mWorkerLock);
    mBusy = true;
    mWorkerRunning = true;
    mWorker = std::thread([this] { Run(); });
}

void HTTPTransfer::SetAbort() {
    mStop = true;
    mAborted = true;
}

void HTTPTransfer::Reset() {
    if (mWorkerRunning.load()) SetAbort();
    WaitFinish();
    mTransferId = NewTransferId();
    mResult = kIdle;
    mUrl.clear();
    mRequest.clear();
    mPath.clear();
    mResponseBody.clear();
}

void HTTPTransfer::WaitFinish() {
    std::lock_guard<std::mutex> lock(mWorkerLock);
    if (mWorker.joinable()) mWorker.join();
}

void HTTPTransfer::SetResult(int code) {
    mResult = code;
    mStop = true;
}

void HTTPTransfer::CloseSocket() {
    if (mSocket >= 0) close(mSocket);
    mSocket = -1;
}

bool HTTPTransfer::WaitSocket(bool read, bool write) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(mTimeoutMs);
    for (;;) {
        if (mStop.load()) return true;
        pollfd watch{};
        watch.fd = mSocket;
        watch.events = short((read ? POLLIN : 0) | (write ? POLLOUT : 0));
        const int ready = poll(&watch, 1, 100);
        if (ready < 0) {
            if (errno == EINTR) continue;
            SetResult(kSocketError);
            return false;
        }
        if (ready > 0) {
            // A closed or failed socket reads as readable (the receive then reports it) and a
            // failed connect as writable (its error is read after the wait).
            if ((watch.revents & POLLNVAL) != 0) {
                SetResult(kSocketError);
                return false;
            }
            if ((watch.revents & (POLLIN | POLLOUT | POLLHUP | POLLERR)) != 0) return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            SetResult(kTimedOut);
            return false;
        }
    }
}

void HTTPTransfer::Run() {
    HttpResponseReader reader;
    addrinfo* addresses = nullptr;
    do {
        if (mStop.load()) break;
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_flags = AI_NUMERICSERV;
        const std::string port = std::to_string(mPort);
        if (!mPortValid || mHost.empty() || getaddrinfo(mHost.c_str(), port.c_str(), &hints, &addresses) != 0 ||
            !addresses) {
            SetResult(kHostNotFound);
            break;
        }
        mSocket = socket(addresses->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (mSocket < 0) {
            SetResult(kSocketError);
            break;
        }
        int connected;
        do connected = connect(mSocket, addresses->ai_addr, addresses->ai_addrlen);
        while (connected < 0 && errno == EINTR);
        if (connected < 0 && errno != EINPROGRESS) {
            SetResult(kConnectFailed);
            break;
        }
        if (connected < 0) {
            if (!WaitSocket(false, true)) {
                if (mResult.load() == kSocketError) mResult = kConnectFailed;
                break;
            }
            if (mStop.load()) break;
            // Writable after a connect means finished, well or not: the socket says which.
            int error = 0;
            socklen_t length = sizeof error;
            if (getsockopt(mSocket, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
                SetResult(kConnectFailed);
                break;
            }
        }

        size_t sent = 0;
        while (sent < mRequest.size() && !mStop.load()) {
            if (!WaitSocket(false, true)) break;
            if (mStop.load()) break;
            const ssize_t put = send(mSocket, mRequest.data() + sent, mRequest.size() - sent, MSG_NOSIGNAL);
            if (put < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
            if (put <= 0) {
                SetResult(kSendFailed);
                break;
            }
            sent += size_t(put);
        }
        if (mStop.load()) break;
        mRequest.clear();

        char buffer[4096];
        while (!mStop.load()) {
            if (!WaitSocket(true, false)) break;
            if (mStop.load()) break;
            const ssize_t got = recv(mSocket, buffer, sizeof buffer, 0);
            if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
            const bool closed = got <= 0;
            const HttpResponseReader::State state = closed ? reader.Finish() : reader.Feed(buffer, size_t(got));
            if (reader.HasStatus() && reader.Status() != 200) {
                // The status alone decides a refused report; its body is not needed.
                SetResult(reader.Status() == 404 ? kNotFound : kBadStatus);
                break;
            }
            if (state == HttpResponseReader::State::Failed) {
                SetResult(kBadResponse);
                break;
            }
            if (state == HttpResponseReader::State::Done) {
                mResponseBody = reader.Body();
                break;
            }
        }
    } while (false);

    if (addresses) freeaddrinfo(addresses);
    CloseSocket();
    if (mAborted.load()) mResult = kAborted;
    else if (mResult.load() == kRunning) mResult = kDone;
    mBusy = false;
    mWorkerRunning = false;
}
