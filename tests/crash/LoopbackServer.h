#pragma once
// A one-connection HTTP server on 127.0.0.1 (a port the system picks) for the upload tests: it
// takes one request (headers and a Content-Length body), then answers as the test scripted.
// Every wait is bounded, and the destructor joins the thread.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

class LoopbackServer {
public:
    enum class Mode {
        Answer,        // reads the request, sends the answer, closes
        ResetWhileReading,  // takes the first bytes of the request, then resets the connection
        HoldOpen,      // reads the request, sends the answer, then waits for the client to close
        Trickle,       // reads the request, then sends the answer a byte every 20 ms
    };

    LoopbackServer(std::string answer, Mode mode = Mode::Answer) : mAnswer(std::move(answer)), mMode(mode) {
        mListener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(mListener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(mListener, reinterpret_cast<sockaddr*>(&address), &length);
        mPort = ntohs(address.sin_port);
        listen(mListener, 4);
        mThread = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        mQuit = true;
        mThread.join();
        close(mListener);
    }

    int Port() const { return mPort; }
    std::string Address() const { return "127.0.0.1:" + std::to_string(mPort); }
    // What the client sent (read after the transfer finished).
    const std::string& Request() const { return mRequest; }
    // Runs on the server thread once the request is in, before the answer goes out.
    std::function<void()> beforeAnswer;

private:
    bool WaitReadable(int fd) {
        while (!mQuit.load()) {
            pollfd watch{fd, POLLIN, 0};
            if (poll(&watch, 1, 20) > 0) return true;
        }
        return false;
    }

    void ReadRequest(int fd) {
        char buffer[4096];
        size_t wanted = std::string::npos;
        while (mRequest.size() < wanted && WaitReadable(fd)) {
            const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            mRequest.append(buffer, size_t(got));
            const size_t end = mRequest.find("\r\n\r\n");
            if (end != std::string::npos && wanted == std::string::npos) {
                const size_t length = mRequest.find("Content-Length: ");
                wanted = end + 4 + (length < end ? std::strtoul(mRequest.c_str() + length + 16, nullptr, 10) : 0);
            }
        }
    }

    void Serve() {
        if (!WaitReadable(mListener)) return;
        const int fd = accept(mListener, nullptr, nullptr);
        if (fd < 0) return;
        if (mMode == Mode::ResetWhileReading) {
            char buffer[4096];
            if (WaitReadable(fd)) (void)recv(fd, buffer, sizeof buffer, 0);
            // A reset rather than an orderly close: the client's next write fails.
            linger hard{1, 0};
            setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
            close(fd);
            return;
        }
        ReadRequest(fd);
        if (beforeAnswer) beforeAnswer();
        size_t sent = 0;
        while (sent < mAnswer.size() && !mQuit.load()) {
            const size_t step = mMode == Mode::Trickle ? 1 : mAnswer.size() - sent;
            const ssize_t put = send(fd, mAnswer.data() + sent, step, MSG_NOSIGNAL);
            if (put <= 0) break;
            sent += size_t(put);
            if (mMode == Mode::Trickle) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (mMode == Mode::HoldOpen) {
            char byte;
            while (WaitReadable(fd) && recv(fd, &byte, 1, 0) > 0) {
            }
        }
        close(fd);
    }

    std::string mAnswer;
    Mode mMode;
    int mListener = -1;
    int mPort = 0;
    std::string mRequest;
    std::atomic<bool> mQuit{false};
    std::thread mThread;
};
