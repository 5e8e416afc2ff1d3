#include "anim/AnimationStats.h"

#include "core/GameLog.h"
#include "core/StrFormat.h"
#include "core/StringUtil.h"
#include "data/XMLParser.h"
#include "platform/DebugOutput.h"
#include "platform/Utf.h"

AnimationStats::AnimationStats(bool countOnly, std::function<void()> bumpLoadCounter, std::string folder)
    : mCountOnly(countOnly), mBumpLoadCounter(std::move(bumpLoadCounter)), mFolder(std::move(folder)) {
    mFiles.push_back("animations.xml");
    // The list grows while it is read: included files follow every file listed before them.
    for (size_t i = 0; i < mFiles.size(); ++i) LoadOne(mFiles[i]);
}

AnimationStats::~AnimationStats() = default;

void AnimationStats::LoadOne(const std::string& name) {
    mFileName = name;
    XMLParser parser;
    if (!parser.OpenFile(mFolder + name)) {
        Problem(StrFormat(u"%s: cannot open the file", name));
        return;
    }
    mReading = &parser;
    ParseElements(parser);
    mReading = nullptr;
    // A damaged file can end with scripts still open: what was read of them is kept, and
    // nothing stays open into the next file.
    while (!mStack.empty()) PopFrame();
}

void AnimationStats::Problem(WStringView text) {
    if (mCountOnly) return;  // the loading pass reads the same files and reports once
    mProblems.emplace_back(text);
    GameLog::WriteLine(text);
    platform::DebugOutput(platform::Utf16ToUtf8(text) + "\n");
}

void AnimationStats::AddInclude() {
    if (mFiles.size() >= size_t(kMaxFileReads)) {
        if (!mIncludeLimitLogged)
            Problem(StrFormat(u"%s: includes beyond %d file reads are skipped (files that include each other?)",
                              mFileName, kMaxFileReads));
        mIncludeLimitLogged = true;
        return;
    }
    mFiles.push_back(WStringToString(GetAttribute(u"file")));
}

void AnimationStats::HandleElement(const WString& name) {
    if (name == u"include") return AddInclude();
    if (mCountOnly) {
        if (name == u"animation") ++mScriptCount;
        return;
    }
    if (name == u"animations") return;
    if (name == u"animation") {
        auto script = std::make_shared<Script>();
        script->mName = GetAttribute(u"name");
        std::vector<ScriptCommand>* target = &script->mCommands;
        PushFrame(target, std::move(script), 1);
        if (mBumpLoadCounter) mBumpLoadCounter();
        return;
    }
    // A command outside any script has nowhere to go.
    if (mStack.empty()) return;
    const Frame& top = mStack.back();
    if (!top.target) {
        mStack.push_back({});  // inside a skipped element
        return;
    }
    const int depth = top.depth;
    std::vector<ScriptCommand>& list = mScratch[size_t(top.scratch)];
    if (depth > kMaxScriptCommandDepth) {
        Problem(StrFormat(u"%s line %d: '%s' is skipped with everything inside it: commands nest at most %d deep",
                          mFileName, mReading ? mReading->GetCurrentLineNum() : 0, name, kMaxScriptCommandDepth));
        mStack.push_back({});
        return;
    }
    // The element record is refilled before the next handler runs: its attributes are moved
    // into the command rather than copied.
    XMLElement::AttributeMap attributes = std::move(mElement.mAttributes);
    mElement.mAttributes.clear();
    mElement.mAttributeOrder.clear();
    // Nothing joins this list while the command's children are open, so the pointer holds.
    ScriptCommand& command = list.emplace_back(name, std::move(attributes));
    PushFrame(&command.mChildren, nullptr, depth + 1);
}

void AnimationStats::HandleElementEnd(const WString& name) {
    if (mCountOnly || name == u"animations" || name == u"include") return;
    if (!mStack.empty()) PopFrame();
}

void AnimationStats::PushFrame(std::vector<ScriptCommand>* target, std::shared_ptr<Script> script, int depth) {
    if (mScratchInUse == mScratch.size()) mScratch.emplace_back();
    mStack.push_back({target, std::move(script), depth, int(mScratchInUse++)});
}

void AnimationStats::PopFrame() {
    Frame frame = std::move(mStack.back());
    mStack.pop_back();
    if (!frame.target) return;
    std::vector<ScriptCommand>& list = mScratch[size_t(frame.scratch)];
    frame.target->assign(std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
    list.clear();
    --mScratchInUse;
    // A script is published only once it is complete; a later script of the same name
    // replaces it.
    if (frame.script) {
        const WString name = frame.script->mName;
        gScriptMap.Set(name, std::move(frame.script));
    }
}
