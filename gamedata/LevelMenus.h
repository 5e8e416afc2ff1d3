#pragma once
// The screens that may follow a level. The game flow implements them; the progress rules
// (PlayerProfile::ShowMenuAfterLevel) choose which one opens.
class LevelMenus {
public:
    virtual ~LevelMenus() = default;
    virtual void ShowExpansionMenu() = 0;
    // expansionIndex -1 and success -1 when no expansion was chosen.
    virtual void ShowShoppingMenu(int expansionIndex, int success) = 0;
    virtual void ShowLevelStartMenu() = 0;
};
