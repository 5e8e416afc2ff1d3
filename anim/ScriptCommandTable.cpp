#include "anim/ScriptCommandTable.h"

ScriptCommandTable& ScriptCommandTable::Get() {
    static ScriptCommandTable table;
    return table;
}

void ScriptCommandTable::Add(Stage stage, const WString& keyword, Handler handler) {
    if (stage < 0 || stage >= kStageCount) return;
    mHandlers[stage].insert_or_assign(keyword, std::move(handler));
}

void ScriptCommandTable::Remove(Stage stage, WStringView keyword) {
    if (stage < 0 || stage >= kStageCount) return;
    auto& handlers = mHandlers[stage];
    if (auto it = handlers.find(keyword); it != handlers.end()) handlers.erase(it);
}

const ScriptCommandTable::Handler* ScriptCommandTable::Find(Stage stage, WStringView keyword) const {
    if (stage < 0 || stage >= kStageCount) return nullptr;
    const auto& handlers = mHandlers[stage];
    if (handlers.empty()) return nullptr;
    auto it = handlers.find(keyword);
    return it == handlers.end() ? nullptr : &it->second;
}

void ScriptCommandTable::ExecuteWidgetCommand(Animator& animator, const ScriptCommand& command,
                                              Widget* target) const {
    if (mWidgetCommand && target) mWidgetCommand(animator, command, target);
}
