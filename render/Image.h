#pragma once
// The concrete picture: pixels in memory until they are uploaded into its texture grid, an
// optional device surface, and, for render-target images, a target other images are drawn into.
// This part holds the pixel storage and its moves between memory, textures and surfaces; the
// drawing slots come with the drawing context.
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
    // The pixels, read back from the surface or the textures when they are not in memory; null
    // for a render target never drawn and for cel storage.
    uint32_t* GetBits();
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

private:
    void ReleaseSurface();
    void UploadBitsToSurface();
    const bool mRenderTargetImage;
};
