#pragma once
// Reads "minigames.xml" into gMinigameDescriptions: each minigame is a list of script commands
// whose first is the "minigame" element itself (its "type" picks the kind). Elements inside
// an element are its children; elements after a "minigame", up to the next one, are further
// commands of that minigame.
#include <map>
#include <string>
#include <vector>

#include "anim/ScriptCommand.h"
#include "data/Parser.h"

class XMLParser;

// The same shape as a named animation script: a name and its commands.
struct MinigameDescription {
    WString mName;
    std::vector<ScriptCommand> mCommands;
};

using MinigameDescriptionMap = std::map<WString, MinigameDescription, std::less<>>;
extern MinigameDescriptionMap gMinigameDescriptions;

// The minigame of that name, or none; a missing name is not added.
const MinigameDescription* FindMinigameDescription(WStringView name);

class MinigameStats : public Parser {
public:
    // Reads "minigames.xml" from the folder ("properties/" in the game).
    explicit MinigameStats(const std::string& folder = "properties/");

    void HandleElement(const WString& name) override;
    void HandleElementEnd(const WString& name) override;
    void HandleText(const WString& text) override;

private:
    // Open command lists; the top receives the next element. Null marks a skipped element.
    std::vector<std::vector<ScriptCommand>*> mBlocks;
    const XMLParser* mReading = nullptr;
};
