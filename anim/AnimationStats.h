#pragma once
// Reads "animations.xml" and the files it includes into the script table (gScriptMap, see
// anim/Script.h). Every "animation" element is a script; every element inside it is a command,
// and elements inside a command are its children. An "include" anywhere names a further file,
// read after every file already listed.
//
// Counting mode only counts the "animation" elements (the loading screen sizes its progress
// from the count) and stores nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "anim/Script.h"
#include "data/Parser.h"

class XMLParser;

class AnimationStats : public Parser {
public:
    // A chain of includes ends after this many file reads, so that files including each other
    // cannot make reading endless.
    static constexpr int kMaxFileReads = 256;

    // Reads the files at once. bumpLoadCounter (may be empty) is called once per script stored;
    // folder is where "animations.xml" and the included names are found ("properties/" in the
    // game, through the pak layer).
    explicit AnimationStats(bool countOnly, std::function<void()> bumpLoadCounter = {},
                            std::string folder = "properties/");
    ~AnimationStats() override;

    void HandleElement(const WString& name) override;
    void HandleElementEnd(const WString& name) override;

    // The "animation" elements counted in counting mode (0 otherwise).
    int GetScriptCount() const { return mScriptCount; }
    // The files read, in order (an included file may appear more than once).
    const std::vector<std::string>& GetFiles() const { return mFiles; }
    // What was skipped and why, one line each (also written to the text log and debug output).
    const std::vector<WString>& GetProblems() const { return mProblems; }

private:
    // One open element that receives commands: a script's command list or a command's
    // children. The commands gather in a scratch list of the reader (whose storage is reused)
    // and move into the target, sized once, when the element closes. A null target marks a
    // skipped element; script is set for an open "animation".
    struct Frame {
        std::vector<ScriptCommand>* target = nullptr;
        std::shared_ptr<Script> script;
        int depth = 0;    // the level of the commands that the list receives
        int scratch = 0;  // index into mScratch
    };

    void PushFrame(std::vector<ScriptCommand>* target, std::shared_ptr<Script> script, int depth);
    void LoadOne(const std::string& name);
    void AddInclude();
    void PopFrame();
    void Problem(WStringView text);

    bool mCountOnly;
    std::function<void()> mBumpLoadCounter;
    std::string mFolder;
    std::string mFileName;
    const XMLParser* mReading = nullptr;
    int mScriptCount = 0;
    std::vector<Frame> mStack;
    std::vector<std::vector<ScriptCommand>> mScratch;
    size_t mScratchInUse = 0;  // open frames with a target take the first ones, in stack order
    std::vector<std::string> mFiles;
    bool mIncludeLimitLogged = false;
    std::vector<WString> mProblems;
};
