#pragma once
// The abstract picture and drawing target: a size, a cel grid and the drawing slots every
// Graphics context calls. The base draws nothing (except the outline and scan-line fills, which
// it builds from FillRect); a process-wide do-nothing target serves measuring contexts.
#include "render/Color.h"
#include "render/DrawRecords.h"
#include "render/Rect.h"
#include "core/Matrix4.h"
#include "core/Text.h"

#include <string>
#include <vector>

class Image;

// One row of a scan-line fill.
struct ScanSpan {
    int y = 0, x = 0, width = 0;
};

class ImageInterface {
public:
    virtual ~ImageInterface() = default;

    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    int GetCelWidth() const { return mNumCols > 0 ? mWidth / mNumCols : 0; }
    int GetCelHeight() const { return mNumRows > 0 ? mHeight / mNumRows : 0; }
    Rect GetCelRect(int cel) const;

    // Drawing slots. The draw state carries the caller's draw mode, cull flag, shader program
    // and transform.
    virtual void FillPolygon(const Point* points, int count, const FRect& clip, const Color& color,
                             const DrawState& state);
    virtual void FillRect(const Rect& rect, const Color& color, const DrawState& state);
    // Four FillRects: the outline covers w + 1 by h + 1 pixels.
    virtual void DrawRect(const Rect& rect, const Color& color, const DrawState& state);
    virtual void ClearRect(const Rect& rect);
    virtual void DrawLine(float x1, float y1, float x2, float y2, const Color& color, const DrawState& state);
    // points: count (x, y) pairs.
    virtual void DrawPolyLine(const float* points, int count, const FRect& clip, const Color& color,
                              const DrawState& state);
    virtual void DrawLineEx(float x1, float y1, float x2, float y2, const Color& color, const DrawState& state);
    // One FillRect (x, y, width, 1) per span.
    virtual void FillScanLines(const ScanSpan* spans, int count, const Color& color, const DrawState& state);
    virtual void Blt(Image* source, int x, int y, const Rect& src, const Color& color, const DrawState& state);
    virtual void BltF(Image* source, float x, float y, const FRect& src, const FRect& clip, const Color& color,
                      const DrawState& state);
    // The source centred on (x, y) through the matrix.
    virtual void BltMatrix(Image* source, float x, float y, const Matrix4& matrix, const FRect& clip,
                           const Color& color, const DrawState& state, const FRect& src);
    virtual void BltTriangles(Image* source, const TriVertex (*triangles)[3], int count, const Color& color,
                              float x, float y, const DrawState& state);
    // The source rect at (x, y) with the mask's rect stretched over it on texture stage 1; a
    // null mask draws the source alone.
    virtual void StretchBlt(Image* source, float x, float y, const FRect& src, Image* mask, const FRect& maskRect,
                            const Color& color, const DrawState& state);
    virtual void StretchBltClipped(Image* source, float x, float y, const FRect& src, Image* mask,
                                   const FRect& maskRect, const Color& color, const DrawState& state,
                                   const FRect& clip);
    virtual void BltBatch(Image* source, const std::vector<QueuedQuad>& quads, const DrawState& state);
    // The quads with a second image on texture stage 1 (null: the source alone).
    virtual void BltBatchColor(Image* source, Image* second, const std::vector<QueuedQuad>& quads,
                               const DrawState& state);
    // The source centred on (x, y) through the matrix, as a columns x rows mesh.
    virtual void DrawImageMatrixEx(Image* source, const Matrix4& matrix, const FRect& src, const FRect& clip,
                                   const Color& color, const DrawState& state, float x, float y, int columns = 1,
                                   int rows = 1);

    std::string mFilePath;
    WString mName;
    int mWidth = 0;
    int mHeight = 0;
    int mNumRows = 1;
    int mNumCols = 1;
};

// The destination of contexts that only measure.
ImageInterface& GetNullImage();
