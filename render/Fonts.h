#pragma once
// The font registry: "fonts.xml" names every font the game draws with. A "font" element makes
// an image font (a descriptor under "fonts/") or a system font, with a colour and spacing; an
// "alias" gives an existing font a second name. The first font is also the default font "".
//
// The table is locked: the loading thread fills it while the main thread may already look
// names up.
#include <functional>
#include <map>
#include <string>

#include "data/Parser.h"
#include "core/Text.h"

class Font;
class ImageFont;

class Fonts : public Parser {
public:
    // countOnly: only counts the "font" and "alias" elements. bumpLoadCounter: one step of the
    // loading progress per element read (may be empty).
    explicit Fonts(bool countOnly, std::function<void()> bumpLoadCounter = {});

    // Reads "fonts.xml"; returns the number of elements counted (0 unless countOnly).
    static int Load(bool countOnly, std::function<void()> bumpLoadCounter = {});
    // Deletes every font of the table.
    static void ClearFontTable();
    // The font registered under the name; null when none was (nothing is added).
    static Font* GetFont(const WString& name);

    void HandleElement(const WString& name) override;

    // Descriptor loads this reader made (the path cache saves the others).
    int GetDescriptorLoads() const { return mDescriptorLoads; }

private:
    void HandleFont();
    void HandleAlias();
    // Puts the font under the name; a font it replaces is deleted.
    void SetFont(const WString& name, Font* font);

    std::map<std::string, ImageFont*> mPathCache;  // not owned: the last font loaded per path
    int mElementCount = 0;
    bool mCountOnly;
    int mDescriptorLoads = 0;
    std::function<void()> mBumpLoadCounter;
};
