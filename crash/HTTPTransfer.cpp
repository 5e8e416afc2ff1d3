/*
 * Runs one HTTP request per worker thread. SendRequest resets the object, parses the server
 * setting into protocol, host, port and path, stores the request text and starts Run on a new
 * thread. Run resolves the host through the replaceable resolver and tries each address with a
 * non-blocking connect. It then sends the whole request and feeds the answer to an
 * HttpResponseReader until that is done, failed or refused. Every socket wait goes through
 * WaitSocket, which watches the stop flag and both time limits. The worker closes its socket and
 * settles mResult before clearing mBusy, so a poller that sees IsBusy false reads a final result.
 */
#include "crash/HTTPTransfer.h"

#include <errno.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "crash/HttpResponseReader.h"
#include "crash/ServerAddress.h"

namespace {

// Shared by every transfer. The pre-increment hands out 1 first, and each reset or new request
// takes a fresh id.
std::atomic<int> gNextTransferId{0};

int NewTransferId() { return ++gNextTransferId; }

// Asks for stream addresses of any family, with the port passed as a numeric service. A lookup
// failure returns an empty list, which Run reports as kHostNotFound.
std::vector<HTTPTransfer::SocketAddress> ResolveByName(const std::string& host, int port) {
    std::vector<HTTPTransfer::SocketAddress> found;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* addresses = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &addresses) != 0) return found;
    for (const addrinfo* a = addresses; a; a = a->ai_next) {
        // An entry longer than sockaddr_storage would overflow the copy below, so it is skipped.
        if (a->ai_addrlen > sizeof(sockaddr_storage)) continue;
        HTTPTransfer::SocketAddress& address = found.emplace_back();
        std::memcpy(&address.address, a->ai_addr, a->ai_addrlen);
        address.length = a->ai_addrlen;
    }
    freeaddrinfo(addresses);
    return found;
}

}  // namespace

// Each object starts with a new id and uses getaddrinfo until SetResolver replaces it.
HTTPTransfer::HTTPTransfer() : mTransferId(NewTransferId()), mResolver(ResolveByName) {}

// Sets stop before joining, so a running worker leaves at its next check instead of waiting out
// the timeout.
HTTPTransfer::~HTTPTransfer() {
    mStop = true;
    WaitFinish();
}

void HTTPTransfer::SetServerName(const std::string& server) { mServerName = server; }

// Reset, inside PrepareRequest, clears mRequest, so the request text is stored only after it. The
// worker starts last, once every field it reads is set.
void HTTPTransfer::SendRequest(const std::string& request) {
    mResponseBody.clear();
    PrepareRequest();
    mRequest = request;
    StartThread();
}

void HTTPTransfer::PrepareRequest() {
    // Reset joins any previous worker first, so the fields below are written while no worker reads
    // them.
    Reset();
    mTransferId = NewTransferId();
    mUrl = mServerName;
    mStop = false;
    mAborted = false;
    mResult = kRunning;
    mResponseBody.clear();
    // An unparsable setting leaves mAddressValid false, and Run then ends with kHostNotFound
    // without resolving.
    const ServerAddress address = ServerAddress::Parse(mUrl);
    mProtocol = address.protocol;
    mHost = address.host;
    mPort = address.port;
    mPath = address.path;
    mAddressValid = address.valid;
}

// mWorker must not be joinable here, because assigning to a joinable std::thread terminates the
// program; SendRequest ensures this by joining through Reset first. mBusy is set before the thread
// starts, so a poll right after never sees the transfer as idle.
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
    // Only a live worker is aborted; the worker then reports kAborted before the join below
    // returns.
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
    // The lock keeps two callers from joining the same thread at once.
    std::lock_guard<std::mutex> lock(mWorkerLock);
    if (mWorker.joinable()) mWorker.join();
}

// Setting mStop along with the result makes Run leave at its next check.
void HTTPTransfer::SetResult(int code) {
    mResult = code;
    mStop = true;
}

void HTTPTransfer::CloseSocket() {
    if (mSocket >= 0) close(mSocket);
    mSocket = -1;
}

int HTTPTransfer::WaitSocket(bool read, bool write) {
    // silence restarts with every call, so it limits each single wait, while mDeadline, set once
    // in Run, limits the whole transfer. Example: with the 60000 ms timeout and the 300000 ms
    // deadline, a wait that starts 290 s into the transfer ends after 10 s.
    const auto silence = std::chrono::steady_clock::now() + std::chrono::milliseconds(mTimeoutMs);
    for (;;) {
        if (mStop.load()) return kRunning;
        // Checked before every wait, so a server that keeps sending a little still meets it.
        const auto now = std::chrono::steady_clock::now();
        if (now >= silence || now >= mDeadline) return kTimedOut;
        pollfd watch{};
        watch.fd = mSocket;
        watch.events = short((read ? POLLIN : 0) | (write ? POLLOUT : 0));
        // Polls in 100 ms steps, so the stop flag and both limits are checked again between them.
        const int ready = poll(&watch, 1, 100);
        if (ready < 0) {
            if (errno == EINTR) continue;
            return kSocketError;
        }
        if (ready > 0) {
            // A closed or failed socket reads as readable (the receive then reports it) and a
            // failed connect as writable (its error is read after the wait).
            if ((watch.revents & POLLNVAL) != 0) return kSocketError;
            if ((watch.revents & (POLLIN | POLLOUT | POLLHUP | POLLERR)) != 0) return kRunning;
        }
    }
}

int HTTPTransfer::Connect(const SocketAddress& address) {
    // Non-blocking, so the connect below returns at once and its wait can be cut short;
    // close-on-exec keeps the socket out of child processes.
    mSocket = socket(address.address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (mSocket < 0) return kSocketError;
    int connected;
    do connected = connect(mSocket, reinterpret_cast<const sockaddr*>(&address.address), address.length);
    while (connected < 0 && errno == EINTR);
    if (connected == 0) return kRunning;
    // Any error other than EINPROGRESS means the connect failed outright.
    if (errno != EINPROGRESS) return kConnectFailed;
    const int waited = WaitSocket(false, true);
    // A failed wait counts as a failed connect, while a timeout is passed on as kTimedOut; in both
    // cases Run moves on to the next address.
    if (waited == kSocketError) return kConnectFailed;
    if (waited != kRunning || mStop.load()) return waited;
    // Writable after a connect means finished, well or not: the socket says which.
    int error = 0;
    socklen_t length = sizeof error;
    if (getsockopt(mSocket, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) return kConnectFailed;
    return kRunning;
}

void HTTPTransfer::Run() {
    HttpResponseReader reader;
    // The deadline starts with the worker, so resolving and every address tried count against it.
    mDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(mDeadlineMs);
    do {
        if (mStop.load()) break;
        const std::vector<SocketAddress> addresses =
            mAddressValid ? mResolver(mHost, mPort) : std::vector<SocketAddress>();
        if (addresses.empty()) {
            SetResult(kHostNotFound);
            break;
        }
        // Each address in turn until one takes the connection; the last one's failure is the
        // result.
        int connected = kConnectFailed;
        for (const SocketAddress& address : addresses) {
            connected = Connect(address);
            if (connected == kRunning || mStop.load()) break;
            // The failed socket is closed before the next address opens a new one in mSocket.
            CloseSocket();
            // Past the deadline no further address is tried, and the last failure stands as the
            // result.
            if (std::chrono::steady_clock::now() >= mDeadline) break;
        }
        if (mStop.load()) break;
        if (connected != kRunning) {
            SetResult(connected);
            break;
        }

        size_t sent = 0;
        while (sent < mRequest.size() && !mStop.load()) {
            if (const int waited = WaitSocket(false, true); waited != kRunning) {
                SetResult(waited);
                break;
            }
            if (mStop.load()) break;
            const ssize_t put = send(mSocket, mRequest.data() + sent, mRequest.size() - sent, MSG_NOSIGNAL);
            // A full buffer or an interrupted call retries after the next wait. A send that puts
            // nothing, or fails with any other error, is kSendFailed; a partial send only advances
            // sent.
            if (put < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
            if (put <= 0) {
                SetResult(kSendFailed);
                break;
            }
            sent += size_t(put);
        }
        // A send failure has set mStop through SetResult, so this also leaves after one.
        if (mStop.load()) break;
        mRequest.clear();

        // The whole request went out: once the server has said 200 the report is delivered,
        // however the rest of its answer goes (a server holding the connection open after a
        // body without a length, one cut short).
        auto fail = [&](int code) {
            // Example: after "HTTP/1.1 200 OK" and part of a chunked body, a timeout stores the
            // body read so far and leaves mResult at kRunning, which the cleanup turns into kDone.
            if (reader.HasStatus() && reader.Status() == 200) mResponseBody = reader.Body();
            else SetResult(code);
        };
        char buffer[4096];
        while (!mStop.load()) {
            if (const int waited = WaitSocket(true, false); waited != kRunning) {
                fail(waited);
                break;
            }
            if (mStop.load()) break;
            const ssize_t got = recv(mSocket, buffer, sizeof buffer, 0);
            if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
            // A closed connection and any receive error other than the retried ones both end the
            // response through Finish.
            const bool closed = got <= 0;
            const HttpResponseReader::State state = closed ? reader.Finish() : reader.Feed(buffer, size_t(got));
            // Checked before the reader's state, so a non-200 status is reported as such even when
            // the rest of the answer failed to parse.
            if (reader.HasStatus() && reader.Status() != 200) {
                // The status alone decides a refused report; its body is not needed.
                SetResult(reader.Status() == 404 ? kNotFound : kBadStatus);
                break;
            }
            if (state == HttpResponseReader::State::Failed) {
                fail(kBadResponse);
                break;
            }
            if (state == HttpResponseReader::State::Done) {
                mResponseBody = reader.Body();
                break;
            }
        }
    } while (false);

    CloseSocket();
    // An abort wins over any result already set. A transfer that ended without setting a result
    // finished well.
    if (mAborted.load()) mResult = kAborted;
    else if (mResult.load() == kRunning) mResult = kDone;
    // mBusy goes false only after the result is final.
    mBusy = false;
    mWorkerRunning = false;
}
