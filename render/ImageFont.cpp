/*
 * Implements ImageFont: choosing active layers from the shared font descriptor, measuring text,
 * and drawing it. Tag, size and scale changes only clear mActiveListValid; Prepare rebuilds the
 * layer list under the global gImageFontLock on next use. Layers at the font's own size with scale
 * 1 reuse the descriptor's image and rects. Other layers get an owned image with the characters
 * redrawn at the layer factor. DrawStringEx queues one record per character per layer into five
 * shared order buckets, draws them bucket by bucket, and then restores the context's state.
 */
#include "render/ImageFont.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "core/IntRange.h"
#include "render/D3DInterface.h"
#include "render/DeviceLimits.h"
#include "render/FontData.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "core/CritSect.h"
#include "core/StringUtil.h"

namespace {

// One queued character quad.
struct DrawRecord {
    Image* image;
    int x, y;
    Rect src;
    int drawMode;
    Color color;
};

// At most this many records are queued in one DrawStringEx call; past that, the rest of the string
// is dropped.
constexpr int kRecordPool = 4096;
// Bucket index is layer base order + character order + 2, clamped to 0..4, so orders -2..2 stay
// distinct.
constexpr int kBuckets = 5;

// Shared by every image font: the drawing lock and the draw-order buckets it guards.
CritSect gImageFontLock;
// Shared by all fonts and touched only under gImageFontLock; DrawStringEx empties them on entry.
std::array<std::vector<DrawRecord>, kBuckets> gBuckets;
int gRecordsUsed = 0;

bool Contains(const std::vector<WString>& tags, const WString& tag) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// CopyImage: a new image of the same size holding a copy of the pixels (the copy owns it).
std::unique_ptr<Image> CopyImage(Image* source) {
    if (!source) return nullptr;
    auto copy = std::make_unique<Image>(source->mDevice, false);
    // With no pixels from the source, the copy gets none either.
    if (uint32_t* bits = source->GetBits()) {
        copy->SetBits(source->mWidth, source->mHeight, false, bits);
        copy->mPremultiplyOnStore = source->mPremultiplyOnStore;  // the pixels keep their form
    }
    return copy;
}

}  // namespace

ImageFont::ImageFont(const std::string& descriptorPath, bool batch, double scale)
    : mFontData(std::make_shared<FontData>()), mScale(scale) {
    mBatch = batch;
    mFontData->mBatch = batch;
    mFontData->Load(true, descriptorPath);
    mPointSize = mFontData->mDefaultPointSize;
    Prepare();
}

// The lock keeps the source's layer list from being rebuilt or destroyed mid-copy. Descriptor
// images are shared, while owned (scaled) images are copied, so each font frees only its own.
ImageFont::ImageFont(const ImageFont& other)
    : Font(other),
      mFontData(other.mFontData),
      mPointSize(other.mPointSize),
      mTagVector(other.mTagVector),
      mScale(other.mScale) {
    AutoCrit lock(gImageFontLock);
    const bool valid = other.mActiveListValid.load(std::memory_order_acquire);
    if (valid) {
        for (const ActiveFontLayer& layer : other.mActiveLayerList) {
            ActiveFontLayer& copy = mActiveLayerList.emplace_back();
            copy.mBaseFontLayer = layer.mBaseFontLayer;
            copy.mImage = layer.mImage;
            copy.mCharRects = layer.mCharRects;
            if (layer.mOwnedImage) copy.mOwnedImage = CopyImage(layer.mOwnedImage.get());
        }
    }
    // An invalid source leaves the copy to build its own layers at its first Prepare.
    mActiveListValid.store(valid, std::memory_order_release);
}

ImageFont::~ImageFont() {
    // Owned layer images go with the layers; the lock keeps a concurrent copy from reading them.
    AutoCrit lock(gImageFontLock);
    mActiveLayerList.clear();
}

bool ImageFont::IsLoaded() const { return mFontData->mLoaded; }

int ImageFont::GetDefaultPointSize() const { return mFontData->mDefaultPointSize; }

// Setters only invalidate; the rebuild waits for the next Prepare from measuring or drawing.
void ImageFont::SetPointSize(int pointSize) {
    mPointSize = pointSize;
    Invalidate();
}

void ImageFont::SetScale(double scale) {
    mScale = scale;
    Invalidate();
}

bool ImageFont::AddTag(const WString& tag) {
    // Tags are stored case-folded, so AddTag, RemoveTag and HasTag ignore case. Layer tag lists
    // are compared against these folded values exactly as stored.
    const WString folded = WStringToUpperOrLower(tag);
    if (Contains(mTagVector, folded)) return false;
    mTagVector.push_back(folded);
    Invalidate();
    return true;
}

bool ImageFont::RemoveTag(const WString& tag) {
    auto it = std::find(mTagVector.begin(), mTagVector.end(), WStringToUpperOrLower(tag));
    if (it == mTagVector.end()) return false;
    mTagVector.erase(it);
    Invalidate();
    return true;
}

bool ImageFont::HasTag(const WString& tag) const { return Contains(mTagVector, WStringToUpperOrLower(tag)); }

WString ImageFont::GetDefine(const WString& name) const {
    const DataElement* element = mFontData->GetDefine(name);
    return element ? DescParser::DataToString(element) : WString();
}

// Double-checked: the acquire load skips the lock when the list is valid, and the reload under the
// lock spares a waiting thread a second rebuild. The same thread takes the lock nested, since
// BuildActiveLayers takes it again and DrawStringEx already holds it.
void ImageFont::Prepare() {
    if (mActiveListValid.load(std::memory_order_acquire)) return;
    AutoCrit lock(gImageFontLock);
    if (mActiveListValid.load(std::memory_order_relaxed)) return;
    BuildActiveLayers();
    mActiveListValid.store(true, std::memory_order_release);
}

// A layer point size of 0 means only the font scale applies. Example: point size 15, scale 1,
// layer 10 gives factor 1.5.
double ImageFont::LayerFactor(const FontLayer& layer) const {
    if (layer.mPointSize == 0) return mScale;
    return double(mPointSize) * mScale / double(layer.mPointSize);
}

void ImageFont::BuildActiveLayers() {
    // Without loaded data, the previous list and metrics are left unchanged.
    if (!mFontData->mLoaded) return;
    AutoCrit lock(gImageFontLock);
    mActiveLayerList.clear();
    mAscent = mAscentPadding = mHeight = mLineSpacingOffset = 0;
    bool first = true;
    for (const FontLayer& layer : mFontData->mFontLayerList) {
        // Skipped below mMinPointSize or above mMaxPointSize; -1 means no upper bound.
        if (layer.mMinPointSize > mPointSize) continue;
        if (layer.mMaxPointSize != -1 && layer.mMaxPointSize < mPointSize) continue;
        // Applies only if every required tag is set on the font and none of the font's tags is
        // excluded by the layer.
        bool applies = true;
        for (const WString& tag : layer.mRequiredTags) applies = applies && Contains(mTagVector, tag);
        for (const WString& tag : mTagVector) applies = applies && !Contains(layer.mExcludedTags, tag);
        if (!applies) continue;

        const double f = LayerFactor(layer);
        ActiveFontLayer& active = mActiveLayerList.emplace_back();
        active.mBaseFontLayer = &layer;
        if (mScale == 1.0 && (layer.mPointSize == 0 || layer.mPointSize == mPointSize)) {
            active.mImage = layer.mImage;
            for (const auto& [c, data] : layer.mCharDataMap) active.mCharRects[c] = data.mImageRect;
        } else {
            BuildScaledLayer(active, f);
        }

        const int ascent = TruncateToInt(layer.mAscent * f), padding = TruncateToInt(layer.mAscentPadding * f);
        const int height = TruncateToInt(layer.mHeight * f), spacing = TruncateToInt(layer.mLineSpacingOffset * f);
        // Font metrics take the largest ascent, height and line spacing and the smallest ascent
        // padding, each already truncated by its layer's factor.
        if (first) {
            mAscent = ascent;
            mAscentPadding = padding;
            mHeight = height;
            mLineSpacingOffset = spacing;
            first = false;
        } else {
            mAscent = std::max(mAscent, ascent);
            mAscentPadding = std::min(mAscentPadding, padding);
            mHeight = std::max(mHeight, height);
            mLineSpacingOffset = std::max(mLineSpacingOffset, spacing);
        }
    }
}

// Lays the characters out left to right in one strip: its width is the sum of the scaled widths
// and its height the tallest one, and each character's rect points into the strip. Example: widths
// 10 and 6 at factor 1.5 give rects at x 0 (w 15) and x 15 (w 9).
void ImageFont::BuildScaledLayer(ActiveFontLayer& active, double factor) {
    const FontLayer& layer = *active.mBaseFontLayer;
    // The characters side by side, each stretched by the factor.
    int64_t width = 0;
    int height = 0;
    for (const auto& [c, data] : layer.mCharDataMap) {
        const int w = std::max(0, TruncateToInt(data.mImageRect.w * factor));
        const int h = std::max(0, TruncateToInt(data.mImageRect.h * factor));
        // x saturates at INT_MAX; a strip that wide is rejected below anyway.
        active.mCharRects[c] = Rect{int(std::min<int64_t>(width, 2147483647)), 0, w, h};
        width += w;
        height = std::max(height, h);
    }
    Image* source = layer.mImage;
    D3DInterface* d3d = source ? source->mDevice : nullptr;
    // Beyond what any image may hold, the layer draws nothing.
    if (!d3d || !d3d->GetDisplayDevice() || width <= 0 || height <= 0 || width > 32767 || height > 32767 ||
        uint64_t(width) * uint64_t(height) > (uint64_t(1) << 25))
        return;
    const int w = int(width), h = height;

    // Draws each character whose strip rect overlaps the target's window at originX, originY. The
    // vertical test checks only to.h because every rect starts at y 0.
    auto drawChars = [&](Image* target, int originX, int originY) {
        Graphics g(target);
        g.Translate(float(-originX), float(-originY));
        for (const auto& [c, data] : layer.mCharDataMap) {
            const Rect& to = active.mCharRects[c];
            if (to.w <= 0 || to.h <= 0 || data.mImageRect.w <= 0 || data.mImageRect.h <= 0) continue;
            if (to.x + to.w <= originX || to.x >= originX + target->mWidth || to.h <= originY) continue;
            g.DrawImageInRect(source, to, data.mImageRect);
        }
    };

    // Clamped to at least 1 so the tiling loop below always advances.
    const int maxW = std::max(gDeviceLimits.maxTextureWidth, 1), maxH = std::max(gDeviceLimits.maxTextureHeight, 1);
    if (w <= maxW && h <= maxH) {
        auto image = std::make_unique<Image>(d3d, true);
        image->Create(w, h);
        image->Clear();
        drawChars(image.get(), 0, 0);
        active.mOwnedImage = std::move(image);
        return;
    }
    // Larger than one texture: drawn in pieces through a scratch target, gathered row by row.
    std::vector<uint32_t> pixels(size_t(w) * size_t(h), 0u);
    Image piece(d3d, true);
    piece.Create(std::min(w, maxW), std::min(h, maxH));
    // Tiles the strip with one scratch target, clearing and redrawing it per tile and copying its
    // cw x ch part into pixels. Tiles whose read-back gives no bits stay zero. Example: w 5000
    // with maxW 4096 gives tiles at x 0 (4096 wide) and x 4096 (904 wide).
    for (int y = 0; y < h; y += piece.mHeight)
        for (int x = 0; x < w; x += piece.mWidth) {
            piece.Clear();
            drawChars(&piece, x, y);
            const uint32_t* bits = piece.GetBits();
            if (!bits) continue;
            const int cw = std::min(piece.mWidth, w - x), ch = std::min(piece.mHeight, h - y);
            for (int row = 0; row < ch; ++row)
                std::memcpy(&pixels[size_t(y + row) * size_t(w) + size_t(x)], bits + size_t(row) * piece.mWidth,
                            size_t(cw) * 4);
        }
    auto image = std::make_unique<Image>(d3d, false);
    image->SetBits(w, h, false, pixels.data());
    image->mPremultiplyOnStore = true;  // drawn through premultiplied blending already
    active.mOwnedImage = std::move(image);
}

// Returns the widest value over the active layers of truncated scaled advance plus scaled kerning,
// where kerning is the pair offset (0 if none) plus layer spacing. previous 0 means no kerning;
// with no active layers the result is 0.
int ImageFont::CharWidthKern(WChar c, WChar previous) const {
    PrepareConst();
    const bool hasPrevious = previous != 0;
    c = mFontData->MapChar(c);
    previous = mFontData->MapChar(previous);
    int64_t best = 0;
    bool first = true;
    for (const ActiveFontLayer& active : mActiveLayerList) {
        const FontLayer& layer = *active.mBaseFontLayer;
        const double f = LayerFactor(layer);
        const CharData* data = layer.FindCharData(c);
        const int64_t width = data ? TruncateToInt(data->mWidth * f) : 0;
        int64_t kerning = 0;
        if (hasPrevious && data) {
            int offset = 0;
            if (const CharData* before = layer.FindCharData(previous)) {
                auto it = before->mKerningOffsets.find(c);
                if (it != before->mKerningOffsets.end()) offset = it->second;
            }
            kerning = TruncateToInt((double(offset) + layer.mSpacing) * f);
        }
        best = first ? width + kerning : std::max(best, width + kerning);
        first = false;
    }
    return SaturateToInt(best);
}

// Sums in 64 bits and saturates once at the end.
int ImageFont::StringWidth(const WString& text) const {
    int64_t width = 0;
    WChar previous = 0;
    for (WChar c : text) {
        width += CharWidthKern(c, previous);
        previous = c;
    }
    return SaturateToInt(width);
}

void ImageFont::DrawString(Graphics& g, int x, int y, const WString& text, const Color& color, const FRect& clip) {
    DrawStringEx(g, x, y, text, color, clip, nullptr, nullptr);
}

void ImageFont::DrawStringEx(Graphics& g, int x, int y, const WString& text, const Color& color, const FRect&,
                             std::vector<Rect>* outRects, int* outWidth) {
    // Held for the whole call because the buckets and record count are shared by every font.
    AutoCrit lock(gImageFontLock);
    for (auto& bucket : gBuckets) bucket.clear();
    gRecordsUsed = 0;
    if (outRects) outRects->clear();
    if (!mFontData->mLoaded) {
        if (outWidth) *outWidth = 0;
        return;
    }
    Prepare();
    const Color drawColor = Color::Multiply(color, mColor);

    int64_t pen = x;
    bool full = false;
    // The pen moves by the largest advance plus kerning among layers that have the character; if
    // no layer has it, the pen stays put.
    for (size_t i = 0; i < text.size() && !full; ++i) {
        const WChar c = mFontData->MapChar(text[i]);
        // Drawing kerns against the next character, while measuring kerns against the previous
        // one.
        const WChar next = i + 1 < text.size() ? mFontData->MapChar(text[i + 1]) : 0;
        int64_t newPen = pen;
        for (const ActiveFontLayer& active : mActiveLayerList) {
            const FontLayer& layer = *active.mBaseFontLayer;
            const CharData* data = layer.FindCharData(c);
            if (!data) continue;
            if (gRecordsUsed >= kRecordPool) {
                full = true;
                break;
            }
            // The point-size quotient is an integer one here (15 / 10 draws at 1), unlike
            // measuring; the pre-scaled layer images use the real factor.
            const double factor =
                layer.mPointSize != 0 ? mScale * double(mPointSize / layer.mPointSize) : mScale;
            int64_t kerning = 0;
            if (next != 0) {
                auto it = data->mKerningOffsets.find(next);
                kerning = int64_t(it == data->mKerningOffsets.end() ? 0 : it->second) + layer.mSpacing;
            }
            int64_t drawX, drawY, advance;
            // The glyph top is baseline y plus layer offset minus ascent plus character offset;
            // the scaled branch scales that sum as a whole. Example: y 100, ascent 20, offsets 0
            // gives 80.
            if (factor == 1.0) {
                drawX = int64_t(layer.mOffsetX) + data->mOffset.x + pen;
                drawY = int64_t(y) + layer.mOffsetY - layer.mAscent + data->mOffset.y;
                advance = data->mWidth;
            } else {
                drawX = pen + TruncateToInt((double(layer.mOffsetX) + data->mOffset.x) * factor);
                drawY = y - int64_t(TruncateToInt((double(layer.mAscent) - layer.mOffsetY - data->mOffset.y) * factor));
                advance = TruncateToInt(data->mWidth * factor);
                kerning = TruncateToInt(double(kerning) * factor);
            }
            const int64_t order = int64_t(layer.mBaseOrder) + data->mOrder + 2;
            const int bucket = int(std::clamp<int64_t>(order, 0, kBuckets - 1));
            // The source rect comes from the active layer (the descriptor's rect or the strip
            // rect); a character without one draws a default Rect.
            const Rect* rect = active.FindRect(c);
            const Rect src = rect ? *rect : Rect{};
            const int atX = SaturateToInt(drawX), atY = SaturateToInt(drawY);
            gBuckets[size_t(bucket)].push_back(DrawRecord{active.GetImage(), atX, atY, src, layer.mDrawMode, drawColor});
            ++gRecordsUsed;
            if (outRects) outRects->push_back(Rect{atX, atY, src.w, src.h});
            newPen = std::max(newPen, pen + advance + kerning);
        }
        pen = newPen;
    }
    if (outWidth) *outWidth = SaturateToInt(pen - x);

    // Saved and restored with CopyState so the colourize, batching, mode and colour changes below
    // do not carry over to the caller.
    const GraphicsState saved = g;
    const int contextMode = g.GetDrawMode();
    g.SetColorizeImages(true);
    if (mBatch) g.SetBatching(true, 0);
    for (auto& bucket : gBuckets) {
        for (const DrawRecord& record : bucket) {
            // Layer draw mode -1 means the mode the context had on entry.
            g.SetDrawMode(record.drawMode == -1 ? contextMode : record.drawMode);
            g.SetColor(record.color);
            g.DrawImage(record.image, record.x, record.y, record.src);
        }
        if (g.mBatching) g.SetBatching(true, 1);
    }
    g.CopyState(saved);
}
