// The manifest: the copy kept beside the builder is the one it prints, and the built demo tree
// holds exactly what it lists, at the sizes it states.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tools/demoart/Catalog.h"

using namespace demoart;

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

uint32_t Be32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
           uint32_t(uint8_t(b[at + 3]));
}

TEST(Manifest, TheCheckedInCopyIsWhatTheBuilderPrints) {
    const std::string kept = ReadFile(std::filesystem::path(PALMORIA_SOURCE_DIR) / "tools/demoart/manifest.txt");
    EXPECT_EQ(kept, Catalog::Demo().Manifest()) << "regenerate it: build/tools/demoart/demoart --list > tools/demoart/manifest.txt";
    // The build reads the output paths from it as a CMake list.
    EXPECT_EQ(kept.find(';'), std::string::npos);
}

TEST(Manifest, OutputsHaveUniquePathsAndWholeCels) {
    std::set<std::string> paths;
    for (const Output& o : Catalog::Demo().Outputs()) {
        SCOPED_TRACE(o.path);
        EXPECT_TRUE(paths.insert(o.path).second) << "listed twice";
        EXPECT_EQ(o.path.find(' '), std::string::npos);
        if (o.kind != Output::Kind::Image) continue;
        EXPECT_EQ(o.path.substr(o.path.size() - 4), ".png");
        EXPECT_GT(o.width, 0);
        EXPECT_GT(o.height, 0);
        EXPECT_EQ(o.width % o.columns, 0);
        EXPECT_EQ(o.height % o.rows, 0);
    }
}

TEST(Manifest, TheBuiltTreeHoldsExactlyWhatItLists) {
    const std::filesystem::path root = PALMORIA_DEMO_GENERATED;
    std::set<std::string> listed;
    for (const Output& o : Catalog::Demo().Outputs()) {
        SCOPED_TRACE(o.path);
        listed.insert(o.path);
        const std::string bytes = ReadFile(root / o.path);
        ASSERT_FALSE(bytes.empty()) << "not built";
        if (o.kind == Output::Kind::Image) {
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

TEST(Manifest, TheSetHoldsWhatTheGameNeeds) {
    std::set<std::string> paths;
    for (const Output& o : Catalog::Demo().Outputs()) paths.insert(o.path);
    for (const char* required :
         {"images/demo_background.png", "images/demo_button_up.png", "images/demo_button_over.png",
          "images/demo_button_down.png", "sounds/demo_click.wav", "sounds/demo_hover.wav",
          "images/screens/title_background.png", "images/screens/wallpaper_3.png", "images/resort/island_level.png",
          "images/characters/mirel_walk_left.png", "images/characters/surfer_sleep.png", "images/ui/hearts.png",
          "images/minigames/slots_frame.png", "music/title_theme.mod", "music/island_level.mod"})
        EXPECT_TRUE(paths.count(required)) << required;
}

}  // namespace
