/*
 * Parses an HTTP response as its bytes arrive. Feed appends the new bytes to a pending buffer and
 * takes whole CRLF-ended lines for the status and headers. It then hands the rest to ReadBody, in
 * the mode the headers chose. mPendingStart marks how much of the pending text is consumed;
 * TakeLine and ReadBody both advance it, and Feed drops the consumed part on its next call. Every
 * error goes through Fail, after which Failed is final, and Finish decides at connection close
 * whether what arrived is complete.
 */
#include "crash/HttpResponseReader.h"

namespace {

// Lowercases ASCII letters only, independent of the C locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// True only when both texts have the same length and match letter by letter without regard to
// case. "content-length" matches "Content-Length"; "Content-Length2" does not.
bool SameNoCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return i == a.size() && !b[i];
}

// Strips only spaces and tabs from both ends; an all-blank text gives an empty string.
std::string Trim(const std::string& s) {
    size_t start = 0, end = s.size();
    while (start < end && (s[start] == ' ' || s[start] == '\t')) ++start;
    while (end > start && (s[end - 1] == ' ' || s[end - 1] == '\t')) --end;
    return s.substr(start, end - start);
}

// Digits in the base, nothing else, no overflow past the limit.
bool ParseNumber(const std::string& text, unsigned base, uint64_t limit, uint64_t& out) {
    if (text.empty()) return false;
    uint64_t value = 0;
    for (char c : text) {
        unsigned digit;
        if (c >= '0' && c <= '9') digit = unsigned(c - '0');
        else if (base == 16 && Lower(c) >= 'a' && Lower(c) <= 'f') digit = unsigned(Lower(c) - 'a' + 10);
        else return false;
        // Tests, before multiplying, that value * base + digit stays within the limit. Example:
        // limit 999 and "1000": after "100" the test is 100 > (999 - 0) / 10 = 99, so parsing
        // fails.
        if (value > (limit - digit) / base) return false;
        value = value * base + digit;
    }
    out = value;
    return true;
}

}  // namespace

HttpResponseReader::HttpResponseReader(size_t maxHeaderBytes, size_t maxBodyBytes)
    : mMaxHeaderBytes(maxHeaderBytes), mMaxBodyBytes(maxBodyBytes) {}

void HttpResponseReader::Fail(const char* why) {
    mState = State::Failed;
    mError = why;
    // The pending bytes are dropped because nothing is read after a failure.
    mPending.clear();
    mPendingStart = 0;
}

// Returns a line without its CRLF and moves past it. A partial line without its CRLF fails only
// once it already exceeds cap, so a line that never ends cannot grow the buffer without limit; a
// shorter one waits for more bytes.
bool HttpResponseReader::TakeLine(std::string& line, size_t cap) {
    const size_t end = mPending.find("\r\n", mPendingStart);
    if (end == std::string::npos) {
        if (mPending.size() - mPendingStart > cap) Fail("a line is too long");
        return false;
    }
    if (end - mPendingStart > cap) {
        Fail("a line is too long");
        return false;
    }
    line.assign(mPending, mPendingStart, end - mPendingStart);
    mPendingStart = end + 2;
    return true;
}

HttpResponseReader::State HttpResponseReader::Feed(const char* data, size_t size) {
    if (mState == State::Done || mState == State::Failed) return mState;
    // Taken bytes are dropped before new ones are kept, so pending text stays small.
    if (mPendingStart > 0) {
        mPending.erase(0, mPendingStart);
        mPendingStart = 0;
    }
    mPending.append(data, size);

    while (mState == State::Headers) {
        const size_t before = mPendingStart;
        std::string line;
        // A line longer than all the headers may be is too long by itself; a line that fits
        // but passes the room the earlier ones left makes the headers too large.
        if (!TakeLine(line, mMaxHeaderBytes)) return mState;
        // The CRLF counts too: "HTTP/1.1 200 OK\r\n" adds 17 bytes.
        mHeaderBytes += mPendingStart - before;
        if (mHeaderBytes > mMaxHeaderBytes) {
            Fail("the headers are too large");
            return mState;
        }
        // HeaderLine may switch the state to Body or Failed, which ends this loop.
        HeaderLine(line);
    }
    // Body bytes that arrived with the headers are read in the same call.
    if (mState == State::Body) ReadBody();
    return mState;
}

void HttpResponseReader::HeaderLine(const std::string& line) {
    if (mStatus == 0) {
        // "HTTP/1.x NNN reason": the first line must be the status line.
        if (line.size() < 12 || line.compare(0, 7, "HTTP/1.") != 0 || line[8] != ' ') return Fail("no status line");
        uint64_t status = 0;
        if (!ParseNumber(line.substr(9, 3), 10, 999, status) || status < 100 || (line.size() > 12 && line[12] != ' '))
            return Fail("no status line");
        mStatus = int(status);
        return;
    }
    if (line.empty()) {
        // Chunked wins over a Content-Length sent with it. With neither header, the body runs
        // until the connection closes.
        if (mChunked) mMode = BodyMode::Chunked;
        else if (mHasLength) mMode = BodyMode::Sized;
        else mMode = BodyMode::ToClose;
        mState = State::Body;
        return;
    }
    const size_t colon = line.find(':');
    // A line without a colon is ignored, not refused.
    if (colon == std::string::npos) return;
    const std::string name = line.substr(0, colon);
    const std::string value = Trim(line.substr(colon + 1));
    if (SameNoCase(name, "Transfer-Encoding")) {
        // Any value other than "identity", in any case, counts as chunked.
        if (!SameNoCase(value, "identity")) mChunked = true;
    } else if (SameNoCase(name, "Content-Length")) {
        uint64_t length = 0;
        if (!ParseNumber(value, 10, UINT64_MAX, length)) return Fail("the content length is not a number");
        if (mHasLength && length != mContentLength) return Fail("two different content lengths");
        // The cap is checked here, so a sized body is never checked again while it is read, and
        // its later cast to size_t cannot truncate.
        if (length > mMaxBodyBytes) return Fail("the body is too large");
        mHasLength = true;
        mContentLength = length;
    }
}

void HttpResponseReader::ReadBody() {
    auto available = [this] { return mPending.size() - mPendingStart; };
    auto take = [this](size_t count) {
        mBody.append(mPending, mPendingStart, count);
        mPendingStart += count;
    };
    switch (mMode) {
    case BodyMode::ToClose:
        // The cap is checked before taking, so the body never grows past it.
        if (mBody.size() + available() > mMaxBodyBytes) return Fail("the body is too large");
        take(available());
        return;
    case BodyMode::Sized: {
        // Example: Content-Length 10, with 4 bytes read and 8 pending, takes 6; the 2 left over
        // are never read. A length of 0 completes the response as soon as the empty header line is
        // read.
        const size_t want = size_t(mContentLength) - mBody.size();
        take(available() < want ? available() : want);
        if (mBody.size() == mContentLength) mState = State::Done;
        return;
    }
    case BodyMode::Chunked:
        while (mState == State::Body) {
            if (mChunkStep == ChunkStep::Size) {
                std::string line;
                // A size line may hold at most 1024 bytes; a shorter one without its CRLF yet
                // waits for more data.
                if (!TakeLine(line, 1024)) return;
                // Extensions after ';' are not ours to read.
                const size_t semicolon = line.find(';');
                if (semicolon != std::string::npos) line.resize(semicolon);
                uint64_t size = 0;
                if (!ParseNumber(Trim(line), 16, UINT64_MAX, size)) return Fail("a chunk size is not a number");
                // The zero-size chunk ends the body; trailers and the final CRLF after it are not
                // read.
                if (size == 0) {
                    mState = State::Done;
                    return;
                }
                // The test is written as a subtraction so a huge size cannot overflow a sum. mBody
                // never exceeds the cap, so the difference does not wrap.
                if (size > mMaxBodyBytes - mBody.size()) return Fail("the body is too large");
                mChunkLeft = size;
                mChunkStep = ChunkStep::Data;
            } else if (mChunkStep == ChunkStep::Data) {
                // Takes what has arrived, up to the rest of the chunk. A chunk split across reads
                // resumes here on the next Feed.
                const size_t count = available() < mChunkLeft ? available() : size_t(mChunkLeft);
                take(count);
                mChunkLeft -= count;
                if (mChunkLeft > 0) return;
                mChunkStep = ChunkStep::DataEnd;
            } else {
                // The CRLF after a chunk's data may itself arrive split, so both bytes are
                // awaited.
                if (available() < 2) return;
                if (mPending.compare(mPendingStart, 2, "\r\n") != 0) return Fail("a chunk does not end its line");
                mPendingStart += 2;
                mChunkStep = ChunkStep::Size;
            }
        }
        return;
    }
}

HttpResponseReader::State HttpResponseReader::Finish() {
    if (mState == State::Done || mState == State::Failed) return mState;
    // Only a body that runs to the close can end well here; every other unfinished state gets the
    // error that matches where it stopped.
    if (mState == State::Body && mMode == BodyMode::ToClose) {
        mState = State::Done;
        return mState;
    }
    if (mStatus == 0) Fail("no status line");
    else if (mState == State::Headers) Fail("the headers end early");
    else if (mMode == BodyMode::Sized) Fail("the body is shorter than its length");
    else Fail("the last chunk is missing");
    return mState;
}
