/*
 * Builds script commands and reads their attributes. The constructor moves "if" and "unless" out
 * of the map into the condition fields, so attribute reads never see them.
 */
#include "anim/ScriptCommand.h"

#include "core/StringUtil.h"

namespace {
// Moves the attribute out of the map into the target; leaves the target empty when absent.
void TakeAttribute(ScriptCommand::AttributeMap& map, WStringView key, WString& target) {
    auto it = map.find(key);
    if (it == map.end()) return;
    // Erased after the move, so HasAttribute(u"if") is false once the command is built.
    target = std::move(it->second);
    map.erase(it);
}
}  // namespace

ScriptCommand::ScriptCommand(WString name, AttributeMap attributes)
    : mName(std::move(name)), mAttributes(std::move(attributes)) {
    TakeAttribute(mAttributes, u"if", mIfCondition);
    TakeAttribute(mAttributes, u"unless", mUnlessCondition);
}

const WString& ScriptCommand::GetAttribute(WStringView name) const {
    // A function-local static, so the returned reference stays valid after the call.
    static const WString kEmpty;
    auto it = mAttributes.find(name);
    return it == mAttributes.end() ? kEmpty : it->second;
}

bool ScriptCommand::HasAttribute(WStringView name) const { return mAttributes.find(name) != mAttributes.end(); }

int ScriptCommand::GetAttributeInt(WStringView name) const {
    int value = 0;
    // Absent or unparsable text gives 0.
    return StringToInt(GetAttribute(name), value) ? value : 0;
}
