/*
 * Keeps an image's pixels in up to four places and moves them between them on demand: a CPU word
 * array (width × height plus one spare trailing word), per-cel run-length streams, a device
 * surface that can be drawn into, and texture data built from the pixels. mChangeCount versions
 * the pixels. BitsChanged bumps it and drops the surface, and texture data is treated as current
 * only while its own count matches. Every drawing slot goes through DrawWith, which prepares the
 * source's textures, makes this image the device's render target, draws under mDeviceLock and then
 * marks the CPU bits stale. GetBits later reads the surface back, or recovers the pixels from the
 * textures, when something asks for them.
 */
#include "render/Image.h"

#include "render/D3DInterface.h"
#include "render/RectOps.h"
#include "render/ShaderProgram.h"
#include "core/StrFormat.h"

#include <algorithm>
#include <cstring>


namespace {
// Works on packed ARGB with alpha in the top byte, scaling each colour channel by alpha / 255 with
// truncation. For example 0x80FF0000 gives r = 255 * 128 / 255 = 128, so 0x80800000. Opaque pixels
// come back unchanged, and fully transparent ones become 0 in every channel.
uint32_t PremultiplyPixel(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    uint32_t r = ((p >> 16) & 255) * a / 255, g = ((p >> 8) & 255) * a / 255, b = (p & 255) * a / 255;
    return (a << 24) | (r << 16) | (g << 8) | b;
}
}  // namespace

// The device's texture format is used only when it is known. A render-target image starts flagged
// as not yet created, so GetBits and AlphaAt will not try to read a surface that does not exist.
// Every image with a device is registered with it.
Image::Image(D3DInterface* device, bool renderTarget) : mDevice(device), mRenderTargetImage(renderTarget) {
    if (mDevice && mDevice->mTextureFormat != platform::DeviceFormat::Unknown) mSurfaceFormat = mDevice->mTextureFormat;
    if (renderTarget) {
        mFlags = kFlagBatchFont | kFlagRenderTarget;
        mRenderTargetNotCreated = true;
    }
    if (mDevice) mDevice->TrackResourceA(this);
}

// Surface and texture data are dropped before the device is told to stop tracking the image.
Image::~Image() {
    mSurface.reset();
    mTextureData.reset();
    if (mDevice) mDevice->UntrackImage(this);
}

// Sizes only: no pixels are allocated (GetBits later hands out a zeroed buffer), and negative
// sizes clamp to 0. BitsChanged bumps the change count and releases any surface.
void Image::Create(int width, int height) {
    mBits.clear();
    mBits.shrink_to_fit();
    mWidth = std::max(width, 0);
    mHeight = std::max(height, 0);
    BitsChanged();
}

// SetBits reads this flag, so it must be set before the pixels are given if they are to be stored
// as cel streams.
void Image::SetCelStorage(bool on) {
    if (on) mFlags |= kFlagCelStorage;
    else mFlags &= ~kFlagCelStorage;
}

// Input that is empty or whose size is not width × height is dropped without any effect. With cel
// storage on, the pixel-pointer overload does the run-length encoding from this vector's data.
void Image::SetBits(int width, int height, bool premultiply, std::vector<uint32_t>&& pixels) {
    const size_t n = size_t(std::max(width, 0)) * size_t(std::max(height, 0));
    if (n == 0 || pixels.size() != n) return;
    if (mFlags & kFlagCelStorage) {
        SetBits(width, height, premultiply, pixels.data());
        return;
    }
    // The decoded pixels become the image's own: no copy, the spare word added in place (within
    // the capacity a decoder reserves for it) and premultiplied in place.
    mPremultiplyOnStore = premultiply;
    mBits = std::move(pixels);
    // mBits always holds width × height + 1 words, and GetBits allocates the same. The spare word
    // is appended before premultiplying, and the transform covers only the first n words, so the
    // spare stays 0.
    mBits.push_back(0u);
    if (premultiply) std::transform(mBits.begin(), mBits.begin() + ptrdiff_t(n), mBits.begin(), PremultiplyPixel);
    mWidth = width;
    mHeight = height;
    // Fresh pixels take precedence over whatever the surface held. BitsChanged then releases that
    // surface and bumps the change count.
    mBitsStale = false;
    BitsChanged();
}

void Image::SetBits(int width, int height, bool premultiply, const uint32_t* pixels) {
    // A pointer into the image's own mBits is refused, because both paths clear or replace mBits
    // while still reading from the pointer.
    if (!pixels || (!mBits.empty() && pixels == mBits.data()) || width <= 0 || height <= 0) return;
    if (!(mFlags & kFlagCelStorage)) {
        // The pixels copied as they are, with room for the spare word: the storage is never
        // first filled with zeros that are written over at once.
        const size_t n = size_t(width) * size_t(height);
        std::vector<uint32_t> bits;
        bits.reserve(n + 1);
        bits.insert(bits.end(), pixels, pixels + n);
        SetBits(width, height, premultiply, std::move(bits));
        return;
    }
    mPremultiplyOnStore = premultiply;
    // Cel streams: zero runs become a count word (alpha byte 0), other pixels are kept.
    mWidth = width;
    mHeight = height;
    mBits.clear();
    // One stream per cel, as laid out by GetCelRect for the current row and column counts; with no
    // cels, no streams are built.
    int cels = mNumRows * mNumCols;
    mCelStreams.assign(size_t(std::max(cels, 0)), {});
    for (int cel = 0; cel < cels; ++cel) {
        Rect r = GetCelRect(cel);
        auto& stream = mCelStreams[size_t(cel)];
        // The zero counter is not reset at row ends, so a transparent run can span rows within a
        // cel. For example, a cel whose pixels are 0, 0, 0xFF112233, 0 encodes as [2, 0xFF112233,
        // 1].
        uint32_t zeros = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) {
                uint32_t p = pixels[size_t(y) * width + x];
                if (premultiply) p = PremultiplyPixel(p);
                // A word with alpha 0 reads as a run count, so every such pixel is transparent.
                if ((p >> 24) == 0) {
                    ++zeros;
                    continue;
                }
                if (zeros) stream.push_back(zeros);
                zeros = 0;
                stream.push_back(p);
            }
        if (zeros) stream.push_back(zeros);
    }
    BitsChanged();
}

// Tries sources in this order: existing CPU bits, then nothing for cel-stream or empty images,
// then a read-back of the surface, and last a zeroed buffer filled from the textures.
uint32_t* Image::GetBits() {
    if (!mBits.empty()) return mBits.data();
    if (!mCelStreams.empty() || mWidth <= 0 || mHeight <= 0) return nullptr;
    if (mSurface) {
        // A render-target image whose surface has never been created has nothing to read back.
        if (mRenderTargetImage && mRenderTargetNotCreated) return nullptr;
        if (!mDevice || !mDevice->GetDisplayDevice()) return nullptr;
        AutoCrit lock(mDevice->mDeviceLock);
        platform::SoftwareDevice* dev = mDevice->GetDisplayDevice();
        // Pending draws into this surface are finished first, so the read-back sees them.
        if (mBitsStale && mDevice->mCurrentRenderTarget == this) mDevice->EndScene();
        std::shared_ptr<platform::DeviceSurface> sys;
        // Render-target contents are copied into a system-memory surface and read from there. Any
        // failed step returns null and leaves mBits empty.
        if (mDevice->CheckResult("CreateImageSurface", dev->CreateOffscreenPlainSurface(
                                                           mSurface->Width(), mSurface->Height(), mSurface->Format(),
                                                           platform::MemoryPool::SystemMem, &sys)))
            return nullptr;
        if (mDevice->CheckResult("GetBits::GetRenderTargetData", dev->GetRenderTargetData(mSurface.get(), sys.get())))
            return nullptr;
        platform::LockedRect locked;
        if (mDevice->CheckResult("GetBits::LockRect", sys->LockRect(&locked, nullptr, platform::kLockReadOnly)))
            return nullptr;
        // The buffer is zeroed and only the overlap of image and surface sizes is copied, so any
        // rows or columns beyond the surface stay 0.
        mBits.assign(size_t(mWidth) * size_t(mHeight) + 1, 0u);
        int w = std::min<int>(mWidth, int(sys->Width())), h = std::min<int>(mHeight, int(sys->Height()));
        // X8R8G8B8 carries no alpha, so the copied pixels get alpha forced to 255.
        bool opaque = sys->Format() == platform::DeviceFormat::X8R8G8B8;
        for (int y = 0; y < h; ++y) {
            // Source rows are stepped by the locked pitch, which can differ from width × 4 bytes.
            const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.bits) +
                                                                    size_t(y) * size_t(locked.pitch));
            uint32_t* out = mBits.data() + size_t(y) * mWidth;
            if (opaque) std::transform(row, row + w, out, [](uint32_t p) { return p | 0xFF000000u; });
            else std::memcpy(out, row, size_t(w) * 4);
        }
        mDevice->CheckResult("GetBits::UnlockRect", sys->UnlockRect());
        // Reading back pixels that drawing had changed counts as a change, so texture data stamped
        // with the old count no longer matches.
        if (mBitsStale) {
            ++mChangeCount;
            mBitsStale = false;
        }
        return mBits.data();
    }
    // With no surface, a zeroed buffer is returned, filled by the device from the textures when
    // there are any. The change count is left alone because the pixels are the same ones.
    mBits.assign(size_t(mWidth) * size_t(mHeight) + 1, 0u);
    if (mTextureData && mDevice) mDevice->RecoverBits(this);
    mBitsStale = false;
    return mBits.data();
}

namespace {
// The alpha of one pixel of a surface (-1 when it cannot be read).
int SurfaceAlpha(D3DInterface& d3d, platform::DeviceSurface& surface, int x, int y) {
    // Casting to unsigned also rejects negative coordinates. Only 32-bit formats can be read, and
    // only one pixel is locked, read-only.
    if (uint32_t(x) >= surface.Width() || uint32_t(y) >= surface.Height() || !platform::IsDeviceFormat32(surface.Format()))
        return -1;
    const platform::DeviceRect rect{x, y, x + 1, y + 1};
    platform::LockedRect locked;
    if (d3d.CheckResult("AlphaAt::LockRect", surface.LockRect(&locked, &rect, platform::kLockReadOnly))) return -1;
    const uint32_t pixel = *static_cast<const uint32_t*>(locked.bits);
    d3d.CheckResult("AlphaAt::UnlockRect", surface.UnlockRect());
    return surface.Format() == platform::DeviceFormat::X8R8G8B8 ? 255 : int(pixel >> 24);
}
}  // namespace

// Returns -1 when out of bounds or when no pixels can be read. It reads the alpha from the CPU
// bits, the surface, or a single texture piece before falling back to a full GetBits.
int Image::AlphaAt(int x, int y) {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return -1;
    const size_t at = size_t(y) * size_t(mWidth) + size_t(x);
    if (!mBits.empty()) return int(mBits[at] >> 24);
    if (mDevice && mDevice->GetDisplayDevice() && mCelStreams.empty()) {
        AutoCrit lock(mDevice->mDeviceLock);
        if (mSurface && !(mRenderTargetImage && mRenderTargetNotCreated)) {
            if (mBitsStale && mDevice->mCurrentRenderTarget == this) mDevice->EndScene();
            if (int alpha = SurfaceAlpha(*mDevice, *mSurface, x, y); alpha >= 0) return alpha;
        } else if (const TextureData* grid = mTextureData.get();
                   !mSurface && grid && grid->mChangeCount == mChangeCount && grid->mRegionX == 0 &&
                   grid->mRegionY == 0 && grid->mRegionWidth == mWidth && grid->mRegionHeight == mHeight &&
                   grid->mPieceWidth > 0 && grid->mPieceHeight > 0) {
            // The textures hold the pixels the purged bits had, piece by piece.
            const int col = x / grid->mPieceWidth, row = y / grid->mPieceHeight;
            if (col < grid->mColumns && row < grid->mRows) {
                const TextureData::Piece& piece = grid->mPieces[size_t(row * grid->mColumns + col)];
                std::shared_ptr<platform::DeviceSurface> level;
                if (piece.texture && !platform::DeviceFailed(piece.texture->GetSurfaceLevel(0, &level)) && level)
                    if (int alpha = SurfaceAlpha(*mDevice, *level, x - col * grid->mPieceWidth,
                                                 y - row * grid->mPieceHeight);
                        alpha >= 0)
                        return alpha;
            }
        }
    }
    // Cel-stream images reach here with GetBits returning null, so they report -1.
    const uint32_t* bits = GetBits();
    return bits ? int(bits[at] >> 24) : -1;
}

// A created render target that has content, in bits or textures, also gets its textures flagged
// dirty.
void Image::BitsChanged() {
    ++mChangeCount;
    ReleaseSurface();
    if (mRenderTargetImage && !mRenderTargetNotCreated && (!mBits.empty() || mTextureData)) mTexturesDirty = true;
}

// Called after drawing into the surface: the CPU copy is freed and marked stale so the next
// GetBits reads the surface back. The change count is bumped only by that read-back.
void Image::InvalidateBits() {
    mBitsStale = true;
    mBits.clear();
    mBits.shrink_to_fit();
}

void Image::ReleaseSurface() {
    // If this surface is the device's current target, the scene is ended and the device's target
    // pointer cleared, so the device no longer refers to the dropped surface.
    if (mDevice && mDevice->mCurrentRenderTarget == this && mSurface) {
        mDevice->EndScene();
        mDevice->mCurrentRenderTarget = nullptr;
    }
    mSurface.reset();
    mFlags &= ~kFlagSurfaceIsTexture;
}

// Images on an outside surface and cel-stream images are never purged. The surface is read back
// and dropped first. The bits are freed only if the textures match the current pixels; otherwise
// the request stays set and CheckTextures purges once it first creates the textures.
void Image::PurgeBits() {
    if (mOutsideSurface || (mFlags & kFlagCelStorage)) return;
    mPurgeRequested = true;
    if (mSurface) {
        GetBits();
        ReleaseSurface();
    }
    if (mTextureData && mTextureData->mFormat != platform::DeviceFormat::Unknown &&
        mTextureData->mChangeCount == mChangeCount) {
        mBits.clear();
        mBits.shrink_to_fit();
        mPurgeRequested = false;
    }
}

void Image::ReleaseDeviceObjects() {
    if (mOutsideSurface) return;
    // Pixels held only on the device are pulled back to the CPU first, so they survive the release
    // of textures and surface.
    if (mBits.empty() && mCelStreams.empty()) GetBits();
    mTextureData.reset();
    ReleaseSurface();
    mBitsStale = false;
    mTexturesDirty = false;
}

// Marks the surface as outside-owned, which makes PurgeBits and ReleaseDeviceObjects leave the
// image alone. A null surface still sets the flag but keeps the old size and format.
void Image::SetSurface(std::shared_ptr<platform::DeviceSurface> surface) {
    mSurface = std::move(surface);
    mOutsideSurface = true;
    if (mSurface) {
        mWidth = int(mSurface->Width());
        mHeight = int(mSurface->Height());
        mSurfaceFormat = mSurface->Format();
    }
}

std::shared_ptr<platform::DeviceSurface> Image::GetSurface() {
    // The surface is created on first request; the result is null if creation fails.
    if (!mSurface) CreateRenderTarget();
    return mSurface;
}

// Requires a device, an existing mSurface and mBits of width × height words. It copies row by row
// into a discard-locked staging surface, laid out by its pitch, and then copies that staging
// surface onto mSurface.
void Image::UploadBitsToSurface() {
    platform::SoftwareDevice* dev = mDevice->GetDisplayDevice();
    std::shared_ptr<platform::DeviceSurface> sys;
    if (mDevice->CheckResult("CreateOffscreenPlainSurface",
                             dev->CreateOffscreenPlainSurface(uint32_t(mWidth), uint32_t(mHeight), mSurface->Format(),
                                                              platform::MemoryPool::SystemMem, &sys)))
        return;
    platform::LockedRect locked;
    if (mDevice->CheckResult("LockRect", sys->LockRect(&locked, nullptr, platform::kLockDiscard))) return;
    for (int y = 0; y < mHeight; ++y)
        std::memcpy(static_cast<uint8_t*>(locked.bits) + size_t(y) * size_t(locked.pitch),
                    mBits.data() + size_t(y) * mWidth, size_t(mWidth) * 4);
    sys->UnlockRect();
    mDevice->CheckResult("Update Surface", dev->UpdateSurface(sys.get(), nullptr, mSurface.get(), 0, 0));
}

bool Image::CreateRenderTarget() {
    if (mWidth <= 0 || mHeight <= 0 || !mDevice || !mDevice->GetDisplayDevice()) return false;
    AutoCrit lock(mDevice->mDeviceLock);
    // A render-target image whose textures form a single piece draws into that texture's level 0
    // directly. Otherwise it gets a separate render-target surface seeded with any CPU pixels.
    if (mRenderTargetImage) {
        // Draw straight into the texture when the image fits one: no copy before sampling it.
        CheckTextures();
        if (mTextureData && mTextureData->mPieces.size() == 1 && mTextureData->mPieces[0].texture) {
            std::shared_ptr<platform::DeviceSurface> level;
            if (mDevice->CheckResult("GetSurfaceLevel", mTextureData->mPieces[0].texture->GetSurfaceLevel(0, &level)))
                return false;
            mSurface = level;
            mFlags |= kFlagSurfaceIsTexture;
        } else {
            std::string name = StrFormat("Error creating render target [%d,%d]", mWidth, mHeight);
            if (mDevice->CheckResult(name.c_str(), mDevice->CreateRenderTargetSurface(mWidth, mHeight, mSurfaceFormat,
                                                                                     &mSurface)))
                return false;
            if (!mBits.empty()) UploadBitsToSurface();
        }
        // Marks the surface as existing, so GetBits and AlphaAt may now read it.
        mRenderTargetNotCreated = false;
        return true;
    }
    std::string name = StrFormat("Error creating surface [%d,%d]", mWidth, mHeight);
    if (mDevice->CheckResult(name.c_str(),
                             mDevice->CreateRenderTargetSurface(mWidth, mHeight, mSurfaceFormat, &mSurface)))
        return false;
    // Plain images recover their pixels from the textures first, so the new surface starts with
    // the image's content.
    if (mBits.empty() && mTextureData) GetBits();  // recovered from the textures
    // Without pixels it stays as the device made it: transparent black, every page untouched.
    if (!mBits.empty()) UploadBitsToSurface();
    return true;
}

bool Image::SetAsRenderTarget() {
    if (!mDevice || !mDevice->GetDisplayDevice()) return false;
    AutoCrit lock(mDevice->mDeviceLock);
    // Already the current target with a surface: the device state set below is still in place.
    if (mDevice->mCurrentRenderTarget == this && mSurface) return true;
    std::shared_ptr<platform::DeviceSurface> surface = GetSurface();
    if (!surface) return false;
    // A plain image drawn into keeps its newest pixels on its surface until they are asked for
    // (GetBits: its textures, a hit test, a purge, the device's release), not read back at each
    // change of target: text drawn into a picture switches to the font's glyph page and back.
    if (mDevice->mCurrentRenderTarget && mDevice->mCurrentRenderTarget != this) mDevice->EndScene();
    mDevice->mCurrentRenderTarget = this;
    platform::SoftwareDevice* dev = mDevice->GetDisplayDevice();
    if (mDevice->CheckResult("SetRenderTarget", dev->SetRenderTarget(0, surface))) return false;
    // Scissoring is turned off and the viewport and projection are sized to this image, so
    // coordinates sent to the device are image pixels.
    mDevice->mScissorOn = false;
    platform::DeviceViewport vp{0, 0, uint32_t(mWidth), uint32_t(mHeight)};
    mDevice->CheckResult("SetViewport", dev->SetViewport(vp));
    ShaderProgram::SetTargetProjection(mWidth, mHeight);
    return true;
}

void Image::Clear() {
    // Without a display device, only the CPU bits are zeroed (nothing happens if there are none)
    // and the change count is bumped.
    if (!mDevice || !mDevice->GetDisplayDevice()) {
        std::fill(mBits.begin(), mBits.end(), 0u);
        ++mChangeCount;
        return;
    }
    AutoCrit lock(mDevice->mDeviceLock);
    if (mSurface) {
        // With a surface, it is filled with 0 and the CPU copy is marked stale. Otherwise the
        // image becomes the render target, which creates its surface, and is cleared through the
        // device.
        platform::DeviceRect r{0, 0, mWidth, mHeight};
        mDevice->CheckResult("ColorFill", mDevice->GetDisplayDevice()->ColorFill(mSurface.get(), &r, 0));
        InvalidateBits();
        return;
    }
    if (SetAsRenderTarget()) {
        mDevice->ClearRect(Rect{0, 0, mWidth, mHeight});
        InvalidateBits();
    }
}

bool Image::CheckTextures(int cel) {
    if (!mDevice || !mDevice->GetDisplayDevice() || mWidth <= 0 || mHeight <= 0) return false;
    AutoCrit lock(mDevice->mDeviceLock);
    // Texture data is created on first use and points back at this image.
    bool isNew = !mTextureData;
    if (isNew) {
        mTextureData = std::make_unique<TextureData>();
        mTextureData->mImage = this;
    }
    // A plain image drawn into keeps its newest pixels on its surface.
    if (!mRenderTargetImage && mBitsStale && mSurface) GetBits();
    bool ok = mTextureData->CheckCreateTextures(*mDevice, this, cel);
    // A purge requested before the textures existed is carried out now that they do.
    if (isNew && ok && mPurgeRequested) PurgeBits();
    return ok;
}

// ---- Drawing slots ---------------------------------------------------------------------------

template <class Fn>
void Image::DrawWith(Image* source, Fn&& draw) {
    // The source's textures are prepared before the lock and target switch. The draw runs under
    // mDeviceLock, and the CPU bits are marked stale afterwards so a later GetBits reads the
    // result back. Without a device, or if the target cannot be set, nothing is drawn.
    if (!mDevice || !mDevice->GetDisplayDevice()) return;
    if (source) source->CheckTextures();
    AutoCrit lock(mDevice->mDeviceLock);
    if (!SetAsRenderTarget()) return;
    draw(*mDevice);
    InvalidateBits();
}

// Stores the offset and untrimmed cel size that the drawing context reads when it places this
// image and centres transformed draws.
void Image::SetDrawOffset(float x, float y, int untrimmedCelWidth, int untrimmedCelHeight) {
    mHasDrawOffset = true;
    mDrawOffsetX = x;
    mDrawOffsetY = y;
    mUntrimmedCelWidth = untrimmedCelWidth;
    mUntrimmedCelHeight = untrimmedCelHeight;
}

void Image::FillPolygon(const Point* points, int count, const FRect& clip, const Color& color,
                        const DrawState& state) {
    // Only the polygon and clipped lines pass the clip rectangle to the device; FillRect and the
    // plain lines pass none.
    DrawWith(nullptr, [&](D3DInterface& d3d) { d3d.FillPoly(points, count, 0, 0, color, state, &clip); });
}

void Image::FillRect(const Rect& rect, const Color& color, const DrawState& state) {
    DrawWith(nullptr, [&](D3DInterface& d3d) { d3d.FillRect(rect, color, state, nullptr); });
}

void Image::ClearRect(const Rect& rect) {
    DrawWith(nullptr, [&](D3DInterface& d3d) { d3d.ClearRect(rect); });
}

namespace {
void SetAntialiasedLines(D3DInterface& d3d, bool on) {
    d3d.CheckResult("SetRenderState",
                    d3d.GetDisplayDevice()->SetRenderState(platform::RenderState::AntialiasedLineEnable, on ? 1 : 0));
}
}  // namespace

void Image::DrawLine(float x1, float y1, float x2, float y2, const Color& color, const DrawState& state) {
    DrawWith(nullptr, [&](D3DInterface& d3d) {
        // Antialiasing is a device render state that stays set between draws, so each line slot
        // sets it explicitly.
        SetAntialiasedLines(d3d, false);
        // The extra half-pixel step makes the strip light its last pixel.
        const float points[6] = {x1, y1, x2, y2, x2 + 0.5f, y2 + 0.5f};
        d3d.DrawLine(points, 3, color, state, nullptr);
    });
}

void Image::DrawPolyLine(const float* points, int count, const FRect& clip, const Color& color,
                         const DrawState& state) {
    DrawWith(nullptr, [&](D3DInterface& d3d) {
        SetAntialiasedLines(d3d, false);
        d3d.DrawLine(points, count, color, state, &clip);
    });
}

// The antialiased variant switches the state on for its one segment and back off afterwards.
void Image::DrawLineEx(float x1, float y1, float x2, float y2, const Color& color, const DrawState& state) {
    DrawWith(nullptr, [&](D3DInterface& d3d) {
        SetAntialiasedLines(d3d, true);
        const float points[4] = {x1, y1, x2, y2};
        d3d.DrawLine(points, 2, color, state, nullptr);
        SetAntialiasedLines(d3d, false);
    });
}

void Image::Blt(Image* source, int x, int y, const Rect& src, const Color& color, const DrawState& state) {
    if (!source) return;
    DrawWith(source, [&](D3DInterface& d3d) {
        d3d.Blt(source, ToFRect(src), float(x), float(y), color, state, nullptr);
    });
}

void Image::BltF(Image* source, float x, float y, const FRect& src, const FRect& clip, const Color& color,
                 const DrawState& state) {
    if (!source) return;
    // With a transform, the quad is not clipped on the CPU; the clip goes to the device as a
    // scissor on the target.
    if (state.transformSet) {
        // The device transforms the quad; the scissor clips it on the target.
        DrawWith(source, [&](D3DInterface& d3d) { d3d.Blt(source, src, x, y, color, state, &clip); });
        return;
    }
    // Untransformed draws are clipped here by cutting the destination and source alike. For
    // example, x = 10, w = 20 and a clip starting at 15 give visible x = 15, w = 15, with the
    // source moved 5 pixels in.
    FRect dest{x, y, src.w, src.h};
    FRect visible = FRectIntersection(dest, clip);
    if (visible.w <= 0 || visible.h <= 0) return;
    FRect part = src;
    if (!FRectEquals(visible, dest)) {
        part = FRect{src.x + (visible.x - x), src.y + (visible.y - y), visible.w, visible.h};
    }
    DrawWith(source, [&](D3DInterface& d3d) { d3d.Blt(source, part, visible.x, visible.y, color, state, nullptr); });
}

void Image::BltMatrix(Image* source, float x, float y, const Matrix4& matrix, const FRect& clip, const Color& color,
                      const DrawState& state, const FRect& src) {
    if (!source) return;
    DrawWith(source, [&](D3DInterface& d3d) { d3d.BltMatrix(source, matrix, src, x, y, color, state, &clip, true); });
}

void Image::BltTriangles(Image* source, const TriVertex (*triangles)[3], int count, const Color& color, float x,
                         float y, const DrawState& state) {
    if (!source) return;
    DrawWith(source, [&](D3DInterface& d3d) { d3d.BltTriangles(source, triangles, count, color, x, y, state); });
}

void Image::StretchBlt(Image* source, float x, float y, const FRect& src, Image* mask, const FRect& maskRect,
                       const Color& color, const DrawState& state) {
    if (!source) return;
    if (mask) mask->CheckTextures();
    DrawWith(source, [&](D3DInterface& d3d) {
        if (mask) d3d.BltMasked(source, src, x, y, mask, maskRect, color, state, nullptr);
        else d3d.Blt(source, src, x, y, color, state, nullptr);
    });
}

void Image::StretchBltClipped(Image* source, float x, float y, const FRect& src, Image* mask, const FRect& maskRect,
                              const Color& color, const DrawState& state, const FRect& clip) {
    // The size check also keeps the divisions in shrink away from a zero width or height, since
    // dest takes its size from src.
    if (!source || src.w <= 0 || src.h <= 0) return;
    FRect dest{x, y, src.w, src.h};
    FRect visible = state.transformSet ? dest : FRectIntersection(dest, clip);
    if (visible.w <= 0 || visible.h <= 0) return;
    // Source and mask shrink in proportion to the visible part of the destination.
    auto shrink = [&](const FRect& r) {
        // Each rectangle is scaled by its size relative to the destination. For example, with a
        // 100-wide source and a 50-wide mask, a visible part starting 20 in moves the source 20
        // and the mask 10, with the mask width at visible × 0.5.
        float sx = r.w / dest.w, sy = r.h / dest.h;
        return FRect{r.x + (visible.x - dest.x) * sx, r.y + (visible.y - dest.y) * sy, visible.w * sx,
                     visible.h * sy};
    };
    FRect part = shrink(src), maskPart = shrink(maskRect);
    // Transformed draws skip the CPU cut and pass the clip to the device as a scissor instead.
    const FRect* scissor = state.transformSet ? &clip : nullptr;
    if (mask) mask->CheckTextures();
    DrawWith(source, [&](D3DInterface& d3d) {
        if (mask) d3d.BltMasked(source, part, visible.x, visible.y, mask, maskPart, color, state, scissor);
        else d3d.Blt(source, part, visible.x, visible.y, color, state, scissor);
    });
}

void Image::BltBatch(Image* source, const std::vector<QueuedQuad>& quads, const DrawState& state) {
    // Empty batches are skipped, so no target switch or stale marking happens.
    if (!source || quads.empty()) return;
    DrawWith(source, [&](D3DInterface& d3d) { d3d.BltBatch(source, quads, state, nullptr); });
}

void Image::BltBatchColor(Image* source, Image* second, const std::vector<QueuedQuad>& quads,
                          const DrawState& state) {
    if (!source || quads.empty()) return;
    // The second image's textures are prepared as well before drawing, as the source's are in
    // DrawWith; without it the batch draws plain.
    if (second) second->CheckTextures();
    DrawWith(source, [&](D3DInterface& d3d) {
        if (second) d3d.BltBatchMasked(source, second, quads, state, nullptr);
        else d3d.BltBatch(source, quads, state, nullptr);
    });
}

void Image::DrawImageMatrixEx(Image* source, const Matrix4& matrix, const FRect& src, const FRect& clip,
                              const Color& color, const DrawState& state, float x, float y, int columns, int rows) {
    if (!source) return;
    DrawWith(source, [&](D3DInterface& d3d) {
        // The source goes through the matrix as a mesh of columns × rows cells, clipped by the
        // device.
        d3d.BltTessellated(source, matrix, src, columns, rows, x, y, color, state, &clip);
    });
}
