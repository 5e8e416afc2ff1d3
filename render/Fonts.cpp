/*
 * Reads the font list into a process-wide table of fonts by name, guarded by a shared mutex so
 * lookups can run alongside loading. Each element either builds a system or image font, or enters
 * a duplicate of an existing font under an alias name. SetFont swaps the table entry and deletes
 * the font it replaces once the lock is released. An image font whose path, scale and batch
 * setting match the last one loaded is copied from it instead of reading the descriptor again.
 */
#include "render/Fonts.h"

#include <iterator>
#include <mutex>
#include <shared_mutex>
#include <vector>

#include "platform/DebugOutput.h"
#include "render/Color.h"
#include "render/ImageFont.h"
#include "render/SysFont.h"
#include "core/GameLog.h"
#include "core/StringUtil.h"

namespace {
std::shared_mutex gFontTableLock;
std::map<WString, Font*> gFontTable;  // owns its fonts
}  // namespace

Fonts::Fonts(bool countOnly, std::function<void()> bumpLoadCounter)
    : mCountOnly(countOnly), mBumpLoadCounter(std::move(bumpLoadCounter)) {}

int Fonts::Load(bool countOnly, std::function<void()> bumpLoadCounter) {
    Fonts reader(countOnly, std::move(bumpLoadCounter));
    reader.LoadFile("fonts.xml");
    // Stays 0 unless countOnly, because only counting increments it.
    return reader.mElementCount;
}

void Fonts::ClearFontTable() {
    // Fonts are collected under the lock and deleted after it is released.
    std::vector<Font*> fonts;
    {
        std::unique_lock lock(gFontTableLock);
        for (const auto& entry : gFontTable) fonts.push_back(entry.second);
        gFontTable.clear();
    }
    for (Font* font : fonts) delete font;
}

Font* Fonts::GetFont(const WString& name) {
    std::shared_lock lock(gFontTableLock);
    auto it = gFontTable.find(name);
    return it == gFontTable.end() ? nullptr : it->second;
}

void Fonts::SetFont(const WString& name, Font* font) {
    Font* old = nullptr;
    {
        std::unique_lock lock(gFontTableLock);
        Font*& slot = gFontTable[name];
        old = slot;
        slot = font;
    }
    // Putting the same font under its own name again deletes nothing.
    if (!old || old == font) return;
    // Drops cache entries that point at the deleted font, so a later element cannot copy from it.
    for (auto it = mPathCache.begin(); it != mPathCache.end();)
        it = it->second == old ? mPathCache.erase(it) : std::next(it);
    delete old;
}

void Fonts::HandleElement(const WString& name) {
    if (name != u"font" && name != u"alias") return;
    if (mCountOnly) {
        ++mElementCount;
        return;
    }
    if (name == u"font") HandleFont();
    else HandleAlias();
}

void Fonts::HandleFont() {
    const WString name = GetAttribute(u"name");
    const std::string path = WStringToString(GetAttribute(u"path"));
    Font* font = nullptr;
    if (path.empty()) {
        auto* sysFont = new SysFont(WStringToString(GetAttribute(u"face")), GetAttributeInt(u"size"),
                                    GetAttributeBool(u"bold"), GetAttributeBool(u"italics"),
                                    GetAttributeBool(u"underline"));
        if (GetAttributeBool(u"shadow")) sysFont->mShadow = true;
        font = sysFont;
        SetFont(name, font);
    } else {
        double scale = 1.0;
        if (HasAttribute(u"scale")) StringToDouble(GetAttribute(u"scale"), scale);
        const bool batch = GetAttributeBoolOr(u"batch", true);
        auto cached = mPathCache.find(path);
        ImageFont* imageFont = nullptr;
        const bool reuse =
            cached != mPathCache.end() && cached->second->GetScale() == scale && cached->second->mBatch == batch;
        if (reuse) {
            imageFont = new ImageFont(*cached->second);
        } else {
            imageFont = new ImageFont("fonts/" + path, batch, scale);
            ++mDescriptorLoads;
        }
        SetFont(name, imageFont);
        // The cache keeps only fresh loads, so the entry is the last font actually read from that
        // path.
        if (!reuse) mPathCache[path] = imageFont;
        font = imageFont;
    }
    if (HasAttribute(u"line-spacing-offset")) font->mLineSpacingOffset = GetAttributeInt(u"line-spacing-offset");
    font->mColor = Color(GetAttributeIntOr(u"red", 255), GetAttributeIntOr(u"green", 255),
                         GetAttributeIntOr(u"blue", 255), GetAttributeIntOr(u"alpha", 255));
    // The default "" gets its own duplicate, so replacing the named font later leaves the default
    // intact.
    if (!GetFont(u"")) SetFont(u"", font->Duplicate());
    if (mBumpLoadCounter) mBumpLoadCounter();
}

void Fonts::HandleAlias() {
    const WString name = GetAttribute(u"name"), target = GetAttribute(u"font");
    Font* font = GetFont(target);
    if (!font) {
        // Nothing to duplicate: the alias is left out rather than entered as no font.
        const std::string line = "fonts.xml: alias \"" + WStringToString(name) + "\" names the undefined font \"" +
                                 WStringToString(target) + "\"; skipped";
        platform::DebugOutput(line + "\n");
        GameLog::WriteLine(StringToWString(line));
    } else {
        SetFont(name, font->Duplicate());
    }
    // The counter is bumped once per alias, whether the alias was entered or skipped.
    if (mBumpLoadCounter) mBumpLoadCounter();
}
