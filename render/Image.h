#pragma once
// The concrete picture: pixels in memory until they are uploaded into its texture grid, an
// optional device surface, and, for render-target images, a target other images are drawn into.
// Every drawing slot draws into this image: it becomes the device's render target and the draw
// goes to the device's front ends.
#include "platform/DeviceSurface.h"
#include "render/ImageInterface.h"
#include "render/TextureData.h"

#include <cstdint>
#include <memory>
#include <vector>

class D3DInterface;

class Image : public ImageInterface {
public:
    static constexpr uint32_t kFlagBatchFont = 1;
    static constexpr uint32_t kFlagRenderTarget = 2;
    static constexpr uint32_t kFlagSurfaceIsTexture = 4;
    static constexpr uint32_t kFlagCelStorage = 8;

    explicit Image(D3DInterface* device, bool renderTarget = false);
    ~Image() override;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    void Create(int width, int height);
    void SetBits(int width, int height, bool premultiply, const uint32_t* pixels);
    // Takes width * height pixels as the image's own, without a copy (ignored when the count
    // differs). Storage with room for one more word keeps the spare word from moving them.
    void SetBits(int width, int height, bool premultiply, std::vector<uint32_t>&& pixels);
    // The pixels, read back from the surface or the textures when they are not in memory; null
    // for a render target never drawn and for cel storage.
    uint32_t* GetBits();
    // The alpha (0..255) of the pixel at x, y, read where the newest pixels are (the bits, the
    // surface of an image drawn into, the textures) without copying the whole image back; -1
    // outside the image or where GetBits has no pixels.
    int AlphaAt(int x, int y);
    void BitsChanged();
    void InvalidateBits();
    void PurgeBits();
    void ReleaseDeviceObjects();
    void SetSurface(std::shared_ptr<platform::DeviceSurface> surface);
    std::shared_ptr<platform::DeviceSurface> GetSurface();
    bool CreateRenderTarget();
    bool SetAsRenderTarget();
    void Clear();
    // Creates the texture grid on first use and brings it up to date (cel: the one to hold
    // when the image keeps cel streams).
    bool CheckTextures(int cel = -1);
    // Cel run-length storage: set before SetBits.
    void SetCelStorage(bool on);

    // Drawing slots.
    void FillPolygon(const Point* points, int count, const FRect& clip, const Color& color,
                     const DrawState& state) override;
    void FillRect(const Rect& rect, const Color& color, const DrawState& state) override;
    void ClearRect(const Rect& rect) override;
    void DrawLine(float x1, float y1, float x2, float y2, const Color& color, const DrawState& state) override;
    void DrawPolyLine(const float* points, int count, const FRect& clip, const Color& color,
                      const DrawState& state) override;
    void DrawLineEx(float x1, float y1, float x2, float y2, const Color& color, const DrawState& state) override;
    void Blt(Image* source, int x, int y, const Rect& src, const Color& color, const DrawState& state) override;
    void BltF(Image* source, float x, float y, const FRect& src, const FRect& clip, const Color& color,
              const DrawState& state) override;
    void BltMatrix(Image* source, float x, float y, const Matrix4& matrix, const FRect& clip, const Color& color,
                   const DrawState& state, const FRect& src) override;
    void BltTriangles(Image* source, const TriVertex (*triangles)[3], int count, const Color& color, float x,
                      float y, const DrawState& state) override;
    void StretchBlt(Image* source, float x, float y, const FRect& src, Image* mask, const FRect& maskRect,
                    const Color& color, const DrawState& state) override;
    void StretchBltClipped(Image* source, float x, float y, const FRect& src, Image* mask, const FRect& maskRect,
                           const Color& color, const DrawState& state, const FRect& clip) override;
    void BltBatch(Image* source, const std::vector<QueuedQuad>& quads, const DrawState& state) override;
    void BltBatchColor(Image* source, Image* second, const std::vector<QueuedQuad>& quads,
                       const DrawState& state) override;
    void DrawImageMatrixEx(Image* source, const Matrix4& matrix, const FRect& src, const FRect& clip,
                           const Color& color, const DrawState& state, float x, float y, int columns = 1,
                           int rows = 1) override;

    // The trimmed-cel geometry of an asset entry: drawing adds the offset, and matrix draws
    // centre the source on the untrimmed cel.
    void SetDrawOffset(float x, float y, int untrimmedCelWidth, int untrimmedCelHeight);

    bool IsRenderTargetImage() const { return mRenderTargetImage; }
    bool HasBits() const { return !mBits.empty(); }

    std::vector<uint32_t> mBits;  // width * height words plus one spare, or empty
    int mChangeCount = 0;
    std::unique_ptr<TextureData> mTextureData;
    uint32_t mFlags = 0;
    bool mPremultiplyOnStore = true;
    bool mPurgeRequested = false;
    D3DInterface* mDevice;
    std::shared_ptr<platform::DeviceSurface> mSurface;
    platform::DeviceFormat mSurfaceFormat = platform::DeviceFormat::A8R8G8B8;
    bool mOutsideSurface = false;
    bool mRenderTargetNotCreated = false;
    bool mBitsStale = false;
    bool mTexturesDirty = false;
    std::vector<std::vector<uint32_t>> mCelStreams;
    bool mHasDrawOffset = false;
    float mDrawOffsetX = 0, mDrawOffsetY = 0;
    int mUntrimmedCelWidth = 0, mUntrimmedCelHeight = 0;
    // The pixels are stored mirrored left to right (hit tests map through it).
    bool mMirrored = false;

private:
    // Runs a front end with this image as the render target, under the device lock.
    template <class Fn>
    void DrawWith(Image* source, Fn&& draw);
    void ReleaseSurface();
    void UploadBitsToSurface();
    const bool mRenderTargetImage;
};
