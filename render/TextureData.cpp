/*
 * Keeps an image, or one cel of it, as a grid of A8R8G8B8 device textures whose sizes follow the
 * device limits, and draws parts of it as quads, masked quads, queued batches, clipped triangles
 * and tessellated meshes. CheckCreateTextures lays out the grid through CreateTextures and
 * GetTextureSize, then fills each piece from a render-target surface, from the image's bits or
 * from its cel streams. It must have run before any draw, since the draw methods refresh only
 * cel-storage images, through RefreshCel. Most draws map a source rectangle in image coordinates
 * onto pieces through WalkPieces, which steps across piece boundaries with GetTexture. The
 * file-level vertex and index arrays are reused across calls and across every grid, and
 * ReleaseDynamicBuffers frees them.
 */
#include "render/TextureData.h"

#include "render/D3DInterface.h"
#include "render/DeviceLimits.h"
#include "render/Image.h"

#include <algorithm>
#include <cmath>
#include <cstring>


namespace {

// Draw arrays shared by every grid, used only under the device lock.
std::vector<std::vector<platform::Vertex>> sPieceVerts;
// Per-piece vertex lists for BltTransformed, indexed like mPieces; the Vertex2 lists carry a
// second texture coordinate for the mask.
std::vector<std::vector<platform::Vertex2>> sPieceVerts2;
// Grid vertices and indices for BltTessellated; sIndices is also refilled by DrawPieceBatches for
// each chunk it draws.
std::vector<platform::MeshVertex> sMeshVerts;
std::vector<uint16_t> sIndices;

// Lazily built table from a requested texture side to the side PreferredSize picks, with one entry
// per size below the device's largest texture side.
std::vector<int> sPreferred;

// Largest number of quads one indexed draw takes: 4 vertices each, 16-bit indices.
constexpr size_t kMaxQuadsPerDraw = 16384;

// True only for positive values with a single bit set, e.g. 64 & 63 == 0.
bool IsPow2(int n) { return n > 0 && (n & (n - 1)) == 0; }

platform::Vertex MakeVertex(float x, float y, uint32_t color, float u, float v) {
    return platform::Vertex{x, y, 0.0f, color, u, v};
}

Vector3 Apply(const Matrix4& m, float x, float y) { return m.TransformPoint(Vector3{x, y, 0.0f}); }

}  // namespace

// Rounds up to a power of two by copying the highest set bit of n - 1 into every lower bit and
// adding one: 100 gives 99, smeared to 127, then 128. An exact power such as 64 stays 64, and
// anything up to 1 gives 1.
int NextPowerOfTwo(int n) {
    if (n <= 1) return 1;
    uint32_t v = uint32_t(n) - 1;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return int(v + 1);
}

// Returns the smallest power of two at least i unless that wastes more than 64 texels, in which
// case it returns the next lower power, so the image is cut into more pieces instead. For example,
// 100 gives 128 (28 spare), 130 gives 128 rather than 256 (126 spare), and 200 gives 256 (56
// spare).
int TextureData::PreferredSize(int i) {
    size_t size = size_t(std::max(gDeviceLimits.maxTextureWidth, gDeviceLimits.maxTextureHeight));
    // The table is rebuilt whenever the largest device texture side changes, so its length always
    // matches the current limits.
    if (sPreferred.size() != size) {
        sPreferred.resize(size);
        int p = 1;
        for (size_t k = 0; k < size; ++k) {
            // p only has to double once per step because k grows by one, so p stays the smallest
            // power of two at or above k.
            if (p < int(k)) p *= 2;
            sPreferred[k] = (p - int(k) > 64) ? p / 2 : p;
        }
    }
    // Negative sizes give 1; sizes past the table fall back to the plain next power of two.
    if (i < 0) return 1;
    if (size_t(i) >= size) return NextPowerOfTwo(i);
    return sPreferred[size_t(i)];
}

TextureData::TextureData() = default;

TextureData::~TextureData() { ReleaseTextures(); }

// Drops every piece with its texture and zeroes the byte count; region, format and flags are kept.
void TextureData::ReleaseTextures() {
    mPieces.clear();
    mTextureBytes = 0;
}

// Assigning empty vectors frees their storage, where clear would keep the capacity.
void TextureData::ReleaseDynamicBuffers() {
    sPieceVerts = {};
    sPieceVerts2 = {};
    sMeshVerts = {};
    sIndices = {};
}

// Rounds a requested piece size in place to one the device accepts. Without a power-of-two rule,
// sides are made even and capped. With the rule, full pieces take PreferredSize, which may round
// down, while remainder pieces and batch-font images take the next power of two so their content
// always fits. Sides at or above the maximum become the maximum, and then the minimums apply.
void TextureData::GetTextureSize(int& w, int& h, bool remainder, bool pow2, uint32_t imageFlags) {
    const DeviceLimits& L = gDeviceLimits;
    if (!pow2) {
        w = std::min(w + (w & 1), L.maxTextureWidth);
        h = std::min(h + (h & 1), L.maxTextureHeight);
    } else if (!remainder && !(imageFlags & Image::kFlagBatchFont)) {
        w = w < L.maxTextureWidth ? PreferredSize(w) : L.maxTextureWidth;
        h = h < L.maxTextureHeight ? PreferredSize(h) : L.maxTextureHeight;
    } else {
        w = w < L.maxTextureWidth ? NextPowerOfTwo(w) : L.maxTextureWidth;
        h = h < L.maxTextureHeight ? NextPowerOfTwo(h) : L.maxTextureHeight;
    }
    w = std::max(w, L.minTextureWidth);
    h = std::max(h, L.minTextureHeight);
    // The shorter side is doubled until the ratio is within the device's maximum aspect: 512 by 8
    // with aspect 8 grows the height to 16, 32, then 64. The product is computed in 64 bits so
    // aspect times side cannot overflow.
    int64_t aspect = L.maxTextureAspect;
    if (h < w) {
        while (aspect * h < w) h *= 2;
    } else if (w < h) {
        while (aspect * w < h) w *= 2;
    }
}

// Lays out the piece grid for a width by height region without creating any device texture; each
// Piece starts with no texture and its own texture size. Full pieces share one size, while the
// last column, the last row and the corner get remainder sizes.
void TextureData::CreateTextures(int width, int height) {
    const bool pow2 = gDeviceLimits.pow2Textures;
    int pw = width, ph = height;
    // Multi-cel images that are not render targets take the cel size as the piece size when the
    // device can use it unchanged (even sides without the power-of-two rule, or both sides powers
    // of two), so cel boundaries fall on piece boundaries.
    if (mImage && (mImage->mNumCols > 1 || mImage->mNumRows > 1) && !mImage->IsRenderTargetImage()) {
        int cw = mImage->GetCelWidth(), ch = mImage->GetCelHeight();
        if (cw > 0 && ch > 0 && ((!pow2 && cw % 2 == 0 && ch % 2 == 0) || (IsPow2(cw) && IsPow2(ch)))) {
            pw = cw;
            ph = ch;
        }
    }
    GetTextureSize(pw, ph, false, pow2, mImageFlags);
    mPieceWidth = pw;
    mPieceHeight = ph;

    int rightW = pw, rightH = ph, bottomW = pw, bottomH = ph;
    // A zero remainder leaves the last column at full width. Example with power-of-two rules:
    // width 300 gives pw 256 through PreferredSize, a remainder of 44, and a right-column width of
    // 64.
    if (int r = width % pw; r > 0) {
        rightW = r;
        GetTextureSize(rightW, rightH, true, pow2, mImageFlags);
    }
    if (int r = height % ph; r > 0) {
        bottomH = r;
        GetTextureSize(bottomW, bottomH, true, pow2, mImageFlags);
    }
    // The corner combines the right column's width and the bottom row's height and is rounded
    // again, since the aspect rule may need to grow one of them.
    int cornerW = rightW, cornerH = bottomH;
    GetTextureSize(cornerW, cornerH, true, pow2, mImageFlags);

    mColumns = (width + pw - 1) / pw;
    mRows = (height + ph - 1) / ph;
    // The order of the three assignments matters: the bottom row overwrites the last column's
    // bottom entry, and the corner then restores both remainders there. With a single row or
    // column, the later assignment wins.
    mPieces.assign(size_t(mColumns) * size_t(mRows), Piece{nullptr, pw, ph});
    for (int row = 0; row < mRows; ++row)
        mPieces[size_t(row * mColumns + mColumns - 1)] = Piece{nullptr, rightW, rightH};
    for (int col = 0; col < mColumns; ++col)
        mPieces[size_t((mRows - 1) * mColumns + col)] = Piece{nullptr, bottomW, bottomH};
    mPieces.back() = Piece{nullptr, cornerW, cornerH};
    // The number of piece widths the region spans. BltTriangles takes a value of at most 1 to mean
    // one piece holds everything; e.g. width 100 in a 128 piece gives 0.78, which scales 0..1
    // texture coordinates onto the image's part of the texture.
    mMaxU = float(width) / float(pw);
    mMaxV = float(height) / float(ph);
}

// Makes sure the grid holds the current pixels of the image, or of one cel with cel storage,
// creating textures when needed. Returns false when there is no device, no image or an empty
// image, or when any texture could not be created; the other pieces are still filled in that case.
bool TextureData::CheckCreateTextures(D3DInterface& d3d, Image* image, int cel) {
    platform::SoftwareDevice* dev = d3d.GetDisplayDevice();
    if (!dev || !image || image->mWidth <= 0 || image->mHeight <= 0) return false;
    mImage = image;
    int rx = 0, ry = 0, rw = image->mWidth, rh = image->mHeight;
    if (image->mFlags & Image::kFlagCelStorage) {
        rw = image->GetCelWidth();
        rh = image->GetCelHeight();
        // A negative cel means any cel will do: an existing grid is kept as it is, and an empty
        // one is filled from cel 0.
        if (cel < 0) {
            if (!mPieces.empty()) return true;
            cel = 0;
        }
        Rect r = image->GetCelRect(cel);
        rx = r.x;
        ry = r.y;
    }
    // The surface-is-texture flag is left out of the comparison, so toggling it alone neither
    // counts as a change nor forces a rebuild.
    const uint32_t stableFlags = image->mFlags & ~Image::kFlagSurfaceIsTexture;
    // Nothing to do when the same region was uploaded from the same image state: change count,
    // region and flags match, the bits are not stale, and the format is known, which a failed
    // texture creation clears.
    if (image->mChangeCount == mChangeCount && mFormat != platform::DeviceFormat::Unknown && rx == mRegionX &&
        ry == mRegionY && rw == mRegionWidth && rh == mRegionHeight && !image->mBitsStale && stableFlags == mImageFlags)
        return true;
    // An image whose surface serves as the texture is left alone until it marks its textures
    // dirty.
    if ((image->mFlags & Image::kFlagSurfaceIsTexture) && !image->mTexturesDirty &&
        mFormat != platform::DeviceFormat::Unknown)
        return true;

    // Textures are recreated only when the region size, format or flags change or no pieces exist;
    // otherwise the existing pieces are refilled in place, as when another cel of the same size is
    // selected.
    bool rebuild = rw != mRegionWidth || rh != mRegionHeight || mFormat != platform::DeviceFormat::A8R8G8B8 ||
                   stableFlags != mImageFlags || mPieces.empty();
    if (rebuild) {
        ReleaseTextures();
        mFormat = platform::DeviceFormat::A8R8G8B8;
        mImageFlags = stableFlags;
        CreateTextures(rw, rh);
    }
    // Render targets in 32-bit ARGB are copied surface to surface; everything else comes from the
    // image's bits or cel streams, and render targets refill from those only when dirty or newly
    // built.
    const bool rtImage = image->IsRenderTargetImage();
    platform::DeviceSurface* fromSurface = nullptr;
    if (rtImage && image->mSurface && image->mSurface->Format() == platform::DeviceFormat::A8R8G8B8 &&
        !(image->mFlags & Image::kFlagSurfaceIsTexture))
        fromSurface = image->mSurface.get();
    bool fromBits = !fromSurface && (image->HasBits() || !image->mCelStreams.empty()) &&
                    (!rtImage || image->mTexturesDirty || rebuild);
    // Render-target images get render-target textures in the default pool; all others are managed.
    const uint32_t usage = rtImage ? platform::kUsageRenderTarget : 0;
    const platform::MemoryPool pool = rtImage ? platform::MemoryPool::Default : platform::MemoryPool::Managed;

    bool ok = true;
    size_t index = 0;
    // Walks the region row by row in piece steps, which visits mPieces in its row-major order;
    // index advances in the loop header, so it stays in step even after a continue.
    for (int y = 0; y < rh; y += mPieceHeight) {
        for (int x = 0; x < rw; x += mPieceWidth, ++index) {
            Piece& piece = mPieces[index];
            if (rebuild || !piece.texture) {
                // CheckResult returns true on failure. The piece is then left without a texture
                // and the format becomes Unknown, so the next call neither takes the early return
                // nor skips the rebuild.
                if (d3d.CheckResult("CreateTexture",
                                    dev->CreateTexture(uint32_t(piece.width), uint32_t(piece.height), 1, usage,
                                                       platform::DeviceFormat::A8R8G8B8, pool, &piece.texture))) {
                    piece.texture.reset();
                    mFormat = platform::DeviceFormat::Unknown;
                    ok = false;
                    continue;
                }
                // Counts four bytes per texel of the whole texture, padding included.
                mTextureBytes += piece.width * piece.height * 4;
                // A new render-target texture with no pixels to copy is cleared to zero.
                if (rtImage && !fromSurface && !fromBits) {
                    std::shared_ptr<platform::DeviceSurface> level;
                    if (!d3d.CheckResult("GetSurfaceLevel", piece.texture->GetSurfaceLevel(0, &level)))
                        d3d.CheckResult("ColorFill", dev->ColorFill(level.get(), nullptr, 0));
                }
            }
            // The part of the piece the region covers; last-column and last-row pieces may be
            // larger than what is left.
            int cw = std::min(piece.width, rw - x), ch = std::min(piece.height, rh - y);
            if (fromSurface) {
                std::shared_ptr<platform::DeviceSurface> level;
                // A piece whose surface cannot be reached is skipped and keeps its old contents.
                if (d3d.CheckResult("GetSurfaceLevel", piece.texture->GetSurfaceLevel(0, &level))) continue;
                // Source coordinates are offset by the region origin, so a cel is read from its
                // place in the surface.
                platform::DeviceRect s{rx + x, ry + y, rx + x + cw, ry + y + ch};
                platform::DeviceRect d{0, 0, cw, ch};
                d3d.CheckResult("StretchRect",
                                dev->StretchRect(fromSurface, &s, level.get(), &d, platform::kFilterNone));
                // Repeat the last column and row so bilinear filtering at the edge stays inside.
                if (cw < piece.width)
                    for (int row = 0; row < ch; ++row)
                        level->Row(uint32_t(row))[cw] = level->Row(uint32_t(row))[cw - 1];
                // The copied row includes the repeated column, cw + 1 texels, capped at the piece
                // width.
                if (ch < piece.height)
                    std::memcpy(level->Row(uint32_t(ch)), level->Row(uint32_t(ch - 1)),
                                size_t(std::min(cw + 1, piece.width)) * 4);
            } else if (fromBits) {
                // The whole piece size is passed; CopyImageToTexture clips to the image itself.
                CopyImageToTexture(d3d, *piece.texture, rx + x, ry + y, piece.width, piece.height, *image);
            }
        }
    }
    // The region and change count are recorded even after a failure; the Unknown format set above
    // still forces a retry.
    mRegionX = rx;
    mRegionY = ry;
    mRegionWidth = rw;
    mRegionHeight = rh;
    mChangeCount = image->mChangeCount;
    image->mTexturesDirty = false;
    return ok;
}

// Fills texture level 0 from the image at (x, y) for a texture of tw by th texels. Nothing is
// copied when the lock fails.
void TextureData::CopyImageToTexture(D3DInterface& d3d, platform::DeviceTexture& texture, int x, int y, int tw, int th,
                                     Image& image) {
    platform::LockedRect locked;
    if (d3d.CheckResult("CopyImageToTexture::LockRect", texture.LockRect(0, &locked, nullptr, platform::kLockDiscard)))
        return;
    auto row = [&](int r) {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.bits) + size_t(r) * size_t(locked.pitch));
    };
    // Texels per locked row, derived from the pitch in bytes; it can exceed tw.
    const int rowLength = locked.pitch / 4;
    if (image.mCelStreams.empty()) {
        // Plain bits are row-major with mWidth pixels per row; only the part inside both the image
        // and the texture is copied.
        int cw = std::min(tw, image.mWidth - x), ch = std::min(th, image.mHeight - y);
        if (cw > 0 && ch > 0 && image.HasBits()) {
            for (int r = 0; r < ch; ++r) {
                uint32_t* out = row(r);
                std::memcpy(out, image.mBits.data() + size_t(y + r) * image.mWidth + x, size_t(cw) * 4);
                // As with surface copies, the last column and row are repeated once where the
                // texture has room, keeping filtered edges inside the image.
                if (cw < rowLength) out[cw] = out[cw - 1];
            }
            if (ch < th) std::memcpy(row(ch), row(ch - 1), size_t(std::min(cw + 1, rowLength)) * 4);
        }
    } else {
        int celW = image.GetCelWidth(), celH = image.GetCelHeight();
        // The cel holding (x, y): for 32 by 32 cels in 4 columns, (70, 40) is row 1, column 2,
        // which is cel 6. The stream is decoded only if that cel fits the texture width.
        int cel = celH > 0 && celW > 0 ? (y / celH) * image.mNumCols + x / celW : -1;
        if (cel >= 0 && size_t(cel) < image.mCelStreams.size() && celW <= tw) {
            // The texture is cleared first, so skipped and unwritten texels are zero.
            for (int r = 0; r < th; ++r) std::memset(row(r), 0, size_t(rowLength) * 4);
            int px = 0, py = 0;
            // Writes one pixel at the cursor and advances it across celW, wrapping to the next
            // row; pixels at or past th or celH are dropped.
            auto put = [&](uint32_t value) {
                if (py < th && py < celH) row(py)[px] = value;
                if (++px == celW) {
                    px = 0;
                    ++py;
                }
            };
            for (uint32_t word : image.mCelStreams[size_t(cel)]) {
                // A word with a zero top byte is a run of that many zero pixels; any other word is
                // one literal pixel, so a pixel whose top byte is zero can only come from a run.
                // With celW 2, the word 3 followed by a literal fills (0,0), (1,0) and (0,1) with
                // zero and puts the literal at (1,1).
                if ((word >> 24) == 0) {
                    for (uint32_t n = 0; n < word && py < celH; ++n) put(0);
                } else {
                    put(word);
                }
                // Decoding stops once the cel's last row is full, and any further words are
                // ignored.
                if (py >= celH) break;
            }
        }
    }
    d3d.CheckResult("CopyImageToTexture::UnlockRect", texture.UnlockRect(0));
}

// Maps a point in image coordinates to the piece holding it and clips the requested width and
// height to that piece. Texture coordinates are relative to the piece's full texture size: for a
// 256-wide piece, x 200 and width 100 return width 56, u1 0.78 and u2 1. A point left of, above or
// past the grid returns null with zero size and leaves the other outputs untouched.
platform::DeviceTexture* TextureData::GetTexture(float x, float y, float& width, float& height, float& u1, float& v1,
                                                 float& u2, float& v2, int* pieceIndex) const {
    // Callers pass image coordinates; the grid starts at the region origin.
    x -= float(mRegionX);
    y -= float(mRegionY);
    int col = int(x / float(mPieceWidth)), row = int(y / float(mPieceHeight));
    if (x < 0 || y < 0 || col >= mColumns || row >= mRows) {
        width = height = 0;
        return nullptr;
    }
    int index = row * mColumns + col;
    const Piece& piece = mPieces[size_t(index)];
    float lx = x - float(col * mPieceWidth), ly = y - float(row * mPieceHeight);
    float farX = std::min(lx + width, float(piece.width)), farY = std::min(ly + height, float(piece.height));
    width = farX - lx;
    height = farY - ly;
    u1 = lx / float(piece.width);
    v1 = ly / float(piece.height);
    u2 = farX / float(piece.width);
    v2 = farY / float(piece.height);
    if (pieceIndex) *pieceIndex = index;
    return piece.texture.get();
}

// Returns the cel that a source rectangle's top-left falls in, or -1 without cel storage, without
// a cel size, or outside the cel grid.
int TextureData::CelOf(const FRect& src) const {
    if (!mImage || !(mImage->mFlags & Image::kFlagCelStorage)) return -1;
    int celW = mImage->GetCelWidth(), celH = mImage->GetCelHeight();
    if (celW <= 0 || celH <= 0) return -1;
    int cel = int(src.y / float(celH)) * mImage->mNumCols + int(src.x / float(celW));
    return cel < 0 || cel >= mImage->mNumCols * mImage->mNumRows ? -1 : cel;
}

// Uploads the cel under src when it is not the one already held; for images without cel storage
// nothing happens.
void TextureData::RefreshCel(D3DInterface& d3d, const FRect& src) {
    int cel = CelOf(src);
    if (cel >= 0) CheckCreateTextures(d3d, mImage, cel);
}

namespace {

// Walks a source rectangle in piece steps: fn(piece index, step source x, y, w, h, dest
// offset x, y from the rect's origin, u1, v1, u2, v2).
template <class Fn>
void WalkPieces(const TextureData& grid, const FRect& src, Fn&& fn) {
    // Each inner step asks GetTexture for everything left in the row and advances by the width it
    // allows: width 300 from x 0 with 256-wide pieces goes 256, then 44. A row advances by the
    // height of its last step, which all pieces in a row share. Leaving the grid ends the row, and
    // a row with no step ends the walk, so the loops cannot spin without progress.
    if (src.w <= 0 || src.h <= 0) return;
    float sy = src.y, remainingH = src.h;
    while (remainingH > 0) {
        float sx = src.x, remainingW = src.w, stepH = 0;
        while (remainingW > 0) {
            float w = remainingW, h = remainingH, u1, v1, u2, v2;
            int index = -1;
            grid.GetTexture(sx, sy, w, h, u1, v1, u2, v2, &index);
            if (index < 0 || w <= 0 || h <= 0) break;
            fn(index, sx, sy, w, h, sx - src.x, sy - src.y, u1, v1, u2, v2);
            sx += w;
            remainingW -= w;
            stepH = h;
        }
        if (stepH <= 0) break;
        sy += stepH;
        remainingH -= stepH;
    }
}

}  // namespace

// Draws src at (x, y) unscaled as one textured quad per piece, tinted by color; pieces without a
// texture leave a gap.
void TextureData::Blt(D3DInterface& d3d, const FRect& src, float x, float y, const Color& color) {
    platform::SoftwareDevice* dev = d3d.GetDisplayDevice();
    if (!dev) return;
    RefreshCel(d3d, src);
    uint32_t c = color.ToInt();
    WalkPieces(*this, src, [&](int index, float, float, float w, float h, float ox, float oy, float u1, float v1,
                               float u2, float v2) {
        const Piece& piece = mPieces[size_t(index)];
        if (!piece.texture) return;
        // The half-pixel shift, used in every draw here, aligns texel centres with pixel centres
        // under Direct3D 9 rasterisation rules.
        float dx = x + ox - 0.5f, dy = y + oy - 0.5f;
        // The strip order top-left, bottom-left, top-right, bottom-right makes the two triangles
        // of the quad.
        platform::Vertex quad[4] = {MakeVertex(dx, dy, c, u1, v1), MakeVertex(dx, dy + h, c, u1, v2),
                          MakeVertex(dx + w, dy, c, u2, v1), MakeVertex(dx + w, dy + h, c, u2, v2)};
        d3d.CheckResult("SetTexture", dev->SetTexture(0, piece.texture));
        d3d.CheckResult("DrawPrimitive (Tri)", dev->DrawPrimitiveUP(platform::PrimitiveType::TriangleStrip, 2, quad,
                                                                    sizeof(platform::Vertex)));
    });
}

// Like Blt, but each piece's corners go through matrix before the translation by (x, y). Corners
// are transformed one by one from rectangle-local offsets, so neighbouring pieces still share
// edges under rotation or scale. With centred, the rectangle's centre is the matrix origin.
void TextureData::BltMatrix(D3DInterface& d3d, const Matrix4& matrix, const FRect& src, float x, float y,
                            const Color& color, bool centred) {
    platform::SoftwareDevice* dev = d3d.GetDisplayDevice();
    if (!dev) return;
    RefreshCel(d3d, src);
    uint32_t c = color.ToInt();
    float cx = centred ? -src.w / 2 : 0.0f, cy = centred ? -src.h / 2 : 0.0f;
    WalkPieces(*this, src, [&](int index, float, float, float w, float h, float ox, float oy, float u1, float v1,
                               float u2, float v2) {
        const Piece& piece = mPieces[size_t(index)];
        if (!piece.texture) return;
        auto corner = [&](float px, float py, float u, float v) {
            Vector3 p = Apply(matrix, px + cx, py + cy);
            return MakeVertex(p.x + x - 0.5f, p.y + y - 0.5f, c, u, v);
        };
        platform::Vertex quad[4] = {corner(ox, oy, u1, v1), corner(ox, oy + h, u1, v2), corner(ox + w, oy, u2, v1),
                          corner(ox + w, oy + h, u2, v2)};
        d3d.CheckResult("SetTexture gTexture", dev->SetTexture(0, piece.texture));
        d3d.CheckResult("DrawPrimitive (Tri) 3", dev->DrawPrimitiveUP(platform::PrimitiveType::TriangleStrip, 2, quad,
                                                                      sizeof(platform::Vertex)));
    });
}

// Draws src with a second texture stage sampling the mask. The mask area must lie in one mask
// piece unless the mask has only a single piece, in which case the clipped area GetTexture returns
// is used.
void TextureData::BltMasked(D3DInterface& d3d, const FRect& src, float x, float y, TextureData& mask,
                            const FRect& maskRect, const Color& color) {
    platform::SoftwareDevice* dev = d3d.GetDisplayDevice();
    if (!dev || src.w <= 0 || src.h <= 0) return;
    RefreshCel(d3d, src);
    // The mask rectangle is looked up once, and its texture coordinates are then shared out over
    // the source pieces.
    float mw = maskRect.w, mh = maskRect.h, mu1, mv1, mu2, mv2;
    int maskIndex = -1;
    mask.GetTexture(maskRect.x, maskRect.y, mw, mh, mu1, mv1, mu2, mv2, &maskIndex);
    if (maskIndex < 0 || !mask.mPieces[size_t(maskIndex)].texture) return;
    if (mask.mPieces.size() != 1 && (mw < maskRect.w || mh < maskRect.h)) return;
    uint32_t c = color.ToInt();
    d3d.CheckResult("SetFVF", dev->SetFVF(platform::kFvfTwoTextures));
    d3d.CheckResult("SetTexture gTexture", dev->SetTexture(1, mask.mPieces[size_t(maskIndex)].texture));
    WalkPieces(*this, src, [&](int index, float, float, float w, float h, float ox, float oy, float u1, float v1,
                               float u2, float v2) {
        const Piece& piece = mPieces[size_t(index)];
        if (!piece.texture) return;
        // Mask coordinates follow the fraction of src a step covers: with src width 300, the step
        // at ox 256 of width 44 takes mask u from about 85% to 100% of its range.
        float fx1 = ox / src.w, fx2 = (ox + w) / src.w, fy1 = oy / src.h, fy2 = (oy + h) / src.h;
        float su1 = mu1 + (mu2 - mu1) * fx1, su2 = mu1 + (mu2 - mu1) * fx2;
        float sv1 = mv1 + (mv2 - mv1) * fy1, sv2 = mv1 + (mv2 - mv1) * fy2;
        float dx = x + ox - 0.5f, dy = y + oy - 0.5f;
        platform::Vertex2 quad[4] = {{dx, dy, 0, c, u1, v1, su1, sv1},
                           {dx, dy + h, 0, c, u1, v2, su1, sv2},
                           {dx + w, dy, 0, c, u2, v1, su2, sv1},
                           {dx + w, dy + h, 0, c, u2, v2, su2, sv2}};
        d3d.CheckResult("SetTexture gTexture", dev->SetTexture(0, piece.texture));
        d3d.CheckResult("DrawPrimitive (Tri) 1", dev->DrawPrimitiveUP(platform::PrimitiveType::TriangleStrip, 2, quad,
                                                                      sizeof(platform::Vertex2)));
    });
    // The vertex format and stage 1 are reset for later single-texture draws.
    dev->SetFVF(platform::kFvfStandard);
    dev->SetTexture(1, nullptr);
}

namespace {

// Draws and empties each piece's queued quads with that piece's texture. Quads are four vertices
// in the Blt order, each turned into two indexed triangles (b, b+1, b+2 and b+2, b+1, b+3). Lists
// that are empty or whose piece has no texture are skipped, and clearing keeps the capacity for
// the next batch.
template <class V>
void DrawPieceBatches(D3DInterface& d3d, const std::vector<TextureData::Piece>& pieces,
                      std::vector<std::vector<V>>& lists) {
    platform::SoftwareDevice* dev = d3d.GetDisplayDevice();
    for (size_t p = 0; p < lists.size() && p < pieces.size(); ++p) {
        std::vector<V>& verts = lists[p];
        if (verts.empty() || !pieces[p].texture) continue;
        d3d.CheckResult("SetTexture", dev->SetTexture(0, pieces[p].texture));
        size_t quads = verts.size() / 4;
        // Split long batches so every index fits 16 bits.
        for (size_t first = 0; first < quads; first += kMaxQuadsPerDraw) {
            // Indices always restart at 0 while the vertex pointer moves instead, so 16384 quads
            // use indices up to 65535.
            size_t n = std::min(kMaxQuadsPerDraw, quads - first);
            sIndices.resize(n * 6);
            for (size_t q = 0; q < n; ++q) {
                uint16_t b = uint16_t(q * 4);
                uint16_t* i = &sIndices[q * 6];
                i[0] = b;
                i[1] = uint16_t(b + 1);
                i[2] = uint16_t(b + 2);
                i[3] = uint16_t(b + 2);
                i[4] = uint16_t(b + 1);
                i[5] = uint16_t(b + 3);
            }
            d3d.CheckResult(
                "DrawIndexedPrimitiveUP",
                dev->DrawIndexedPrimitiveUP(platform::PrimitiveType::TriangleList, 0, uint32_t(n * 4), uint32_t(n * 2),
                                            sIndices.data(), verts.data() + first * 4, sizeof(V)));
        }
        verts.clear();
    }
}

}  // namespace

// Draws a list of queued quads, collecting their piece steps per piece so each texture is bound
// once per flush. A quad marked untransformed is placed at its offset; otherwise its matrix is
// applied about the source centre before the translation. A mask must be a single piece with a
// texture, and it spans each whole quad.
void TextureData::BltTransformed(D3DInterface& d3d, const std::vector<QueuedQuad>& quads, TextureData* mask) {
    platform::SoftwareDevice* dev = d3d.GetDisplayDevice();
    if (!dev || quads.empty()) return;
    float mu2 = 1, mv2 = 1;
    if (mask) {
        if (mask->mPieces.size() != 1 || !mask->mPieces[0].texture) return;
        // Mask coordinates end at the mask's content, not its padded texture: a 100-wide region in
        // a 128 piece gives 0.78.
        mu2 = float(mask->mRegionWidth) / float(mask->mPieces[0].width);
        mv2 = float(mask->mRegionHeight) / float(mask->mPieces[0].height);
    }
    auto drawQueued = [&] {
        if (mask) {
            d3d.CheckResult("SetFVF", dev->SetFVF(platform::kFvfTwoTextures));
            d3d.CheckResult("SetTexture", dev->SetTexture(1, mask->mPieces[0].texture));
            DrawPieceBatches(d3d, mPieces, sPieceVerts2);
            dev->SetFVF(platform::kFvfStandard);
            dev->SetTexture(1, nullptr);
        } else {
            DrawPieceBatches(d3d, mPieces, sPieceVerts);
        }
    };
    // The shared lists are grown to at least this grid's piece count and never shrunk, so the
    // indexes from WalkPieces are always in range.
    if (mask) sPieceVerts2.resize(std::max(sPieceVerts2.size(), mPieces.size()));
    else sPieceVerts.resize(std::max(sPieceVerts.size(), mPieces.size()));
    int queuedCel = -1;
    for (const QueuedQuad& q : quads) {
        FRect src{q.srcX, q.srcY, q.srcW, q.srcH};
        // Empty quads are skipped before cel tracking, so they never cause a flush.
        if (src.w <= 0 || src.h <= 0) continue;
        // With cel storage the textures hold one cel at a time: the quads queued from another
        // cel are drawn before the textures are filled with this one.
        const int cel = CelOf(src);
        if (cel >= 0 && cel != queuedCel) {
            if (queuedCel >= 0) drawQueued();
            queuedCel = cel;
        }
        RefreshCel(d3d, src);
        uint32_t c = q.color.ToInt();
        WalkPieces(*this, src, [&](int index, float, float, float w, float h, float ox, float oy, float u1, float v1,
                                   float u2, float v2) {
            auto pos = [&](float px, float py) {
                if (q.untransformed) return Vector3{q.x + px - 0.5f, q.y + py - 0.5f, 0};
                Vector3 p = Apply(q.matrix, px - src.w / 2, py - src.h / 2);
                return Vector3{p.x + q.x - 0.5f, p.y + q.y - 0.5f, 0};
            };
            Vector3 p[4] = {pos(ox, oy), pos(ox, oy + h), pos(ox + w, oy), pos(ox + w, oy + h)};
            float su[2] = {u1, u2}, sv[2] = {v1, v2};
            if (mask) {
                // Mask coordinates follow the fraction of the quad the step covers, scaled to the
                // mask's content.
                float mx1 = ox / src.w * mu2, mx2 = (ox + w) / src.w * mu2;
                float my1 = oy / src.h * mv2, my2 = (oy + h) / src.h * mv2;
                auto& list = sPieceVerts2[size_t(index)];
                list.push_back({p[0].x, p[0].y, 0, c, su[0], sv[0], mx1, my1});
                list.push_back({p[1].x, p[1].y, 0, c, su[0], sv[1], mx1, my2});
                list.push_back({p[2].x, p[2].y, 0, c, su[1], sv[0], mx2, my1});
                list.push_back({p[3].x, p[3].y, 0, c, su[1], sv[1], mx2, my2});
            } else {
                auto& list = sPieceVerts[size_t(index)];
                list.push_back(MakeVertex(p[0].x, p[0].y, c, su[0], sv[0]));
                list.push_back(MakeVertex(p[1].x, p[1].y, c, su[0], sv[1]));
                list.push_back(MakeVertex(p[2].x, p[2].y, c, su[1], sv[0]));
                list.push_back(MakeVertex(p[3].x, p[3].y, c, su[1], sv[1]));
            }
        });
    }
    // Flushes whatever remains, which is every quad when no cel change occurred.
    drawQueued();
}

// Masked variant of BltTransformed; the mask rules there apply.
void TextureData::BltBatchMasked(D3DInterface& d3d, const std::vector<QueuedQuad>& quads, TextureData& mask) {
    BltTransformed(d3d, quads, &mask);
}

namespace {

// A vertex during texture-space clipping: position, texture position in region pixels, and colour
// channels as floats so they can be interpolated at crossings.
struct ClipVertex {
    float x, y, u, v;  // u, v in region pixels
    float a, r, g, b;
};

ClipVertex Lerp(const ClipVertex& p, const ClipVertex& q, float t) {
    return {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.u + (q.u - p.u) * t, p.v + (q.v - p.v) * t,
            p.a + (q.a - p.a) * t, p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t};
}

// Keeps the part of a polygon on one side of u = k (axis 0) or v = k (axis 1). Crossings are
// computed from the edge's endpoints in a fixed order, so neighbouring pieces meet exactly.
void ClipPolygon(std::vector<ClipVertex>& poly, int axis, float k, bool keepAbove) {
    // One clipping pass: each edge keeps its start point if inside and adds the crossing when it
    // enters or leaves. Points exactly on the line count as inside. A crossing is computed only
    // when one end is inside and the other is not, so the two coordinates differ and t lies in
    // 0..1. A polygon wholly outside comes back empty.
    std::vector<ClipVertex> out;
    auto coord = [&](const ClipVertex& p) { return axis == 0 ? p.u : p.v; };
    auto inside = [&](const ClipVertex& p) { return keepAbove ? coord(p) >= k : coord(p) <= k; };
    for (size_t i = 0; i < poly.size(); ++i) {
        const ClipVertex& p = poly[i];
        const ClipVertex& q = poly[(i + 1) % poly.size()];
        if (inside(p)) out.push_back(p);
        if (inside(p) != inside(q)) {
            bool ordered = coord(p) < coord(q) || (coord(p) == coord(q) && (p.x < q.x || (p.x == q.x && p.y < q.y)));
            const ClipVertex& a = ordered ? p : q;
            const ClipVertex& b = ordered ? q : p;
            float t = (k - coord(a)) / (coord(b) - coord(a));
            out.push_back(Lerp(a, b, t));
        }
    }
    poly.swap(out);
}

uint32_t PackColor(const ClipVertex& p) {
    // Rounds each channel, clamps it to 0..255 and packs alpha, red, green and blue from the top
    // byte down, the same layout the triangle code unpacks.
    auto ch = [](float v) { return uint32_t(std::clamp(int(std::lround(v)), 0, 255)); };
    return (ch(p.a) << 24) | (ch(p.r) << 16) | (ch(p.g) << 8) | ch(p.b);
}

}  // namespace

// Draws count triangles of three vertices each, with texture coordinates 0..1 over the region,
// shifted by (offsetX, offsetY). A vertex colour of 0 takes color instead.
void TextureData::BltTriangles(D3DInterface& d3d, const TriVertex (*triangles)[3], int count, const Color& color,
                               float offsetX, float offsetY) {
    platform::SoftwareDevice* dev = d3d.GetDisplayDevice();
    if (!dev || count <= 0 || mPieces.empty()) return;
    uint32_t fallback = color.ToInt();
    // When one piece holds the whole region, coordinates are scaled by mMaxU and mMaxV onto the
    // used part of the texture and drawn in groups of 100 triangles, matching the 300-vertex
    // buffer.
    if (mMaxU <= 1.0f && mMaxV <= 1.0f) {
        if (!mPieces[0].texture) return;
        d3d.CheckResult("SetTexture", dev->SetTexture(0, mPieces[0].texture));
        platform::Vertex verts[300];
        for (int first = 0; first < count; first += 100) {
            int n = std::min(100, count - first);
            for (int t = 0; t < n; ++t)
                for (int k = 0; k < 3; ++k) {
                    const TriVertex& in = triangles[first + t][k];
                    verts[t * 3 + k] = MakeVertex(in.x + offsetX, in.y + offsetY, in.color ? in.color : fallback,
                                                  in.u * mMaxU, in.v * mMaxV);
                }
            d3d.CheckResult("DrawPrimitive (TriList)",
                            dev->DrawPrimitiveUP(platform::PrimitiveType::TriangleList, uint32_t(n), verts,
                                                 sizeof(platform::Vertex)));
        }
        return;
    }
    // Several pieces: each piece draws the part of the triangle whose texture coordinates fall
    // inside it, so no piece shows its clamped edge beyond its own area.
    std::vector<ClipVertex> poly;
    std::vector<platform::Vertex> fan;
    for (int t = 0; t < count; ++t) {
        ClipVertex tri[3];
        float minU = 1e30f, maxU = -1e30f, minV = 1e30f, maxV = -1e30f;
        for (int k = 0; k < 3; ++k) {
            const TriVertex& in = triangles[t][k];
            uint32_t c = in.color ? in.color : fallback;
            // Texture coordinates become region pixels, so they can be compared directly with
            // piece bounds.
            tri[k] = {in.x + offsetX, in.y + offsetY, in.u * float(mRegionWidth), in.v * float(mRegionHeight),
                      float(c >> 24), float((c >> 16) & 255), float((c >> 8) & 255), float(c & 255)};
            minU = std::min(minU, tri[k].u);
            maxU = std::max(maxU, tri[k].u);
            minV = std::min(minV, tri[k].v);
            maxV = std::max(maxV, tri[k].v);
        }
        // Only pieces under the bounding box of the texture coordinates are visited, clamped to
        // the grid: with 256-wide pieces, u from 200 to 300 gives columns 0 to ceil(1.17) - 1 = 1.
        // Coordinates outside the region map onto the edge pieces.
        int c0 = std::clamp(int(std::floor(minU / float(mPieceWidth))), 0, mColumns - 1);
        int c1 = std::clamp(int(std::ceil(maxU / float(mPieceWidth))) - 1, c0, mColumns - 1);
        int r0 = std::clamp(int(std::floor(minV / float(mPieceHeight))), 0, mRows - 1);
        int r1 = std::clamp(int(std::ceil(maxV / float(mPieceHeight))) - 1, r0, mRows - 1);
        for (int row = r0; row <= r1; ++row)
            for (int col = c0; col <= c1; ++col) {
                const Piece& piece = mPieces[size_t(row * mColumns + col)];
                if (!piece.texture) continue;
                poly.assign(tri, tri + 3);
                float left = float(col * mPieceWidth), top = float(row * mPieceHeight);
                // Sides on the grid's outer edge are not clipped, so parts outside the region stay
                // with the outer pieces instead of being dropped. Up to four passes turn the
                // triangle into a convex polygon of at most seven vertices.
                if (col > 0) ClipPolygon(poly, 0, left, true);
                if (col < mColumns - 1) ClipPolygon(poly, 0, left + float(mPieceWidth), false);
                if (row > 0) ClipPolygon(poly, 1, top, true);
                if (row < mRows - 1) ClipPolygon(poly, 1, top + float(mPieceHeight), false);
                // A piece the triangle only touches is skipped.
                if (poly.size() < 3) continue;
                fan.clear();
                // Texture coordinates are made relative to the piece and its full texture size,
                // and colours interpolated at crossings are packed back.
                for (const ClipVertex& p : poly)
                    fan.push_back(MakeVertex(p.x, p.y, PackColor(p), (p.u - left) / float(piece.width),
                                             (p.v - top) / float(piece.height)));
                d3d.CheckResult("SetTexture gTexture", dev->SetTexture(0, piece.texture));
                d3d.CheckResult("DrawPrimitive (Tri) 4",
                                dev->DrawPrimitiveUP(platform::PrimitiveType::TriangleFan, uint32_t(fan.size() - 2),
                                                     fan.data(), sizeof(platform::Vertex)));
            }
    }
}

// Draws the part of src in one piece as a grid of columns by rows cells, transformed about its
// centre and moved to (x, y). GetTexture clips src to the piece holding its top-left, so anything
// beyond that piece is not drawn.
void TextureData::BltTessellated(D3DInterface& d3d, const Matrix4& matrix, const FRect& srcIn, int columns, int rows,
                                 float x, float y, const Color& color) {
    platform::SoftwareDevice* dev = d3d.GetDisplayDevice();
    if (!dev || columns <= 0 || rows <= 0 || srcIn.w <= 0 || srcIn.h <= 0) return;
    // The grid has (columns + 1) * (rows + 1) vertices, and each must fit a 16-bit index: 255 by
    // 255 gives exactly 65536, the largest allowed.
    if (int64_t(columns + 1) * (rows + 1) > 65536) return;  // 16-bit indices
    RefreshCel(d3d, srcIn);
    FRect src = srcIn;
    float u1, v1, u2, v2;
    int index = -1;
    GetTexture(src.x, src.y, src.w, src.h, u1, v1, u2, v2, &index);
    if (index < 0 || !mPieces[size_t(index)].texture || src.w <= 0 || src.h <= 0) return;
    // Only the four corners go through the matrix; inner vertices are blended bilinearly between
    // them.
    Vector3 corner[4] = {Apply(matrix, -src.w / 2, -src.h / 2), Apply(matrix, src.w / 2, -src.h / 2),
                         Apply(matrix, -src.w / 2, src.h / 2), Apply(matrix, src.w / 2, src.h / 2)};
    for (Vector3& p : corner) {
        p.x += x - 0.5f;
        p.y += y - 0.5f;
    }
    // Every vertex gets the same normal, the cross product of the two edges from the top-left
    // corner, not normalised.
    float ex[3] = {corner[1].x - corner[0].x, corner[1].y - corner[0].y, corner[1].z - corner[0].z};
    float ey[3] = {corner[2].x - corner[0].x, corner[2].y - corner[0].y, corner[2].z - corner[0].z};
    float n[3] = {ex[1] * ey[2] - ex[2] * ey[1], ex[2] * ey[0] - ex[0] * ey[2], ex[0] * ey[1] - ex[1] * ey[0]};
    uint32_t c = color.ToInt();
    sMeshVerts.clear();
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= columns; ++i) {
            float fx = float(i) / float(columns), fy = float(j) / float(rows);
            // Bilinear blend of the four corners, taken in the order top-left, top-right,
            // bottom-left, bottom-right.
            auto mix = [&](float a, float b, float cc, float d) {
                return (a * (1 - fx) + b * fx) * (1 - fy) + (cc * (1 - fx) + d * fx) * fy;
            };
            sMeshVerts.push_back(platform::MeshVertex{mix(corner[0].x, corner[1].x, corner[2].x, corner[3].x),
                                            mix(corner[0].y, corner[1].y, corner[2].y, corner[3].y), 0.0f, n[0], n[1],
                                            n[2], c, u1 + (u2 - u1) * fx, v1 + (v2 - v1) * fy});
        }
    sIndices.clear();
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            // a and b are a cell's top corners and cc and d the ones below; the cell becomes
            // triangles (a, cc, b) and (b, cc, d).
            uint16_t a = uint16_t(j * (columns + 1) + i), b = uint16_t(a + 1), cc = uint16_t(a + columns + 1),
                     d = uint16_t(cc + 1);
            sIndices.insert(sIndices.end(), {a, cc, b, b, cc, d});
        }
    d3d.CheckResult("SetTexture", dev->SetTexture(0, mPieces[size_t(index)].texture));
    d3d.CheckResult("SetFVF", dev->SetFVF(platform::kFvfMesh));
    d3d.CheckResult("DrawIndexedPrimitiveUP",
                    dev->DrawIndexedPrimitiveUP(platform::PrimitiveType::TriangleList, 0, uint32_t(sMeshVerts.size()),
                                                uint32_t(columns * rows * 2), sIndices.data(), sMeshVerts.data(),
                                                sizeof(platform::MeshVertex)));
    // Only the vertex format is restored; the piece texture stays bound on stage 0.
    dev->SetFVF(platform::kFvfStandard);
}
