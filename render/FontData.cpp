/*
 * Interprets image-font descriptor commands and applies them to shared font state. HandleCommand
 * matches each command by its upper-cased name against a table of parameter kinds. It checks and
 * converts the parameters in two passes, layers first, then applies the command to the defines,
 * the character map or the layers. Layers live in a list and are indexed by case-folded name. Load
 * reads the file once and reports reader errors itself, while each command reports its own error
 * through ReportError, which marks the failure so Load does not report it a second time. A layer
 * must be created before any command names it, and its image must be set before its image map.
 */
#include "render/FontData.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "data/Assets.h"
#include "platform/InputTranslation.h"
#include "platform/MessageBox.h"
#include "render/D3DInterface.h"
#include "render/Image.h"
#include "core/PathUtil.h"
#include "core/StrFormat.h"
#include "core/StringUtil.h"

namespace {

// What a parameter must be.
enum class Kind {
    Layer,       // the name of an existing layer
    Name,        // a single token, taken as written
    DefineName,  // a single token that is not a literal
    Any,         // any element
    Int,         // a single integer (a defined name allowed)
    Text,        // a single text (a defined name allowed)
    Ints,        // a list of integers
    Rect,        // a list of 4 integers
    Pair,        // a list of 2 integers
    Chars,       // a list of 1-character texts
    CharPairs,   // a list of 2-character texts
    Texts,       // a list of texts
    Rects,       // a list of lists of 4 integers
    Pairs,       // a list of lists of 2 integers
};

enum class Cmd {
    Define,
    CreateHorzSpanRectList,
    SetDefaultPointSize,
    SetCharMap,
    CreateLayer,
    CreateLayerFrom,
    LayerRequireTags,
    LayerExcludeTags,
    LayerPointRange,
    LayerSetPointSize,
    LayerSetImage,
    LayerSetDrawMode,
    LayerSetAscent,
    LayerSetAscentPadding,
    LayerSetLineSpacingOffset,
    LayerSetOffset,
    LayerSetCharWidths,
    LayerSetSpacing,
    LayerSetImageMap,
    LayerSetCharOffsets,
    LayerSetKerningPairs,
    LayerSetBaseOrder,
    LayerSetCharOrders,
};

// A command's name, what it does and the kind of each parameter. pairedFirst is the index of the
// first of two adjacent list parameters whose lengths are compared; for example, 1 on
// LAYERSETCHARWIDTHS compares the characters with the widths.
struct CommandInfo {
    const char16_t* name;  // upper-cased
    Cmd cmd;
    std::vector<Kind> params;
    int pairedFirst = -1;  // two list parameters that must be as long as each other
};

// Built once, on the first call, as a function-local static. Names must stay upper-case here,
// because HandleCommand compares them by exact equality with the upper-cased command name.
const std::vector<CommandInfo>& Commands() {
    using K = Kind;
    static const std::vector<CommandInfo> commands = {
        {u"DEFINE", Cmd::Define, {K::DefineName, K::Any}},
        {u"CREATEHORZSPANRECTLIST", Cmd::CreateHorzSpanRectList, {K::Name, K::Rect, K::Ints}},
        {u"SETDEFAULTPOINTSIZE", Cmd::SetDefaultPointSize, {K::Int}},
        {u"SETCHARMAP", Cmd::SetCharMap, {K::Chars, K::Chars}, 0},
        {u"CREATELAYER", Cmd::CreateLayer, {K::Name}},
        {u"CREATELAYERFROM", Cmd::CreateLayerFrom, {K::Name, K::Layer}},
        {u"LAYERREQUIRETAGS", Cmd::LayerRequireTags, {K::Layer, K::Texts}},
        {u"LAYEREXCLUDETAGS", Cmd::LayerExcludeTags, {K::Layer, K::Texts}},
        {u"LAYERPOINTRANGE", Cmd::LayerPointRange, {K::Layer, K::Int, K::Int}},
        {u"LAYERSETPOINTSIZE", Cmd::LayerSetPointSize, {K::Layer, K::Int}},
        {u"LAYERSETIMAGE", Cmd::LayerSetImage, {K::Layer, K::Text}},
        {u"LAYERSETDRAWMODE", Cmd::LayerSetDrawMode, {K::Layer, K::Int}},
        {u"LAYERSETASCENT", Cmd::LayerSetAscent, {K::Layer, K::Int}},
        {u"LAYERSETASCENTPADDING", Cmd::LayerSetAscentPadding, {K::Layer, K::Int}},
        {u"LAYERSETLINESPACINGOFFSET", Cmd::LayerSetLineSpacingOffset, {K::Layer, K::Int}},
        {u"LAYERSETOFFSET", Cmd::LayerSetOffset, {K::Layer, K::Pair}},
        {u"LAYERSETCHARWIDTHS", Cmd::LayerSetCharWidths, {K::Layer, K::Chars, K::Ints}, 1},
        {u"LAYERSETSPACING", Cmd::LayerSetSpacing, {K::Layer, K::Int}},
        {u"LAYERSETIMAGEMAP", Cmd::LayerSetImageMap, {K::Layer, K::Chars, K::Rects}, 1},
        {u"LAYERSETCHAROFFSETS", Cmd::LayerSetCharOffsets, {K::Layer, K::Chars, K::Pairs}, 1},
        {u"LAYERSETKERNINGPAIRS", Cmd::LayerSetKerningPairs, {K::Layer, K::CharPairs, K::Ints}, 1},
        {u"LAYERSETBASEORDER", Cmd::LayerSetBaseOrder, {K::Layer, K::Int}},
        {u"LAYERSETCHARORDERS", Cmd::LayerSetCharOrders, {K::Layer, K::Chars, K::Ints}, 1},
    };
    return commands;
}

// One converted parameter.
struct Arg {
    const DataElement* raw = nullptr;
    FontLayer* layer = nullptr;
    WString text;
    int value = 0;
    std::vector<int> ints;
    std::vector<WString> texts;
    std::vector<std::vector<int>> lists;

    // A converted list fills only one of the three vectors, so the maximum is that list's length
    // whichever kind it was; the pairing check relies on this.
    size_t Count() const { return std::max({ints.size(), texts.size(), lists.size()}); }
};

// Reads a single element's token text; the cast holds only for elements whose mIsList is false.
const WString& Token(const DataElement* element) { return static_cast<const SingleDataElement*>(element)->mString; }

}  // namespace

FontData::FontData() {
    // Starts as the identity, so any byte with no SETCHARMAP entry looks itself up; for example,
    // 65 maps to 65.
    for (int i = 0; i < 256; ++i) mCharMap[i] = WChar(i);
}

FontData::~FontData() = default;

bool FontData::Load(bool reportErrors, const std::string& path) {
    // Even a failed load keeps mPath, so each FontData can be loaded at most once.
    if (!mPath.empty() || mLoaded) return false;
    mReportErrors = reportErrors;
    mPath = path;
    mErrorHeader = u"Font Descriptor Error in " + StringToWString(path) + u"\r\n";
    // Cleared before reading, so only this load's command errors stop Load from reporting again.
    mCommandFailed = false;
    mLoaded = ReadLines(path) && !HasFailed();
    // A command reports its own error; the reader's (tokens, decoding, the file) is told here.
    if (!mLoaded && HasFailed() && !mCommandFailed) ReportError(GetErrorText());
    return mLoaded;
}

FontLayer* FontData::GetLayer(const WString& name) {
    // Names are folded the same way when a layer is created, so "Main" and "MAIN" find the same
    // layer.
    auto it = mFontLayerMap.find(WStringToUpperOrLower(name));
    if (it != mFontLayerMap.end()) return it->second;
    ReportError(u"Undefined Layer");
    return nullptr;
}

void FontData::ReportError(const WString& text) {
    // Set even when reporting is off, so Load still knows that the failure came from a command.
    mCommandFailed = true;
    if (!mReportErrors) return;
    WString report = mErrorHeader;
    // The file name and line number come from the reader's current position and are added only
    // when a file name is known.
    if (!GetFileName().empty())
        report += StringToWString(GetFileName()) + u" on Line " + StrFormat(u"%d:\r\n\r\n", GetCurrentLineNum());
    report += text;
    platform::ShowMessageBox("FATAL ERROR", platform::Utf16ToUtf8(report));
}

bool FontData::HandleCommand(const ListDataElement& params) {
    const auto& elements = params.mElementVector;
    // The first element is the command name; the remaining elements are its parameters.
    const WString commandName = WStringToUpperOrLower(Token(elements[0].get()));
    const CommandInfo* info = nullptr;
    for (const CommandInfo& c : Commands())
        if (commandName == c.name) info = &c;
    auto fail = [this](const char16_t* text) {
        ReportError(text);
        return false;
    };
    if (!info) return fail(u"Unknown Command");
    // The parameter count must match exactly; for example, LAYERSETOFFSET takes 2, so its line has
    // 3 elements.
    if (elements.size() - 1 != info->params.size()) return fail(u"Invalid Number of Parameters");

    std::vector<Arg> args(info->params.size());
    for (size_t i = 0; i < args.size(); ++i) args[i].raw = elements[i + 1].get();

    // Layers first: a missing one is told as such, then as a parameter of the wrong type.
    for (size_t i = 0; i < args.size(); ++i) {
        if (info->params[i] != Kind::Layer) continue;
        if (!args[i].raw->mIsList) args[i].layer = GetLayer(Unquote(Token(args[i].raw)));
        else ReportError(u"Undefined Layer");
        if (!args[i].layer) return fail(u"Invalid Parameter Type");
    }

    // Converts each parameter by its kind, and the first failure ends the command. Name is
    // unquoted, while DefineName is kept as written.
    for (size_t i = 0; i < args.size(); ++i) {
        Arg& a = args[i];
        bool ok = true;
        switch (info->params[i]) {
            case Kind::Layer:
            case Kind::Any: break;
            case Kind::Name:
                ok = !a.raw->mIsList;
                if (ok) a.text = Unquote(Token(a.raw));
                break;
            case Kind::DefineName:
                ok = !a.raw->mIsList && !IsImmediate(Token(a.raw));
                if (ok) a.text = Token(a.raw);
                break;
            // Int and Text go through DataToStringArg, which is how a defined name is accepted
            // where a single value is expected.
            case Kind::Int: ok = DataToStringArg(a.raw, a.text) && StringToInt(a.text, a.value); break;
            case Kind::Text: ok = DataToStringArg(a.raw, a.text); break;
            case Kind::Ints: ok = DataToIntVector(a.raw, a.ints); break;
            case Kind::Rect: ok = DataToIntVector(a.raw, a.ints) && a.ints.size() == 4; break;
            case Kind::Pair: ok = DataToIntVector(a.raw, a.ints) && a.ints.size() == 2; break;
            case Kind::Chars:
            case Kind::CharPairs:
            case Kind::Texts: {
                ok = DataToStringVector(a.raw, a.texts);
                // Chars need one code unit per text and CharPairs need two, so "AB" fails as
                // Chars; Texts have no length rule.
                const size_t length = info->params[i] == Kind::Chars ? 1 : 2;
                if (ok && info->params[i] != Kind::Texts)
                    for (const WString& t : a.texts) ok = ok && t.size() == length;
                break;
            }
            case Kind::Rects:
            case Kind::Pairs: {
                // Each inner element must itself be a list of exactly 4 integers (Rects) or 2
                // (Pairs), e.g. ((0 0 8 10) (8 0 6 10)).
                ListDataElement list;
                ok = DataToList(a.raw, list);
                const size_t length = info->params[i] == Kind::Rects ? 4 : 2;
                for (size_t e = 0; ok && e < list.mElementVector.size(); ++e) {
                    std::vector<int> values;
                    ok = list.mElementVector[e]->mIsList && DataToIntVector(list.mElementVector[e].get(), values) &&
                         values.size() == length;
                    a.lists.push_back(std::move(values));
                }
                break;
            }
        }
        if (!ok) return fail(u"Invalid Parameter Type");
    }

    // Runs after conversion, so the lengths compared are the converted ones: LAYERSETCHARWIDTHS
    // ("a" "b") (5) fails with "List Size Mismatch".
    if (info->pairedFirst >= 0) {
        const size_t first = size_t(info->pairedFirst);
        if (args[first].Count() != args[first + 1].Count()) return fail(u"List Size Mismatch");
    }

    // Null unless the first parameter is a layer; only the layer commands read it.
    FontLayer* layer = args[0].layer;
    switch (info->cmd) {
        case Cmd::Define: {
            const DataElement* value = args[1].raw;
            const DataElement* defined = nullptr;
            // A value given as a bare defined name is copied from that definition, so the new
            // define holds the resolved element rather than the name; without a definition, the
            // value itself is copied.
            if (!value->mIsList && !IsImmediate(Token(value))) defined = GetDefine(Token(value));
            SetDefine(args[0].text, (defined ? defined : value)->Duplicate());
            break;
        }
        case Cmd::CreateHorzSpanRectList: {
            auto list = std::make_unique<ListDataElement>();
            // The running x is kept in 64 bits, so the range check below sees a sum that would
            // have wrapped an int.
            int64_t x = args[1].ints[0];
            // Each width makes one rectangle at the running x, with the base rectangle's y and
            // height. For example, base (10 0 0 12) with widths (5 7) gives (10 0 5 12) and (15 0
            // 7 12).
            for (int width : args[2].ints) {
                // A rectangle that would start outside the int range is no rectangle of an image.
                if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max())
                    return fail(u"Invalid Parameter Type");
                auto rect = std::make_unique<ListDataElement>();
                for (int v : {int(x), args[1].ints[1], width, args[1].ints[3]})
                    rect->mElementVector.push_back(std::make_unique<SingleDataElement>(StrFormat(u"%d", v)));
                list->mElementVector.push_back(std::move(rect));
                x += width;
            }
            SetDefine(args[0].text, std::move(list));
            break;
        }
        case Cmd::SetDefaultPointSize: mDefaultPointSize = args[0].value; break;
        case Cmd::SetCharMap:
            for (size_t i = 0; i < args[0].texts.size(); ++i)
                mCharMap[args[0].texts[i][0] & 0xFF] = WChar(args[1].texts[i][0] & 0xFF);
            break;
        case Cmd::CreateLayer:
        case Cmd::CreateLayerFrom: {
            const WString name = WStringToUpperOrLower(args[0].text);
            // Duplicate names are rejected regardless of case.
            if (mFontLayerMap.count(name)) return fail(u"Layer Already Exists");
            // std::list keeps element addresses stable as layers are added, so the pointers in
            // mFontLayerMap stay valid. CreateLayerFrom copies the whole source layer, including
            // its characters, tags and image pointer.
            if (info->cmd == Cmd::CreateLayer) mFontLayerList.emplace_back(this);
            else mFontLayerList.push_back(*args[1].layer);
            mFontLayerMap[name] = &mFontLayerList.back();
            break;
        }
        case Cmd::LayerRequireTags:
        case Cmd::LayerExcludeTags: {
            auto& tags = info->cmd == Cmd::LayerRequireTags ? layer->mRequiredTags : layer->mExcludedTags;
            // Tags are folded the same way as layer names.
            for (const WString& tag : args[1].texts) tags.push_back(WStringToUpperOrLower(tag));
            break;
        }
        case Cmd::LayerPointRange:
            layer->mMinPointSize = args[1].value;
            layer->mMaxPointSize = args[2].value;
            break;
        case Cmd::LayerSetPointSize: layer->mPointSize = args[1].value; break;
        case Cmd::LayerSetImage: {
            // The image path is taken relative to the descriptor's own directory.
            const std::string resolved = ResolveRelativePath(GetFileDir(mPath), WStringToString(args[1].text));
            Image* image = Assets::GetImage(resolved, StringToWString(resolved));
            layer->mImage = image;
            // Acts only for a batching font whose image does not yet carry the flag, so each image
            // is rebuilt at most once.
            if (image && mBatch && !(image->mFlags & Image::kFlagBatchFont)) {
                // The new flag makes the texture grid build itself again, from the pixels: they
                // were purged after loading, so they are read back from the textures first.
                D3DInterface* d3d = image->mDevice;
                // With no device or no texture data, only the flag is set.
                if (d3d && image->mTextureData) {
                    // Reading back, flagging, rebuilding and purging all run under the device
                    // lock, in that order.
                    AutoCrit lock(d3d->mDeviceLock);
                    image->GetBits();
                    image->mFlags |= Image::kFlagBatchFont;
                    image->CheckTextures();
                    image->PurgeBits();
                } else {
                    image->mFlags |= Image::kFlagBatchFont;
                }
            }
            break;
        }
        case Cmd::LayerSetDrawMode: layer->mDrawMode = args[1].value; break;
        case Cmd::LayerSetAscent: layer->mAscent = args[1].value; break;
        case Cmd::LayerSetAscentPadding: layer->mAscentPadding = args[1].value; break;
        case Cmd::LayerSetLineSpacingOffset: layer->mLineSpacingOffset = args[1].value; break;
        case Cmd::LayerSetOffset:
            layer->mOffsetX = args[1].ints[0];
            layer->mOffsetY = args[1].ints[1];
            break;
        case Cmd::LayerSetCharWidths:
            // GetCharData creates the entry when it is missing, and each text is looked up by its
            // first code unit.
            for (size_t i = 0; i < args[1].texts.size(); ++i) layer->GetCharData(args[1].texts[i][0]).mWidth = args[2].ints[i];
            break;
        case Cmd::LayerSetSpacing: layer->mSpacing = args[1].value; break;
        case Cmd::LayerSetImageMap: {
            // The image's size is needed for the bounds check below.
            if (!layer->mImage) return fail(u"Layer image not set");
            const int imageW = layer->mImage->mWidth, imageH = layer->mImage->mHeight;
            for (size_t i = 0; i < args[1].texts.size(); ++i) {
                const std::vector<int>& r = args[2].lists[i];
                // In 64 bits: x + width must not wrap past the check.
                if (r[0] < 0 || r[1] < 0 || int64_t(r[0]) + r[2] > imageW || int64_t(r[1]) + r[3] > imageH)
                    return fail(u"Image rectangle out of bounds");
                layer->GetCharData(args[1].texts[i][0]).mImageRect = Rect{r[0], r[1], r[2], r[3]};
            }
            // In 64 bits, saturated: a huge offset must not wrap the height around.
            int64_t height = 0;
            // Covers every character of the layer, not only this command's, so offsets set earlier
            // count. A character with a rectangle height of 20 and a y offset of 3 gives 23; later
            // LAYERSETCHAROFFSETS commands do not recompute it.
            for (const auto& [c, data] : layer->mCharDataMap)
                height = std::max(height, int64_t(data.mImageRect.h) + data.mOffset.y);
            layer->mHeight = int(std::min<int64_t>(height, std::numeric_limits<int>::max()));
            break;
        }
        case Cmd::LayerSetCharOffsets:
            for (size_t i = 0; i < args[1].texts.size(); ++i)
                layer->GetCharData(args[1].texts[i][0]).mOffset = Point{args[2].lists[i][0], args[2].lists[i][1]};
            break;
        case Cmd::LayerSetKerningPairs:
            for (size_t i = 0; i < args[1].texts.size(); ++i) {
                const WString& pair = args[1].texts[i];
                // Kerning is stored on the first character of the pair and keyed by the second.
                layer->GetCharData(pair[0]).mKerningOffsets[pair[1]] = args[2].ints[i];
            }
            break;
        case Cmd::LayerSetBaseOrder: layer->mBaseOrder = args[1].value; break;
        case Cmd::LayerSetCharOrders:
            for (size_t i = 0; i < args[1].texts.size(); ++i) layer->GetCharData(args[1].texts[i][0]).mOrder = args[2].ints[i];
            break;
    }
    return true;
}
