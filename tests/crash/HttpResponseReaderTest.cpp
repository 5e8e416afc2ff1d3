// The response reader on whole responses, fed in one piece and byte by byte: what completes,
// what fails, and the body it keeps.
#include "crash/HttpResponseReader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using State = HttpResponseReader::State;

// One row of the table. The status is checked in every case, while the body is checked only when
// the expected state is Done. Failed rows therefore carry an empty body that is never compared.
struct ResponseCase {
    const char* name;
    std::string bytes;
    bool closeAfter;  // the connection closes after the bytes
    State expected;
    // Stays 0 when no valid status line was read, as in NoStatusLine, GarbledStatus and
    // NothingAtAll.
    int status;
    std::string body;
};
// Lets gtest print a failing parameter by its name instead of dumping the raw bytes.
void PrintTo(const ResponseCase& c, std::ostream* out) { *out << c.name; }


// Feeds the bytes either in one call or one byte per call. With close set, Finish() decides the
// final state, so a body that runs to the close can complete and a body cut short can fail.
// Without close, the result is the state after the last Feed.
State Read(HttpResponseReader& reader, const std::string& bytes, bool byteByByte, bool close) {
    if (byteByByte)
        for (char c : bytes) reader.Feed(&c, 1);
    else
        reader.Feed(bytes.data(), bytes.size());
    return close ? reader.Finish() : reader.GetState();
}

class ResponseReading : public testing::TestWithParam<ResponseCase> {};

// Each case runs twice on a fresh reader. A split at any byte boundary must give the same state,
// status and body as a single Feed.
TEST_P(ResponseReading, WholeAndByteByByte) {
    const ResponseCase& c = GetParam();
    for (bool byteByByte : {false, true}) {
        SCOPED_TRACE(byteByByte ? "byte by byte" : "whole");
        HttpResponseReader reader;
        // Error() is streamed into the failure message, so a mismatch shows why the reader
        // stopped.
        EXPECT_EQ(Read(reader, c.bytes, byteByByte, c.closeAfter), c.expected) << reader.Error();
        EXPECT_EQ(reader.Status(), c.status);
        if (c.expected == State::Done) {
            EXPECT_EQ(reader.Body(), c.body);
        }
    }
}

const std::string k200 = "HTTP/1.1 200 OK\r\n";

// Some rows worth tracing. SizedExtraBytesIgnored keeps only "he" from "hello". Chunked reads 4
// bytes "Wiki", skips the ";x=1" extension and reads 5 bytes "pedia". ChunkWithoutCase reads size
// "a" as hex, giving 10 bytes. NotFoundStatus never ends its headers, so it stays in Headers with
// 404 already parsed. ChunkWithoutItsLineEnd takes "ab", then finds "XY" where the chunk's CRLF
// must be.
const ResponseCase kCases[] = {
    {"Sized", k200 + "Content-Length: 5\r\n\r\nhello", false, State::Done, 200, "hello"},
    {"SizedExtraBytesIgnored", k200 + "Content-Length: 2\r\n\r\nhello", false, State::Done, 200, "he"},
    {"ZeroLengthDoneAtOnce", k200 + "Content-Length: 0\r\n\r\n", false, State::Done, 200, ""},
    {"HeaderNamesWithoutCase", k200 + "CONTENT-length:   3 \r\n\r\nabc", false, State::Done, 200, "abc"},
    {"ToTheClose", k200 + "Server: x\r\n\r\nall of it", true, State::Done, 200, "all of it"},
    {"Chunked", k200 + "Transfer-Encoding: chunked\r\n\r\n4\r\nWiki\r\n5;x=1\r\npedia\r\n0\r\n\r\n", false,
     State::Done, 200, "Wikipedia"},
    {"ChunkedWithoutCase", k200 + "transfer-encoding: Chunked\r\n\r\na\r\n0123456789\r\n0\r\n", false, State::Done,
     200, "0123456789"},
    {"IdentityIsNotChunked", k200 + "Transfer-Encoding: identity\r\nContent-Length: 1\r\n\r\nz", false, State::Done,
     200, "z"},
    {"NotFoundStatus", "HTTP/1.1 404 Not Found\r\n", false, State::Headers, 404, ""},
    {"OtherStatus", "HTTP/1.0 500 Oops\r\n\r\n", true, State::Done, 500, ""},
    {"ShortBody", k200 + "Content-Length: 10\r\n\r\nshort", true, State::Failed, 200, ""},
    {"LastChunkMissing", k200 + "Transfer-Encoding: chunked\r\n\r\n4\r\nWiki\r\n", true, State::Failed, 200, ""},
    {"ChunkCutShort", k200 + "Transfer-Encoding: chunked\r\n\r\n10\r\nabc", true, State::Failed, 200, ""},
    {"NoStatusLine", "Content-Length: 0\r\n\r\n", false, State::Failed, 0, ""},
    {"NothingAtAll", "", true, State::Failed, 0, ""},
    {"GarbledStatus", "HTTP/1.1 2x0 OK\r\n\r\n", false, State::Failed, 0, ""},
    {"HeadersEndEarly", k200 + "Content-Length: 3\r\n", true, State::Failed, 200, ""},
    {"LengthNotANumber", k200 + "Content-Length: 12a\r\n\r\n", false, State::Failed, 200, ""},
    {"LengthNegative", k200 + "Content-Length: -5\r\n\r\nabc", true, State::Failed, 200, ""},
    {"LengthOverflows", k200 + "Content-Length: 99999999999999999999999\r\n\r\n", false, State::Failed, 200, ""},
    {"LengthPastTheCap", k200 + "Content-Length: 1048577\r\n\r\n", false, State::Failed, 200, ""},
    {"TwoLengths", k200 + "Content-Length: 1\r\nContent-Length: 2\r\n\r\nab", false, State::Failed, 200, ""},
    {"ChunkSizeOverflows", k200 + "Transfer-Encoding: chunked\r\n\r\nffffffffffffffffff\r\n", false, State::Failed, 200,
     ""},
    {"ChunkSizeNotHex", k200 + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", false, State::Failed, 200, ""},
    {"ChunkWithoutItsLineEnd", k200 + "Transfer-Encoding: chunked\r\n\r\n2\r\nabXY0\r\n\r\n", false, State::Failed, 200,
     ""},
};
// Each case's name becomes the test's name, so names must be unique and valid as identifiers.
INSTANTIATE_TEST_SUITE_P(Responses, ResponseReading, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ResponseCase>& info) { return std::string(info.param.name); });

// Headers past their cap: one line that alone is longer than all of it, or many short lines
// together. The reader says which.
struct HeaderCapCase {
    const char* name;
    std::string bytes;
    const char* error;
};
void PrintTo(const HeaderCapCase& c, std::ostream* out) { *out << c.name; }

// Builds 100 lines of 22 bytes, 2200 bytes in all. No single line is long, but together they pass
// the 1024 that HeaderCaps gives as the first constructor argument.
std::string ManyShortLines() {
    std::string lines;
    for (int i = 0; i < 100; ++i) lines += "X-Filler: 0123456789\r\n";
    return lines;
}

class HeaderCaps : public testing::TestWithParam<HeaderCapCase> {};

// The exact error text must tell a single overlong line apart from too many headers in total,
// whether the bytes come whole or byte by byte.
TEST_P(HeaderCaps, AreRefusedWithTheirReason) {
    const HeaderCapCase& c = GetParam();
    for (bool byteByByte : {false, true}) {
        SCOPED_TRACE(byteByByte ? "byte by byte" : "whole");
        HttpResponseReader reader(1024, 4096);
        // Passing false for close means the refusal must happen while feeding, not at Finish().
        EXPECT_EQ(Read(reader, k200 + c.bytes, byteByByte, false), State::Failed);
        EXPECT_EQ(reader.Error(), c.error);
    }
}

const HeaderCapCase kHeaderCaps[] = {
    {"ALineThatNeverEnds", std::string(2000, 'x'), "a line is too long"},
    {"ManyShortLines", ManyShortLines(), "the headers are too large"},
};
INSTANTIATE_TEST_SUITE_P(ResponseReaderCaps, HeaderCaps, testing::ValuesIn(kHeaderCaps),
                         [](const testing::TestParamInfo<HeaderCapCase>& info) { return std::string(info.param.name); });

// With neither a length nor chunking, the body runs to the close. With a cap of 16, the 17th byte
// fails inside Feed, before any close.
TEST(ResponseReaderCaps, ABodyRunningToTheCloseIsCapped) {
    HttpResponseReader reader(1024, 16);
    const std::string head = k200 + "\r\n";
    reader.Feed(head.data(), head.size());
    const std::string body(17, 'b');
    EXPECT_EQ(reader.Feed(body.data(), body.size()), State::Failed);
}

// The chunk sizes add up to 5 + 5 = 10, past the cap of 8. The refusal comes at the second size
// line, before that chunk's data arrives.
TEST(ResponseReaderCaps, ChunksTogetherPastTheCapAreRefused) {
    HttpResponseReader reader(1024, 8);
    const std::string bytes = k200 + "Transfer-Encoding: chunked\r\n\r\n5\r\nabcde\r\n5\r\n";
    EXPECT_EQ(reader.Feed(bytes.data(), bytes.size()), State::Failed);
}

}  // namespace
