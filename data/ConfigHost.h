#pragma once
// What "config.xml" changes in the application: its window title and the stored data version
// ("version.txt", else the "DataVersion" setting). The application implements it.
#include "core/Text.h"

class ConfigHost {
public:
    virtual ~ConfigHost() = default;
    virtual int GetDataVersion() = 0;
    // False when no data version was ever stored (saves copied from another machine, the
    // settings reset): then nothing is wiped.
    virtual bool HasDataVersion() = 0;
    // Records the version at once.
    virtual void SetDataVersion(int version) = 0;
    virtual void SetTitle(const WString& title) = 0;
};
