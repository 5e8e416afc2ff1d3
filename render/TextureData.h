#pragma once
// The grid of device textures an image is cut into (textures have size, power-of-two and
// aspect limits), its upload from the image's bits, cel streams or render-target surface, and
// every textured draw.
#include "platform/DeviceTexture.h"
#include "render/Color.h"
#include "render/DrawRecords.h"
#include "render/Rect.h"

#include <memory>
#include <vector>

class D3DInterface;
class Image;

class TextureData {
public:
    struct Piece {
        std::shared_ptr<platform::DeviceTexture> texture;
        int width = 0, height = 0;
    };

    TextureData();
    ~TextureData();
    TextureData(const TextureData&) = delete;
    TextureData& operator=(const TextureData&) = delete;

    void ReleaseTextures();
    static void GetTextureSize(int& width, int& height, bool remainder, bool pow2, uint32_t imageFlags);
    void CreateTextures(int width, int height);
    bool CheckCreateTextures(D3DInterface& d3d, Image* image, int cel = -1);
    // The piece under (x, y) of the region, with its texture coordinates; width and height are
    // clipped to the piece.
    platform::DeviceTexture* GetTexture(float x, float y, float& width, float& height, float& u1, float& v1,
                                        float& u2, float& v2, int* pieceIndex = nullptr) const;

    void Blt(D3DInterface& d3d, const FRect& src, float x, float y, const Color& color);
    void BltMatrix(D3DInterface& d3d, const Matrix4& matrix, const FRect& src, float x, float y, const Color& color,
                   bool centred);
    void BltMasked(D3DInterface& d3d, const FRect& src, float x, float y, TextureData& mask, const FRect& maskRect,
                   const Color& color);
    void BltTransformed(D3DInterface& d3d, const std::vector<QueuedQuad>& quads, TextureData* mask = nullptr);
    void BltBatchMasked(D3DInterface& d3d, const std::vector<QueuedQuad>& quads, TextureData& mask);
    void BltTriangles(D3DInterface& d3d, const TriVertex (*triangles)[3], int count, const Color& color,
                      float offsetX, float offsetY);
    void BltTessellated(D3DInterface& d3d, const Matrix4& matrix, const FRect& src, int columns, int rows, float x,
                        float y, const Color& color);

    // The draw arrays shared by all grids; freed when the device objects are released.
    static void ReleaseDynamicBuffers();
    // Entry i of the preferred-size table for power-of-two devices.
    static int PreferredSize(int i);

    std::vector<Piece> mPieces;
    int mRegionX = 0, mRegionY = 0, mRegionWidth = 0, mRegionHeight = 0;
    int mColumns = 0, mRows = 0;
    int mPieceWidth = 64, mPieceHeight = 64;
    int mChangeCount = -1;
    int mTextureBytes = 0;
    float mMaxU = 0, mMaxV = 0;
    platform::DeviceFormat mFormat = platform::DeviceFormat::Unknown;
    uint32_t mImageFlags = 0;
    Image* mImage = nullptr;

private:
    // The cel a source rect lies in when the image uses cel storage, else -1.
    int CelOf(const FRect& src) const;
    void RefreshCel(D3DInterface& d3d, const FRect& src);
    void CopyImageToTexture(D3DInterface& d3d, platform::DeviceTexture& texture, int x, int y, int tw, int th,
                            Image& image);
};

int NextPowerOfTwo(int n);
