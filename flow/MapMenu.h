#pragma once
// The map: its script ("map") places a button per resort and per level through the commands
// "resort" and "level", then "highlight-level" selects the player's current resort and level.
// A level with a "resort" attribute belongs to that resort's map only; one without belongs to
// every resort's. Choosing a resort moves the highlight onto it, shows its header and its own
// levels: those the player has opened take a press, a passed one wears the "Done" flag of its
// type, one still locked the "Locked" picture, an expert one "map_expert_icon". Choosing a level
// shows its "map_popup". "play" loads the chosen level; "options" goes back to the main menu.
// The typed code "mibretal" opens every level and station of the resort and the next resort.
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
        WString mResort;  // empty: on every resort's map
        Image* mOver = nullptr;
        Image* mDown = nullptr;
        // Pictures of the type's passed and locked levels; null ones fall back to the plain set.
        Image* mDone = nullptr;
        Image* mDoneOver = nullptr;
        Image* mDoneDown = nullptr;
        Image* mDoneSelected = nullptr;  // a passed level chosen: its check stays on the flag
        Image* mLocked = nullptr;
    };
    const std::vector<ResortEntry>& GetResorts() const { return mResorts; }
    // The selected resort's levels, in script order (none before a resort is selected).
    const std::vector<LevelEntry>& GetLevels() const { return mLevels; }
    const std::vector<LevelEntry>& GetAllLevels() const { return mAllLevels; }
    const ResortDescription* GetSelectedResort() const { return mSelectedResort; }
    int GetSelectedLevel() const { return mSelectedLevel; }

private:
    ButtonWidget* MakeButton(const ScriptCommand& command);
    void SelectResort(const ResortEntry& entry);
    void SelectLevel(int index);
    void UnlockAll();

    std::vector<ResortEntry> mResorts;
    std::vector<LevelEntry> mAllLevels;
    std::vector<LevelEntry> mLevels;
    // Widgets of the map's script, which may take them away.
    WidgetRef<Widget> mHighlight;
    WidgetRef<Widget> mHeader;
    const ResortDescription* mSelectedResort = nullptr;
    ResortState* mSelectedState = nullptr;
    int mSelectedLevel = -1;
};
