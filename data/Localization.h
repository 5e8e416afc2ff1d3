#pragma once
// "localization.xml": every visible text of the game, by key.
#include "data/NamedTable.h"
#include "data/Parser.h"

// Lookup: gLocalizedTexts.Get(key); a missing key reads as an empty text and is not added.
extern NamedTable<WString> gLocalizedTexts;

// Every "[br]" becomes a line feed.
WString ReplaceLineBreakTags(WStringView text);

// "id" and "pair" elements store their attributes; any other element names the key of the
// text inside it.
class Localization : public Parser {
public:
    void HandleElement(const WString& name) override;

protected:
    WString mCurrentKey;
};
