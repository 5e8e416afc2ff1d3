/*
 * Tests how TextureData splits an image into texture pieces under device limits, and that drawing
 * across those pieces looks the same as drawing from one texture. The size helpers are checked
 * against tables after writing the global gDeviceLimits directly. The RenderTest cases open a
 * device with an adapter config from Caps, build images, and then either inspect mTextureData's
 * columns, rows and pieces or read back the target's pixels. Cases that loop over configs clear
 * images and reset d3d before the next Open. Batching is checked through the draw-call count in
 * Device().Stats().
 */
#include "RenderFixture.h"

#include "render/TextureData.h"

namespace {

// Builds an adapter config with a square texture size limit, the pow2 cap flag only when asked,
// and the given aspect limit (zero unless passed).
platform::AdapterConfig Caps(bool pow2, uint32_t maxSize, uint32_t aspect = 0) {
    platform::AdapterConfig config;
    config.caps.textureCaps = pow2 ? platform::kTextureCapsPow2 : 0;
    config.caps.maxTextureWidth = config.caps.maxTextureHeight = maxSize;
    config.caps.maxTextureAspectRatio = aspect;
    return config;
}

}  // namespace

TEST(TextureGrid, PreferredSizeTable) {
    // The rows show PreferredSize picks the nearer power of two rather than always the next one
    // up: 65 gives 128 but 140 gives 128 and 300 gives 256.
    gDeviceLimits.maxTextureWidth = gDeviceLimits.maxTextureHeight = 2048;
    struct {
        int i, size;
    } cases[] = {{1, 1}, {2, 2}, {63, 64}, {64, 64}, {65, 128}, {140, 128}, {200, 256}, {300, 256}, {1000, 1024}};
    for (auto c : cases) EXPECT_EQ(TextureData::PreferredSize(c.i), c.size) << c.i;
    EXPECT_EQ(NextPowerOfTwo(1), 1);
    EXPECT_EQ(NextPowerOfTwo(33), 64);
    EXPECT_EQ(NextPowerOfTwo(64), 64);
}

TEST(TextureGrid, TextureSizeRules) {
    // Reset to the defaults first so no field written by another test changes these results.
    gDeviceLimits = DeviceLimits{};
    gDeviceLimits.maxTextureWidth = gDeviceLimits.maxTextureHeight = 256;
    gDeviceLimits.maxTextureAspect = 4;
    struct Case {
        int w, h;
        bool remainder, pow2;
        uint32_t flags;
        int outW, outH;
    } cases[] = {
        {7, 5, false, false, 0, 8, 6},          // even sizes
        {301, 17, false, false, 0, 256, 72},    // capped, then the aspect limit doubles the height
        {100, 100, false, true, 0, 128, 128},   // preferred size
        {140, 60, false, true, 0, 128, 64},     // 256 would waste more than 64 texels
        {140, 70, true, true, 0, 256, 128},     // remainder pieces round up
        {140, 70, false, true, 1, 256, 128},    // so do render targets
        {1, 1, false, true, 0, 2, 2},           // minimum size
        {64, 4, false, true, 0, 64, 16},        // aspect limit 4
        {4, 64, false, true, 0, 16, 64},
    };
    // GetTextureSize rewrites w and h in place, so the case's inputs are copied first and stay
    // available for the failure message.
    for (const auto& c : cases) {
        int w = c.w, h = c.h;
        TextureData::GetTextureSize(w, h, c.remainder, c.pow2, c.flags);
        EXPECT_EQ(w, c.outW) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.outH) << c.w << "x" << c.h;
    }
}

TEST_F(RenderTest, GridLayouts) {
    struct Case {
        const char* name;
        platform::AdapterConfig config;
        int w, h, cols, rows;
        int gridCols, gridRows;
        std::vector<std::pair<int, int>> pieces;
    } cases[] = {
        {"300x200 pow2", Caps(true, 2048), 300, 200, 1, 1, 2, 1, {{256, 256}, {64, 256}}},
        {"301x17 non-pow2", Caps(false, 2048, 17), 301, 17, 1, 1, 1, 1, {{302, 18}}},
        {"4x2 cels of 64", Caps(true, 2048), 256, 128, 4, 2, 4, 2, std::vector<std::pair<int, int>>(8, {64, 64})},
        {"odd cels on pow2", Caps(true, 2048), 90, 30, 3, 1, 1, 1, {{128, 32}}},
        {"limit 64", Caps(false, 64), 100, 10, 1, 1, 2, 1, {{64, 10}, {36, 10}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh device with its own caps, and the reset at the end of the loop
        // drops it before the next case opens another one.
        Open(c.config);
        Image image(d3d.get(), false);
        image.mNumCols = c.cols;
        image.mNumRows = c.rows;
        // Pieces are only made by CheckTextures. For example, 300x200 with pow2 and limit 2048
        // becomes two columns, 256 and 64 wide, each 256 high.
        image.SetBits(c.w, c.h, false, std::vector<uint32_t>(size_t(c.w * c.h), 0xFF000000u).data());
        ASSERT_TRUE(image.CheckTextures());
        const TextureData& grid = *image.mTextureData;
        EXPECT_EQ(grid.mColumns, c.gridCols);
        EXPECT_EQ(grid.mRows, c.gridRows);
        ASSERT_EQ(grid.mPieces.size(), c.pieces.size());
        for (size_t i = 0; i < c.pieces.size(); ++i) {
            EXPECT_EQ(grid.mPieces[i].width, c.pieces[i].first) << i;
            EXPECT_EQ(grid.mPieces[i].height, c.pieces[i].second) << i;
            ASSERT_TRUE(grid.mPieces[i].texture);
            EXPECT_EQ(int(grid.mPieces[i].texture->Width()), c.pieces[i].first);
        }
        d3d.reset();
    }
}

TEST_F(RenderTest, NoSeamWhereADrawCrossesTwoPieces) {
    Open(Caps(false, 64));
    std::vector<uint32_t> texels(100 * 10);
    // A multiplicative hash gives the texels varied values, so any texel that lands in the wrong
    // place changes the copy.
    for (size_t i = 0; i < texels.size(); ++i) texels[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    Image* source = MakeImage(100, 10, texels);
    ASSERT_TRUE(source->CheckTextures());
    ASSERT_EQ(source->mTextureData->mPieces.size(), 2u);
    // 1:1 the two quads give back every texel.
    Image* copy = MakeTarget(100, 10, 0);
    Draw(copy, source, 0, 0, 7);
    EXPECT_EQ(Pixels(copy), texels);
    // Scaled, additively over black: a gap would leave black, an overlap would double.
    Image* flat = MakeImage(100, 10, std::vector<uint32_t>(1000, 0xFF404040u));
    ASSERT_TRUE(flat->CheckTextures());
    Image* target = MakeTarget(250, 25, 0);
    DrawState add;
    // Scaling by 2.5 maps the 100x10 source exactly onto the 250x25 target, so every target pixel
    // is covered once by one of the two pieces.
    add.drawMode = 1;
    Matrix4 scale;
    scale.Scale(2.5f, 2.5f, 1);
    d3d->BltMatrix(flat, scale, FRect{0, 0, 100, 10}, 0, 0, gColorWhite, add, nullptr, false);
    target->InvalidateBits();
    for (uint32_t p : Pixels(target)) ASSERT_EQ(p, 0xFF404040u);
}

TEST_F(RenderTest, LargeBatchesAreSplitInsteadOfWrappingIndices) {
    Open(Caps(false, 256));
    Image* source = MakeImage(1, 1, {0xFFFFFFFFu});
    ASSERT_TRUE(source->CheckTextures());
    Image* target = MakeTarget(130, 130, 0);
    std::vector<QueuedQuad> quads;
    // 16484 quads with an expected two draw calls: 16384 quads of 4 vertices is 65536 vertices,
    // the range of a 16-bit index, so the batch must be split there.
    for (int i = 0; i < 16384 + 100; ++i) {
        QueuedQuad q;
        q.x = float(i % 130);
        q.y = float(i / 130);
        q.srcW = q.srcH = 1;
        q.color = gColorWhite;
        quads.push_back(q);
    }
    uint64_t draws = Device().Stats().drawCalls;
    d3d->BltBatch(source, quads, DrawState{}, nullptr);
    EXPECT_EQ(Device().Stats().drawCalls, draws + 2);
    target->InvalidateBits();
    auto px = Pixels(target);
    // Quads are laid out 130 per row from the top left, so pixel index i is lit exactly when i is
    // below the quad count, and the remaining pixels of the 16900 stay 0.
    for (size_t i = 0; i < px.size(); ++i) ASSERT_EQ(px[i], i < quads.size() ? 0xFFFFFFFFu : 0u) << i;
}

TEST_F(RenderTest, TriangleListsGoOutInGroupsOfAHundred) {
    Open();
    Image* source = MakeImage(2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu));
    ASSERT_TRUE(source->CheckTextures());
    MakeTarget(8, 8, 0);
    std::vector<std::array<TriVertex, 3>> tris(250);
    for (auto& t : tris) t = {TriVertex{0, 0, 0, 0, 0}, TriVertex{4, 0, 1, 0, 0}, TriVertex{0, 4, 0, 1, 0}};
    uint64_t draws = Device().Stats().drawCalls;
    // 250 triangles in groups of 100 go out as 100, 100 and 50, which is three draw calls.
    d3d->BltTriangles(source, reinterpret_cast<const TriVertex(*)[3]>(tris.data()), 250, gColorWhite, 0, 0, DrawState{});
    EXPECT_EQ(Device().Stats().drawCalls, draws + 3);
}

TEST_F(RenderTest, TrianglesOverSeveralPiecesMatchOneTexture) {
    std::vector<uint32_t> texels(100 * 10);
    // Green carries the column and blue the row, so a texel taken from the wrong piece or at the
    // wrong offset changes its value.
    for (size_t i = 0; i < texels.size(); ++i) texels[i] = 0xFF000000u | uint32_t((i % 100) * 2) << 8 | uint32_t(i / 100 * 20);
    std::vector<std::vector<uint32_t>> results;
    // A limit of 64 forces the 100-wide image into two pieces, while 1024 fits it in one; both
    // results must equal the source.
    for (uint32_t maxSize : {64u, 1024u}) {
        Open(Caps(false, maxSize));
        Image* source = MakeImage(100, 10, texels);
        ASSERT_TRUE(source->CheckTextures());
        Image* target = MakeTarget(100, 10, 0);
        // Two triangles covering the image 1:1 (pixel centres on texel centres).
        TriVertex tris[2][3] = {{{-0.5f, -0.5f, 0, 0, 0}, {99.5f, -0.5f, 1, 0, 0}, {-0.5f, 9.5f, 0, 1, 0}},
                                {{99.5f, -0.5f, 1, 0, 0}, {99.5f, 9.5f, 1, 1, 0}, {-0.5f, 9.5f, 0, 1, 0}}};
        DrawState copy;
        copy.drawMode = 7;
        d3d->BltTriangles(source, tris, 2, gColorWhite, 0, 0, copy);
        target->InvalidateBits();
        results.push_back(Pixels(target));
        images.clear();
        d3d.reset();
    }
    EXPECT_EQ(results[0], texels);
    EXPECT_EQ(results[1], texels);
}

TEST_F(RenderTest, CelStorageHoldsOnlyTheCelBeingDrawn) {
    Open();
    Image image(d3d.get(), false);
    image.mNumCols = 2;
    // With cel storage the texture holds one 2x2 cel. After CheckTextures(1), mRegionX is 2, the
    // left edge of cel 1.
    image.SetCelStorage(true);
    std::vector<uint32_t> pixels = {0xFFFF0000u, 0, 0xFF00FF00u, 0xFF00FF00u,
                                    0, 0xFFFF0000u, 0, 0xFF00FF00u};  // two 2 x 2 cels
    image.SetBits(4, 2, false, pixels.data());
    ASSERT_TRUE(image.CheckTextures(1));
    EXPECT_EQ(image.mTextureData->mRegionX, 2);
    for (int cel : {0, 1}) {
        Image* target = MakeTarget(2, 2, 0);
        ASSERT_TRUE(target->SetAsRenderTarget());
        DrawState copy;
        copy.drawMode = 7;
        d3d->Blt(&image, FRect{float(cel * 2), 0, 2, 2}, 0, 0, gColorWhite, copy, nullptr);
        target->InvalidateBits();
        // Drawing from a cel's source rectangle moves the stored region to that cel, here 0 for
        // cel 0 and 2 for cel 1.
        EXPECT_EQ(image.mTextureData->mRegionX, cel * 2);
        auto px = Pixels(target);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) EXPECT_EQ(px[size_t(y * 2 + x)], pixels[size_t(y * 4 + cel * 2 + x)]);
    }
    // One batch of quads from both cels, back and forth: each quad shows its own cel.
    Image* target = MakeTarget(8, 2, 0);
    ASSERT_TRUE(target->SetAsRenderTarget());
    std::vector<QueuedQuad> quads;
    for (int i : {0, 1, 2, 3}) {
        QueuedQuad q;
        q.x = float(i * 2);
        // srcX alternates 0, 2, 0, 2, so the single batch switches cels on every quad.
        q.srcX = float((i % 2) * 2);
        q.srcW = q.srcH = 2;
        q.color = gColorWhite;
        quads.push_back(q);
    }
    DrawState copy;
    copy.drawMode = 7;
    d3d->BltBatch(&image, quads, copy, nullptr);
    target->InvalidateBits();
    auto px = Pixels(target);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(px[size_t(y * 8 + x)], pixels[size_t(y * 4 + (x / 2 % 2) * 2 + x % 2)]) << x << "," << y;
}
