#include "gamedata/MinigameStats.h"

#include "data/XMLParser.h"
#include "core/StrFormat.h"
#include "gamedata/DataLog.h"

MinigameDescriptionMap gMinigameDescriptions;

const MinigameDescription* FindMinigameDescription(WStringView name) {
    auto it = gMinigameDescriptions.find(name);
    return it == gMinigameDescriptions.end() ? nullptr : &it->second;
}

MinigameStats::MinigameStats(const std::string& folder) {
    XMLParser parser;
    if (!parser.OpenFile(folder + "minigames.xml")) {
        LogDataProblem(u"minigames.xml: cannot open the file");
        return;
    }
    mReading = &parser;
    ParseElements(parser);
    mReading = nullptr;
    mBlocks.clear();
}

void MinigameStats::HandleElement(const WString& name) {
    if (name == u"minigames") return;
    if (name == u"minigame") {
        // Lists left open above belong to earlier minigames; none of them is needed again, and
        // one of them may be the list that this element is about to reset.
        mBlocks.clear();
        const WString minigameName = GetAttribute(u"name");
        MinigameDescription& description = gMinigameDescriptions[minigameName];
        description = MinigameDescription{};
        description.mName = minigameName;
        mBlocks.push_back(&description.mCommands);
    }
    if (mBlocks.empty()) return;  // before the first minigame: nowhere to go
    if (!mBlocks.back()) {
        mBlocks.push_back(nullptr);  // inside a skipped element
        return;
    }
    // The open lists are the levels of the commands: a command would land one level below them.
    if (mBlocks.size() > size_t(kMaxScriptCommandDepth)) {
        LogDataProblem(StrFormat(u"minigames.xml line %d: '%s' is skipped with everything inside it: commands nest at "
                                 u"most %d deep",
                                 mReading ? mReading->GetCurrentLineNum() : 0, name, kMaxScriptCommandDepth));
        mBlocks.push_back(nullptr);
        return;
    }
    std::vector<ScriptCommand>& list = *mBlocks.back();
    list.emplace_back(name, mElement.mAttributes);
    mBlocks.push_back(&list.back().mChildren);
}

// The end of "minigame" closes its command but leaves its list open: the elements that follow
// it, up to the next minigame, are further commands of the same minigame.
void MinigameStats::HandleElementEnd(const WString& name) {
    if (name != u"minigames" && !mBlocks.empty()) mBlocks.pop_back();
}

void MinigameStats::HandleText(const WString& text) {
    // The innermost open command is the last one of the list below the top; text inside a
    // skipped element goes nowhere.
    if (mBlocks.size() < 2 || !mBlocks.back() || mBlocks[mBlocks.size() - 2]->empty()) return;
    mBlocks[mBlocks.size() - 2]->back().mAttributes.insert_or_assign(u"block", text);
}
