#pragma once
// The map: its script ("map") places a button per resort and per level through the commands
// "resort" and "level", then "highlight-level" selects the player's current resort and level.
// Choosing a resort moves the highlight onto it, shows its header and enables the levels the
// player has opened (an expert level wears "map_expert_icon"); choosing a level shows its
// "map_popup". "play" loads the chosen level; "options" goes back to the main menu. The typed
// code "mibretal" opens every level and station of the resort and the next resort.
#include <vector>

#include "anim/InterpreterMenu.h"

class ButtonWidget;
class Image;
class ResortState;
struct ResortDescription;

class MapMenu : public InterpreterMenu {
public:
    static constexpr int kMaxSelectedLevel = 11;

    MapMenu();

    int HandleScriptCommand(const ScriptCommand& command) override;
    void OnScriptEvent(const WString& action, const WString& parameter, int object) override;
    void KeyChar(WChar ch) override;
    // Resort and level buttons; any other id is not the map's.
    void OnButtonPress(int id, int clickCount) override;

    struct ResortEntry {
        ButtonWidget* mButton;
        WString mName;
    };
    struct LevelEntry {
        ButtonWidget* mButton;
        Image* mPlain;
        Image* mSelected;
    };
    const std::vector<ResortEntry>& GetResorts() const { return mResorts; }
    const std::vector<LevelEntry>& GetLevels() const { return mLevels; }
    const ResortDescription* GetSelectedResort() const { return mSelectedResort; }
    int GetSelectedLevel() const { return mSelectedLevel; }

private:
    ButtonWidget* MakeButton(const ScriptCommand& command);
    void SelectResort(const ResortEntry& entry);
    void SelectLevel(int index);
    void UnlockAll();

    std::vector<ResortEntry> mResorts;
    std::vector<LevelEntry> mLevels;
    // Widgets of the map's script, which may take them away.
    WidgetRef<Widget> mHighlight;
    WidgetRef<Widget> mHeader;
    const ResortDescription* mSelectedResort = nullptr;
    ResortState* mSelectedState = nullptr;
    int mSelectedLevel = -1;
};
