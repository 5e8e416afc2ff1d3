#pragma once
// The font drawn from a font descriptor's character images. For its point size, tags and scale
// it picks the layers that apply and prepares them; each character is drawn once per active
// layer that has it, in draw-order buckets, so outlines, shadows and fills stack.
#include <atomic>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "render/ActiveFontLayer.h"
#include "render/Font.h"

class FontData;

class ImageFont : public Font {
public:
    // Loads the descriptor (errors are shown), takes its default point size and builds the
    // active layers. batch: draw through the context's batching.
    ImageFont(const std::string& descriptorPath, bool batch, double scale);
    // Shares the descriptor; copies tags, point size, scale and the active layers.
    ImageFont(const ImageFont& other);
    ImageFont& operator=(const ImageFont&) = delete;
    ~ImageFont() override;

    virtual void BuildActiveLayers();
    // Lays the text out at x and baseline y and draws it. outRects receives each drawn
    // character's (x, y, width, height), outWidth the advance of the whole text.
    virtual void DrawStringEx(Graphics& g, int x, int y, const WString& text, const Color& color, const FRect& clip,
                              std::vector<Rect>* outRects, int* outWidth);
    virtual void SetPointSize(int pointSize);
    virtual int GetPointSize() const { return mPointSize; }
    virtual void SetScale(double scale);
    virtual int GetDefaultPointSize() const;
    // False when the tag is already set.
    virtual bool AddTag(const WString& tag);
    // False when the tag was not set.
    virtual bool RemoveTag(const WString& tag);
    virtual bool HasTag(const WString& tag) const;
    // The descriptor's definition of the name as text; empty when undefined.
    virtual WString GetDefine(const WString& name) const;
    // Rebuilds the active layers when they are out of date.
    virtual void Prepare();

    int StringWidth(const WString& text) const override;
    int CharWidth(WChar c) const override { return CharWidthKern(c, 0); }
    int CharWidthKern(WChar c, WChar previous) const override;
    void DrawString(Graphics& g, int x, int y, const WString& text, const Color& color, const FRect& clip) override;
    Font* Duplicate() const override { return new ImageFont(*this); }

    double GetScale() const { return mScale; }
    bool IsLoaded() const;
    const std::list<ActiveFontLayer>& GetActiveLayers() const { return mActiveLayerList; }

private:
    void Invalidate() { mActiveListValid.store(false, std::memory_order_release); }
    void PrepareConst() const { const_cast<ImageFont*>(this)->Prepare(); }
    // The layer factor of measuring: the font's scale, times point size / layer point size.
    double LayerFactor(const FontLayer& layer) const;
    void BuildScaledLayer(ActiveFontLayer& active, double factor);

    std::shared_ptr<FontData> mFontData;
    int mPointSize = 0;
    std::vector<WString> mTagVector;  // case-folded
    std::atomic<bool> mActiveListValid{false};
    std::list<ActiveFontLayer> mActiveLayerList;
    double mScale = 1.0;
};
