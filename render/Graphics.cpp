/*
 * Graphics is a drawing context over a destination image. It offsets coordinates by
 * mTransX/mTransY, clips to mClipRect, applies the colour multiplier, and forwards fills, lines,
 * image draws and text to the destination along with a DrawState snapshot. While batching, image
 * quads are queued by layer, draw mode, image and colour, and FlushBatch hands each group to the
 * destination in one call. Offscreen mode redirects drawing to a pooled scratch image, which is
 * drawn back onto the saved destination when the mode ends. Shader draws copy the source into a
 * shared scratch target under the device lock. Text is laid out through the font, with word
 * wrapping.
 */
#include "render/Graphics.h"

#include "render/D3DInterface.h"
#include "render/DeviceLimits.h"
#include "render/Font.h"
#include "render/Image.h"
#include "render/RectOps.h"
#include "render/ShaderProgram.h"
#include "core/CritSect.h"
#include "core/IntRange.h"
#include "core/Transform.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace {

// gPoolLock guards gScratchPool. Pooled images belong to the pool until acquired, and they are
// deleted when they belong to another device or when ReleaseScratchImages runs.
CritSect gPoolLock;
std::deque<Image*> gScratchPool;
// The shared target that shader draws go through, grown as needed (under the device lock).
Image* gShaderScratch = nullptr;

Matrix4 TranslationMatrix(float x, float y) {
    Matrix4 m;
    m.Translate(x, y, 0.0f);
    return m;
}

// Caps how many wrapped lines WriteWordWrapped lays out, so very long text stops after this many
// line breaks.
constexpr int kMaxWrappedLines = 100000;

}  // namespace

// A null destination is replaced by the null image, so mDestination is never null. The clip starts
// as the destination's full extent.
Graphics::Graphics(ImageInterface* destination) : mDestination(destination ? destination : &GetNullImage()) {
    mClipRect = FRect{0, 0, float(mDestination->GetWidth()), float(mDestination->GetHeight())};
}

Graphics::Graphics(const Graphics& other) : GraphicsState(other), mDestination(other.mDestination) {}

// Queued quads are drawn before the context ends, and an offscreen scratch image is drawn back
// onto the saved destination.
Graphics::~Graphics() {
    FlushBatch();
    if (mOffscreen && mScratch) SetOffscreen(false);
}

// The flush comes first, while batching is still on, so quads queued under the old state are
// drawn. The offscreen switch comes next, so the scratch image is acquired or drawn back before
// the plain state copy overwrites the flags.
void Graphics::CopyState(const GraphicsState& other) {
    if (mBatching && !other.mBatching) FlushBatch();
    if (mOffscreen != other.mOffscreen) SetOffscreen(other.mOffscreen);
    static_cast<GraphicsState&>(*this) = other;
}

void Graphics::SetDrawMode(int mode) {
    // While offscreen, the draw mode stays fixed, and requests to change it are ignored.
    if (!mOffscreen) mDrawMode = mode;
}

Color Graphics::GetFinalColor(const Color& color) const {
    return mColorMultiplierOn ? Color::Multiply(color, mColorMultiplier) : color;
}

void Graphics::SetShaderProgram(ShaderProgram* program) {
    if (program == mShader) return;
    FlushBatch();
    mShader = program;
}

void Graphics::SetTransform(const Matrix4& matrix) {
    // The first call sets the transform. Each later call multiplies the new matrix onto the right
    // of the current one, so transforms compose.
    if (!mTransformSet) {
        mTransform = matrix;
        mTransformSet = true;
    } else {
        mTransform = Matrix4::Multiply(mTransform, matrix);
    }
}

void Graphics::SetBatching(bool on, int layerStep) {
    // Turning batching off draws the queue first. layerStep moves later queued quads to another
    // layer key.
    if (mBatching && !on) FlushBatch();
    mBatchLayer += layerStep;
    mBatching = on;
}

DrawState Graphics::State() const {
    // Each draw passes this snapshot of mode, culling, shader and transform to the destination.
    DrawState s;
    s.drawMode = mDrawMode;
    s.cull = mCull;
    s.shader = mShader;
    s.transformSet = mTransformSet;
    s.transform = mTransform;
    return s;
}

// Images are tinted with mColor only when colourizing is on; otherwise they start from white. The
// multiplier applies in both cases.
Color Graphics::ImageColor() const { return GetFinalColor(mColorizeImages ? mColor : gColorWhite); }

void Graphics::Place(Image* image, float& x, float& y, bool withOffset) const {
    x += mTransX;
    y += mTransY;
    // Matrix draws pass withOffset false, because OffsetMatrix applies the draw offset there.
    if (withOffset && image->mHasDrawOffset) {
        x += image->mDrawOffsetX;
        y += image->mDrawOffsetY;
    }
}

Matrix4 Graphics::OffsetMatrix(Image* image, const Matrix4& matrix, const FRect& src) const {
    if (!image->mHasDrawOffset) return matrix;
    // (x, y) names the centre of the untrimmed cel; the trimmed source sits at the offset in it.
    float ux = image->mUntrimmedCelWidth > 0 ? float(image->mUntrimmedCelWidth) : src.w;
    float uy = image->mUntrimmedCelHeight > 0 ? float(image->mUntrimmedCelHeight) : src.h;
    // Example: untrimmed cel 100x80, source 60x40, offset (10, 20). dx = 10 + 30 - 50 = -10 and dy
    // = 20 + 20 - 40 = 0, which moves the trimmed part from the cel's centre to its place in the
    // full cel.
    float dx = image->mDrawOffsetX + src.w / 2 - ux / 2, dy = image->mDrawOffsetY + src.h / 2 - uy / 2;
    return Matrix4::Multiply(matrix, TranslationMatrix(dx, dy));
}

D3DInterface* Graphics::DestinationDevice() const {
    // Only an Image destination has a device. Any other destination gives null, which sends
    // offscreen drawing to the null image.
    auto* image = dynamic_cast<Image*>(mDestination);
    return image ? image->mDevice : nullptr;
}

// ---- Clipping --------------------------------------------------------------------------------

void Graphics::SetClipRect(float x, float y, float w, float h) {
    // SetClipRect replaces the clip and bounds it by the destination. ClipRect below only narrows
    // the current clip.
    mClipRect = FRectIntersection(FRect{mTransX + x, mTransY + y, w, h},
                                  FRect{0, 0, float(mDestination->GetWidth()), float(mDestination->GetHeight())});
}

void Graphics::ClipRect(float x, float y, float w, float h) {
    mClipRect = FRectIntersection(FRect{mTransX + x, mTransY + y, w, h}, mClipRect);
}

// ---- Fills and lines -------------------------------------------------------------------------

void Graphics::FillRect(int x, int y, int w, int h) {
    // Fills are clipped in integers here; an empty intersection draws nothing.
    Rect clip{int(mClipRect.x), int(mClipRect.y), int(mClipRect.w), int(mClipRect.h)};
    const Rect placed{TruncateToInt(double(mTransX) + x), TruncateToInt(double(mTransY) + y), w, h};
    Rect r = IRectIntersection(clip, placed);
    if (r.w <= 0 || r.h <= 0) return;
    mDestination->FillRect(r, GetFinalColor(mColor), State());
}

void Graphics::DrawRect(int width, int height) {
    // The outline runs through the corners (0,0) and (w-1,h-1). The fifth point repeats the first
    // to close the shape.
    float w = float(width - 1), h = float(height - 1);
    const float points[10] = {0, 0, w, 0, w, h, 0, h, 0, 0};
    DrawPolyLine(points, 5);
}

void Graphics::DrawRect(int x, int y, int w, int h) {
    // Covers w+1 by h+1 pixels: full top and bottom rows, and side columns only on the h-1 rows
    // between them, so no pixel is filled twice.
    FillRect(x, y, w + 1, 1);
    FillRect(x, y + h, w + 1, 1);
    FillRect(x, y + 1, 1, h - 1);
    FillRect(x + w, y + 1, 1, h - 1);
}

void Graphics::DrawPolyLine(const float* points, int count) {
    if (!points || count <= 0) return;
    // The points are copied before translation, so the caller's array is left unchanged.
    std::vector<float> moved(points, points + size_t(count) * 2);
    for (int i = 0; i < count; ++i) {
        moved[size_t(i) * 2] += mTransX;
        moved[size_t(i) * 2 + 1] += mTransY;
    }
    mDestination->DrawPolyLine(moved.data(), count, mClipRect, GetFinalColor(mColor), State());
}

void Graphics::FillPolygon(const Point* points, int count) {
    if (!points || count <= 0) return;
    std::vector<Point> moved(points, points + count);
    for (Point& p : moved) {
        // Points are shifted as floats and truncated back to int.
        p.x = int(float(p.x) + mTransX);
        p.y = int(float(p.y) + mTransY);
    }
    mDestination->FillPolygon(moved.data(), count, mClipRect, GetFinalColor(mColor), State());
}

// ---- Image draws -----------------------------------------------------------------------------

void Graphics::DrawImage(Image* image, int x, int y) {
    if (!image) return;
    DrawImageF(image, float(x), float(y), FRect{0, 0, float(image->mWidth), float(image->mHeight)});
}

void Graphics::DrawImage(Image* image, int x, int y, const Rect& src) {
    DrawImageF(image, float(x), float(y), ToFRect(src));
}

void Graphics::DrawImageF(Image* image, float x, float y) {
    if (!image) return;
    DrawImageF(image, x, y, FRect{0, 0, float(image->mWidth), float(image->mHeight)});
}

void Graphics::DrawImageF(Image* image, float x, float y, const FRect& src) {
    if (!image) return;
    Place(image, x, y);
    Color color = ImageColor();
    if (!mBatching) {
        // Unbatched draws leave clipping and the transform to the destination.
        mDestination->BltF(image, x, y, src, mClipRect, color, State());
        return;
    }
    QueuedQuad q;
    q.color = color;
    if (mTransformSet) {
        // Quads carry the context's transform themselves: the batch is drawn without one.
        q.untransformed = false;
        // Transformed quad matrices are centred, so the translation goes to the middle of the
        // source rectangle, not its top-left.
        q.matrix = Matrix4::Multiply(mTransform, TranslationMatrix(x + src.w / 2, y + src.h / 2));
        q.srcX = src.x;
        q.srcY = src.y;
        q.srcW = src.w;
        q.srcH = src.h;
    } else {
        FRect dest{x, y, src.w, src.h};
        // Untransformed quads are clipped here. Example: x = -5, width 20, clip starting at 0
        // gives visible x 0 and width 15, with the source shifted right by 5.
        FRect visible = FRectIntersection(dest, mClipRect);
        if (visible.w <= 0 || visible.h <= 0) return;
        q.x = visible.x;
        q.y = visible.y;
        q.srcX = src.x + (visible.x - x);
        q.srcY = src.y + (visible.y - y);
        q.srcW = visible.w;
        q.srcH = visible.h;
    }
    Queue(image, q);
}

void Graphics::DrawImageFEx(Image* image, float x, float y, const FRect& src, Image* mask, const FRect& maskRect) {
    if (!image) return;
    Place(image, x, y);
    // Masked draws are not queued; what was queued before goes first.
    FlushBatch();
    mDestination->StretchBltClipped(image, x, y, src, mask, maskRect, ImageColor(), State(), mClipRect);
}

void Graphics::DrawImageFEx(Image* image, float x, float y, Image* mask, const FRect& maskRect) {
    if (!image) return;
    DrawImageFEx(image, x, y, FRect{0, 0, float(image->mWidth), float(image->mHeight)}, mask, maskRect);
}

void Graphics::DrawImageTransformed(Image* image, const Matrix4& matrix, const FRect& src, float x, float y) {
    if (!image) return;
    Place(image, x, y, false);
    Matrix4 m = OffsetMatrix(image, matrix, src);
    bool wholeClip = FRectEquals(mClipRect, FRect{0, 0, float(mDestination->GetWidth()),
                                                  float(mDestination->GetHeight())});
    // Transformed quads are queued only while the clip covers the whole destination. Otherwise
    // BltMatrix draws at once with mClipRect.
    if (mBatching && wholeClip) {
        QueuedQuad q;
        q.untransformed = false;
        q.color = ImageColor();
        q.srcX = src.x;
        q.srcY = src.y;
        q.srcW = src.w;
        q.srcH = src.h;
        if (mTransformSet) {
            // With a context transform, the position is folded into the matrix as transform ×
            // translate(x, y) × m. Without one, the matrix stays as is and x, y travel in the
            // quad.
            q.matrix = Matrix4::Multiply(mTransform, Matrix4::Multiply(TranslationMatrix(x, y), m));
        } else {
            q.matrix = m;
            q.x = x;
            q.y = y;
        }
        Queue(image, q);
        return;
    }
    mDestination->BltMatrix(image, x, y, m, mClipRect, ImageColor(), State(), src);
}

void Graphics::DrawImageStretched(Image* image, int x, int y, int w, int h) {
    // Zero-sized images are skipped before the scale divides by their size.
    if (!image || image->mWidth <= 0 || image->mHeight <= 0) return;
    Transform t;
    t.Scale(float(w) / float(image->mWidth), float(h) / float(image->mHeight));
    // Transformed draws put the source's centre at (x, y), so the centre of the destination
    // rectangle is passed.
    DrawImageTransform(image, t, FRect{0, 0, float(image->mWidth), float(image->mHeight)}, float(x) + float(w) / 2,
                       float(y) + float(h) / 2);
}

void Graphics::DrawImageInRect(Image* image, const Rect& dest, const Rect& src) {
    if (!image || src.w <= 0 || src.h <= 0) return;
    Transform t;
    t.Scale(float(dest.w) / float(src.w), float(dest.h) / float(src.h));
    DrawImageTransform(image, t, ToFRect(src), float(dest.x) + float(dest.w) / 2, float(dest.y) + float(dest.h) / 2);
}

void Graphics::DrawImageTransform(Image* image, Transform& transform, const FRect& src, float x, float y) {
    if (!image) return;
    // A transform with only translation becomes a plain draw. The top-left is the centre plus the
    // translation, minus half the source size.
    if (!transform.IsMatrixMode() && !transform.mHasScale && !transform.mHasRotation) {
        DrawImageF(image, x + transform.mTransX + transform.mCenterX - src.w / 2,
                   y + transform.mTransY + transform.mCenterY - src.h / 2, src);
        return;
    }
    DrawImageTransformed(image, transform.GetMatrix(), src, x, y);
}

void Graphics::DrawImageMatrix(Image* image, const Matrix4& matrix, const FRect& src, float x, float y, int columns,
                               int rows) {
    if (!image) return;
    Place(image, x, y, false);
    mDestination->DrawImageMatrixEx(image, OffsetMatrix(image, matrix, src), src, mClipRect, ImageColor(), State(), x,
                                    y, columns, rows);
}

bool Graphics::DrawThroughShader(Image* image, float x, float y, const FRect& src, const Matrix4* matrix,
                                 ShaderProgram* program, int blendMode) {
    // Returns false when the shader path cannot be used, and the callers then fall back to an
    // ordinary draw.
    D3DInterface* d3d = image->mDevice;
    if (!program || !gDeviceLimits.shadersSupported || !d3d || !d3d->GetDisplayDevice() || src.w <= 0 ||
        src.h <= 0)
        return false;
    FlushBatch();
    AutoCrit lock(d3d->mDeviceLock);
    // The size is rounded up, so a 10.2-wide source needs an 11-wide scratch.
    int w = int(std::ceil(src.w)), h = int(std::ceil(src.h));
    // The scratch belongs to one device; a draw on another device deletes it and makes a new one.
    if (gShaderScratch && gShaderScratch->mDevice != d3d) {
        delete gShaderScratch;
        gShaderScratch = nullptr;
    }
    if (!gShaderScratch) gShaderScratch = new Image(d3d, true);
    // The scratch only grows, each dimension to the larger of the current and needed size. A
    // larger scratch is reused as is.
    if (gShaderScratch->mWidth < w || gShaderScratch->mHeight < h)
        gShaderScratch->Create(std::max(w, gShaderScratch->mWidth), std::max(h, gShaderScratch->mHeight));
    if (!image->CheckTextures() || !gShaderScratch->SetAsRenderTarget()) return false;
    DrawState copy;
    copy.drawMode = 7;
    // The area is cleared and the source copied to the scratch origin, so the shader samples it
    // from (0,0) with scratchSrc.
    d3d->ClearRect(Rect{0, 0, w, h});
    d3d->Blt(image, src, 0, 0, gColorWhite, copy, nullptr);
    gShaderScratch->InvalidateBits();

    DrawState state = State();
    state.shader = program;
    // Offscreen contexts keep their fixed draw mode even here.
    if (!mOffscreen) state.drawMode = blendMode;
    FRect scratchSrc{0, 0, src.w, src.h};
    if (matrix) mDestination->BltMatrix(gShaderScratch, x, y, *matrix, mClipRect, ImageColor(), state, scratchSrc);
    else mDestination->StretchBltClipped(gShaderScratch, x, y, scratchSrc, nullptr, FRect{}, ImageColor(), state,
                                         mClipRect);
    return true;
}

void Graphics::DrawImageBlended(Image* image, float x, float y, const FRect& src, int blendMode) {
    if (!image) return;
    // The context's own shader takes precedence over the blend mode's shader.
    ShaderProgram* program = mShader ? mShader : GetBlendModeShader(blendMode);
    // Only the shader path uses the placed px, py. The fallback passes the raw x, y, because
    // DrawImageF places them itself.
    float px = x, py = y;
    Place(image, px, py);
    if (DrawThroughShader(image, px, py, src, nullptr, program, blendMode)) return;
    int saved = mDrawMode;
    // The blend mode holds only for this draw. The restore writes mDrawMode directly, because
    // SetDrawMode does nothing while offscreen.
    SetDrawMode(blendMode);
    DrawImageF(image, x, y, src);
    mDrawMode = saved;
}

void Graphics::DrawImageBlendedTransform(Image* image, const Matrix4& matrix, const FRect& src, float x, float y,
                                         int blendMode) {
    if (!image) return;
    ShaderProgram* program = mShader ? mShader : GetBlendModeShader(blendMode);
    float px = x, py = y;
    Place(image, px, py, false);
    Matrix4 m = OffsetMatrix(image, matrix, src);
    if (DrawThroughShader(image, px, py, src, &m, program, blendMode)) return;
    int saved = mDrawMode;
    SetDrawMode(blendMode);
    // The fallback gets the original matrix, because DrawImageTransformed applies the draw offset
    // itself.
    DrawImageTransformed(image, matrix, src, x, y);
    mDrawMode = saved;
}

void Graphics::DrawImageCel(Image* image, int x, int y, int cel) {
    if (!image || image->mNumCols <= 0) return;
    // Cels are numbered row by row: cel 7 in 3 columns is column 1, row 2.
    DrawImageCel(image, x, y, cel % image->mNumCols, cel / image->mNumCols);
}

void Graphics::DrawImageCel(Image* image, int x, int y, int column, int row) {
    // A column or row outside the grid draws nothing.
    if (!image || row < 0 || column < 0 || row >= image->mNumRows || column >= image->mNumCols) return;
    int cw = image->GetCelWidth(), ch = image->GetCelHeight();
    DrawImage(image, x, y, Rect{column * cw, row * ch, cw, ch});
}

void Graphics::DrawImageCentered(Image* image) {
    if (!image) return;
    DrawImage(image, (mDestination->GetWidth() - image->mWidth) / 2, (mDestination->GetHeight() - image->mHeight) / 2);
}

// ---- Batching --------------------------------------------------------------------------------

void Graphics::Queue(Image* image, const QueuedQuad& quad) {
    // Quads are grouped by layer, draw mode and image. Each group keeps a plain list for colour
    // 0xFFFFFFFF and a list per other packed colour, and each list becomes one batch call.
    BatchImages& images = mBatch[mBatchLayer][mDrawMode];
    auto it = std::find_if(images.begin(), images.end(), [&](const BatchEntry& e) { return e.image == image; });
    if (it == images.end()) {
        images.push_back(BatchEntry{image, {}, {}});
        it = images.end() - 1;
    }
    uint32_t packed = quad.color.ToInt();
    if (packed == 0xFFFFFFFFu) it->plain.push_back(quad);
    else it->colored[packed].push_back(quad);
}

void Graphics::FlushBatch() {
    if (!mBatching || mBatch.empty()) return;
    // The queue is moved out before drawing, so draws made during the flush start a new, empty
    // batch.
    auto batch = std::move(mBatch);
    mBatch.clear();
    int savedMode = mDrawMode;
    for (auto& [layer, modes] : batch)
        for (auto& [mode, images] : modes) {
            mDrawMode = mode;
            DrawState state = State();
            // Queued quads already carry the context transform, so it is dropped here to avoid
            // applying it twice.
            state.transformSet = false;
            state.transform = Matrix4();
            for (BatchEntry& entry : images) {
                if (!entry.plain.empty()) mDestination->BltBatch(entry.image, entry.plain, state);
                for (auto& [packed, quads] : entry.colored) mDestination->BltBatchColor(entry.image, nullptr, quads, state);
            }
        }
    mDrawMode = savedMode;
}

// ---- Offscreen drawing -----------------------------------------------------------------------

Image* Graphics::AcquireScratchImage(D3DInterface* d3d, int width, int height) {
    Image* image = nullptr;
    {
        AutoCrit lock(gPoolLock);
        // The most recently released image is tried first. Images of another device are deleted
        // until one matches or the pool is empty.
        while (!gScratchPool.empty() && !image) {
            image = gScratchPool.back();
            gScratchPool.pop_back();
            // An image of another (or a departed) device interface is of no use here.
            if (image->mDevice != d3d) {
                delete image;
                image = nullptr;
            }
        }
    }
    if (!image) image = new Image(d3d, true);
    // An image that is big enough is cleared and reused, so it can be larger than asked for.
    // Otherwise it is recreated at exactly the requested size.
    if (image->mWidth >= width && image->mHeight >= height) image->Clear();
    else image->Create(width, height);
    return image;
}

void Graphics::ReleaseScratchImage(Image* image) {
    if (!image) return;
    AutoCrit lock(gPoolLock);
    // The pool takes ownership; the caller must not use the image afterwards.
    gScratchPool.push_back(image);
}

void Graphics::ReleaseScratchImages() {
    {
        AutoCrit lock(gPoolLock);
        // Only pooled images and the shader scratch are deleted; scratch images that are still
        // acquired are untouched.
        for (Image* image : gScratchPool) delete image;
        gScratchPool.clear();
    }
    delete gShaderScratch;
    gShaderScratch = nullptr;
}

void Graphics::SetOffscreen(bool on) {
    if (on == mOffscreen) return;
    FlushBatch();
    if (on) {
        mSavedDestination = mDestination;
        // The draw mode is fixed at 1 for the whole offscreen period.
        mDrawMode = 1;
        mOffscreen = true;
        D3DInterface* d3d = DestinationDevice();
        if (d3d && d3d->GetDisplayDevice()) {
            mScratch = AcquireScratchImage(d3d, mDestination->GetWidth(), mDestination->GetHeight());
            mDestination = mScratch;
        } else {
            // Without a display device, offscreen drawing goes to the null image, and nothing is
            // drawn back when the mode ends.
            mDestination = &GetNullImage();
        }
        return;
    }
    mOffscreen = false;
    if (mSavedDestination) {
        if (mScratch) {
            DrawState state;
            // The whole scratch is drawn at the origin with a default state. It is then returned
            // to the pool.
            mSavedDestination->Blt(mScratch, 0, 0, Rect{0, 0, mScratch->mWidth, mScratch->mHeight}, gColorWhite, state);
            ReleaseScratchImage(mScratch);
            mScratch = nullptr;
        }
        mDestination = mSavedDestination;
        mSavedDestination = nullptr;
    }
    // The draw mode is reset to 0, not to its value before offscreen began.
    mDrawMode = 0;
}

// ---- Text ------------------------------------------------------------------------------------

void Graphics::DrawString(const WString& text, int x, int y) {
    if (mFont) mFont->DrawString(*this, x, y, text, GetFinalColor(mColor), mClipRect);
}

int Graphics::WriteString(const WString& text, int x, int y, int width, int justification, bool draw, int start,
                          int length) {
    if (!mFont) return 0;
    // Placed in 64 bits: a far-off text is only clipped away, its place never wraps.
    if (draw && justification == 0)
        x = SaturateToInt(int64_t(x) + (int64_t(width) - WriteString(text, x, y, width, -1, false, start, length)) / 2);
    else if (draw && justification == 1)
        x = SaturateToInt(int64_t(x) + width - WriteString(text, x, y, width, -1, false, start, length));
    int size = int(text.size());
    start = std::clamp(start, 0, size);
    // start is clamped to the text. A negative or overlong length means to the end of the text.
    if (length < 0 || start + length > size) length = size - start;
    WString piece = text.substr(size_t(start), size_t(length));
    if (draw) DrawString(piece, x, y);
    // The piece's width is returned whether or not it was drawn.
    return mFont->StringWidth(piece);
}

int Graphics::WriteWordWrapped(int* widest, const Rect& rect, const WString& text, int lineSpacing,
                               int justification) {
    if (!mFont) {
        if (widest) *widest = 0;
        return 0;
    }
    Font* font = mFont;
    // For a batching font, the state is saved and batching turned on. CopyState at the end flushes
    // the queue and restores the state.
    bool restore = font->mBatch;
    GraphicsState saved;
    if (restore) {
        saved = *this;
        SetBatching(true, 0);
    }
    if (lineSpacing == -1) lineSpacing = font->GetLineSpacing();
    // The baseline and the line's width in 64 bits: a rectangle at the far end of the int range
    // (or as wide as it) must not wrap them.
    int64_t baseline = int64_t(rect.y) + (font->GetAscent() - font->GetAscentPadding());
    const int n = int(text.size());
    int64_t lineWidth = 0;
    int maxWidth = 0, lineStart = 0, breakPos = -1, breakSkip = 0, lines = 0;
    WChar previous = 0;
    bool stopped = false;
    auto drawLine = [&](int start, int end) {
        if (start >= n) {
            stopped = true;
            return;
        }
        end = std::min(end, n);
        maxWidth = std::max(maxWidth, WriteString(text, rect.x, SaturateToInt(baseline), rect.w, justification, true,
                                                  start, std::max(end - start, 0)));
    };
    int i = 0;
    while (i < n && !stopped) {
        WChar c = text[size_t(i)];
        int units = 1;
        // A space marks a break before itself and is skipped. A hyphen marks a break after itself
        // and stays on the line.
        if (c == u' ') {
            breakPos = i;
            breakSkip = 1;
        } else if (c == u'-') {
            breakPos = i + 1;
            breakSkip = 0;
        }
        if (c == u'\n') {
            // A newline forces the width past the line, so a break happens right here.
            lineWidth = int64_t(rect.w) + 1;
            breakPos = i;
            breakSkip = 1;
        } else {
            // The width may cover more than one unit, with units telling how many, and may depend
            // on the previous character.
            lineWidth += LayoutCharWidth(*font, text, size_t(i), previous, units);
            previous = text[size_t(i + units - 1)];
        }
        if (lineWidth <= rect.w) {
            i += units;
            continue;
        }
        if (breakPos >= 0) {
            drawLine(lineStart, breakPos);
            int next = breakPos + breakSkip;
            if (c != u'\n') {
                while (next < n && text[size_t(next)] == u' ') ++next;
                if (next < n && text[size_t(next)] == u'\n') ++next;
            }
            lineStart = next;
        } else {
            // A character wider than the whole line stands alone on it, a pair kept whole.
            int end = i > lineStart ? i : i + units;
            drawLine(lineStart, end);
            lineStart = end;
        }
        if (stopped) break;
        // Scanning restarts at the new line's start, so characters past the break are measured
        // again.
        i = lineStart;
        baseline += lineSpacing;
        lineWidth = 0;
        previous = 0;
        breakPos = -1;
        if (++lines >= kMaxWrappedLines) {
            stopped = true;
            break;
        }
    }
    if (!stopped) {
        // The last unfinished line is drawn. A trailing newline adds one empty line's height.
        if (lineStart < n) {
            drawLine(lineStart, n);
            baseline += lineSpacing;
        } else if (n > 0 && text.back() == u'\n') {
            baseline += lineSpacing;
        }
    }
    if (widest) *widest = maxWidth;
    // The baseline has moved one spacing past the last line, hence the subtraction. Example:
    // rect.y 0, ascent minus padding 12, spacing 16, descent 4, two lines: baseline 12 → 28 → 44,
    // result 4 + 44 - 16 = 32. rect.y is included, so the result is a height only when rect.y is
    // 0.
    const int height = SaturateToInt(font->GetDescent() + baseline - lineSpacing);
    if (restore) CopyState(saved);
    return height;
}

int Graphics::WriteWordWrappedBaseline(const WString& text, int x, int y, int width, int justification) {
    if (!mFont) return 0;
    // rect.y is chosen so the first baseline lands exactly on y, undoing the ascent offset
    // WriteWordWrapped adds.
    Rect rect{x, SaturateToInt(int64_t(y) - mFont->GetAscent() + mFont->GetAscentPadding()), width, 0};
    return WriteWordWrapped(nullptr, rect, text, mFont->GetLineSpacing(), justification);
}

int Graphics::GetWordWrappedHeight(int width, const WString& text, int* widest) {
    // Layout runs on a context with a null destination, so it uses the same wrapping rules and
    // draws nothing visible.
    Graphics measure(nullptr);
    measure.SetFont(mFont);
    return measure.WriteWordWrapped(widest, Rect{0, 0, width, 0}, text, -1, -1);
}
