#pragma once
// Pictures of the demo's catalogue at the sizes of its art ("manifest.txt" lists them), named as
// "assets.xml" names them, aliases included: the scripts' widgets have the sizes and places the
// game gives them. Their pixels read as clear, but those of the pictures lent as solid.
#include <initializer_list>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "render/Image.h"
#include "tests/resort/DemoResort.h"
#include "tests/resort/ResortHarness.h"
#include "tools/common/BuildPaths.h"

namespace resort_test {

class DemoPictures {
public:
    DemoPictures() {
        std::map<std::string, std::pair<int, int>> sizes;
        std::map<std::string, std::pair<int, int>> cels;
        std::istringstream manifest(ReadFile(std::string(kSourceDir) + "/tools/demoart/manifest.txt"));
        const std::regex line(R"(^(\S+)\.png\s+(\d+)x(\d+)(?:\s+cels\s+(\d+)x(\d+))?)");
        for (std::string text; std::getline(manifest, text);) {
            std::smatch m;
            if (!std::regex_search(text, m, line)) continue;
            sizes[m[1]] = {std::stoi(m[2]), std::stoi(m[3])};
            if (m[4].matched) cels[m[1]] = {std::stoi(m[4]), std::stoi(m[5])};
        }
        const std::string assets = ReadFile(kDemoProperties + "assets.xml");
        const std::regex image(R"re(<image\s+name="([^"]+)"\s+path="([^"]+)")re");
        for (auto it = std::sregex_iterator(assets.begin(), assets.end(), image); it != std::sregex_iterator(); ++it) {
            const std::string file = (*it)[2].str() + "/" + (*it)[1].str();
            auto size = sizes.find(file);
            if (size == sizes.end()) continue;
            auto picture = std::make_unique<Image>(nullptr);
            picture->mName = Wide((*it)[1].str());
            picture->mWidth = size->second.first;
            picture->mHeight = size->second.second;
            if (auto cel = cels.find(file); cel != cels.end()) {
                picture->mNumCols = cel->second.first;
                picture->mNumRows = cel->second.second;
            }
            mByName[picture->mName] = picture.get();
            mPictures.push_back(std::move(picture));
        }
        const std::regex alias(R"re(<alias\s+name="([^"]+)"\s+image="([^"]+)")re");
        for (auto it = std::sregex_iterator(assets.begin(), assets.end(), alias); it != std::sregex_iterator(); ++it)
            if (auto found = mByName.find(Wide((*it)[2].str())); found != mByName.end())
                mByName[Wide((*it)[1].str())] = found->second;
    }
    // The harness's application shows them by name; the solid ones are drawn all over.
    void Lend(ResortHarness& h, std::initializer_list<const char16_t*> solid = {}) const {
        for (const auto& [name, picture] : mByName) h.mApp.mImages[name] = picture;
        for (const char16_t* name : solid)
            if (auto found = mByName.find(name); found != mByName.end())
                found->second->mBits.assign(size_t(found->second->mWidth) * size_t(found->second->mHeight) + 1, 0xFFFFFFFFu);
    }
    // One set for the whole test program.
    static const DemoPictures& Shared() {
        static const DemoPictures pictures;
        return pictures;
    }

private:
    std::vector<std::unique_ptr<Image>> mPictures;
    std::map<WString, Image*> mByName;
};

}  // namespace resort_test
