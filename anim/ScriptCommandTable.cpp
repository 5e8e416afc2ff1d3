/*
 * Keeps one shared table of script command handlers. Each stage has its own map keyed by keyword,
 * and there is one fallback widget command handler. Add, Remove, Find and Keywords all ignore a
 * stage outside 0..kStageCount-1 without complaint. ExecuteWidgetCommand runs the fallback
 * handler, then takes its step from the Animator's finished state.
 */
#include "anim/ScriptCommandTable.h"

#include "anim/Animator.h"

ScriptStep StepAfterAdd(const Animator& animator) {
    // kBlock is returned only when the Animator reports that the script has finished; otherwise
    // the script goes on to the next command.
    return animator.IsScriptFinished() ? ScriptStep::kBlock : ScriptStep::kNext;
}

ScriptCommandTable& ScriptCommandTable::Get() {
    // A function-local static, built on first use and shared by every caller.
    static ScriptCommandTable table;
    return table;
}

void ScriptCommandTable::Add(Stage stage, const WString& keyword, Handler handler) {
    if (stage < 0 || stage >= kStageCount) return;
    // insert_or_assign means that a later Add for the same keyword wins over an earlier one.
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

std::vector<WString> ScriptCommandTable::Keywords(Stage stage) const {
    std::vector<WString> keywords;
    if (stage < 0 || stage >= kStageCount) return keywords;
    for (const auto& [keyword, handler] : mHandlers[stage]) keywords.push_back(keyword);
    return keywords;
}

ScriptStep ScriptCommandTable::ExecuteWidgetCommand(Animator& animator, const ScriptCommand& command,
                                                    Widget* target) const {
    // A missing handler or a null target runs nothing, but the step still comes from StepAfterAdd.
    if (mWidgetCommand && target) mWidgetCommand(animator, command, target);
    return StepAfterAdd(animator);
}
