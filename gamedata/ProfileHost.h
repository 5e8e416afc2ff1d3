#pragma once
// What the profiles need of the application: the screen-saver mode, one registry value and
// the current player's name. The application installs itself; without it the game is not a
// screen saver, the registry is empty and the name goes nowhere.
#include <string>

#include "core/Text.h"

class ProfileHost {
public:
    virtual ~ProfileHost() = default;
    virtual bool IsScreenSaver() = 0;
    // False, and nothing changed, when the value is absent.
    virtual bool RegistryReadInteger(const std::string& name, int& value) = 0;
    // The application's current player name; empty while no profile is selected.
    virtual void SetPlayerName(const WString& name) = 0;
};

ProfileHost* GetProfileHost();
void SetProfileHost(ProfileHost* host);  // nullptr detaches
