/*
 * Gives the base drawing target its behaviour: cel geometry comes from the size and the row and
 * column grid, and nearly every drawing slot has an empty body. DrawRect and FillScanLines are
 * built only from virtual FillRect calls, so a subclass that overrides FillRect alone gets
 * outlines and span fills drawn through its own FillRect. GetNullImage hands every caller one
 * shared instance.
 */
#include "render/ImageInterface.h"

// Cels are numbered row by row. A column count of zero or less becomes 1 here only to avoid
// dividing by zero, and the cel size then comes out 0. Example: a 256 x 128 image with 4 columns
// and 2 rows has 64 x 64 cels, so cel 5 is {64, 64, 64, 64}.
Rect ImageInterface::GetCelRect(int cel) const {
    int cols = mNumCols > 0 ? mNumCols : 1;
    int celW = GetCelWidth(), celH = GetCelHeight();
    return Rect{(cel % cols) * celW, (cel / cols) * celH, celW, celH};
}

void ImageInterface::FillPolygon(const Point*, int, const FRect&, const Color&, const DrawState&) {}
void ImageInterface::FillRect(const Rect&, const Color&, const DrawState&) {}

// The side pieces start one row down and are h - 1 tall, so no corner pixel is filled twice. For
// example, {10, 20, 5, 3} gives rows {10, 20, 6, 1} and {10, 23, 6, 1} and columns {10, 21, 1, 2}
// and {15, 21, 1, 2}.
void ImageInterface::DrawRect(const Rect& r, const Color& color, const DrawState& state) {
    FillRect(Rect{r.x, r.y, r.w + 1, 1}, color, state);
    FillRect(Rect{r.x, r.y + r.h, r.w + 1, 1}, color, state);
    FillRect(Rect{r.x, r.y + 1, 1, r.h - 1}, color, state);
    FillRect(Rect{r.x + r.w, r.y + 1, 1, r.h - 1}, color, state);
}

void ImageInterface::ClearRect(const Rect&) {}
void ImageInterface::DrawLine(float, float, float, float, const Color&, const DrawState&) {}
void ImageInterface::DrawPolyLine(const float*, int, const FRect&, const Color&, const DrawState&) {}
void ImageInterface::DrawLineEx(float, float, float, float, const Color&, const DrawState&) {}

void ImageInterface::FillScanLines(const ScanSpan* spans, int count, const Color& color, const DrawState& state) {
    // A null span array, or a count of zero or less, draws nothing.
    for (int i = 0; spans && i < count; ++i) FillRect(Rect{spans[i].x, spans[i].y, spans[i].width, 1}, color, state);
}

void ImageInterface::Blt(Image*, int, int, const Rect&, const Color&, const DrawState&) {}
void ImageInterface::BltF(Image*, float, float, const FRect&, const FRect&, const Color&, const DrawState&) {}
void ImageInterface::BltMatrix(Image*, float, float, const Matrix4&, const FRect&, const Color&, const DrawState&,
                               const FRect&) {}
void ImageInterface::BltTriangles(Image*, const TriVertex (*)[3], int, const Color&, float, float, const DrawState&) {}
void ImageInterface::StretchBlt(Image*, float, float, const FRect&, Image*, const FRect&, const Color&,
                                const DrawState&) {}
void ImageInterface::StretchBltClipped(Image*, float, float, const FRect&, Image*, const FRect&, const Color&,
                                       const DrawState&, const FRect&) {}
void ImageInterface::BltBatch(Image*, const std::vector<QueuedQuad>&, const DrawState&) {}
void ImageInterface::BltBatchColor(Image*, Image*, const std::vector<QueuedQuad>&, const DrawState&) {}
void ImageInterface::DrawImageMatrixEx(Image*, const Matrix4&, const FRect&, const FRect&, const Color&,
                                       const DrawState&, float, float, int, int) {}

// The instance is built on the first call, and its zero size means every cel rect it reports is
// empty.
ImageInterface& GetNullImage() {
    static ImageInterface image;
    return image;
}
