#pragma once
// One command of a script: an XML element with its attributes and the commands nested in it.
// Animation scripts, the metadata blocks of game.xml and the minigame definitions all keep
// their commands in this shape.
#include <vector>

#include "data/XMLElement.h"
#include "core/Text.h"

// Commands nest at most this many levels (a top-level command is level 1). Every reader of
// commands skips deeper elements with a log line, so that no data file can make building,
// copying or destroying a command tree exhaust the stack.
inline constexpr int kMaxScriptCommandDepth = 256;

class ScriptCommand {
public:
    using AttributeMap = XMLElement::AttributeMap;

    ScriptCommand() = default;
    // The element's name and attributes; "if" and "unless" move to the two conditions and
    // leave the attribute map.
    ScriptCommand(WString name, AttributeMap attributes);

    // The attribute's text; empty when absent.
    const WString& GetAttribute(WStringView name) const;
    bool HasAttribute(WStringView name) const;
    // The attribute's text as a number by the game's conversion (core/StringUtil.h); 0 when
    // absent.
    int GetAttributeInt(WStringView name) const;

    WString mName;
    AttributeMap mAttributes;
    WString mIfCondition;
    WString mUnlessCondition;
    std::vector<ScriptCommand> mChildren;
};
