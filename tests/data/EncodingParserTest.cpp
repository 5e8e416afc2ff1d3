/*
 * Tests EncodingParser, which opens a file from disk or from a mounted archive and picks a
 * decoding from a leading signature: UTF-16 big or little endian, UTF-8, or otherwise Latin-1. It
 * then hands out UTF-16 characters one at a time through GetChar. DecodeFile reads until GetChar
 * returns false and records whether the parser failed and its error text. The other tests cover
 * line counting, text pushed back in front of the input, the failure for a missing file, and the
 * byte-run interface, which exposes raw bytes only where each byte is one character.
 */
#include "data/EncodingParser.h"

#include <gtest/gtest.h>

#include "data/PakInterface.h"
#include "tests/data/DataTestUtil.h"

namespace {
struct Decoded {
    WString text;
    bool failed = false;
    WString error;
};

// On failure, text holds what decoded before the bad sequence, for example "a" in the surrogate
// case.
Decoded DecodeFile(const std::string& path) {
    EncodingParser p;
    Decoded d;
    if (!p.OpenFile(path)) {
        d.failed = true;
        d.error = p.GetErrorText();
        return d;
    }
    WChar c;
    while (p.GetChar(c)) d.text += c;
    d.failed = p.HasFailed();
    d.error = p.GetErrorText();
    return d;
}
}  // namespace

TEST(EncodingParser, DecodesEverySignature) {
    struct Case {
        const char* name;
        std::string bytes;
        WString text;
        bool fails;
    } cases[] = {
        {"empty", "", u"", false},
        {"one byte", "A", u"A", false},
        {"UTF-16 big endian", std::string("\xFE\xFF\x00\x41\x00\x0D\x00\x0A", 8), u"A\r\n", false},
        {"UTF-16 little endian", std::string("\xFF\xFE\x41\x00\xE9\x00\x0D\x00", 8), u"A\u00E9\r", false},
        {"UTF-16 odd last byte", std::string("\xFF\xFE\x41\x00\x42", 5), u"A", false},
        {"UTF-8 with signature", "\xEF\xBB\xBF" "A\xC3\xA9\xE2\x82\xAC", u"A\u00E9\u20AC", false},
        {"UTF-8 above 0xFFFF", "\xEF\xBB\xBF\xF0\x9F\x98\x80!", u"\xD83D\xDE00!", false},
        {"UTF-8 signature later is Latin-1", "A\xEF\xBB\xBF", u"A\u00EF\u00BB\u00BF", false},
        {"Latin-1", "caf\xE9\r\n", u"caf\u00E9\r\n", false},
        {"overlong", "\xEF\xBB\xBF\xC0\x80", u"", true},
        {"surrogate", "\xEF\xBB\xBF" "a\xED\xA0\x80", u"a", true},
        {"lone continuation", "\xEF\xBB\xBF\x80", u"", true},
        {"cut inside a sequence", "\xEF\xBB\xBFok\xE2\x82", u"ok", true},
        {"six-byte lead", "\xEF\xBB\xBF\xFC\x80\x80\x80\x80\x80", u"", true},
        {"beyond U+10FFFF", "\xEF\xBB\xBF\xF4\x90\x80\x80", u"", true},
    };
    TempDir tmp;
    for (const Case& c : cases) {
        tmp.Write("f.txt", c.bytes);
        Decoded d = DecodeFile(tmp / "f.txt");
        EXPECT_EQ(d.text, c.text) << c.name;
        EXPECT_EQ(d.failed, c.fails) << c.name;
        EXPECT_EQ(d.error, c.fails ? u"Illegal Character" : u"") << c.name;
    }
}

TEST(EncodingParser, ArchiveEntriesDecodeByteExactDespiteTextModeShims) {
    // The archive's character shim drops carriage returns; detection must not depend on it.
    TempDir tmp;
    ScopedCwd cwd(tmp.path());
    // The archive is built in memory and mounted from the working folder, so DecodeFile finds the
    // entries by name.
    tmp.Write("main.pak", AsString(BuildPak({
                              {"crlf.txt", "\r\n\r\nx"},
                              {"u16.txt", std::string("\xFF\xFE\x0D\x00\x0A\x00", 6)},
                              {"u8.txt", "\xEF\xBB\xBF\r\xC3\xA9"},
                          })));
    PakInterface pak;
    ASSERT_TRUE(pak.MountPak("main.pak"));
    // The carriage returns survive, so the signature and line endings are read from the raw entry
    // bytes.
    EXPECT_EQ(DecodeFile("crlf.txt").text, u"\r\n\r\nx");
    // Entry names match regardless of case.
    EXPECT_EQ(DecodeFile("U16.TXT").text, u"\r\n");
    EXPECT_EQ(DecodeFile("u8.txt").text, u"\r\u00E9");
}

TEST(EncodingParser, CountsLinesAndPushBack) {
    TempDir tmp;
    tmp.Write("f.txt", "a\nb\nc\nd");
    EncodingParser p;
    ASSERT_TRUE(p.OpenFile(tmp / "f.txt"));
    EXPECT_EQ(p.GetCurrentLineNum(), 1);
    WChar c;
    // Six characters, a \n b \n c \n, pass three line feeds, so the count moves from 1 to 4.
    for (int i = 0; i < 6; ++i) p.GetChar(c);  // through the line feed that ends line 3
    EXPECT_EQ(p.GetCurrentLineNum(), 4);
    // Pushed-back text is read before the rest of the file, and its line feed advances the count
    // to 5.
    p.PushBackText(u"x\ny");
    std::u16string got;
    while (p.GetChar(c)) got += c;
    EXPECT_EQ(got, u"x\nyd");
    EXPECT_EQ(p.GetCurrentLineNum(), 5);  // pushed-back line feeds count too
    EXPECT_EQ(p.GetFileName(), tmp / "f.txt");
}

TEST(EncodingParser, MissingFileFails) {
    EncodingParser p;
    EXPECT_FALSE(p.OpenFile("/no/such/file.xml"));
    EXPECT_TRUE(p.HasFailed());
    EXPECT_EQ(p.GetErrorText(), u"Unable to open file /no/such/file.xml");
    // The line number stays 0 when opening failed.
    EXPECT_EQ(p.GetCurrentLineNum(), 0);
    WChar c;
    EXPECT_FALSE(p.GetChar(c));
}

TEST(EncodingParser, ByteRunsServeOnlyOneToOneBytes) {
    TempDir tmp;
    auto open = [&](EncodingParser& p, const std::string& bytes) {
        tmp.Write("f.txt", bytes);
        return p.OpenFile(tmp / "f.txt");
    };
    auto runText = [](const EncodingParser::ByteRun& r) { return std::string(r.begin, r.end); };

    EncodingParser latin1;
    ASSERT_TRUE(open(latin1, "ab\ncd\xE9"));
    WChar c;
    // The byte run is only available once a GetChar has filled the block, and it starts after the
    // 'a' already read.
    ASSERT_TRUE(latin1.GetChar(c));  // the first read fills the block
    EncodingParser::ByteRun run = latin1.PeekByteRun();
    EXPECT_EQ(runText(run), "b\ncd\xE9");
    // asciiOnly is false because the run holds the byte E9.
    EXPECT_FALSE(run.asciiOnly);
    // Skips three bytes, b \n c, which hold one line feed, so the line count becomes 2.
    latin1.SkipByteRun(3, 1);
    EXPECT_EQ(latin1.GetCurrentLineNum(), 2);
    latin1.PushBack(u'x');
    // While a pushed-back character is pending, the run is empty.
    EXPECT_EQ(runText(latin1.PeekByteRun()), "");  // pushed-back characters come first
    ASSERT_TRUE(latin1.GetChar(c));
    EXPECT_EQ(c, u'x');
    EXPECT_EQ(runText(latin1.PeekByteRun()), "d\xE9");

    EncodingParser utf8;
    ASSERT_TRUE(open(utf8, "\xEF\xBB\xBF" "a\xC3\xA9"));
    ASSERT_TRUE(utf8.GetChar(c));
    EXPECT_EQ(c, u'a');
    // In the UTF-8 file, the run after 'a' is flagged asciiOnly even though a two-byte sequence
    // follows.
    EXPECT_TRUE(utf8.PeekByteRun().asciiOnly);

    EncodingParser utf16;
    ASSERT_TRUE(open(utf16, std::string("\xFF\xFE\x41\x00\x42\x00", 6)));
    ASSERT_TRUE(utf16.GetChar(c));
    // UTF-16 bytes are not one per character, so no run is offered.
    EXPECT_EQ(runText(utf16.PeekByteRun()), "");
}
