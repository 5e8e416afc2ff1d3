#pragma once
// The context handed to every draw: translation, clip rectangle, colour, font, draw mode,
// transform, shader program, colorize and colour-multiplier settings, batching and offscreen
// redirection. Every operation translates and clips here and calls the destination's slots.
//
// Names the widget layers use for the same operations: DrawImageSrcRect is DrawImage with a
// source rectangle, DrawImageInRect the stretched-rect form, DrawImageTransform the Transform
// form, DrawImageMatrix the matrix-with-position form, DrawImageFEx the stretch path with a
// mask, SetDrawModeFlag the cull flag, ClipRectFromFRect ClipRect of a float rectangle, and
// DrawStringWordWrapped WriteWordWrappedBaseline.
#include "render/Color.h"
#include "render/DrawRecords.h"
#include "render/ImageInterface.h"
#include "render/Rect.h"
#include "core/Matrix4.h"
#include "core/Text.h"

#include <map>
#include <vector>

class D3DInterface;
class Font;
class Image;
class ShaderProgram;
class Transform;

struct GraphicsState {
    float mTransX = 0, mTransY = 0;
    FRect mClipRect;
    int mDrawMode = 0;
    bool mCull = false;
    ShaderProgram* mShader = nullptr;
    bool mTransformSet = false;
    Matrix4 mTransform;
    Color mColor = gColorBlack;
    Font* mFont = nullptr;
    bool mColorizeImages = false;
    bool mColorMultiplierOn = false;
    Color mColorMultiplier = gColorWhite;
    bool mBatching = false;
    int mBatchLayer = 0;
    bool mOffscreen = false;
};

class Graphics : public GraphicsState {
public:
    // Null draws into the do-nothing image (measuring only).
    explicit Graphics(ImageInterface* destination = nullptr);
    // Same destination and state; its own (empty) batch queue, and never in charge of the
    // copied context's offscreen image.
    Graphics(const Graphics& other);
    Graphics& operator=(const Graphics&) = delete;
    ~Graphics();

    void CopyState(const GraphicsState& other);
    ImageInterface* GetDestination() const { return mDestination; }

    Font* GetFont() const { return mFont; }
    void SetFont(Font* font) { mFont = font; }
    const Color& GetColor() const { return mColor; }
    void SetColor(const Color& color) { mColor = color; }
    void SetColorMultiplier(const Color& color) { mColorMultiplier = color; }
    void SetColorMultiplierOn(bool on) { mColorMultiplierOn = on; }
    void SetColorizeImages(bool on) { mColorizeImages = on; }
    void SetCull(bool cull) { mCull = cull; }
    void SetDrawModeFlag(bool cull) { SetCull(cull); }
    int GetDrawMode() const { return mDrawMode; }
    // Ignored while offscreen drawing is on.
    void SetDrawMode(int mode);
    Color GetFinalColor(const Color& color) const;
    void SetShaderProgram(ShaderProgram* program);
    // The first call stores the matrix; later calls multiply it in.
    void SetTransform(const Matrix4& matrix);
    void SetBatching(bool on, int layerStep = 0);
    void FlushBatch();
    void SetOffscreen(bool on);

    void Translate(float dx, float dy) {
        mTransX += dx;
        mTransY += dy;
    }
    void SetClipRect(float x, float y, float w, float h);
    void SetClipRect(const Rect& r) { SetClipRect(float(r.x), float(r.y), float(r.w), float(r.h)); }
    // Narrows the clip to the translated rectangle.
    void ClipRect(float x, float y, float w, float h);
    void ClipRect(const Rect& r) { ClipRect(float(r.x), float(r.y), float(int(r.w)), float(int(r.h))); }
    void ClipRectFromFRect(const FRect& r) { ClipRect(r.x, r.y, float(int(r.w)), float(int(r.h))); }
    const FRect& GetClipRect() const { return mClipRect; }

    // Fills and lines.
    void FillRect(int x, int y, int w, int h);
    void FillRect(const Rect& r) { FillRect(r.x, r.y, r.w, r.h); }
    // The outline (0, 0) .. (w - 1, h - 1), placed by the translation.
    void DrawRect(int width, int height);
    // Outline of the rectangle at (x, y), w + 1 by h + 1 pixels.
    void DrawRect(int x, int y, int w, int h);
    // points: count (x, y) pairs.
    void DrawPolyLine(const float* points, int count);
    void FillPolygon(const Point* points, int count);

    // Image draws. Each adds the translation and the image's draw offset.
    void DrawImage(Image* image, int x, int y);
    void DrawImage(Image* image, int x, int y, const Rect& src);
    void DrawImageSrcRect(Image* image, int x, int y, const Rect& src) { DrawImage(image, x, y, src); }
    void DrawImageF(Image* image, float x, float y);
    void DrawImageF(Image* image, float x, float y, const FRect& src);
    // The stretch path: the mask's rect stretched over the source on texture stage 1 (a null
    // mask draws the image alone).
    void DrawImageFEx(Image* image, float x, float y, const FRect& src, Image* mask, const FRect& maskRect);
    void DrawImageFEx(Image* image, float x, float y, Image* mask, const FRect& maskRect);
    // The source centred on (x, y) through the matrix.
    void DrawImageTransformed(Image* image, const Matrix4& matrix, const FRect& src, float x, float y);
    void DrawImageStretched(Image* image, int x, int y, int w, int h);
    void DrawImageInRect(Image* image, const Rect& dest, const Rect& src);
    void DrawImageTransform(Image* image, Transform& transform, const FRect& src, float x, float y);
    // The source centred on (x, y) through the matrix, as a mesh of columns x rows.
    void DrawImageMatrix(Image* image, const Matrix4& matrix, const FRect& src, float x, float y, int columns = 1,
                         int rows = 1);
    // Through the shader program (the context's, else the one of the blend mode); without a
    // usable program a plain draw in that mode.
    void DrawImageBlended(Image* image, float x, float y, const FRect& src, int blendMode);
    void DrawImageBlendedTransform(Image* image, const Matrix4& matrix, const FRect& src, float x, float y,
                                   int blendMode);
    void DrawImageCel(Image* image, int x, int y, int cel);
    void DrawImageCel(Image* image, int x, int y, int column, int row);
    // Centred in the destination.
    void DrawImageCentered(Image* image);

    // Text.
    void DrawString(const WString& text, int x, int y);
    // justification: -1 left, 0 centred, 1 right. Returns the width of the piece.
    int WriteString(const WString& text, int x, int y, int width = -1, int justification = 0, bool draw = true,
                    int start = 0, int length = -1);
    // Returns the text's height; lineSpacing -1 takes the font's.
    int WriteWordWrapped(int* widest, const Rect& rect, const WString& text, int lineSpacing = -1,
                         int justification = -1);
    int WriteWordWrapped(const Rect& rect, const WString& text, int lineSpacing = -1, int justification = -1) {
        return WriteWordWrapped(nullptr, rect, text, lineSpacing, justification);
    }
    int WriteWordWrappedBaseline(const WString& text, int x, int y, int width, int justification);
    int DrawStringWordWrapped(const WString& text, int x, int y, int width, int justification) {
        return WriteWordWrappedBaseline(text, x, y, width, justification);
    }
    int GetWordWrappedHeight(int width, const WString& text, int* widest = nullptr);

    // The pool of scratch render targets behind offscreen drawing.
    static Image* AcquireScratchImage(D3DInterface* d3d, int width, int height);
    static void ReleaseScratchImage(Image* image);
    // Deletes every pooled image; the device interface does it whenever it releases its device
    // objects (device loss, exit).
    static void ReleaseScratchImages();

private:
    struct BatchEntry {
        Image* image = nullptr;
        std::vector<QueuedQuad> plain;
        std::map<uint32_t, std::vector<QueuedQuad>> colored;  // by packed colour
    };
    using BatchImages = std::vector<BatchEntry>;  // in first-queued order

    DrawState State() const;
    Color ImageColor() const;
    // Translation plus the image's draw offset.
    void Place(Image* image, float& x, float& y, bool withOffset = true) const;
    // The matrix with the source moved onto its untrimmed cel's centre.
    Matrix4 OffsetMatrix(Image* image, const Matrix4& matrix, const FRect& src) const;
    void Queue(Image* image, const QueuedQuad& quad);
    bool DrawThroughShader(Image* image, float x, float y, const FRect& src, const Matrix4* matrix,
                           ShaderProgram* program, int blendMode);
    D3DInterface* DestinationDevice() const;

    ImageInterface* mDestination;
    ImageInterface* mSavedDestination = nullptr;
    Image* mScratch = nullptr;
    std::map<int, std::map<int, BatchImages>> mBatch;  // layer -> draw mode -> images
};
