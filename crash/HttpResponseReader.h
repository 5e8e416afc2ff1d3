#pragma once
// Reads an HTTP/1.x response as its bytes arrive: the status line, the headers (names compared
// without regard to case) and a body sized by Content-Length, sent in chunks, or running to the
// end of the connection. A response is complete only when its body is: a missing status line,
// a body shorter than its Content-Length or a chunked body without its last chunk is a failure.
// Header and body sizes are capped, and sizes that do not fit are refused.
#include <cstddef>
#include <cstdint>
#include <string>

class HttpResponseReader {
public:
    static constexpr size_t kDefaultMaxHeaderBytes = 64 * 1024;
    static constexpr size_t kDefaultMaxBodyBytes = 1024 * 1024;

    enum class State { Headers, Body, Done, Failed };

    explicit HttpResponseReader(size_t maxHeaderBytes = kDefaultMaxHeaderBytes,
                                size_t maxBodyBytes = kDefaultMaxBodyBytes);

    // Takes the next bytes; returns the state after them. Bytes after the end are ignored.
    State Feed(const char* data, size_t size);
    // The connection closed: a body that runs to the end is complete, anything unfinished fails.
    State Finish();

    State GetState() const { return mState; }
    bool HasStatus() const { return mStatus != 0; }
    int Status() const { return mStatus; }
    const std::string& Body() const { return mBody; }
    // Why the response failed.
    const std::string& Error() const { return mError; }

private:
    enum class BodyMode { ToClose, Sized, Chunked };
    enum class ChunkStep { Size, Data, DataEnd };

    bool TakeLine(std::string& line, size_t cap);
    void HeaderLine(const std::string& line);
    void ReadBody();
    void Fail(const char* why);

    size_t mMaxHeaderBytes, mMaxBodyBytes;
    State mState = State::Headers;
    std::string mPending;  // bytes received and not yet taken
    size_t mPendingStart = 0;
    size_t mHeaderBytes = 0;
    int mStatus = 0;
    bool mChunked = false;
    bool mHasLength = false;
    uint64_t mContentLength = 0;
    BodyMode mMode = BodyMode::ToClose;
    ChunkStep mChunkStep = ChunkStep::Size;
    uint64_t mChunkLeft = 0;
    std::string mBody;
    std::string mError;
};
