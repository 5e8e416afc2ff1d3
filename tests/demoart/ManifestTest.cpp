// The manifest: the copy kept beside the builder is the one it prints, and the built demo tree
// holds exactly what it lists, at the sizes it states.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/demoart/Catalog.h"
#include "tools/common/BuildPaths.h"
#include "tests/support/TempDir.h"

using namespace demoart;

namespace {

std::string ReadFile(const std::filesystem::path& path) { return TempDir::ReadTestFile(path.string()); }

uint32_t Be32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
           uint32_t(uint8_t(b[at + 3]));
}

TEST(Manifest, TheCheckedInCopyIsWhatTheBuilderPrints) {
    const std::string kept = ReadFile(std::filesystem::path(kSourceDir) / "tools/demoart/manifest.txt");
    EXPECT_EQ(kept, Catalog::Demo().Manifest()) << "regenerate it: build/tools/demoart/demoart --list > tools/demoart/manifest.txt";
    // The build reads the output paths from it as a CMake list.
    EXPECT_EQ(kept.find(';'), std::string::npos);
}

// Width and height from a JPEG's first baseline or progressive frame header; zeros without one.
std::pair<int, int> JpegSize(const std::string& bytes) {
    for (size_t i = 2; i + 9 < bytes.size();) {
        if (uint8_t(bytes[i]) != 0xFF) return {0, 0};
        const uint8_t marker = uint8_t(bytes[i + 1]);
        const size_t length = size_t(uint8_t(bytes[i + 2])) << 8 | uint8_t(bytes[i + 3]);
        if (marker == 0xC0 || marker == 0xC2) {
            const int height = uint8_t(bytes[i + 5]) << 8 | uint8_t(bytes[i + 6]);
            const int width = uint8_t(bytes[i + 7]) << 8 | uint8_t(bytes[i + 8]);
            return {width, height};
        }
        i += 2 + length;
    }
    return {0, 0};
}

TEST(Manifest, OutputsHaveUniquePathsAndWholeCels) {
    std::set<std::string> paths;
    for (const Output& o : Catalog::Demo().Outputs()) {
        SCOPED_TRACE(o.path);
        EXPECT_TRUE(paths.insert(o.path).second) << "listed twice";
        EXPECT_EQ(o.path.find(' '), std::string::npos);
        if (o.kind != Output::Kind::Image) continue;
        const std::string extension = o.path.substr(o.path.size() - 4);
        EXPECT_TRUE(extension == ".png" || extension == ".jpg") << extension;
        EXPECT_GT(o.width, 0);
        EXPECT_GT(o.height, 0);
        EXPECT_EQ(o.width % o.columns, 0);
        EXPECT_EQ(o.height % o.rows, 0);
    }
}

TEST(Manifest, TheBuiltTreeHoldsExactlyWhatItLists) {
    const std::filesystem::path root = kDemoGenerated;
    std::set<std::string> listed;
    for (const Output& o : Catalog::Demo().Outputs()) {
        SCOPED_TRACE(o.path);
        listed.insert(o.path);
        const std::string bytes = ReadFile(root / o.path);
        ASSERT_FALSE(bytes.empty()) << "not built";
        if (o.kind == Output::Kind::Image && o.path.ends_with(".jpg")) {
            EXPECT_EQ(bytes.substr(0, 3), "\xFF\xD8\xFF");
            EXPECT_EQ(JpegSize(bytes), std::make_pair(o.width, o.height));
        } else if (o.kind == Output::Kind::Image) {
            ASSERT_GE(bytes.size(), 24u);
            EXPECT_EQ(bytes.substr(1, 3), "PNG");
            EXPECT_EQ(Be32(bytes, 16), uint32_t(o.width));
            EXPECT_EQ(Be32(bytes, 20), uint32_t(o.height));
        } else if (o.kind == Output::Kind::Sound) {
            EXPECT_EQ(bytes.substr(8, 4), "WAVE");
        } else {
            EXPECT_EQ(bytes.substr(1080, 4), "M.K.");
        }
    }
    // Nothing else in the builder's folders (the font sheets have a folder of their own).
    for (const char* folder : {"images", "sounds", "music"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (entry.is_regular_file()) {
                EXPECT_TRUE(listed.count(entry.path().lexically_relative(root).generic_string())) << entry.path();
            }
        }
}

// Every picture, sound and song the demo's "assets.xml" names is one the builders make (or a
// file kept in demo/), so the game never starts with a hole in its catalogue.
TEST(Manifest, EveryFileTheCatalogueNamesIsMade) {
    std::set<std::string> paths;
    for (const Output& o : Catalog::Demo().Outputs()) paths.insert(o.path);
    const std::filesystem::path demo = std::filesystem::path(kSourceDir) / "demo";
    const std::string assets = ReadFile(demo / "properties/assets.xml");
    const std::regex entry(R"re(<(image|sound|music) name="([^"]+)" path="([^"]+)")re");
    const std::map<std::string, std::vector<std::string>> extensions = {
        {"image", {".png", ".jpg", ".gif", ".tga"}}, {"sound", {".wav", ".ogg", ".au"}}, {"music", {".ogg", ".mp3"}}};
    int entries = 0;
    for (auto it = std::sregex_iterator(assets.begin(), assets.end(), entry); it != std::sregex_iterator(); ++it) {
        ++entries;
        const std::string base = (*it)[3].str() + "/" + (*it)[2].str();
        bool found = false;
        for (const std::string& ext : extensions.at((*it)[1].str()))
            found = found || paths.count(base + ext) || std::filesystem::exists(demo / (base + ext)) ||
                    std::filesystem::exists(std::filesystem::path(kDemoGenerated) / (base + ext));
        EXPECT_TRUE(found) << base;
    }
    EXPECT_GT(entries, 100);
}

}  // namespace
