// Image storage: premultiplying on store, cel run-length streams, read-back and sizes.
#include "render/Graphics.h"
#include "tests/render/RenderFixture.h"

#include <string>
#include <utility>
#include <vector>

TEST_F(RenderTest, SetBitsPremultipliesOnStore) {
    Open();
    Image* image = MakeImage(3, 1, {0x80FF0000u, 0x00FFFFFFu, 0xFF123456u}, true);
    EXPECT_EQ(Pixels(image), (std::vector<uint32_t>{0x80800000u, 0u, 0xFF123456u}));
    Image* straight = MakeImage(1, 1, {0x80FF0000u}, false);
    EXPECT_EQ(Pixels(straight), std::vector<uint32_t>{0x80FF0000u});
    EXPECT_FALSE(straight->mPremultiplyOnStore);
}

// Decoded pixels are taken without a copy (a decoder leaves room for the spare word), premultiplied
// in place; a count that does not match the size is refused and leaves the image as it was.
TEST_F(RenderTest, SetBitsTakesDecodedPixelsAsTheyAre) {
    Open();
    Image image(d3d.get(), false);
    std::vector<uint32_t> decoded{0x80FF0000u, 0xFF123456u};
    decoded.reserve(3);
    const uint32_t* storage = decoded.data();
    image.SetBits(2, 1, true, std::move(decoded));
    ASSERT_EQ(image.mBits.data(), storage);
    EXPECT_EQ(image.mBits, (std::vector<uint32_t>{0x80800000u, 0xFF123456u, 0u}));
    image.SetBits(2, 2, true, std::vector<uint32_t>(3, 0xFFFFFFFFu));
    EXPECT_EQ(image.mWidth, 2);
    EXPECT_EQ(image.mHeight, 1);
    EXPECT_EQ(image.mBits.data(), storage);
}

// One pixel's alpha is read where the newest pixels are (the bits, the textures after a purge,
// the surface of an image drawn into) and agrees with what GetBits reads back in each state.
TEST_F(RenderTest, AlphaAtAgreesWithTheReadBackPixelsWhereverTheyAre) {
    Open();
    const int w = 150, h = 70;  // more than one texture piece each way where pieces are small
    std::vector<uint32_t> pixels(size_t(w * h));
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint32_t(i * 37 % 256) << 24 | 0x00123456u;
    DrawState copy;
    copy.drawMode = 7;
    const std::vector<std::pair<int, int>> points{{0, 0}, {149, 0}, {0, 69}, {149, 69}, {64, 64}, {100, 33}, {7, 50}};
    for (const char* state : {"bits", "textures", "drawn into"}) {
        SCOPED_TRACE(state);
        Image image(d3d.get(), false);
        image.SetBits(w, h, false, pixels.data());
        if (std::string(state) != "bits") {
            image.CheckTextures();
            image.PurgeBits();
            ASSERT_FALSE(image.HasBits());
        }
        if (std::string(state) == "drawn into") {
            image.FillRect(Rect{90, 20, 30, 30}, Exact(0x40FFFFFFu), copy);
            MakeTarget(4, 4, 0u);  // another target: the image's pixels stay on its surface
        }
        std::vector<int> read;
        for (auto [x, y] : points) read.push_back(image.AlphaAt(x, y));
        EXPECT_EQ(image.AlphaAt(-1, 0), -1);
        EXPECT_EQ(image.AlphaAt(w, 0), -1);
        const uint32_t* bits = image.GetBits();
        ASSERT_NE(bits, nullptr);
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_EQ(read[i], int(bits[size_t(points[i].second * w + points[i].first)] >> 24))
                << points[i].first << "," << points[i].second;
    }
}

TEST_F(RenderTest, CelStreamsCountRunsAcrossRowsAndTreatAlphaZeroAsTransparent) {
    Open();
    images.push_back(std::make_unique<Image>(d3d.get(), false));
    Image* image = images.back().get();
    image->mNumCols = 2;
    image->SetCelStorage(true);
    // Two 2 x 2 cels. Without premultiply, 0x00FFFFFF (alpha 0) must not become a count word.
    const uint32_t px[8] = {0x00000000u, 0xFF0000FFu, 0x00FFFFFFu, 0x00000000u,
                            0x00000000u, 0x00000000u, 0x00000010u, 0xFF00FF00u};
    image->SetBits(4, 2, false, px);
    ASSERT_EQ(image->mCelStreams.size(), 2u);
    EXPECT_EQ(image->mCelStreams[0], (std::vector<uint32_t>{1u, 0xFF0000FFu, 2u}));
    // Cel 1 is 0x00FFFFFF, 0 / 0x00000010, 0xFF00FF00: three transparent pixels, then one.
    EXPECT_EQ(image->mCelStreams[1], (std::vector<uint32_t>{3u, 0xFF00FF00u}));
    EXPECT_EQ(image->GetBits(), nullptr);
    // Drawing cel 1 puts only its one opaque pixel down.
    Image* target = MakeTarget(2, 2, 0xFF000000u);
    Graphics g(target);
    g.DrawImageCel(image, 0, 0, 1);
    EXPECT_EQ(Pixels(target), (std::vector<uint32_t>{0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF00FF00u}));
}

TEST_F(RenderTest, ZeroSizedImageHasNoSurface) {
    Open();
    images.push_back(std::make_unique<Image>(d3d.get(), false));
    Image* image = images.back().get();
    image->Create(0, 0);
    EXPECT_EQ(image->GetSurface(), nullptr);
    EXPECT_EQ(image->GetBits(), nullptr);
}

TEST_F(RenderTest, ClearMakesTheWholeImageTransparent) {
    Open();
    Image* target = MakeTarget(3, 2, 0xFF445566u);
    target->Clear();
    EXPECT_EQ(Pixels(target), std::vector<uint32_t>(6, 0u));
}
