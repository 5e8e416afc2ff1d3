/*
 * Tests the archive command-line tool through RunPakTool with captured streams, and tests
 * PakWriter and SafeExtractPath directly. A create, list and extract round trip must keep binary
 * contents intact and stay readable through PakInterface. Extraction must refuse names that would
 * land outside the target folder, and bad commands and damaged archives give distinct exit codes.
 */
#include "tools/paktool/PakTool.h"

#include <gtest/gtest.h>

#include <sstream>

#include "data/PakInterface.h"
#include "tests/data/DataTestUtil.h"

namespace {
// Runs the tool with in-memory streams and hands back stdout and stderr only to callers that pass
// somewhere to put them.
int RunTool(std::vector<std::string> args, std::string* out = nullptr, std::string* err = nullptr) {
    std::ostringstream o, e;
    int rc = RunPakTool(args, o, e);
    if (out) *out = o.str();
    if (err) *err = e.str();
    return rc;
}
}  // namespace

TEST(PakTool, CreateListExtractRoundTrip) {
    TempDir tmp;
    tmp.Write("src/properties/constants.xml", "<constants/>");
    tmp.Write("src/images/a.png", std::string("\0\r\n\xff", 4));
    ASSERT_EQ(RunTool({"create", tmp / "out.pak", tmp / "src"}), 0);

    std::string listing;
    ASSERT_EQ(RunTool({"list", tmp / "out.pak"}, &listing), 0);
    // Each listing line is the size, a tab and the stored name. Names are kept relative to the
    // source folder with backslashes, whatever the case given later when read back.
    EXPECT_EQ(listing, "4\timages\\a.png\n12\tproperties\\constants.xml\n");

    ASSERT_EQ(RunTool({"extract", tmp / "out.pak", tmp / "back"}), 0);
    EXPECT_EQ(tmp.Read("back/images/a.png"), std::string("\0\r\n\xff", 4));
    EXPECT_EQ(tmp.Read("back/properties/constants.xml"), "<constants/>");

    // The archive reads the same through the game's file layer.
    PakInterface pak;
    ASSERT_TRUE(pak.MountPak(tmp / "out.pak"));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(PakReadAll("PROPERTIES/Constants.xml", bytes, 1 << 20));
    EXPECT_EQ(AsString(bytes), "<constants/>");
}

TEST(PakTool, ExtractNeverWritesOutsideTheFolder) {
    TempDir tmp;
    PakWriter writer;
    std::string error;
    for (const char* name : {"..\\escaped.txt", "sub\\..\\..\\escaped2.txt", "\\abs.txt", "C:\\drive.txt", "ok\\fine.txt"})
        ASSERT_TRUE(writer.AddFile(name, Bytes("x"), 0, error)) << error;
    ASSERT_TRUE(writer.Write(tmp / "evil.pak", error)) << error;

    std::string err;
    // Exit code 1 reports the refused entries, yet the acceptable entry is still extracted. The
    // walk afterwards confirms no other file appeared anywhere in the temporary tree.
    EXPECT_EQ(RunTool({"extract", tmp / "evil.pak", tmp / "out/inner"}, nullptr, &err), 1);
    EXPECT_NE(err.find("refused entry '..\\escaped.txt'"), std::string::npos) << err;
    EXPECT_EQ(tmp.Read("out/inner/ok/fine.txt"), "x");
    std::vector<std::string> found;
    for (auto& e : std::filesystem::recursive_directory_iterator(tmp.path()))
        if (e.is_regular_file()) found.push_back(std::filesystem::relative(e.path(), tmp.path()).string());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"evil.pak", "out/inner/ok/fine.txt"}));
}

TEST(PakTool, SafeExtractPath) {
    struct Case {
        const char* name;
        const char* expect;
    } cases[] = {
        {"a\\b.png", "a/b.png"}, {"a/./b", "a/b"}, {"a\\..\\b", ""}, {"..", ""},
        {"/etc/passwd", ""},     {"\\x", ""},      {"D:x", ""},       {"", ""},
    };
    // An empty result means refused: any '..', a leading slash or backslash, a drive-style colon,
    // or an empty name. '.' components are dropped and backslashes become slashes.
    for (const Case& c : cases) EXPECT_EQ(SafeExtractPath(c.name), c.expect) << c.name;
}

TEST(PakTool, BadUsageAndDamagedArchives) {
    TempDir tmp;
    // Exit code 2 marks an unknown command and 1 an archive that fails to read, with an error
    // mentioning the magic check. AddFile rejects a 256-character name.
    EXPECT_EQ(RunTool({"frobnicate"}), 2);
    tmp.Write("junk.pak", "not a pak at all");
    std::string err;
    EXPECT_EQ(RunTool({"list", tmp / "junk.pak"}, nullptr, &err), 1);
    EXPECT_NE(err.find("magic"), std::string::npos);
    PakWriter writer;
    std::string error;
    EXPECT_FALSE(writer.AddFile(std::string(256, 'n'), {}, 0, error));
}
